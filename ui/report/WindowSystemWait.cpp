// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/report/WindowSystemWait.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "ui/report/StartupMessages.h"

namespace {

// Long enough that no start on a busy machine comes near it, short enough
// that a user at a terminal is not left wondering.
constexpr std::chrono::seconds StillWaitingAfter{10};
constexpr std::chrono::seconds GiveUpAfter{60};

void Watch(const std::shared_ptr<std::atomic<bool>>& answered, const QString& address,
           std::chrono::steady_clock::time_point start) {
  std::this_thread::sleep_until(start + StillWaitingAfter);
  if (*answered) return;
  std::fprintf(stderr, "rivurido: still waiting for the window system at %s\n",
               address.toLocal8Bit().constData());
  std::fflush(stderr);
  std::this_thread::sleep_until(start + GiveUpAfter);
  if (*answered) return;
  GiveUpStartup(
      QStringLiteral("the window system is not available (no answer from %1 in %2 seconds)")
          .arg(address)
          .arg(GiveUpAfter.count()));
}

}  // namespace

TWindowSystemWait::TWindowSystemWait(const QString& address) {
  std::thread(Watch, answered_, address, std::chrono::steady_clock::now()).detach();
}

TWindowSystemWait::~TWindowSystemWait() { *answered_ = true; }
