// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "cli/DescriptionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "cli/InputFile.h"

namespace {

// A page holds its description twice: a description of 1 GiB makes a page of
// over 2 GiB, which nobody means to put on a web server. Anything longer is a
// runaway input, such as an endless pipe, read until memory runs out.
constexpr std::size_t LongestDescription = std::size_t(1) << 30;

[[noreturn]] void ThrowReadError(const std::string& path, const char* reason) {
  throw EDescriptionError("cannot read the description from " + QuotedInputName(path) + ": " +
                          reason);
}

// A disk or a device such as /dev/zero or /dev/urandom has no end a
// description could come from. A terminal (the user types the description)
// and the null device (an empty one) end as files do.
bool IsEndlessDevice(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  if (S_ISBLK(status.st_mode)) return true;
  return S_ISCHR(status.st_mode) && !::isatty(fd) && status.st_rdev != makedev(1, 3);
}

}  // namespace

std::string ReadDescriptionFile(const std::string& path) {
  const TInputFile input(path);
  if (input.Descriptor() < 0) ThrowReadError(path, std::strerror(errno));
  if (IsEndlessDevice(input.Descriptor())) ThrowReadError(path, "it is a device, not a file");
  std::string content;
  std::array<char, 64 * 1024> chunk;
  for (;;) {
    const ssize_t got = ::read(input.Descriptor(), chunk.data(), chunk.size());
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowReadError(path, std::strerror(errno));
    }
    content.append(chunk.data(), std::size_t(got));
    if (content.size() > LongestDescription) ThrowReadError(path, "it is longer than 1 GiB");
  }
}
