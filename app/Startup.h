// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// Runs the program: creates the application and both windows, shows the
// main window and runs the message loop until the main window closes.
// Returns the exit status: 0 after a normal end or after --help or
// --version, 1 when start-up failed, 2 when the command line cannot be used.
int RunProgram(int& argc, char** argv);
