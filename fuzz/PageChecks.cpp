// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "PageChecks.h"

#include "FuzzChecks.h"
#include "shared/Utf8Text.h"

namespace {

std::size_t CrLfCount(std::string_view text) {
  std::size_t count = 0;
  // Going on two bytes past each match counts pairs that do not overlap: "\r\n\r\n" gives 2.
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != text.npos; at += 2) ++count;
  return count;
}

}  // namespace

void CheckPageText(std::string_view text, const TDoorwayPageInputs& inputs) {
  Require(IsUtf8(text), "a page is not UTF-8");
  Require(HasOnlyCrLfLineBreaks(text), "a page holds a lone CR or LF");
  // The description stands twice in the page, so each of its CR LF pairs counts twice: one pair in
  // it gives 26 + 2 = 28.
  Require(CrLfCount(text) == DoorwayPageLineCount + 2 * CrLfCount(inputs.Description),
          "a page has lines beyond its template's and its description's");
}
