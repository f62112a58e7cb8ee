// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "cli/PageInputs.h"

#include "cli/DescriptionFile.h"
#include "cli/InputFile.h"
#include "cli/LineBreaks.h"
#include "shared/Utf8Text.h"

namespace {

// The caption of the page details window, which Build puts into the footer.
constexpr char FooterName[] = "Rivurido";

void Check(const std::string& value, bool oneLine, const std::string& what) {
  if (const auto fault = ValueFault(value, oneLine)) throw EUsageError(what + " " + *fault);
}

std::string Description(const TPageCommand& command) {
  if (!command.DescriptionFile) {
    std::string description = command.Description.value_or(std::string());
    Check(description, false, "the value of --description");
    return description;
  }
  std::string content = ReadDescriptionFile(*command.DescriptionFile);
  Check(content, false, "the description from " + QuotedInputName(*command.DescriptionFile));
  return content;
}

}  // namespace

// Pages are UTF-8, as the windows write them: other bytes would make a page
// that no reader can decode, so they are refused rather than passed on. A
// one-line box cannot hold a line break; one here is most often a stray CR
// from a file with CR LF lines, and would put a bare break into the page.
std::optional<std::string> ValueFault(std::string_view value, bool oneLine) {
  if (!IsUtf8(value)) return "is not valid UTF-8";
  if (oneLine && HasLineBreak(value)) return "holds a line break; only the description can";
  return std::nullopt;
}

TDoorwayPageInputs PageInputs(std::string title, std::string url, std::string keywords,
                              std::string_view description) {
  return {std::move(title), std::move(url), std::move(keywords), WithCrLfLineBreaks(description),
          FooterName};
}

TDoorwayPageInputs PageInputs(const TPageCommand& command) {
  Check(command.Title, true, "the value of --title");
  Check(command.SiteUrl, true, "the value of --url");
  Check(command.Keywords, true, "the value of --keywords");
  return PageInputs(command.Title, command.SiteUrl, command.Keywords, Description(command));
}
