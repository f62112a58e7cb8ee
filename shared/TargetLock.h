// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>

#include "shared/Descriptor.h"
#include "shared/SaveTarget.h"

// The lock that every save of an existing file holds from before it looks at
// the file's content until its page has taken the file's place, whether it
// replaces the file or writes over it in place: two saves of one file, in
// one process or in several, follow each other and never interleave. It is
// the system's whole-file lock on the file itself, which a descriptor opened
// only for reading can hold, so that it works where the folder cannot be
// written. A file system that keeps no such locks, or one in user space,
// leaves the save unlocked.
//
// A new file needs no lock: it takes its name only while nothing has it.
class TTargetLock {
 public:
  using TDeadline = std::chrono::steady_clock::time_point;

  TTargetLock() = default;

  // Locks the file that `target` names, waiting until `deadline` for a save
  // that holds it. Unset when the name no longer reaches the file it reached
  // when `target` was resolved (a save before this one replaced or removed
  // it): the save looks at the path again. Once locked, `target.Status` is
  // the file's status as the lock found it. Throws ERefusal when the wait
  // runs out, std::system_error when the file cannot be opened.
  static TTargetLock Take(TSaveTarget& target, TDeadline deadline);

  // Whether the save may go on: false when the path is to be looked at again.
  explicit operator bool() const { return held_; }

 private:
  TDescriptor file_;
  bool held_ = false;
};

// Throws ERefusal, saying that another save of the file has not finished,
// once `deadline` has passed.
void CheckWaitedEnough(TTargetLock::TDeadline deadline);
