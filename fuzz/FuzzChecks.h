// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

// The rules every fuzz target checks with.

#include <string_view>

// Stops the run, naming the rule, when it does not hold.
void Require(bool holds, const char* what);

// Whether every line break of the text is CR LF: no lone CR, no lone LF.
bool HasOnlyCrLfLineBreaks(std::string_view text);
