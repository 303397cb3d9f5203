// DF bearings and the PHG digits of the own record.
#include "features/df_phg.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "features/features.h"
#include "map/map_fixture.h"
#include "support/station_fixture.h"

namespace tarvo::testing {
namespace {

TEST(DfBearing, RelativeMagneticAndTrue) {
  // A relative answer adds the course and a magnetic one the variation, and both wrap at 360: 200
  // + 270 = 470 gives 110, and 350 + 20 = 370 gives 10. A bare number is true already, so course
  // 300 and variation 20 leave 123 alone. With course 0 a relative answer yields bearing 0 and
  // sets the flag.
  struct Case {
    const char* name;
    const char* answer;
    double course, variation;
    int bearing;
    bool zeroCourse;
  } cases[] = {
      {"45 relative, course 300", "45R", 300, 0, 345, false},
      {"45 relative, course 0", "45R", 0, 0, 0, true},
      {"350 magnetic, variation 20", "350M", 0, 20, 10, false},
      {"true bearing", "123", 300, 20, 123, false},
      {"relative past north", "200R", 270, 0, 110, false},
  };
  for (const Case& c : cases) {
    bool zero = false;
    EXPECT_EQ(DfBearing(c.answer, c.course, c.variation, zero), c.bearing) << c.name;
    EXPECT_EQ(zero, c.zeroCourse) << c.name;
  }
}

// Power goes by the square root of the watts (50 gives 7.07, so 7), height by doublings of 10 feet
// (160 / 10 = 2^4, so 4) and direction by steps of 45 degrees. Power and height are held to one
// digit: 1500 watts would be 38 and 100000 feet 13, but both give 9.
TEST(PhgDigits, PowerHeightGainDirection) {
  EXPECT_EQ(PhgPowerDigit(50), 7);
  EXPECT_EQ(PhgPowerDigit(1500), 9);
  EXPECT_EQ(PhgPowerDigit(1), 1);
  EXPECT_EQ(PhgPowerDigit(0), 0);
  EXPECT_EQ(PhgHeightDigit(160), 4);
  EXPECT_EQ(PhgHeightDigit(20), 1);
  EXPECT_EQ(PhgHeightDigit(100000), 9);
  EXPECT_EQ(PhgGainDigit(0.5), 0);
  EXPECT_EQ(PhgGainDigit(3), 3);
  EXPECT_EQ(PhgDirectionDigit(360), 8);
  EXPECT_EQ(PhgDirectionDigit(20), 0);
  EXPECT_EQ(PhgDirectionDigit(90), 2);
}

struct DfStation : Station {
  void keys(const std::string& text) { display().pushText(text); }
};

TEST(EnterDfReport, WritesTheBearingFieldsOfTheOwnRecord) {
  DfStation s;
  s.st.stationLine[0] = padTo("N0CALL    +011200z3900.00N/07700.00W>", 80);
  s.st.mapRange = 16;  // log2 16 = 4
  s.st.ownCourse = 300;
  // The bearing is ended by Enter, the quality is a single key. 45 relative to course 300 gives
  // the 345 below.
  s.keys("45R\r7");
  EnterDfReport(s.st);
  EXPECT_EQ(mid(s.st.stationLine[0].str(), 37, 1), "\\");
  // In 947 the 4 is log2 of the map range and the 7 is the quality key.
  EXPECT_EQ(trimRight(mid(s.st.stationLine[0].str(), 45)), "/345/947/DFreport");
  EXPECT_EQ(s.st.positionInterval, 5);
}

TEST(EnterPhg, ExtensionInFrontOfTheOldComment) {
  DfStation s;
  s.st.stationLine[0] = padTo("N0CALL    +011200z3900.00N/07700.00W-Home station", 80);
  s.keys("50\r160\r3\r360\r");
  EnterPhg(s.st);
  // The four answers become the digits 7, 4, 3 and 8. The old comment began at column 38, right
  // after the symbol, so it has to move behind the extension and a slash.
  EXPECT_EQ(trimRight(mid(s.st.stationLine[0].str(), 38)), "PHG7438/Home station");
}


TEST(EnterDfReport, StartsTheTwoHourBeamHeading) {
  DfStation s;
  s.st.stationLine[0] = padTo("N0CALL    +011200z3900.00N/07700.00W>", 80);
  s.st.mapRange = 16;
  s.keys("123\r\r");
  EnterDfReport(s.st);
  EXPECT_EQ(s.st.beamHeadingTime, s.st.now());
  EXPECT_EQ(trimRight(mid(s.st.stationLine[0].str(), 45)), "/123/948/DFreport");  // quality 8
  // An omni report (bearing 0) writes the DFS field and starts no heading.
  DfStation omni;
  omni.st.stationLine[0] = padTo("N0CALL    +011200z3900.00N/07700.00W>", 80);
  omni.keys("0\r5\r160\r3\r0\r");
  EnterDfReport(omni.st);
  // Signal 5, height 160 (digit 4), gain 3 and direction 0 make DFS5430; the place of the bearing
  // fields stays blank.
  EXPECT_EQ(mid(omni.st.stationLine[0].str(), 38, 16), "DFS5430/       /");
  EXPECT_EQ(omni.st.beamHeadingTime, -1);
}

TEST(DfsSignalOrder, WeakestFirstNotHeardByLevel) {
  struct Case {
    const char* name;
    int level;
    std::vector<int> order;
  } cases[] = {
      {"not heard only", 0, {0}},
      {"heard only", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"all: heard, then not heard", -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(DfsSignalOrder(c.level), c.order) << c.name;
}

// Two omni reports heard at one spot (signal 2 and 5) and one not heard
// (signal 0) 40 miles west, on a 64-mile map.
struct DfsMap : MapStation {
  DfsMap() : MapStation(350, 35, 97, 64) {
    // The first digit after DFS is the signal. The 360 behind it is the same in the three reports,
    // so their circles differ by signal alone.
    add("FOX2", " *011200z3500.00N/09700.00W/DFS2360/");
    add("FOX5", " *011200z3500.00N/09700.00W/DFS5360/");
    add("FOX0", " *011200z3500.00N/09740.00W/DFS0360/");
  }
  // The pixel miles north of a point (69 miles to the degree).
  int northOf(double lat, double lon, double miles) {
    // Going straight north keeps the shrinking of a longitude degree out of the sum: 3 miles are 3
    // / 69 = 0.043 degrees of latitude.
    return px(toScreenX(st, lon), toScreenY(st, lat + miles / 69));
  }
  void keys(const std::string& text) { display().pushText(text); }
};

TEST(DfsPlotPass, StrongerReportsOnTopOfWeakerOnes) {
  // With the signal in the power, 2 reaches about 10.6 miles and 5 about
  // 6.7 (a stronger signal puts the sender nearer).
  DfsMap m;
  DfsPlotPass(m.st, 1);
  EXPECT_EQ(m.northOf(35, 97, 3), 11) << "inside both: signal 5's colour on top";
  EXPECT_EQ(m.northOf(35, 97, 8.5), 9) << "only in signal 2's circle";
  EXPECT_EQ(m.northOf(35, 97 + 40.0 / 60, 3), 0) << "not heard left out at level 1";
  EXPECT_EQ(m.st.phgMode, 3);
}

TEST(DfPlotMenu, AnswerChoosesTheReports) {
  struct Case {
    const char* name;
    const char* answer;
    int heard, notHeard;  // colour 3 miles north of each spot
    int phgMode;
  } cases[] = {
      {"Heard", "H", 11, 0, 3},
      {"Notheard", "N", 0, 8, 3},
      {"Omni: every report", "O", 11, 8, 3},
      {"empty answer does nothing", "\r", 0, 0, 0},
      {"F does nothing", "F", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Each answer needs a fresh map: circles and phgMode left by one case would otherwise be taken
    // for the result of the next.
    DfsMap m;
    m.keys(c.answer);
    DfPlotMenu(m.st);
    EXPECT_EQ(m.northOf(35, 97, 3), c.heard) << c.name;
    EXPECT_EQ(m.northOf(35, 97 + 40.0 / 60, 3), c.notHeard) << c.name;
    EXPECT_EQ(m.st.phgMode, c.phgMode) << c.name;
    EXPECT_EQ(m.st.overlayDraw, 0) << c.name;
  }
}

}  // namespace
}  // namespace tarvo::testing
