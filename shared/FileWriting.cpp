// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/FileWriting.h"

#include <unistd.h>

#include <cerrno>

bool WriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
    if (written < 0 && errno == EINTR) continue;
    // Sets ENOSPC so that a caller reading errno has a reason.
    if (written == 0) errno = ENOSPC;  // the system took nothing and said nothing
    if (written <= 0) return false;
    data += written;
    size -= std::size_t(written);
    // pwrite leaves the file position alone, so the offset moves by hand.
    if (offset >= 0) offset += written;
  }
  return true;
}

bool ReadAll(int fd, off_t expectedSize, std::string& content) {
  // One byte more than expected: a 100-byte file fills 100 of 101, then the next read returns 0
  // and ends the loop without doubling.
  content.resize(std::size_t(expectedSize) + 1);
  for (std::size_t used = 0;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::pread(fd, &content[used], content.size() - used, off_t(used));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      content.resize(used);
      return true;
    }
    used += std::size_t(got);
  }
}
