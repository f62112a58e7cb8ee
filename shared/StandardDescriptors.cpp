// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

TStandardDescriptors OpenStandardDescriptors() {
  TStandardDescriptors found;
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) found.OutputWasClosed = true;
    // The lowest free number is this one, as the lower ones are open.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd) return found;
  }
  found.Open = true;
  return found;
}
