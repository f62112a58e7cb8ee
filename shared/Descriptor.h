// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <unistd.h>

#include <utility>

// An open file descriptor, closed when it goes.
class TDescriptor {
 public:
  TDescriptor() = default;
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    // Negative means empty: a default-made or moved-from object holds -1, so a descriptor is never
    // closed twice.
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(TDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swaps rather than closes, so the descriptor this object held passes to `other` and is closed
  // when `other` goes.
  TDescriptor& operator=(TDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
