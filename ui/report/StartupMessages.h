// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

class QString;

// While the window system starts, the toolkit's own messages are held back.
// If it cannot start (no display, no usable platform), the toolkit ends the
// program through a fatal message, which would abort it with a core dump and
// several lines meant for its developers. Instead one line goes to stderr,
// naming the cause, and the program exits with status 1. Once start-up is
// over, the messages held back are passed on as they came.
class TStartupMessages {
 public:
  TStartupMessages();
  ~TStartupMessages();

  TStartupMessages(const TStartupMessages&) = delete;
  TStartupMessages& operator=(const TStartupMessages&) = delete;

 private:
  QtMessageHandler previous_;
};

// The one line that says start-up failed, with its cause.
void PrintStartupFailure(const QString& cause);

// Ends a start-up that cannot go on: the one line with its cause, then exit
// status 1 at once. Safe from any thread; should two give up at the same
// moment, only the first is said.
[[noreturn]] void GiveUpStartup(const QString& cause);
