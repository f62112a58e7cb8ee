// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "page/DoorwayPage.h"

#include <string_view>

namespace {

using TField = std::string TDoorwayPageInputs::*;

// A page line as fixed text, then optionally a value taken from the inputs by member pointer, then
// fixed text again.
struct TTemplateRow {
  std::string_view Before;
  TField Value;  // nullptr where the row inserts nothing
  std::string_view After;
};

// The page template, one row per page line. The odd mix of letter case and
// quoting is part of the page and must stay exactly as it is.
constexpr std::array<TTemplateRow, DoorwayPageLineCount> Template{{
    {"<HTML>", nullptr, ""},
    {"<Head>", nullptr, ""},
    {"<META name=\"Description\" content=\"", &TDoorwayPageInputs::Description, "\">"},
    {"<META name=\"Keywords\" content=\"", &TDoorwayPageInputs::Keywords, "\">"},
    {"<Title>", &TDoorwayPageInputs::Title, "</Title>"},
    {"</Head>", nullptr, ""},
    {"<BODY>", nullptr, ""},
    {"<CENTER>", nullptr, ""},
    {"", nullptr, ""},
    {"<TABLE WIDTH=\"620\">", nullptr, ""},
    {"<TR>", nullptr, ""},
    {"<TD ALIGN=\"CENTER\">", nullptr, ""},
    {"<FONT FACE=\"Arial Black\" COLOR=\"#808080\" SIZE=\"+1\">", &TDoorwayPageInputs::Title, ""},
    {"</FONT></TD></TR></TABLE><P></P>", nullptr, ""},
    {"<TABLE WIDTH=\"620\">", nullptr, ""},
    {"<TR><TD ALIGN=\"CENTER\">", nullptr, ""},
    {"<FONT FACE=\"Arial\" COLOR=\"#C0C0C0\"><A HREF=\"", &TDoorwayPageInputs::SiteUrl,
     "\">Click Here"},
    {"</A> to enter ", &TDoorwayPageInputs::Title, "!</FONT></TD></TR></TABLE>"},
    {"<P>", nullptr, ""},
    {"<br></P><TABLE WIDTH=\"620\">", nullptr, ""},
    {"<TR><TD WIDTH=\"100%\" BGCOLOR=\"#60C0C0\">", nullptr, ""},
    {"<H4 ALIGN=\"CENTER\">", nullptr, ""},
    {"<FONT FACE=Arial COLOR=\"#FFFFFF\">", &TDoorwayPageInputs::Description, "</FONT></H4>"},
    {"<P ALIGN=\"CENTER\"><FONT FACE=\"Arial\" COLOR=\"#000066\" SIZE=\"-1\">", nullptr, ""},
    {"This page was made with the doorway builder ", &TDoorwayPageInputs::FooterName, "."},
    {"</FONT></P></TD></TR></TABLE></BODY></HTML>", nullptr, ""},
}};

// Ends every line, the last one included, whatever breaks the description itself holds.
constexpr std::string_view LineBreak = "\r\n";

}  // namespace

TDoorwayPageLines BuildDoorwayPage(const TDoorwayPageInputs& inputs) {
  // Sums the exact length first, so that the one reserve covers every append below: a title "Ab"
  // makes its Title row 7 + 2 + 8 + 2 = 19 bytes.
  std::size_t size = 0;
  for (const TTemplateRow& row : Template) {
    size += row.Before.size() + (row.Value ? (inputs.*row.Value).size() : 0) + row.After.size() +
            LineBreak.size();
  }
  TDoorwayPageLines lines;
  std::string& text = lines.text_;
  text.reserve(size);
  for (std::size_t i = 0; i < Template.size(); ++i) {
    const TTemplateRow& row = Template[i];
    // starts_ holds the offset of each line's first byte, with one more entry than there are rows.
    lines.starts_[i] = text.size();
    text.append(row.Before);
    if (row.Value) text.append(inputs.*row.Value);
    text.append(row.After);
    text.append(LineBreak);
  }
  // The last entry marks the end of the text, so that line i spans starts_[i] to starts_[i + 1],
  // the last line too.
  lines.starts_[Template.size()] = text.size();
  return lines;
}

std::string_view TDoorwayPageLines::operator[](std::size_t i) const {
  const std::size_t start = starts_[i];
  // The length drops only the line's own closing CR LF: "<HTML>" from 0 to 8 gives 8 - 0 - 2 = 6
  // bytes. A CR LF inside a description stays in the view.
  return std::string_view(text_).substr(start, starts_[i + 1] - start - LineBreak.size());
}

// The lines already carry their CR LF pairs, so the whole text is the joined page, with no
// separators to add.
std::string JoinPageText(const TDoorwayPageLines& lines) { return lines.text_; }

// Takes the buffer of lines no longer needed, so the page text is not copied.
std::string JoinPageText(TDoorwayPageLines&& lines) { return std::move(lines.text_); }
