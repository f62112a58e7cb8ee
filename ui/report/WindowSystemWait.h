// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

// A window system that takes the program's connection and then never answers
// leaves it blocked inside the toolkit, where no code of ours runs, and a
// user who started it from a terminal would hear nothing. While this object
// lives, a thread of its own keeps the time: after 10 seconds one line on
// standard error says that the program is still waiting for the window
// system at that address; after 60 seconds the program gives up as a
// start-up without a window system does, in one line, with status 1.
class TWindowSystemWait {
 public:
  explicit TWindowSystemWait(const QString& address);
  // The window system has answered: the watch ends without a word.
  ~TWindowSystemWait();

  TWindowSystemWait(const TWindowSystemWait&) = delete;
  TWindowSystemWait& operator=(const TWindowSystemWait&) = delete;

 private:
  void Watch(const QString& address);

  std::mutex lock_;
  std::condition_variable answer_;
  bool answered_ = false;
  std::thread watch_;
};
