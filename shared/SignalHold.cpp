// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/SignalHold.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <mutex>

namespace {

constexpr int HeldSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the signal handler, so lock-free.
std::atomic<int> holds{0};
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Ends the program by the signal, as if it had never been held.
[[noreturn]] void EndBy(int signal) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigaction(signal, &standard, nullptr);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);  // only if the signal could not end the program
}

// A thread's hold ends; the last one to end delivers a signal that came.
void Release() {
  if (holds.fetch_sub(1) == 1) {
    if (const int signal = pending.load()) EndBy(signal);
  }
}

// Inside a hold the signal is noted for later; outside, it ends the
// program at once. The order of the two atomic steps here and in Release
// means that one of them always sees the other.
void Note(int signal) {
  pending.store(signal);
  if (holds.load() == 0) EndBy(signal);
}

void Install() {
  for (const int signal : HeldSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) continue;
    // Ignored, or handled by someone else: left as it is.
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction noted {};
    noted.sa_handler = Note;
    noted.sa_flags = SA_RESTART;
    ::sigemptyset(&noted.sa_mask);
    for (const int other : HeldSignals) ::sigaddset(&noted.sa_mask, other);
    ::sigaction(signal, &noted, nullptr);
  }
}

}  // namespace

TSignalsHeld::TSignalsHeld() {
  static std::once_flag installed;
  std::call_once(installed, Install);
  holds.fetch_add(1);
  if (pending.load() == 0) return;
  // The program is ending: nothing new begins. The last hold to end ends it.
  Release();
  for (;;) ::pause();
}

TSignalsHeld::~TSignalsHeld() { Release(); }
