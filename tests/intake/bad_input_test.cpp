/*
 * Feeds malformed, oversized and random input through the intake and checks after each step that
 * the station tables, the view ring and the input buffer stay within their bounds. What the input
 * decodes to matters only in the port tests at the end. The fixed and the random lines each run
 * against one station, so damage done by an early line can still show up later.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text.h"
#include "intake_fixture.h"

namespace tarvo::testing {
namespace {

// The tables stay in shape whatever the line was.
void expectTablesIntact(const State& st) {
  // An ASSERT here leaves only this helper, so callers must look at HasFatalFailure themselves.
  // Slot 0 holds the own call; slots 1 to stationCount must each name a station.
  ASSERT_GE(st.stationCount, 0);
  ASSERT_LE(st.stationCount, StationCapacity);
  ASSERT_GE(st.currentStation, -1);
  ASSERT_LE(st.currentStation, st.stationCount);
  ASSERT_GE(st.viewIndex, 0);
  ASSERT_LT(st.viewIndex, ViewRingUsed);
  ASSERT_LE(static_cast<int>(st.tncInput.size()), TncLineLimit);
  ASSERT_EQ(st.stationLine[0].mid(1, 9), padTo("W1AW", 9));
  for (int i = 1; i <= st.stationCount; ++i) ASSERT_NE(trimRight(st.stationLine[i].mid(1, 9)), "") << i;
}

// Each level adds five characters to the 11 of the inner packet: depth 30 gives 161 and depth 200
// gives 1011.
std::string nested(int depth) {
  std::string line = "SRC>APRS:>x";
  for (int k = 0; k < depth; ++k) line = "A>B:}" + line;
  return line;
}

TEST(BadInput, HostileLinesNeverBreakTheTables) {
  const std::string lines[] = {
      std::string(10000, 'A'),
      std::string(10000, '\0') + "N0CALL>APRS:>x",
      "N0CALL",
      ">>>>>>>>>>>>>>>>>>>>",
      "::::::::::::::::::::",
      "N0CALL>:",
      "N0>APRS:x",
      "N0CALL>APRS,WIDE*:",
      "N0CALL>APRS,WIDE*:}",
      "N0CALL>APRS,WIDE*:}}}}}}}}}}}}}}}}}}}}}}}}:::::::",
      "N0CALL>APRS,WIDE*:}X>Y:}X>Y:}X>Y:",
      nested(30),
      nested(200),
      std::string("N0CALL>AP\x01RS:>\x7f\xff\x80 text"),
      "N0CALL>APRS:" + std::string(1, '\x1d') + "abcdefgh",
      "N0CALL>APRS:`",
      "N0CALL>APRS:;",
      "N0CALL>APRS:)",
      "N0CALL>APRS:)!",
      "N0CALL>APRS:_",
      "N0CALL>APRS::",
      "N0CALL>APRS:?APRS?",
      "N0CALL>APRS:$GPRMC",
      "$GPVTG,,,,,",
      "*** CONNECTED",
      "p1 ",
      "p2 p1 p2 N0CALL>APRS:>x",
      std::string(46, '-') + "Z " + std::string(20, '-'),
  };
  IntakeStation s;
  s.st.masterMode = "ZDIGI";
  s.st.pathLimit = 28;
  s.st.tncType = -1;
  for (const std::string& l : lines) {
    SCOPED_TRACE(left(l, 40));
    s.clock().advance(10);
    s.hear(l);
    expectTablesIntact(s.st);
    // The leading :: is needed because plain testing would name tarvo::testing here.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(BadInput, RandomBytes) {
  IntakeStation s;
  std::mt19937 gen(20260101);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 300);
  const std::string alphabet = "N0CALL>APRS,WIDE*:}!@/_;:$ -";
  for (int k = 0; k < 3000; ++k) {
    std::string bytes;
    int n = length(gen);
    for (int i = 0; i < n; ++i) {
      // Draws of 0 to 199 pick from the 28 characters by remainder, so 57 gives index 1, '0'.
      // Draws from 200 up go in as raw bytes.
      int b = byte(gen);
      // Mostly header-like characters, so the deeper steps are reached too.
      bytes += b < 200 ? alphabet[b % alphabet.size()] : static_cast<char>(b);
    }
    // The draws never yield a carriage return, so line ends come only from here; feeds 0, 3, 6 and
    // so on stay unfinished.
    if (k % 3 != 0) bytes += '\r';
    s.tnc->feed(bytes);
    PollTnc(s.st);
    expectTablesIntact(s.st);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(BadInput, PortThatVanishes) {
  IntakeStation s;
  // One finished line and the start of another are already waiting when the port goes.
  s.tnc->feed("N0CALL>APRS:>last words\rN0CALL>AP");
  s.tnc->gone = true;
  for (int k = 0; k < 3; ++k) {
    PollTnc(s.st);
    expectTablesIntact(s.st);
  }
  // What came before is still decoded, the unfinished rest after a second.
  EXPECT_EQ(s.st.viewRing[0], "N0CALL>APRS:>last words");
  EXPECT_EQ(s.st.viewRing[1], "N0CALL>AP");
  EXPECT_EQ(s.st.packetCount, 2);
}

TEST(BadInput, ClosedPortIsLeftAlone) {
  IntakeStation s;
  s.st.io.serial.close(1);
  PollTnc(s.st);
  EXPECT_EQ(s.st.packetCount, 0);
  EXPECT_EQ(ReadTncLine(s.st, 1), "");
}

}  // namespace
}  // namespace tarvo::testing
