// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include "FuzzChecks.h"

// memfd_create gives an unnamed regular file held in memory; MFD_CLOEXEC keeps its descriptor out
// of any program started later.
TMemoryFile::TMemoryFile() : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
  Require(fd_ >= 0, "a file in memory can be made");
}

TMemoryFile::~TMemoryFile() { ::close(fd_); }

void TMemoryFile::Hold(std::string_view bytes) {
  // Emptying first drops the tail of a longer earlier input, which would otherwise outlast the new
  // bytes.
  Require(::ftruncate(fd_, 0) == 0, "the file in memory can be emptied");
  for (std::size_t done = 0; done < bytes.size();) {
    // pwrite at an explicit offset leaves the descriptor's offset alone; the loop goes on after a
    // short write.
    const ssize_t wrote = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(done));
    Require(wrote > 0, "the file in memory takes the input");
    done += std::size_t(wrote);
  }
  // Reads through the descriptor start where its offset stands, which an earlier read may have
  // moved.
  Require(::lseek(fd_, 0, SEEK_SET) == 0, "the file in memory reads from its start");
}

std::string TMemoryFile::Path() const { return "/dev/fd/" + std::to_string(fd_); }
