// Received text that carries control bytes: it is stored with placeholders
// and never reaches the TNC as a command, whatever path repeats it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tables.h"
#include "core/text.h"
#include "radio_fixture.h"
#include "transmit/tnc_writer.h"

namespace tarvo::testing {
namespace {

TEST(TncSafeText, ControlBytesNeverGoOutInsideALine) {
  struct Case {
    const char* name;
    std::string text;
    std::string sent;
    long removed;
  };
  const Case cases[] = {
      {"plain text", "ack12", "ack12\r", 0},
      {"a break and a command", "ack1\x03MYCALL EVIL", "ack1MYCALL EVIL\r", 1},
      {"line ends inside", "a\rb\nc", "abc\r", 2},
      {"delete and a terminal escape", "x\x7f\x1b[2J", "x[2J\r", 2},
      {"a NUL and a tab", std::string("n\0u\tl", 5), "nul\r", 2},
      {"bytes above 127 stay", "\xb0\xff~|", "\xb0\xff~|\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    auto dev = std::make_unique<LoopbackDevice>();
    LoopbackDevice& tnc = *dev;
    s.st.io.serial.attach(1, std::move(dev), 1);
    WriteTncLine(s.st, c.text);
    EXPECT_EQ(tnc.written, c.sent);
    EXPECT_EQ(s.st.tncBytesRemoved, c.removed);
  }
}

// What a hostile station sends, and what the station puts on the air in
// answer: the TNC stays in converse mode and takes no command at all.
TEST(HostileText, NeverCommandsTheTnc) {
  struct Case {
    const char* name;
    std::vector<std::string> heard;
    std::vector<std::string> sent;
    std::string zdigi = "";  // the station relays ZipLan packets when "ZDIGI"
  };
  const Case cases[] = {
      {"a message number carrying a break: the ack repeats it",
       {"K1ABC>APRS::W1AW     :hello{\x03MY E"},
       {":K1ABC    :ack.MY E"}},
      {"a comment carrying a break, then a query for that station",
       {"K2DEF>APRS:!4903.50N/07201.75W-hi\x03MYCALL EVIL",
        "K1ABC>APRS::W1AW     :?APRSH K2DEF"},
       {";K2DEF    *011200z4903.50N/07201.75W-hi.MYCALL EVIL",
        ":K1ABC    :Hrd K2DEF  1  .  .  .  .  .  .  .  .  .  .  . }"}},
      {"a ZipLan packet relayed as heard",
       {"K1ABC>APRS,ZDIGI:>go\x03MYCALL EVIL"},
       {"}K1ABC>APRS,ZDIGI:>goMYCALL EVIL"},
       "ZDIGI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioStation s;
    s.st.masterMode = c.zdigi;
    for (const std::string& line : c.heard) {
      s.hear(line);
      s.wait(10);
    }
    EXPECT_EQ(s.sent(), c.sent);
    EXPECT_TRUE(s.tnc->commands().empty()) << s.tnc->commands().front();
    EXPECT_FALSE(s.tnc->commandMode());
    EXPECT_EQ(s.tnc->mycall(), "NOCALL");
  }
}

TEST(HostileText, StoredWithPlaceholders) {
  RadioStation s;
  s.hear("K2DEF>APRS:!4903.50N/07201.75W-hi\x03there\x1b[2J");
  s.wait(10);
  s.hear("K2DEF>APRS:>away\x07\x07 now");
  s.wait(10);
  s.hear("K1ABC>APRS::W1AW     :call\x03me{7");
  const int k2 = s.slotOf("K2DEF");
  ASSERT_GE(k2, 1);
  EXPECT_EQ(trimRight(s.st.stationLine[k2].mid(19)), "4903.50N/07201.75W-hi.there.[2J");
  findStatus(s.st, call9("K2DEF"));
  ASSERT_GE(s.st.currentStatus, 0);
  EXPECT_EQ(trimRight(s.st.statusLine[s.st.currentStatus].mid(18)), ">away.. now");
  // A Mic-E packet with telemetry goes to the traffic log while it is read.
  s.hear(std::string("N0\x01\x01C>3325DX:'dw(oXt>/`@/`@F00>hello"));
  EXPECT_EQ(TablesOutOfShape(s.st), "");
  ASSERT_GE(s.st.incomingCount, 1);
  EXPECT_NE(instr(s.st.incomingLine[1], "call.me"), 0) << s.st.incomingLine[1];
}

}  // namespace
}  // namespace tarvo::testing
