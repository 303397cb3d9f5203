// Traffic offered faster than the loop takes it: the oldest lines are
// dropped and counted, the newest decoded, and a key still acts at once.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "features/view_page.h"
#include "intake/intake.h"
#include "intake/intake_fixture.h"
#include "station/station.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {
namespace {

// Line k of a flood, 32 bytes with its CR: "K1A001>APRS:>flood line 00001" + CR
// is 30; two more blanks make every line the same length.
std::string floodLine(int k) {
  const std::string n = zeroFill(k, 5);
  return "K1A" + right(n, 3) + ">APRS:>flood line " + n + "  \r";
}

std::string flood(int from, int to) {
  std::string s;
  for (int k = from; k <= to; ++k) s += floodLine(k);
  return s;
}

TEST(Flood, TheOldestLinesAreDroppedAndTheNewestDecoded) {
  struct Case {
    const char* name;
    std::string waiting;
    long dropped;
    std::string decoded;  // the line the poll decodes
  };
  const Case cases[] = {
      // 128 lines are 4096 bytes: all of them may wait.
      {"a backlog at the limit", flood(1, 128), 0, "K1A001>APRS:>flood line 00001  "},
      // 300 lines are 9600 bytes: 5504 too many, 172 whole lines.
      {"300 lines at once", flood(1, 300), 172, "K1A173>APRS:>flood line 00173  "},
      // One byte more cuts into line 173, which goes too.
      {"a backlog ending inside a line", flood(1, 300) + "K", 173,
       "K1A174>APRS:>flood line 00174  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntakeStation s;
    s.tnc->feed(c.waiting);
    PollTnc(s.st);
    EXPECT_EQ(s.st.linesDropped, c.dropped);
    EXPECT_EQ(s.st.linesDroppedTotal, c.dropped);
    EXPECT_EQ(s.st.rx.line, c.decoded);
    EXPECT_LE(s.st.io.serial.waiting(1), FloodBacklog);
  }
}

TEST(Flood, LinesLostToABufferOverflowAreCountedToo) {
  IntakeStation s;
  // 2048 lines fill the receive buffer's 65536 bytes; 52 more push out the
  // first 1664 bytes (52 lines) before the poll sees them.
  s.tnc->feed(flood(1, 2048));
  s.st.io.serial.waiting(1);
  s.tnc->feed(flood(2049, 2100));
  PollTnc(s.st);
  // The poll then drops down to its backlog: 65536 - 4096 bytes, 1920 lines.
  EXPECT_EQ(s.st.linesDroppedTotal, 52 + 1920);
  EXPECT_EQ(s.st.rx.line, "K1A973>APRS:>flood line 01973  ");
}

TEST(Flood, AKeyActsAtOnceAndTheViewPageShowsTheDropped) {
  IntakeStation s;
  FindScreen(s.st);
  LayOutScreenRows(s.st);
  s.tnc->feed(flood(1, 300));
  s.display().pushKey("V");  // the VIEW page
  s.display().pushKey("D");
  MainLoopPass(s.st);
  EXPECT_EQ(s.st.screenMode, "VIEW");
  EXPECT_EQ(trimRight(s.st.io.screen.textRow(s.st.io.screen.activePage(), s.st.textRows - 14)),
            " *** LAST 12 packets in VIEW BUFFER:  (172 dropped in floods)");
  // The dropped lines count in the channel load as the lines taken do: 173
  // in 15 s are well above the channel's capacity.
  s.st.textScreenMode = 0;
  s.st.loadReferenceTime = s.st.now() - 15;
  ComputeChannelLoad(s.st);
  EXPECT_EQ(mid(s.st.io.screen.textRow(s.st.io.screen.activePage(), s.st.textRows - 2), 62, 19),
            " Channel Load 2306%");
  EXPECT_EQ(s.st.linesDropped, 0);
  EXPECT_EQ(s.st.linesDroppedTotal, 172);
}

}  // namespace
}  // namespace tarvo::testing
