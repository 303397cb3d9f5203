// Station search, the station data display and its stepping keys, and the
// TNC restore at quit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"
#include "features/features.h"
#include "features/station_search.h"
#include "map/geometry.h"
#include "platform/serial.h"
#include "ui/screen_layout.h"
#include "ui/ui_fixture.h"

namespace tarvo::testing {
namespace {

// A station on the map page at 39N 77W, range 64, with stations placed
// around it (or far away).
struct MapStation : Station {
  // Slot 0 is the own station, placed exactly at the map centre. The scale is computed after the
  // centre and the range are set, because it depends on them.
  MapStation() {
    useShape(*this, Shapes[0]);
    st.screenMode = " MP";
    st.mapCenterLat = 39;
    st.mapCenterLong = 77;
    st.mapRange = 64;
    ComputeViewScale(st);
    st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W-";
  }
  // Records go into slots 1, 2, 3 and so on in the order of the calls; the slot numbers expected
  // by the tests follow from that.
  void add(const std::string& record, const std::string& header = " ") {
    st.stationCount += 1;
    st.stationLine[st.stationCount] = record;
    st.stationHeader[st.stationCount] = header;
  }
  // Counts from the bottom, 0 being the last row, where the tests look for the prompt. That keeps
  // them free of the number of rows on the screen.
  std::string rowText(int fromBottom) {
    return st.io.screen.textRow(st.io.screen.activePage(), st.textRows - fromBottom);
  }
};

// Longitudes are positive to the west. For FM19, F is 5, so 5 * 20 - 180 = -80; the 1 adds 2
// degrees and half a square adds 1, giving -77, that is 77 west. M is 12, so 12 * 10 - 90 = 30,
// and the 9 with half a square makes 39.5. The refused grids are too short, have a letter past the
// last field (S) or subsquare (z), or a digit where a letter belongs.
TEST(GridLocator, CentresOfSquaresAndSubsquares) {
  struct Case {
    const char* grid;
    bool ok;
    double lat, lonWest;
  } cases[] = {
      {"FM19", true, 39.5, 77},          {"FM19gm", true, 39.520833, 77.458333},
      {"JO01", true, 51.5, -1},          {"AA00aa", true, -89.979167, 179.958333},
      {"FM1", false, 0, 0},              {"FM19zz", false, 0, 0},
      {"SM19", false, 0, 0},             {"F919", false, 0, 0},
  };
  for (const Case& c : cases) {
    double lat = 0, lon = 0;
    EXPECT_EQ(GridLocatorCentre(c.grid, lat, lon), c.ok) << c.grid;
    if (!c.ok) continue;
    EXPECT_NEAR(lat, c.lat, 1e-5) << c.grid;
    EXPECT_NEAR(lon, c.lonWest, 1e-5) << c.grid;
  }
}

TEST(SearchStation, CallsMessagesAndGridSquares) {
  // In these cases code 4 is a station found from another page, 5 one found on the map page, 6 a
  // grid square and 0 nothing found. Slot -1 marks the cases whose slot is not compared.
  struct Case {
    const char* name;
    const char* page;
    const char* answer;
    double range;
    int code, slot;
    double rangeAfter;
  } cases[] = {
      {"partial call: the last match wins", "POS", "K3A", 64, 4, 3, 64},
      {"exact call on the map centres on it", " MP", "K3ABC", 64, 5, 1, 64},
      {"digit: the sender of that message", "POS", "2", 64, 4, 2, 64},
      {"grid moves the map, 100 becomes 64", " MP", "FM18", 100, 6, -1, 64},
      {"grid moves the map, 2000 becomes 512", " MP", "FM18lv", 2000, 6, -1, 512},
      {"unknown call", " MP", "W9NONE", 64, 0, -1, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapStation s;
    s.add("K3ABC     @011200z3901.00N/07701.00W-");
    s.add("W4XYZ-9   @011200z3902.00N/07702.00W>");
    s.add("K3ABD     @011200z3903.00N/07703.00W-");
    s.st.incomingCount = 2;
    s.st.incomingLine[1] = "K3ABC    N0CALL   hi";
    s.st.incomingLine[2] = "W4XYZ-9  N0CALL   hello";
    s.st.screenMode = c.page;
    s.st.mapRange = c.range;
    s.display().pushText(std::string(c.answer) + "\r");
    int row = 0, slot = -1;
    EXPECT_EQ(SearchStation(s.st, row, slot), c.code);
    if (c.code == 4 || c.code == 5) {
      EXPECT_EQ(slot, c.slot);
    }
    EXPECT_EQ(s.st.mapRange, c.rangeAfter);
    if (c.code == 6) {
      // One window serves both grids: FM18 has its centre at 38.5 N 77 W, FM18lv at about 38.9 N
      // 77.04 W.
      EXPECT_GT(s.st.mapCenterLat, 38);
      EXPECT_LT(s.st.mapCenterLat, 39);
      EXPECT_GT(s.st.mapCenterLong, 76);
      EXPECT_LT(s.st.mapCenterLong, 78);
    }
    if (c.code == 0) {
      EXPECT_NE(instr(s.rowText(0), "STATION W9NONE NOT FOUND!"), 0) << s.rowText(0);
    }
    EXPECT_EQ(s.st.lastSearch, upper(c.answer));
  }
}

TEST(StationData, RowsOfAHookedStationAndOfTheOwnStation) {
  MapStation s;
  s.add("K3ABC     @011200z3901.00N/07701.00W-Home QTH",
        " K3ABC>APRS,WIDE1-1*,WIDE2-1:");
  // A count is the character code less 32: # is 35 and gives 3, while a blank gives 0 and is shown
  // as a dot. Hours past the end of the string are dots as well.
  s.st.stationHourly[1] = std::string("#") + "!" + " " + "%";  // 3, 1, none, 5
  s.st.statusCount = 1;
  s.st.statusLine[1] = "K3ABC     011200 >On the air";
  s.st.hookedStation = 1;
  // The answer is the type character from column 11 of the record.
  EXPECT_EQ(ShowStationData(s.st, 1), '@');
  EXPECT_EQ(left(s.rowText(3), 17), " Hooked K3ABC    ");
  EXPECT_EQ(mid(s.rowText(3), 8, 1), " ") << "how heard";
  EXPECT_EQ(mid(s.rowText(3), 18, 36), padTo(">APRS,WIDE1-1*,WIDE2-1:", 36));
  EXPECT_EQ(trimRight(mid(s.rowText(3), 54)), " Heard:  3  1  .  5  .  .");
  EXPECT_EQ(trimRight(s.rowText(2)), " Pos: @011200z3901.00N/07701.00W-Home QTH");
  EXPECT_EQ(trimRight(s.rowText(1)), " Bcn: >On the air");
  EXPECT_EQ(left(s.rowText(0), 9), " HOOKED: ");
  EXPECT_NEAR(s.st.cursorLat, 39 + 1.0 / 60, 1e-9);

  // The own station: no header, how heard or counts; no status, no beacon row.
  s.st.statusCount = 0;
  ShowStationData(s.st, 0);
  EXPECT_EQ(s.rowText(3), padTo(" Cursr@ N0CALL", 80));
  EXPECT_EQ(trimRight(s.rowText(1)), "");
  EXPECT_EQ(trimRight(s.rowText(0)), "") << "the prompt line is cleared for a station not hooked";

  // No position: the cursor goes to the map centre.
  s.add("K9NOPOS   @011200z0000.00N/00000.00W-");
  // Neither the map centre nor the latitude of a station here, so the check proves that the cursor
  // was moved.
  s.st.cursorLat = 12;
  ShowStationData(s.st, 2);
  EXPECT_EQ(s.st.cursorLat, 39);
  EXPECT_EQ(s.st.cursorLong, 77);
}

TEST(StepToStation, SkipsWrapsAndNotesStationsOffTheScreen) {
  struct Case {
    const char* name;
    const char* key;
    int from;     // stepStation after the key moved it
    int shown;    // the station the display ends on
    bool note;    // the off-screen note
    bool allFar;  // every station outside the window
  } cases[] = {
      {"> skips stations outside the window", ">", 2, 4, false, false},
      {"+ moves one slot and notes it is off screen", "+", 2, 2, true, false},
      {"< skips backwards", "<", 3, 1, false, false},
      {"past the last wraps to the own station", ">", 5, 0, false, false},
      {"back from the own station wraps to the last", "<", -1, 4, false, false},
      {"no station in the window: each tried once", ">", 1, 0, true, true},
  };
  // Slots run from 0 to 4. The near stations lie 5 minutes from the centre, the far ones at 30 N
  // 100 W. With > from slot 2 the search passes 2 and 3 and stops at 4; from 5 it wraps to 0, and
  // with < from -1 it wraps to 4. With nothing in view it goes 1, 2, 3, 4, 0 and stops after that
  // one round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapStation s;
    const char* far = "3000.00N/10000.00W";
    const char* near1 = c.allFar ? far : "3905.00N/07705.00W";
    s.add(std::string("K1NEAR    @011200z") + near1 + "-");
    s.add(std::string("K2FAR     @011200z") + far + "-");
    s.add(std::string("K3FAR     @011200z") + far + "-");
    s.add(std::string("K4NEAR    @011200z") + (c.allFar ? far : "3855.00N/07655.00W") + "-");
    // The own station normally sits at the centre and would end the search, so it has to be moved
    // away as well.
    if (c.allFar) s.st.stationLine[0] = std::string("N0CALL    @011200z") + far + "-";
    s.st.lastCommandKey = c.key;
    s.st.stepStation = c.from;
    StepToStation(s.st);
    EXPECT_EQ(s.st.stepStation, c.shown);
    const std::string call = c.shown == 0 ? "N0CALL" : trimRight(s.st.stationLine[c.shown].mid(1, 9));
    EXPECT_NE(instr(s.rowText(3), call), 0) << s.rowText(3);
    EXPECT_EQ(instr(s.rowText(0), "STATION IS OFF SCREEN") > 0, c.note) << s.rowText(0);
  }
}

// Thirty minutes are 1800 seconds, or 180 units of ten seconds; tncType 3 is given the minutes as
// they are.
TEST(RestoreTnc, BeaconPeriodPerTncFamilyAndTheRestoreFile) {
  struct Case {
    const char* name;
    const char* quitKey;
    int tncType;
    const char* answer;  // typed at the beacon question (Q only)
    const char* beacon;
  } cases[] = {
      {"X never asks: 30 minutes in tens of seconds", "X", 0, "", "B E 180\r"},
      {"Q and 0 silences the beacon", "Q", 0, "0\r", "B E 0\r"},
      {"a Kantronics counts minutes", "X", 3, "", "B E 30\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapStation s;
    s.st.tncPort = 1;
    s.st.tncType = c.tncType;
    s.st.unprotoPath = " VIA WIDE1-1,GATE";
    s.home.write("SYSTEM/RESTORE.TNC", "* my settings\r\nMONITOR ON\r\n*BEACON EVERY 0\r\n");
    auto dev = std::make_unique<LoopbackDevice>();
    // The pointer is taken before the device is moved into the serial port, which owns it from
    // then on; it may be used only while the port keeps the device.
    LoopbackDevice* tnc = dev.get();
    s.platform->serial.attach(1, std::move(dev), 1);
    if (*c.answer) s.display().pushText(c.answer);
    RestoreTnc(s.st, c.quitKey);
    const std::string& sent = tnc->written;
    // Control-C has to come first: it brings the TNC into command mode, where the lines that
    // follow are taken as commands.
    EXPECT_EQ(sent.substr(0, 1), "\x03");
    EXPECT_NE(sent.find(c.beacon), std::string::npos) << sent;
    EXPECT_NE(sent.find("UN APRS VIA RELAY\r"), std::string::npos) << "a gateway path is removed";
    EXPECT_NE(sent.find("MONITOR ON\r"), std::string::npos);
    EXPECT_EQ(sent.find("my settings"), std::string::npos) << "comment lines are not sent";
    EXPECT_EQ(sent.find("BEACON EVERY"), std::string::npos) << "comment lines are not sent";
    EXPECT_NE(sent.find("AUTOLF ON\r"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvo::testing
