// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <optional>

// Reads the program's own options, --help and --version, once the
// application object has taken the toolkit's (-platform, -style...) out of
// the arguments. Returns the exit status when the program is to end without
// a window: 0 after printing the help or the version, 2 after a one-line
// reason on standard error for a command line it cannot use. Returns nothing
// when the windows are to open.
std::optional<int> AnswerCommandLine(const QStringList& arguments);

// The same answer before the window system starts, so that --help, --version
// and a command line that cannot be used are answered where there is no
// display. Which arguments are the toolkit's only the toolkit knows, so they
// are read by an application object of a child process, on the toolkit's
// platform that needs no display. Without arguments there is nothing to
// answer and no child.
std::optional<int> AnswerCommandLineFirst(int argc, char** argv);
