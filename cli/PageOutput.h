// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Standard output did not take every byte: a full disk, a closed terminal.
// The message says so and gives the system's reason.
class EOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the bytes to standard output; throws EOutputError when they cannot
// all be written.
void WriteToStandardOutput(std::string_view bytes);

// Writes the page to standard output, or saves it as `file` through the page
// file writer of the windows, which never loses a file that was there.
// Throws EOutputError, or EFCreateError or EWriteError with the messages the
// windows show. A warning of a save that succeeded goes to standard error.
void WritePage(std::string_view page, const std::optional<std::string>& file);
