// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// Feeds the page command the raw bytes of any file a user could hand
// --description-file, and follows it to the page that would be written,
// without writing it. Checks, for every input, that the file is refused
// exactly when it is not UTF-8, and otherwise that the description keeps
// every character of the file and every line break, each made CR LF.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "MemoryFile.h"
#include "PageChecks.h"
#include "cli/CommandLine.h"
#include "cli/PageInputs.h"
#include "page/DoorwayPage.h"
#include "shared/Utf8Text.h"

namespace {

// The text without any CR or LF.
std::string WithoutLineBreaks(std::string_view text) {
  std::string rest(text);
  rest.erase(
      std::remove_if(rest.begin(), rest.end(), [](char c) { return c == '\r' || c == '\n'; }),
      rest.end());
  return rest;
}

// Line breaks as a reader counts them: LF, CR LF and a lone CR each once.
std::size_t LineBreakCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && text.substr(i + 1, 1) != "\n")) ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TMemoryFile file;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  file.Hold(content);
  TPageCommand command;
  command.DescriptionFile = file.Path();

  TDoorwayPageInputs inputs;
  try {
    inputs = PageInputs(command);
  } catch (const EUsageError& error) {
    Require(!IsUtf8(content), "a UTF-8 description is refused");
    Require(std::string_view(error.what()).find_first_of("\r\n") == std::string_view::npos,
            "the refusal is more than one line");
    return 0;
  }
  Require(IsUtf8(content), "a description that is not UTF-8 is taken");
  const std::string& description = inputs.Description;
  Require(HasOnlyCrLfLineBreaks(description), "the description holds a lone CR or LF");
  Require(WithoutLineBreaks(description) == WithoutLineBreaks(content),
          "the description's characters differ from the file's");
  Require(LineBreakCount(description) == LineBreakCount(content),
          "the description has other line breaks than the file");

  CheckPageText(JoinPageText(BuildDoorwayPage(inputs)), inputs);
  return 0;
}
