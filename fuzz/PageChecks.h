// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

// What a page made from a user's file must be, whatever the file held.

#include <string_view>

#include "page/DoorwayPage.h"

// The page keeps its template's 26 lines: only the description, which it
// holds twice, adds lines, and every line break is CR LF. It is UTF-8.
void CheckPageText(std::string_view text, const TDoorwayPageInputs& inputs);
