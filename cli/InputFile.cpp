// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "cli/InputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "shared/Utf8Text.h"

namespace {
// Messages name standard input in plain words; every other path is put in single quotes around
// what QuotedInPart makes of it.
constexpr char StandardInput[] = "standard input";
}

bool IsStandardInput(const std::string& path) { return path == "-"; }

std::string QuotedInputName(const std::string& path) {
  return IsStandardInput(path) ? StandardInput : "'" + QuotedInPart(path) + "'";
}

std::string InputName(const std::string& path) {
  return IsStandardInput(path) ? StandardInput : path;
}

// owned_ is declared before fd_ and so set first, which fd_'s initialiser relies on.
TInputFile::TInputFile(const std::string& path)
    : owned_(!IsStandardInput(path)),
      fd_(owned_ ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO) {}

TInputFile::~TInputFile() {
  // Standard input is never closed, nor a descriptor that open failed to give.
  if (owned_ && fd_ >= 0) ::close(fd_);
}
