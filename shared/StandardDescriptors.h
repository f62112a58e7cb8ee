// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// Opens /dev/null as standard input, output and error where any of them was
// closed when the program started. Otherwise the next file opened, a page or
// the X connection, would take its number and receive what is meant for
// standard output or error. Call it first thing in main. Returns false when
// /dev/null cannot be opened, and the program should end.
bool OpenStandardDescriptors();
