// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Standard output did not take every byte: it was closed, a full disk, a
// closed terminal. The message says so and gives the reason.
class EOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard output as the program found it when it started.
class TStandardOutput {
 public:
  explicit TStandardOutput(bool closedAtStart) : closed_(closedAtStart) {}

  // Writes the bytes; throws EOutputError when they cannot all be written,
  // and when standard output was closed at start: it then holds /dev/null
  // in its place, and the bytes would be lost.
  void Write(std::string_view bytes) const;

  bool ClosedAtStart() const { return closed_; }

 private:
  bool closed_;
};

// Writes the page to standard output, or saves it as `file` through the page
// file writer of the windows, which never loses a file that was there. A
// file that leads to standard output (/dev/stdout) is standard output.
// Throws EOutputError, or EFCreateError or EWriteError with the messages the
// windows show. A warning of a save that succeeded goes to standard error.
void WritePage(std::string_view page, const std::optional<std::string>& file,
               const TStandardOutput& output);
