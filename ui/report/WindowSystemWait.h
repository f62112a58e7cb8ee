// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <atomic>
#include <memory>

// A window system that takes the program's connection and then never answers
// leaves it blocked inside the toolkit, where no code of ours runs, and a
// user who started it from a terminal would hear nothing. From the moment
// this object is made, a thread of its own keeps the time: after 10 seconds
// one line on standard error says that the program is still waiting for the
// window system at that address; after 60 seconds the program gives up as a
// start-up without a window system does, in one line, with status 1.
//
// The thread sleeps until then and only looks whether the answer came; the
// answer wakes nobody and waits for nobody, so a start-up that is answered at
// once pays for no more than starting the thread, however busy the machine.
class TWindowSystemWait {
 public:
  explicit TWindowSystemWait(const QString& address);
  // The window system has answered: the watch ends without a word.
  ~TWindowSystemWait();

  TWindowSystemWait(const TWindowSystemWait&) = delete;
  TWindowSystemWait& operator=(const TWindowSystemWait&) = delete;

 private:
  // Shared with the thread, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> answered_ = std::make_shared<std::atomic<bool>>(false);
};
