/*
 * Checks what the writer puts on the line to the TNC, how long it waits and which warnings it
 * shows. WriterStation attaches a loopback device to channel 1, so the bytes sent pile up in
 * tnc->written, while the waits are read from the station's clock before and after a call. Path
 * warnings appear on the screen and do not hold back the packet, so those tests check both the
 * screen and the bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"
#include "support/station_fixture.h"
#include "transmit/tnc_writer.h"

namespace tarvo::testing {
namespace {

struct WriterStation : Station {
  explicit WriterStation(const DateTime& start = DateTime{2026, 1, 1, 12, 0, 0}) : Station(start) {
    auto dev = std::make_unique<LoopbackDevice>();
    tnc = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    st.stationLine[0] = "W1AW";
    st.tncPresent = -1;
  }
  LoopbackDevice* tnc;
};

TEST(PacingDelay, StretchedByBaudRateAndTncType) {
  struct Case {
    int baud;
    int type;
    double request;
    double wait;
  };
  // A request of 0.05 s grows to 0.4 at 1200 baud, 0.2 at 2400 and 0.1 at 9600, and types 8 and 9
  // double that. 300 baud waits no longer than 1200. The longer requests, 0.2 and 1.1, pass
  // unchanged.
  const Case cases[] = {
      {1200, 0, 0.05, 0.4}, {300, 0, 0.05, 0.4},  {2400, 0, 0.05, 0.2}, {9600, 0, 0.05, 0.1},
      {4800, -1, 0.1, 0.2}, {1200, 8, 0.05, 0.8}, {9600, 9, 0.05, 0.2}, {1200, 0, 0.2, 0.2},
      {1200, 8, 1.1, 1.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.baud) + " baud, type " + std::to_string(c.type));
    WriterStation s;
    s.st.tncBaud = c.baud;
    s.st.tncType = c.type;
    double start = s.clock().epochSeconds();
    PacingDelay(s.st, c.request);
    EXPECT_NEAR(s.clock().epochSeconds() - start, c.wait, 1e-6);
  }
}

TEST(PacingDelay, WaitOverMidnightEndsTheTimeAfterMidnight) {
  WriterStation s(DateTime{2026, 1, 1, 23, 59, 59.9});
  s.st.tncBaud = 1200;
  PacingDelay(s.st, 0.05);  // 0.4 s
  // The start is 0.1 s before midnight, so a plain wait would end at 0.3. Ending at 0.4 means the
  // full wait is counted again from midnight.
  EXPECT_NEAR(s.st.now(), 0.4, 0.011);
}

TEST(WriteTncLine, LineWithCarriageReturnThenThePause) {
  WriterStation s;
  s.st.tncBaud = 9600;
  double start = s.clock().epochSeconds();
  WriteTncLine(s.st, "MYCALL W1AW");
  EXPECT_EQ(s.tnc->written, "MYCALL W1AW\r");
  EXPECT_NEAR(s.clock().epochSeconds() - start, 0.1, 1e-6);
}

TEST(SendToTnc, EchoInTheHfPathIsWarnedAboutAndStillSent) {
  WriterStation s;
  s.st.hfBand = -1;
  s.st.unprotoPath = " VIA ECHO,WIDE";
  SendToTnc(s.st, 2, "!4903.50N/07201.75W-Test   ");
  EXPECT_EQ(s.tnc->written, "!4903.50N/07201.75W-Test\r");
  Screen& sc = s.st.io.screen;
  EXPECT_EQ(mid(sc.textRow(0, 7), 17, 51), " You have ECHO in your HF path!  Every packet from ");
  EXPECT_EQ(mid(sc.textRow(0, 9), 17, 51), " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! ");
}

TEST(SendToTnc, PathWarnings) {
  struct Case {
    int hf;
    int dualBand;
    int kind;
    const char* path;
    const char* row7;  // "" when no warning is shown
  };
  // With dual-band setting 1, GATE passes as the second hop but is warned about as the fifth. Kind
  // 1 gets no warning for the same path that kind 2 does.
  const Case cases[] = {
      {-1, 0, 2, " VIA WIDE,GATE,WIDE", " Do you really need to digipeat on HF?.  This cuts "},
      {-1, 0, 2, " VIA WIDE", ""},
      {0, 0, 2, " VIA WIDE,GATE,WIDE", " You have GATE in your VHF path!  This is bad!  HF "},
      {0, 1, 2, " VIA WIDE,GATE,WIDE", ""},
      {0, 1, 2, " VIA WIDE,WIDE,WIDE,WIDE,GATE,WIDE", " You have GATE in your VHF path!  This is bad!  HF "},
      {0, 0, 1, " VIA WIDE,GATE,WIDE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WriterStation s;
    s.st.hfBand = c.hf;
    s.st.dualBandTnc = c.dualBand;
    s.st.unprotoPath = c.path;
    SendToTnc(s.st, c.kind, ">status");
    EXPECT_EQ(trimRight(mid(s.st.io.screen.textRow(0, 7), 17, 51)), trimRight(c.row7));
    EXPECT_EQ(s.tnc->written, ">status\r");
  }
}

TEST(SendToTnc, TwoPortSwitchSendsOwnLinesOnBothPorts) {
  struct Case {
    int hf;
    int dualBand;
    int kind;
    const char* written;
  };
  // The line goes out, a port string selects the other port, the line is repeated and a second
  // string switches back. The port strings carry no CR. Kind 1 is sent once.
  const Case cases[] = {
      {0, 0, 2, ">x\r~a>x\r|A"},
      {-1, 0, 2, ">x\r|A>x\r~a"},
      {0, 2, 3, ">x\r|0>x\r|A"},
      {0, 0, 1, ">x\r"},
  };
  for (const Case& c : cases) {
    WriterStation s;
    s.st.twoPortSwitch = -1;
    s.st.hfBand = c.hf;
    s.st.dualBandTnc = c.dualBand;
    s.st.unprotoPath = "";
    SendToTnc(s.st, c.kind, ">x");
    EXPECT_EQ(s.tnc->written, c.written);
  }
}

TEST(SendToTnc, ZipLanHeaderAndTransmitTime) {
  WriterStation s;
  s.st.zipLanMode = -1;
  s.clock().advance(7);
  SendToTnc(s.st, 1, ">status");
  EXPECT_EQ(s.tnc->written, "W1AW>APRZIP,ZDIGI:>status\r");
  EXPECT_NEAR(s.st.lastTransmitTime, s.st.now(), 1e-6);
}

}  // namespace
}  // namespace tarvo::testing
