// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// Wherever the command reads a file, "-" stands for standard input.
bool IsStandardInput(const std::string& path);

// The file as messages name it: its path, quoted and cut when long, or
// standard input.
std::string QuotedInputName(const std::string& path);

// The file as the start of a LIST:ROW: line: its path, or standard input.
std::string InputName(const std::string& path);

// A file that the command reads, or standard input, open while it lives.
class TInputFile {
 public:
  // Descriptor() is negative, with errno set, when the file cannot be opened.
  explicit TInputFile(const std::string& path);
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  int Descriptor() const { return fd_; }

 private:
  bool owned_;
  int fd_;
};
