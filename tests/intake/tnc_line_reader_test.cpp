#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tables.h"
#include "core/text.h"
#include "transmit/tnc_reader.h"
#include "intake_fixture.h"

namespace tarvo::testing {
namespace {

TEST(ReadTncLine, PromptWithoutCarriageReturnAfterOneSecond) {
  IntakeStation s;
  s.tnc->feed("cmd:");
  double start = s.clock().epochSeconds();
  EXPECT_EQ(ReadTncLine(s.st, 1), "cmd:");
  EXPECT_GE(s.clock().epochSeconds() - start, 1.0);
  EXPECT_LT(s.clock().epochSeconds() - start, 1.1);
  EXPECT_EQ(s.st.tncInput, "");
}

TEST(ReadTncLine, SplitsAtTheFirstCarriageReturn) {
  IntakeStation s;
  s.tnc->feed("first\r\nsecond\r\n");
  EXPECT_EQ(ReadTncLine(s.st, 1), "first");
  // The line feed after the CR is a leading control character of the next.
  EXPECT_EQ(ReadTncLine(s.st, 1), "second");
  EXPECT_EQ(ReadTncLine(s.st, 1), "");
}

TEST(ReadTncLine, LeadingControlsGoButCodeTwoStays) {
  struct Case {
    std::string bytes;
    std::string line;
  };
  const Case cases[] = {
      {std::string("\x00\x07\x1b", 3) + "N0CALL>APRS:>x\r", "N0CALL>APRS:>x"},
      {"\x01\x02" "abc\r", "\x02" "abc"},
      {"\x05\x06\r", ""},
  };
  for (const Case& c : cases) {
    IntakeStation s;
    s.tnc->feed(c.bytes);
    EXPECT_EQ(ReadTncLine(s.st, 1), c.line);
  }
}

// A device that streams bytes without ever sending CR (a network TNC can
// deliver far faster than a serial line) is cut into lines of at most
// TncLineLimit bytes; the carry-over buffer never grows past it.
TEST(ReadTncLine, EndlessBytesWithoutCarriageReturnAreCut) {
  IntakeStation s;
  s.tnc->feed(std::string(20000, 'x'));
  for (int k = 0; k < 10; ++k) {
    std::string line = ReadTncLine(s.st, 1);
    EXPECT_EQ(static_cast<int>(line.size()), TncLineLimit);
    EXPECT_LE(static_cast<int>(s.st.tncInput.size()), TncLineLimit);
  }
}

// Lines taken straight from the receive buffer end where the carry-over
// buffer would have ended them.
TEST(ReadTncLine, LinesEndAtTheCarriageReturnOrTheLimit) {
  const std::string x511(511, 'x'), x512(512, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // successive reads, the last after the timeout
  };
  const Case cases[] = {
      {"one line alone", "N0CALL>APRS:>x\r", {"N0CALL>APRS:>x", ""}},
      {"a lone line with leading controls", "\x07\x1b" "ab\r", {"ab", ""}},
      {"two lines in one buffer", "a\rbc\r", {"a", "bc", ""}},
      {"a line, then part of one", "a\rpart", {"a", "part"}},
      {"the CR as byte 512", x511 + "\r", {x511, ""}},
      {"the CR as byte 513: cut, then an empty line", x512 + "\r", {x512, "", ""}},
      {"an empty line", "\r", {"", ""}},
  };
  for (const Case& c : cases) {
    IntakeStation s;
    s.tnc->feed(c.bytes);
    s.st.io.serial.waiting(1);  // in the receive buffer, as a poll leaves it
    std::string line = "a longer line read before this one";
    for (size_t k = 0; k < c.lines.size(); ++k) {
      ReadTncLineInto(s.st, 1, line);
      EXPECT_EQ(line, c.lines[k]) << c.name << ", read " << k + 1;
    }
    EXPECT_EQ(s.st.tncInput, "") << c.name;
  }
}

TEST(PollTnc, KeepsLinesForTheViewPage) {
  IntakeStation s;
  for (int k = 0; k < 14; ++k) s.hear("N" + std::to_string(k) + "CALL>APRS:>status");
  s.hear("ab");  // too short for the ring, still counted
  EXPECT_EQ(s.st.packetCount, 15);
  EXPECT_EQ(s.st.viewIndex, 1);
  EXPECT_EQ(s.st.viewRing[0], "N13CALL>APRS:>status");
  EXPECT_EQ(s.st.viewRing[12], "N12CALL>APRS:>status");
  EXPECT_EQ(s.st.viewRing[13], "");
}

TEST(PollTnc, RemovesLineFeedsAndMarksTheLineHeard) {
  IntakeStation s;
  s.hear("N0CALL>APRS,WIDE*:>hel\nlo");
  EXPECT_EQ(s.st.viewRing[0], "N0CALL>APRS,WIDE*:>hello");
  EXPECT_NEAR(s.st.lastHeard, s.st.now(), 0.1);
}

// The main loop polls while more than 5 bytes wait on the port; lines that
// arrived together must not be held back in the carry-over buffer.
TEST(PollTnc, LinesThatArriveTogetherAreAllTaken) {
  IntakeStation s;
  s.tnc->feed("N0CALL>APRS:>one\rK1ABC>APRS:>two\rW3XYZ>APRS:>three\r");
  while (s.st.io.serial.waiting(1) > 5) PollTnc(s.st);
  EXPECT_EQ(s.st.packetCount, 3);
  EXPECT_EQ(s.st.viewRing[2], "W3XYZ>APRS:>three");
}

TEST(PollTnc, NothingWaitingNothingDone) {
  IntakeStation s;
  PollTnc(s.st);
  EXPECT_EQ(s.st.packetCount, 0);
}

TEST(HeardPacketLine, PacketsAgainstTheSetUpsEchoes) {
  struct Case {
    const char* name;
    std::string line;
    bool packet;
    std::string kept;  // the line as kept, when a packet
  };
  const Case cases[] = {
      {"a position", "K3ABC>APRS,WIDE1-1*:!3900.00N/07700.00W-", true, "K3ABC>APRS,WIDE1-1*:!3900.00N/07700.00W-"},
      {"longest call with SSID", "KB2XYZ-15>APRS::W1AW     :hi", true, "KB2XYZ-15>APRS::W1AW     :hi"},
      {"behind a prompt", "cmd:K3ABC>APRS:>status", true, "K3ABC>APRS:>status"},
      {"echo of a command", "cmd:UN APZTRV VIA WIDE", false, ""},
      {"the prompt alone", "cmd:", false, ""},
      {"a TNC notice", "MYCALL was N0CALL", false, ""},
      {"beacon text with an arrow", "BT !3900.00N/07700.00W>Mobile:", false, ""},
      {"no information field", "K3ABC>APRS", false, ""},
      {"call too long", "K3ABCDEFGH>APRS:>x", false, ""},
      {"nothing before the arrow", ">APRS:>x", false, ""},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(HeardPacketLine(line), c.packet) << c.name;
    if (c.packet) {
      EXPECT_EQ(line, c.kept) << c.name;
    }
  }
}

// The TNC hears the channel while start-up sends it its set-up: those
// packets are decoded afterwards, the echoes of the commands are not.
TEST(PollTnc, PacketsHeardDuringTheSetUpAreDecodedAfterIt) {
  IntakeStation s;
  s.st.tncMode = "TNC";
  s.tnc->feed("cmd:UN APZTRV VIA WIDE\r\ncmd:K3ABC>APRS,WIDE1-1*:!3900.00N/07700.00W-first\r\n"
              "cmd:MYCALL W1AW\r\nW3XYZ>APRS:>second\r\ncmd:conv\r\ncmd:");
  DecodeLinesHeardDuringSetup(s.st);
  EXPECT_EQ(s.st.packetCount, 2);
  EXPECT_EQ(s.st.viewRing[0], "K3ABC>APRS,WIDE1-1*:!3900.00N/07700.00W-first");
  EXPECT_EQ(s.st.viewRing[1], "W3XYZ>APRS:>second");
  findStation(s.st, call9("K3ABC"));
  EXPECT_GT(s.st.currentStation, 0) << "the position was decoded";
  EXPECT_EQ(s.st.tncInput, "");
  EXPECT_EQ(s.st.io.serial.waiting(1), 0);
}

}  // namespace
}  // namespace tarvo::testing
