/*
 * Checks the channel load figure and the packet view page by reading characters and pixels off the
 * screen. The load tests set the reference time, the clock and the packet count by hand and call
 * ComputeChannelLoad, which clears the count even when it shows nothing. The view test fills the
 * ring and presses the key that answers the page's question.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"
#include "features/view_page.h"
#include "platform/serial.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {
namespace {

struct ViewStation : Station {
  ViewStation() {
    FindScreen(st);
    LayOutScreenRows(st);
  }
  std::string row(int r) { return st.io.screen.textRow(st.io.screen.activePage(), r); }
};

// Packets counted over 15 s: the load, and the colour of its underline.
TEST(ChannelLoad, ThePerCentOfFifteenSecondsAndItsColour) {
  struct Case {
    long packets;
    const char* shown;  // "" when the load is not shown
    int colour;
  };
  // A packet counts for 2 seconds: 3 packets fill 6 of the 15 seconds, 40%, and 7 fill 14, which
  // is 93%.
  const Case cases[] = {
      {3, " Channel Load 40%", 10},
      {6, " Channel Load 80%", 14},
      {7, " Channel Load 93%", 12},
      {2, "", 0},  // 26 %: not shown
      {0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packets);
    ViewStation s;
    s.st.loadReferenceTime = s.st.now();
    s.clock().advance(15);
    s.st.packetCount = c.packets;
    ComputeChannelLoad(s.st);
    const int r = s.st.textRows - 2;
    const std::string text = c.shown;
    EXPECT_EQ(mid(s.row(r), 62, 17), padTo(text, 17));
    // The lowest pixel line of the row, 3 pixels into column 62. That column holds the leading
    // blank of the text, so a coloured pixel there comes from the underline and not from a letter.
    const int y = s.st.cellHeight * r - 1;
    EXPECT_EQ(s.st.io.screen.pixel(s.st.io.screen.activePage(), 8 * 61 + 3, y), c.colour);
    EXPECT_EQ(s.st.packetCount, 0);
    EXPECT_EQ(s.st.loadReferenceTime, s.st.now());
  }
}

TEST(ChannelLoad, AfterALongGapNothingIsComputedAndCountingRestarts) {
  ViewStation s;
  s.st.loadReferenceTime = s.st.now();
  s.clock().advance(600);
  s.st.packetCount = 400;
  ComputeChannelLoad(s.st);
  EXPECT_EQ(trim(s.row(s.st.textRows - 2)), "");
  EXPECT_EQ(s.st.packetCount, 0);
  // The call after the gap must also have moved the reference time; otherwise this span would be
  // 615 seconds and not 15.
  s.clock().advance(15);
  s.st.packetCount = 3;
  ComputeChannelLoad(s.st);
  EXPECT_EQ(mid(s.row(s.st.textRows - 2), 62, 17), " Channel Load 40%");
}

TEST(ChannelLoad, NotShownOnTheTextScreen) {
  ViewStation s;
  s.st.textScreenMode = -1;
  s.st.loadReferenceTime = s.st.now();
  s.clock().advance(15);
  s.st.packetCount = 7;
  ComputeChannelLoad(s.st);
  EXPECT_EQ(trim(s.row(s.st.textRows - 2)), "");
  EXPECT_EQ(s.st.packetCount, 0);
}

TEST(ChannelLoad, NotShownForTheLinesOfAnInternetFeed) {
  // Differs from the plain loopback device only in reporting an Internet source, which keeps the
  // load from being shown.
  struct InternetFeed : LoopbackDevice {
    bool fromTheInternet() const override { return true; }
  };
  ViewStation s;
  s.st.io.serial.attach(1, std::make_unique<InternetFeed>(), 1);
  s.st.loadReferenceTime = s.st.now();
  s.clock().advance(15);
  s.st.packetCount = 3000;  // 200 lines a second
  ComputeChannelLoad(s.st);
  EXPECT_EQ(trim(s.row(s.st.textRows - 2)), "");
  EXPECT_EQ(s.st.packetCount, 0);
}

// The ring lists oldest first from viewIndex, wrapping after slot 12; the
// answer picks the form the live lines are printed in.
TEST(ViewPage, TheRingOldestFirstInTheChosenForm) {
  for (const std::string answer : {"D", "p", ""}) {
    SCOPED_TRACE(answer);
    ViewStation s;
    // Slots 0 to 12 make 13 lines. From viewIndex 5 they run 5 to 12, then 0 to 4, so slot 5 lands
    // 13 rows above the bottom row, slot 12 at 6, slot 0 at 5 and the newest, slot 4, at 1.
    for (int i = 0; i < 13; ++i) s.st.viewRing[i] = "SLOT" + numTextTrim(i) + ">APRS:>text";
    s.st.viewIndex = 5;
    s.st.viewRing[4] = std::string(100, 'x');  // the newest: cut to 79 characters
    s.display().pushKey(answer);
    ShowViewPage(s.st);
    EXPECT_EQ(s.st.viewDataForm != 0, answer == "D");
    EXPECT_EQ(s.st.screenMode, "VIEW");
    EXPECT_NE(s.st.textScreenMode, 0);
    const int last = s.st.textRows;
    // The cursor stands on the row after the last line printed.
    EXPECT_EQ(s.row(last - 13), padTo(" SLOT5>APRS:>text", 80));
    EXPECT_EQ(s.row(last - 6), padTo(" SLOT12>APRS:>text", 80));
    EXPECT_EQ(s.row(last - 5), padTo(" SLOT0>APRS:>text", 80));
    EXPECT_EQ(s.row(last - 1), " " + std::string(79, 'x'));
    EXPECT_EQ(trimRight(s.row(last - 14)), " *** LAST 12 packets in VIEW BUFFER:");
  }
}

}  // namespace
}  // namespace tarvo::testing
