#include "ui/digipeater_page.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "ui/list_fixture.h"

namespace tarvo {
namespace {

using testing::ListStation;
using testing::pixel;
using testing::row;

// Stations whose headers show each way of being heard; slot 3 has no header.
struct DigiStation : ListStation {
  DigiStation() {
    const char* headers[] = {"*A1>APRS",       "hB2>APRS,WIDE", " ",        "gC3>APRS",
                             "1D4>APRS,RELAY", "2E5>APRS",      "*F6>APRS,K1HH"};
    fill(7);
    for (int i = 1; i <= 7; ++i) st.stationHeader[i] = headers[i - 1];
    st.pathLimit = 54;
  }
  // The text of every list row, trailing blanks removed.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int r = 6; r <= st.textRows - 3; ++r) out.push_back(trimRight(mid(row(*this, r), 1, 60)));
    return out;
  }
};

TEST(DigipeaterLine, FlagCallInTenColumnsThenTheHeaderFromItsArrow) {
  struct Case {
    const char* header;
    const char* line;
  } cases[] = {
      {"*N0CALL>APRS,WIDE2-2:", "* N0CALL    >APRS,WIDE2-2:"},
      {"hKB2XYZ-15>APZ123,K1ABC*", "h KB2XYZ-15 >APZ123,K1ABC*"},
      {"1VERYLONGCALL>APRS", "1 VERYLONGCA>APRS"},
      {"  no arrow here", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DigipeaterLine(c.header), c.line) << c.header;
}

TEST(DigipeaterPage, SearchesByFlagOrInsideTheHeader) {
  const std::string a1 = "* A1        >APRS", b2 = "h B2        >APRS,WIDE", c3 = "g C3        >APRS",
                    d4 = "1 D4        >APRS,RELAY", e5 = "2 E5        >APRS", f6 = "* F6        >APRS,K1HH";
  struct Case {
    const char* search;
    std::vector<std::string> rows;
  } cases[] = {
      {"H", {b2, "", c3, d4}},  // heard on HF, through a gateway or on port 1
      {"*", {a1, "", f6}},      // heard directly
      {"2", {"", e5}},
      {"W", {""}},              // one character only compares the flag
      {"WI", {b2, ""}},         // two or more search inside the header
      {"HH", {"", f6}},
      {"", {"", a1, b2, "", c3, d4, e5, f6}},  // the page window, from the own station
  };
  for (const Case& c : cases) {
    DigiStation s;
    DigipeaterPage(s.st, c.search);
    SCOPED_TRACE(c.search);
    EXPECT_EQ(s.st.screenMode, "POD");
    // Row 6 carries the limit mark from column 73; the rows are compared before it.
    std::vector<std::string> want = c.rows;
    want.resize(s.st.textRows - 8);  // the rest of the list stays empty
    EXPECT_EQ(s.rows(), want);
  }
}

TEST(DigipeaterPage, FrameAndFoot) {
  DigiStation s;
  DigipeaterPage(s.st, "");
  EXPECT_EQ(mid(row(s, 2), 3, 67), " DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s");
  EXPECT_EQ(row(s, 4), "* FROM      >TO..,DIGI-1,DIGI-2,DIGI-3*....:           |<= Memory truncated here");
  EXPECT_EQ(row(s, 5), "-------------------------------------------------------|------------------------");
  EXPECT_EQ(left(row(s, 23), 6), "| TNC ") << "status row 1 redrawn";
  EXPECT_EQ(left(row(s, 24), 50), " Move cursor down and hit ENTER for more options. ");
  EXPECT_EQ(pixel(s, 0, 14 * 23 + 5), 6);
  EXPECT_EQ(pixel(s, 320, 6), 6);
}

TEST(DigipeaterPage, LimitMarkColourPlaceAndText) {
  struct Case {
    double limit;
    int colour;
    int row, col;  // where the text begins
    const char* text;
  } cases[] = {
      {54, 10, 6, 73, " 54"},  // no text before the number
      {62, 12, 14, 1, " 62"},  // column 81: written after the 8 rows of the list
      {45, 10, 6, 64, " <CFL 45"},
      {30, 10, 6, 49, " <= CNTRL-FLTR-LMIT 30"},
      {20, 12, 6, 39, " <= CNTRL-FLTR-LMIT 20"},
  };
  for (const Case& c : cases) {
    DigiStation s;
    s.st.pathLimit = c.limit;
    DigipeaterPage(s.st, "");
    SCOPED_TRACE(c.limit);
    const std::string text = c.text;
    EXPECT_EQ(mid(row(s, c.row), c.col, static_cast<int>(text.size())), text);
    EXPECT_EQ(s.platform->screen.cell(0, c.row, c.col + static_cast<int>(text.size()) - 1).fg, c.colour);
    EXPECT_EQ(s.platform->screen.foreground(), 7) << "text colour restored";
    const int x = 8 * static_cast<int>(19 + c.limit) - 1, h = 14;
    if (x < 640) {
      EXPECT_EQ(pixel(s, x, 5 * h), c.colour);
      EXPECT_EQ(pixel(s, x, 15 * h), c.colour);
      EXPECT_EQ(pixel(s, x + 1, 20 * h), c.colour);
    }
  }
}

TEST(DigipeaterPage, BadLimitsDrawNothingOutsideTheScreen) {
  for (double limit : {-500.0, 1e300, -1e300, 0.0 / 0.0}) {
    DigiStation s;
    s.st.pathLimit = limit;
    DigipeaterPage(s.st, "");
    EXPECT_EQ(s.st.screenMode, "POD");
    EXPECT_EQ(left(row(s, 23), 6), "| TNC ");
  }
}

}  // namespace
}  // namespace tarvo
