// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

void Require(bool holds, const char* what) {
  if (holds) return;
  // Aborting makes libFuzzer keep the input as a crash, with the broken rule printed just before.
  std::fprintf(stderr, "Invariant broken: %s\n", what);
  std::abort();
}

bool HasOnlyCrLfLineBreaks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR as the last byte fails too, since substr there gives an empty view.
    if (text[i] == '\r' && text.substr(i + 1, 1) != "\n") return false;
    // An LF at the very start has no CR before it.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}
