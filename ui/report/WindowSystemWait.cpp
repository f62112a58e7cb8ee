// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/report/WindowSystemWait.h"

#include <chrono>
#include <cstdio>

#include "ui/report/StartupMessages.h"

namespace {

// Long enough that no start on a busy machine comes near it, short enough
// that a user at a terminal is not left wondering.
constexpr std::chrono::seconds StillWaitingAfter{10};
constexpr std::chrono::seconds GiveUpAfter{60};

}  // namespace

TWindowSystemWait::TWindowSystemWait(const QString& address)
    : watch_([this, address] { Watch(address); }) {}

TWindowSystemWait::~TWindowSystemWait() {
  {
    const std::lock_guard lock(lock_);
    answered_ = true;
  }
  answer_.notify_one();
  watch_.join();
}

void TWindowSystemWait::Watch(const QString& address) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(lock_);
  const auto answered = [this] { return answered_; };
  if (answer_.wait_until(lock, start + StillWaitingAfter, answered)) return;
  std::fprintf(stderr, "rivurido: still waiting for the window system at %s\n",
               address.toLocal8Bit().constData());
  std::fflush(stderr);
  if (answer_.wait_until(lock, start + GiveUpAfter, answered)) return;
  GiveUpStartup(
      QStringLiteral("the window system is not available (no answer from %1 in %2 seconds)")
          .arg(address)
          .arg(GiveUpAfter.count()));
}
