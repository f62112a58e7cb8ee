// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/support/FailingRemoval.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> failWith{0};
std::atomic<int> failed{0};
}  // namespace

// Found before the C library's own by every caller in the program.
extern "C" int unlinkat(int folder, const char* name, int flags) {
  if (const int error = failWith.load()) {
    ++failed;
    errno = error;
    return -1;
  }
  return int(::syscall(SYS_unlinkat, folder, name, flags));
}

TRemovalFailure::TRemovalFailure(int error) {
  failed = 0;
  failWith = error;
}

TRemovalFailure::~TRemovalFailure() { failWith = 0; }

int TRemovalFailure::Failed() const { return failed.load(); }
