// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "page/DoorwayPage.h"

// The one rule for every value of a page, given as an option or in a row of
// a list: it is UTF-8, and only the description holds line breaks. Returns
// why the value breaks it, as the end of a sentence that begins with what
// the value is ("the title", "the value of --title"), or nothing.
std::optional<std::string> ValueFault(std::string_view value, bool oneLine);

// The page inputs that the page details window would hold for values that
// keep the rule: the three one-line values as given, the description with
// CR LF line breaks, and the window's caption as the footer name.
TDoorwayPageInputs PageInputs(std::string title, std::string url, std::string keywords,
                              std::string_view description);

// The page inputs for the command, its description read from its file when
// one is named. Throws EUsageError for a value that breaks the rule, and
// EDescriptionError for a description file that cannot be read.
TDoorwayPageInputs PageInputs(const TPageCommand& command);
