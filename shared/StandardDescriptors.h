// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// What OpenStandardDescriptors found.
struct TStandardDescriptors {
  // False when /dev/null could not be opened; the program should end.
  bool Open = false;
  // Standard output was closed: it now holds /dev/null, where anything
  // written would be lost without a word.
  bool OutputWasClosed = false;
};

// Opens /dev/null as standard input, output and error where any of them was
// closed when the program started. Otherwise the next file opened, a page or
// the X connection, would take its number and receive what is meant for
// standard output or error. Call it first thing in main.
TStandardDescriptors OpenStandardDescriptors();
