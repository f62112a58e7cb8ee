// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// A file in memory that stands for a file the user hands the command: a
// regular file, reached by descriptor or by path. One serves a whole run,
// holding the bytes of the input at hand.
class TMemoryFile {
 public:
  TMemoryFile();
  ~TMemoryFile();
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  // Holds exactly these bytes, with the descriptor's offset at the start.
  void Hold(std::string_view bytes);
  int Descriptor() const { return fd_; }
  // A path that opens the file afresh, at its start.
  std::string Path() const;

 private:
  int fd_;
};
