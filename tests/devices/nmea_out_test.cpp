// Heard positions out as NMEA sentences: the GGA and VTG a navigation
// display reads, the waypoint a TNC takes; checked by reading them back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "devices/gps.h"
#include "platform/serial.h"
#include "support/station_fixture.h"

namespace tarvo::testing {
namespace {

// Two loopback devices take the place of the serial lines, the TNC on channel 1 and the navigation
// display on channel 2, so a test can tell which of them a sentence went to by looking at each
// device's written text.
struct OutStation : Station {
  OutStation() {
    auto tncDev = std::make_unique<LoopbackDevice>();
    auto navDev = std::make_unique<LoopbackDevice>();
    // The raw pointers have to be taken before the moves below, which leave tncDev and navDev
    // null. They don't own the devices.
    tnc = tncDev.get();
    nav = navDev.get();
    st.io.serial.attach(1, std::move(tncDev), 1);
    st.io.serial.attach(2, std::move(navDev), 2);
    st.nmeaOutGga = -1;
    refreshStamps(st);  // 12:00:00 UTC
    // The commit only copies workLine over the current station's line, so a result can be read
    // from stationLine.
    st.jobs.commitStation = [](State& s) { s.stationLine[s.currentStation] = s.workLine; };
  }
  // The first 9 characters of the record are the call. Relies on addStation leaving currentStation
  // at that call's slot, which is then overwritten with the whole record.
  int heard(const std::string& record) {
    addStation(st, call9(left(record, 9)));
    st.stationLine[st.currentStation] = record;
    return st.currentStation;
  }
  LoopbackDevice* tnc;
  LoopbackDevice* nav;
};

// Text after the last CR LF still counts as a line, so "A\r\nB" and "A\r\nB\r\n" both give two
// lines. Empty text gives none, which is what the cases with {} expect.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0, end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

TEST(NmeaOut, HeardPositionsBecomeSentences) {
  struct Case {
    const char* name;
    const char* record;
    std::vector<std::string> sentences;
  } cases[] = {
      {"fix with course, speed and altitude",
       "K4XYZ     /011200z3854.50N/07701.25W>090/045/A=000328 mobile",
       {"$GPGGA,120000,3854.50,N,07701.25,W,4,,,000328,F,,,,*0E", "$GPVTG,090,T,,M,045,N,,K*46"}},
      {"south east fix without course or altitude", "VK2XYZ    /011200z3351.20S/15112.50E-PHG5360",
       {"$GPGGA,120000,3351.20,S,15112.50,E,4,,,,F,,,,*04"}},
      {"no position yet", "N0NONE    /011200z0000.00N/00000.00W/", {}},
      {"placed near a digipeater only", "N0NEAR    /011200z3854.5 N/07701.2 W/       vicinity", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh station for each case, because written would otherwise still hold the sentences of
    // the case before.
    OutStation s;
    int slot = s.heard(c.record);
    SendNmeaPosition(s.st, slot, 0);
    EXPECT_EQ(linesOf(s.nav->written), c.sentences);
    EXPECT_EQ(s.tnc->written, "");
  }
}

TEST(NmeaOut, WaypointGoesToTheTnc) {
  OutStation s;
  // Flags in State are numbers: -1 is yes, 0 is no.
  s.st.tncPresent = -1;
  int slot = s.heard("AB4XYZ    /011200z3854.50N/07701.25W>090/045");
  SendNmeaPosition(s.st, slot, 1);
  // The waypoint ends in CR alone, unlike the CR LF between the display's sentences, so the raw
  // text is compared here instead of going through linesOf.
  EXPECT_EQ(s.tnc->written, "$GPWPL,3854.50,N,07701.25,W,AB4XYZ*3C\r");
  EXPECT_EQ(s.nav->written, "");
}

TEST(NmeaOut, SentencesReadBackToTheSamePlace) {
  OutStation s;
  int slot = s.heard("K4XYZ     /011200z3854.50N/07701.25W>090/045/A=000328 mobile");
  SendNmeaPosition(s.st, slot, 0);
  std::vector<std::string> lines = linesOf(s.nav->written);
  ASSERT_EQ(lines.size(), 2u);
  // The receiving station hears them as its own GPS would give them.
  OutStation far;
  far.st.stationLine[0] = "N0CALL    =       0000.00N/00000.00W>";
  // A poll due a minute ago makes PollGps read on this call.
  far.st.gpsPollDue = far.st.now() - 60;
  far.st.secondDevice = "GPS";
  far.nav->feed(lines[0] + "\r\n" + lines[1] + "\r\n");
  PollGps(far.st);
  std::string own = far.st.stationLine[0];
  EXPECT_EQ(mid(own, col::Lat, col::PositionWidth), "3854.50N/07701.25W");
  EXPECT_EQ(mid(own, col::Extension, col::ExtensionWidth), "090/045");
  EXPECT_EQ(trimRight(mid(own, col::Comment)), "/APRS*/Last gps fix/A=000328");
  EXPECT_EQ(far.st.gpsBadChecksums, 0);
}

}  // namespace
}  // namespace tarvo::testing
