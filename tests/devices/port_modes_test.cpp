// The port the TNC and GPS share through DTR, and the TNC terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/display.h"
#include "platform/serial.h"
#include "support/station_fixture.h"

namespace tarvo::testing {
namespace {

// One loopback device on channel 1 serves as both TNC and GPS, and DTR tells whose turn it is: 1
// for the TNC, 0 for the GPS. The station starts on the TNC side.
struct SharedPortStation : Station {
  SharedPortStation() {
    auto dev = std::make_unique<LoopbackDevice>();
    tnc = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    // Bit 0 is DTR, the bit dtr() reads back, so 3 starts with it on.
    st.io.serial.setModemControl(1, 3);
    st.tncPresent = -1;
    st.hspMode = -1;
    st.screenRate = 30;
    // The time on the TNC side counts from here. With a refresh rate of 30 s, advancing 20 s stays
    // inside the interval and 31 s passes it.
    st.hspToTncTime = st.now();
    st.stationLine[0] = "N0CALL    =       3854.50N/07701.25W>";
    st.jobs.commitStation = [](State& s) { s.stationLine[s.currentStation] = s.workLine; };
  }
  int dtr() { return st.io.serial.modemControl(1) & 1; }
  LoopbackDevice* tnc;
};

// The fourth case, traced: after 31 s the first tick drops DTR to 0, and 2.5 s later the second
// tick finds the GPS silent for over 2 s and raises it to 1. With 1.5 s it stays 0.
TEST(SharedPort, TheTickHandsThePortBackAndForth) {
  struct Case {
    const char* name;
    const char* screen;
    double afterTnc;    // seconds on the TNC side before the tick
    double afterGps;    // then seconds on the GPS side before the next tick (<0: none)
    int dtrAfter;       // DTR after the ticks
  } cases[] = {
      {"within the refresh interval the TNC keeps it", "OTHR", 20, -1, 1},
      {"after the refresh interval the GPS gets it", "OTHR", 31, -1, 0},
      {"the VIEW page keeps it with the TNC", "VIEW", 31, -1, 1},
      {"a GPS silent for 2 s loses it again", "OTHR", 31, 2.5, 1},
      {"a GPS within 2 s keeps it", "OTHR", 31, 1.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedPortStation s;
    s.st.screenMode = c.screen;
    s.clock().advance(c.afterTnc);
    HighSpeedPortStep(s.st);
    if (c.afterGps >= 0) {
      s.clock().advance(c.afterGps);
      HighSpeedPortStep(s.st);
    }
    EXPECT_EQ(s.dtr(), c.dtrAfter);
  }
}

// In mode -2 the switch is a control byte written to the TNC, and DTR has to stay on although the
// same 31 s have passed.
TEST(SharedPort, ATncThatSwitchesItselfGetsControlE) {
  SharedPortStation s;
  s.st.hspMode = -2;
  s.clock().advance(31);
  HighSpeedPortStep(s.st);
  EXPECT_EQ(s.tnc->written, "\x05");
  EXPECT_EQ(s.dtr(), 1);
}

TEST(SharedPort, AFixWithCourseReturnsThePortAtOnce) {
  SharedPortStation s;
  s.clock().advance(31);
  HighSpeedPortStep(s.st);
  // Without this check the test could pass with a port that never left the TNC side.
  ASSERT_EQ(s.dtr(), 0);
  s.tnc->feed("stale TNC bytes");
  s.st.currentStation = 0;
  // The clock stands still from the hand-over to here, so it is the decoded sentence that returns
  // the port, not the 2 s limit. The bytes fed above must be gone from the input afterwards.
  DecodeNmea(s.st, "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 1,
             "N0CALL");
  EXPECT_EQ(s.dtr(), 1);
  EXPECT_EQ(s.st.io.serial.waiting(1), 0);
}

TEST(TncTerminal, EscapeRestoresTheTncAndAltXLeavesItAsItIs) {
  struct Case {
    const char* name;
    std::string lastKey;
    const char* tail;  // what the TNC got after the typed text
  } cases[] = {
      {"Escape", "\x1b", "hi\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r"},
      {"Alt-X", extendedKey(scan::altLetter('X')), "hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedPortStation s;
    s.st.hspMode = 0;
    s.display().pushText("hi");
    s.display().pushKey(c.lastKey);
    TncTerminal(s.st, "T", "Entering CMD: mode...");
    const std::string& w = s.tnc->written;
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows,
    // and the F of FLOW is one. The E of Echo needs the same care.
    const std::string opening = "\x03" "FLOW on\rBK off\rEcho ON\r";
    // Has to be fatal: substr throws when the start lies beyond the end of the text.
    ASSERT_EQ(left(w, opening.size()), opening);
    EXPECT_EQ(w.substr(opening.size()), c.tail);
  }
}

// No key is queued, so the terminal has to end without one. The K answers the connect line, and
// the same restoring commands follow as after Escape.
TEST(TncTerminal, AConnectAnswersAndAnIdleTerminalEndsByItself) {
  SharedPortStation s;
  s.st.hspMode = 0;
  TncTerminal(s.st, "T", "*** CONNECTED to N0CALL");
  const std::string& w = s.tnc->written;
  EXPECT_EQ(w, "\x03" "FLOW on\rBK off\rEcho ON\rK\r\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r");
}

TEST(DeviceTerminal, KeysGoToTheDeviceAndItsLinesAreShown) {
  SharedPortStation s;
  auto dev = std::make_unique<LoopbackDevice>();
  LoopbackDevice* wx = dev.get();
  s.st.io.serial.attach(2, std::move(dev), 2);
  s.st.secondDevice = "WX";
  wx->feed("WX READY");
  s.display().pushText("ab\r");
  s.display().pushKey("\x1b");
  DeviceTerminal(s.st);
  // Return reaches the device as CR LF, and the Escape that ends the terminal is not passed on.
  EXPECT_EQ(wx->written, "ab\r\n");
  EXPECT_EQ(trimRight(s.platform->screen.textRow(s.platform->screen.activePage(), 1)),
            "Enter next TARVO command...");
}

TEST(DeviceTerminal, WithoutADeviceItSaysSo) {
  SharedPortStation s;
  s.display().pushKey("\x1b");
  DeviceTerminal(s.st);
  EXPECT_EQ(s.st.textScreenMode, 0);
}

}  // namespace
}  // namespace tarvo::testing
