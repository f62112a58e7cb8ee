// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "page/DoorwayPage.h"

namespace {

// Counts occurrences of part, including overlapping ones, because the search resumes one byte
// after each match: "aa" occurs 3 times in "aaaa".
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The length the page text must have for the given inputs: the fixed 716
// characters plus every insertion (the title three times, the description twice).
std::size_t ExpectedLength(const TDoorwayPageInputs& in) {
  // For the inputs {"T<&\"'>", "U", "K", "D", "Rivurido"} this gives 716 + 3*6 + 1 + 1 + 2*1 + 8 =
  // 746.
  return 716 + 3 * in.Title.size() + in.SiteUrl.size() + in.Keywords.size() +
         2 * in.Description.size() + in.FooterName.size();
}

TEST(DoorwayPage, AllFieldsEmptyGivesTheBareTemplate) {
  // {} leaves all five fields empty, which is the baseline that ExpectedLength's 716 is taken
  // from.
  const TDoorwayPageLines lines = BuildDoorwayPage({});
  const std::string expected =
      "<HTML>\r\n"
      "<Head>\r\n"
      "<META name=\"Description\" content=\"\">\r\n"
      "<META name=\"Keywords\" content=\"\">\r\n"
      "<Title></Title>\r\n"
      "</Head>\r\n"
      "<BODY>\r\n"
      "<CENTER>\r\n"
      "\r\n"
      "<TABLE WIDTH=\"620\">\r\n"
      "<TR>\r\n"
      "<TD ALIGN=\"CENTER\">\r\n"
      "<FONT FACE=\"Arial Black\" COLOR=\"#808080\" SIZE=\"+1\">\r\n"
      "</FONT></TD></TR></TABLE><P></P>\r\n"
      "<TABLE WIDTH=\"620\">\r\n"
      "<TR><TD ALIGN=\"CENTER\">\r\n"
      "<FONT FACE=\"Arial\" COLOR=\"#C0C0C0\"><A HREF=\"\">Click Here\r\n"
      "</A> to enter !</FONT></TD></TR></TABLE>\r\n"
      "<P>\r\n"
      "<br></P><TABLE WIDTH=\"620\">\r\n"
      "<TR><TD WIDTH=\"100%\" BGCOLOR=\"#60C0C0\">\r\n"
      "<H4 ALIGN=\"CENTER\">\r\n"
      "<FONT FACE=Arial COLOR=\"#FFFFFF\"></FONT></H4>\r\n"
      "<P ALIGN=\"CENTER\"><FONT FACE=\"Arial\" COLOR=\"#000066\" SIZE=\"-1\">\r\n"
      "This page was made with the doorway builder .\r\n"
      "</FONT></P></TD></TR></TABLE></BODY></HTML>\r\n";
  EXPECT_EQ(JoinPageText(lines), expected);
  // Checks the literal itself, so the 716 in ExpectedLength and this template cannot drift apart.
  EXPECT_EQ(expected.size(), 716u);
  // Index 8 is the ninth line: it is empty and still ends in CR LF in the joined text.
  EXPECT_EQ(lines[8], "");
}

TEST(DoorwayPage, EachValueStandsVerbatimAtItsPlaces) {
  // The fields are given in the order title, site URL, keywords, description, footer name. The
  // title's markup characters show that values are inserted without escaping.
  TDoorwayPageInputs in{"T<&\"'>", "U", "K", "D", "Rivurido"};
  const TDoorwayPageLines lines = BuildDoorwayPage(in);
  EXPECT_EQ(lines[2], "<META name=\"Description\" content=\"D\">");
  EXPECT_EQ(lines[3], "<META name=\"Keywords\" content=\"K\">");
  EXPECT_EQ(lines[4], "<Title>T<&\"'></Title>");
  EXPECT_EQ(lines[12], "<FONT FACE=\"Arial Black\" COLOR=\"#808080\" SIZE=\"+1\">T<&\"'>");
  EXPECT_EQ(lines[16], "<FONT FACE=\"Arial\" COLOR=\"#C0C0C0\"><A HREF=\"U\">Click Here");
  EXPECT_EQ(lines[17], "</A> to enter T<&\"'>!</FONT></TD></TR></TABLE>");
  EXPECT_EQ(lines[22], "<FONT FACE=Arial COLOR=\"#FFFFFF\">D</FONT></H4>");
  // The footer name goes between the space and the dot, which stand apart as "builder ." when the
  // name is empty.
  EXPECT_EQ(lines[24], "This page was made with the doorway builder Rivurido.");
}

struct TLengthCase {
  const char* Name;
  TDoorwayPageInputs Inputs;
  // There are 26 for the template's lines, plus twice each CR LF in the description, which appears
  // twice: "first\r\nsecond" gives 26 + 2 = 28.
  std::size_t LineBreaks;  // CR LF pairs in the page text
};

// The case's name in test listings, rather than a dump of its bytes.
void PrintTo(const TLengthCase& c, std::ostream* out) { *out << c.Name; }

class PageTextLength : public testing::TestWithParam<TLengthCase> {};

TEST_P(PageTextLength, FollowsTheLengthFormulaAndKeepsLineBreaks) {
  const TLengthCase& c = GetParam();
  const std::string text = JoinPageText(BuildDoorwayPage(c.Inputs));
  EXPECT_EQ(text.size(), ExpectedLength(c.Inputs));
  EXPECT_EQ(CountOf(text, "\r\n"), c.LineBreaks);
  // The text ends in CR LF even when the description itself ends in one.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Every value appears whole, however long or odd it is.
  for (const std::string* value : {&c.Inputs.Title, &c.Inputs.SiteUrl, &c.Inputs.Keywords,
                                   &c.Inputs.Description, &c.Inputs.FooterName}) {
    // An empty value is found at position 0, so this check only has force for non-empty values.
    EXPECT_NE(text.find(*value), std::string::npos);
  }
}

// A single 100000-character value, used for four of the fields at once.
const std::string Long(100000, 'x');

// The test name suffix comes from Name, which GoogleTest accepts only as letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageTextLength,
    testing::Values(
        TLengthCase{"FiveEmptyFields", {}, 26},
        TLengthCase{"FooterOnly", {"", "", "", "", "Rivurido"}, 26},
        TLengthCase{"TwoLineDescription", {"", "", "", "first\r\nsecond", "Rivurido"}, 28},
        TLengthCase{"DescriptionEndingInLineBreak", {"", "", "", "text\r\n", "Rivurido"}, 28},
        TLengthCase{"SpacesOnly", {"   ", " ", "  ", "    ", "Rivurido"}, 26},
        TLengthCase{"MarkupCharacters", {"a\"b&c<d>e", "\"&<>", "&amp;", "<p>", "x"}, 26},
        TLengthCase{"MalformedUrl", {"t", "not a url ::", "k", "d", "Rivurido"}, 26},
        TLengthCase{"Utf8Text", {"Café 中文", "http://例え.jp", "naïve", "ü\r\nß", "Rivurido"}, 28},
        TLengthCase{"LongInputs", {Long, Long, Long, Long, "Rivurido"}, 26}),
    [](const testing::TestParamInfo<TLengthCase>& info) { return info.param.Name; });

TEST(DoorwayPage, MultiLineDescriptionStaysInsideLines3And23) {
  const TDoorwayPageLines lines = BuildDoorwayPage({"", "", "", "one\r\ntwo\r\n", "F"});
  EXPECT_EQ(lines[2], "<META name=\"Description\" content=\"one\r\ntwo\r\n\">");
  EXPECT_EQ(lines[22], "<FONT FACE=Arial COLOR=\"#FFFFFF\">one\r\ntwo\r\n</FONT></H4>");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 2 || i == 22) continue;
    // Only the two description lines may hold a line break; any other would mean a value leaked
    // into the wrong line.
    EXPECT_EQ(lines[i].find('\n'), std::string::npos) << "line " << i + 1;
  }
}

TEST(DoorwayPage, SameInputsGiveSameLines) {
  const TDoorwayPageInputs in{"t", "u", "k", "d", "f"};
  // Building twice from the same inputs must give equal line arrays, so nothing in the page varies
  // from run to run.
  EXPECT_EQ(BuildDoorwayPage(in), BuildDoorwayPage(in));
}

}  // namespace
