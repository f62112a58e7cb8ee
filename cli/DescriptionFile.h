// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

// The description file named on the command line cannot be read; the
// message is a one-line reason.
class EDescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of the file at `path`, or of standard input when `path`
// is "-", byte for byte. The path's bytes go to the system unchanged. Throws
// EDescriptionError, with the system's reason, when it cannot be read, and
// when it is a device or longer than any description a page is made from.
std::string ReadDescriptionFile(const std::string& path);
