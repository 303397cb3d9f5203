// Plotting one station: colours, age and fading, ambiguity circles, dead
// reckoning, course vectors, DF lines, PHG circles and the filter.
#include "map/plot_station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map_fixture.h"

namespace tarvo {
namespace {

using testing::MapStation;

// A station record: call, status, type, stamp, position with its table,
// symbol, then columns 38 onward.
std::string rec(const std::string& call, char status, char type, const std::string& stamp,
                const std::string& position, char symbol, const std::string& rest = "") {
  return padTo(call, 9) + status + type + stamp + position + symbol + rest;
}

TEST(PlotColours, TypeColour) {
  struct Case {
    std::string record;
    int colour;
  };
  const Case cases[] = {
      {rec("A", ' ', '@', "011200z", "3500.00N/09700.00W", '>'), 15},
      {rec("A", ' ', '=', "011200z", "3500.00N/09700.00W", '>'), 15},
      {rec("A", ' ', '*', "011200z", "3500.00N/09700.00W", '>'), 13},
      {rec("A", ' ', '!', "011200z", "3500.00N/09700.00W", '>'), 7},
      {rec("A", ' ', '_', "011200z", "3500.00N/09700.00W", '>'), 1},
      {rec("A", ' ', '+', "011200z", "3500.00N/09700.00W", '>'), 14},
      {rec("A", ' ', '-', "011200z", "3500.00N/09700.00W", '>'), 8},
      {rec("A", ' ', '$', "011200z", "3500.00N/09700.00W", '>'), 12},
      {rec("A", 'A', '@', "011200z", "3500.00N/09700.00W", '>'), 12},  // in alarm
      {rec("A", ' ', '@', "011200z", "3500.00N/09700.00W", '>', "090/010 ABCDE/M6/"), 4},
      {rec("A", ' ', '!', "011200z", "3500.00N/09700.00W", '>', "090/010 ABCDE/M4/"), 6},
      {"short", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(typeColour(c.record), c.colour) << c.record;
}

TEST(PlotColours, ReportAge) {
  MapStation m;
  m.st.zuluStamp = "011200z";
  m.st.zoneOffsetHours = -5;
  struct Case {
    std::string zulu, stamp;
    double hours;
  };
  const Case cases[] = {
      {"011200z", "011000z", 2},
      {"011200z", "010500/", 2},    // local stamp, 5 hours behind UTC
      {"011200z", "103000h", 1.5},  // hours-minutes-seconds of today
      {"010100z", "312300z", 2},    // stamped on the last day of the previous month
      {"011200z", "280000z", 48},   // old reports stop at 48 hours
      {"011200z", "011300z", 0},    // a clock ahead of ours is not negative
      {"011200z", "011000x", 0},    // unknown zone letter
  };
  for (const Case& c : cases) {
    m.st.zuluStamp = c.zulu;
    std::string r = rec("A", ' ', '@', c.stamp, "3500.00N/09700.00W", '>');
    EXPECT_NEAR(reportAge(m.st, r), c.hours, 1e-9) << c.stamp;
  }
}

TEST(PlotColours, AmbiguityRadius) {
  struct Case {
    std::string position;
    double range, minutes;
  };
  const Case cases[] = {
      {"3459.  N/09700.12W", 1, 0.1},  // both hundredths blank
      {"3459.  N/09700.12W", 2, 1},
      {"3459.  N/09700.12W", 4, 1},
      {"3459.  N/09700.12W", 8, 0},
      {"3459.1 N/09700.12W", 1, 0.1},
      {"3459.1 N/09700.12W", 2, 0},
      {"345 .  N/0970 .  W", 32, 10},
      {"345 .  N/0970 .  W", 64, 0},
      {"34  .  N/097  .  W", 256, 60},
      {"34  .  N/097  .  W", 512, 0},
      {"3459.00N/09700.00W", 4, 1},  // whole hundredths on a close map
      {"3459.00N/09700.12W", 4, 0},  // only when the longitude's are too
      {"3459.00N/09700.00W", 8, 0},
  };
  for (const Case& c : cases) {
    std::string r = rec("A", ' ', '@', "011200z", c.position, '>');
    EXPECT_EQ(ambiguityRadius(r, c.range), c.minutes) << c.position << " at " << c.range;
  }
}

TEST(PlotColours, PhgRange) {
  struct Case {
    std::string phg;
    int mode;
    double range, direction;
  };
  // Range in miles = sqrt(2 × height × sqrt(power / 10 × gain / 2)), with
  // power p² watts, height 10 × 2^h feet and gain 10^(g/10), worked out by
  // hand for each text.
  const Case cases[] = {
      {"PHG5130", 0, 7.948, 0},    // 25 W, 20 ft, 3 dB
      {"PHG3020", 0, 4.110, 0},    // 9 W, height code 0: 10 ft, 2 dB
      {"PHG0130", 0, 3.362, 0},    // power code 0 counts as 0.8 W
      {"PHG5132", 0, 7.948, 90},   // directivity 2: 90 degrees
      {"PHG5139", 0, 7.948, 360},  // at most 360
      {"DFS2130", 0, 6.321, 0},    // a DF report counts as 10 W
      {"DFS2130", 2, 4.469, 0},    // in DF mode 2: 10 W over strength 2 squared
      {"Rng0025", 0, 25, 0},
      {"XYZ1234", 0, 0, 0},
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    double r, d;
    PhgRange(c.phg, c.mode, r, d);
    EXPECT_NEAR(r, c.range, 0.001) << c.phg;
    EXPECT_EQ(d, c.direction) << c.phg;
  }
  double r, d;
  PhgRange("PHG5130", 0, r, d);
  EXPECT_NEAR(r, 7.95, 0.01);
}

class PlotTest : public ::testing::Test {
 protected:
  PlotTest() : m(350, 35, 97, 50) {
    m.st.zuluStamp = "011200z";
    m.st.labelsOn = 0;
  }
  PlotInfo plot(const std::string& record, int mode = 0, const std::string& filter = "") {
    int slot = m.add(record.substr(0, 9), record.substr(9));
    int drawn;
    PlotInfo info;
    PlotStation(m.st, 0, slot, filter, 0, mode, drawn, &info);
    EXPECT_EQ(drawn, info.drawn);
    return info;
  }
  MapStation m;
};

TEST_F(PlotTest, FadingByAgeButNeverForObjects) {
  struct Case {
    char type;
    std::string stamp;
    double fadeTime;
    int colour;
  };
  const Case cases[] = {
      {'@', "010840z", 120, 8},   // 200 minutes old
      {'@', "011000z", 120, 15},  // 120 minutes: not older than the fade time
      {'@', "010840z", 0, 15},    // fading off
      {'*', "010840z", 120, 13},  // objects never fade
      {'+', "010840z", 120, 14},
      {'@', "010840x", 120, 15},  // no known stamp: age 0
  };
  for (const Case& c : cases) {
    m.st.fadeTime = c.fadeTime;
    PlotInfo p = plot(rec("W1AW", ' ', c.type, c.stamp, "3500.50N/09700.50W", '>'));
    EXPECT_EQ(p.colour, c.colour) << c.type << c.stamp << " " << c.fadeTime;
  }
}

TEST_F(PlotTest, WindowPositionAndSuperseded) {
  PlotInfo p = plot(rec("W1AW", ' ', '@', "011200z", "3510.00N/09650.00W", '>'));
  EXPECT_EQ(p.drawn, -1);
  EXPECT_TRUE(p.symbolDrawn);
  EXPECT_NEAR(p.x, toScreenX(m.st, 96 + 50.0 / 60), 1e-9);
  EXPECT_NEAR(p.y, toScreenY(m.st, 35 + 10.0 / 60), 1e-9);
  EXPECT_EQ(m.st.lastPlotX, p.x);
  // Outside the window (1 degree of latitude at range 50): not drawn.
  p = plot(rec("FAR", ' ', '@', "011200z", "3605.00N/09700.00W", '>'));
  EXPECT_EQ(p.drawn, 0);
  EXPECT_FALSE(p.symbolDrawn);
  // An area object is drawn wherever it is; a zero position never.
  p = plot(rec("AREA", ' ', '*', "011200z", "3605.00N\\09700.00W", 'l', "105/208"));
  EXPECT_EQ(p.drawn, -1);
  p = plot(rec("ZERO", ' ', '@', "011200z", "3500.00N/00000.00W", '>'));
  EXPECT_FALSE(p.shown);
  // A superseded report is blue, its vector grey.
  m.st.headingsOn = -1;
  p = plot(rec("OLD", ' ', '@', "011200z", "3500.50N/09700.50W", '>', "090/010"), 2);
  EXPECT_EQ(p.colour, 1);
  EXPECT_EQ(m.px((p.x + p.vectorEndX) / 2 + 4, p.y), 8);
}

TEST_F(PlotTest, AmbiguityCircleInsteadOfTheSymbol) {
  struct Case {
    double range, minutes;
  };
  for (const Case& c : {Case{1, 0.1}, Case{4, 1}, Case{8, 0}}) {
    m.view(34 + 59.0 / 60, 97, c.range);
    PlotInfo p = plot(rec("AMB", ' ', '@', "011200z", "3459.  N/09700.12W", '>'));
    double s = 10000 / c.range;
    EXPECT_NEAR(p.circleRadius, c.minutes * s / 51, 1e-9) << c.range;
    EXPECT_EQ(p.symbolDrawn, c.minutes == 0) << c.range;
  }
  // Drawn in the station's colour.
  m.view(34 + 59.0 / 60, 97, 4);
  PlotInfo p = plot(rec("AMB", ' ', '@', "011200z", "3459.  N/09700.12W", '>'));
  EXPECT_EQ(m.px(p.x + p.circleRadius, p.y), 15);
}

TEST_F(PlotTest, CourseVectorAndTheOwnCourse) {
  m.st.headingsOn = -1;
  PlotInfo p = plot(rec("W1AW", ' ', '@', "011200z", "3500.50N/09700.50W", '>', "090/010"));
  // 10 knots draw a vector of 9 × ln(10 + 2) = 22.364 pixels.
  const double len = 22.364;
  EXPECT_NEAR(p.vectorEndX, p.x + len / m.st.cosCenterLat, 0.001);
  EXPECT_NEAR(p.vectorEndY, p.y, 1e-9);
  EXPECT_EQ(m.st.lastVectorEndX, p.vectorEndX);
  EXPECT_EQ(m.px(p.vectorEndX - 2, p.y), 15);
  // Headings off, a faded station, or no course: no vector.
  m.st.headingsOn = 0;
  p = plot(rec("W1AW", ' ', '@', "011200z", "3500.50N/09700.50W", '>', "090/010"));
  EXPECT_EQ(p.vectorEndX, p.x);
  m.st.headingsOn = -1;
  p = plot(rec("W1AW", ' ', '@', "010000z", "3500.50N/09700.50W", '>', "090/010"));
  EXPECT_EQ(p.vectorEndX, p.x);
  // The own station points along the operator's course, not its record's.
  m.st.stationLine[0] = rec("N0CALL", ' ', '@', "011200z", "3500.50N/09700.50W", '>', "090/010");
  m.st.ownCourse = 180;
  int drawn;
  PlotInfo own;
  PlotStation(m.st, 0, 0, "", 0, 0, drawn, &own);
  EXPECT_NEAR(own.vectorEndX, own.x, 0.01);
  EXPECT_NEAR(own.vectorEndY, own.y + len, 0.01);
}

TEST_F(PlotTest, DeadReckoningMovesTheSymbolAlongTheCourse) {
  m.st.deadReckoningOn = -1;
  // 090 at 10 knots, 1.5 hours old: 15 miles east of the report.
  PlotInfo p = plot(rec("MOVER", ' ', '@', "011030z", "3500.00N/09700.00W", '>', "090/010"));
  // 15 nautical miles east are 15 minutes of longitude over cos 35°, which
  // the screen's longitude scale (1.3714 × cos 35°) cancels:
  // 320 + 0.25 × 200 pixels per degree × 1.3714 = 388.57.
  EXPECT_NEAR(p.x, 388.57, 0.01);
  EXPECT_NEAR(p.y, p.reportY, 1e-3);
  EXPECT_EQ(p.colour, 11);                          // white symbols become cyan
  EXPECT_EQ(m.px(p.reportX - 3, p.reportY), 15);    // the ring at the report
  EXPECT_EQ(m.px((p.reportX + p.x) / 2, p.y), 7);   // the grey track to it
  // Not when it would leave twice the range, and not for weather stations.
  m.view(35, 97, 5);
  p = plot(rec("MOVER", ' ', '@', "011030z", "3500.00N/09700.00W", '>', "090/010"));
  EXPECT_EQ(p.x, p.reportX);
  m.view(35, 97, 50);
  p = plot(rec("WX", ' ', '@', "011030z", "3500.00N/09700.00W", '_', "090/010"));
  EXPECT_EQ(p.x, p.reportX);
}

TEST_F(PlotTest, FilterLetsMarkedStationsThrough) {
  PlotInfo p = plot(rec("CAR", ' ', '@', "011200z", "3500.50N/09700.50W", '>'), 0, "DoW");
  EXPECT_FALSE(p.shown);
  EXPECT_EQ(p.drawn, -1);
  p = plot(rec("CAR", 'T', '@', "011200z", "3500.50N/09700.50W", '>'), 0, "DoW");
  EXPECT_TRUE(p.shown);
  p = plot(rec("WX", ' ', '@', "011200z", "3500.50N/09700.50W", '_'), 0, "DoW");
  EXPECT_TRUE(p.shown);
  EXPECT_EQ(p.colour, 9);
  p = plot(rec("CAR", ' ', '@', "011200z", "3500.50N/09700.50W", '>'), 0, "/>");
  EXPECT_TRUE(p.shown);  // a symbol code as the class
  m.st.lastCommandKey = "*";
  p = plot(rec("CAR", ' ', '@', "011200z", "3500.50N/09700.50W", '>'), 0, "DoW");
  EXPECT_TRUE(p.shown);
}

TEST_F(PlotTest, DfLinePhgCircleStormAndLabel) {
  m.st.headingsOn = -1;
  // DF bearing 090, NRQ 139: 8 miles long, quality 9 draws it solid.
  PlotInfo p = plot(rec("DF", ' ', '@', "011200z", "3500.00N/09700.00W", '\\', "PHG5130 090/139"));
  // 8 miles east, the same way: 320 + 8 / 60 × 200 × 1.3714 = 356.57.
  double end = 356.57;
  EXPECT_EQ(m.px((p.x + end) / 2 + 10, p.y), 14);
  // PHG circles while the overlay mode asks for them.
  m.st.phgMode = -1;
  m.st.io.screen.clear();
  p = plot(rec("DIGI", ' ', '@', "011200z", "3500.00N/09700.00W", '#', "PHG5130"));
  // 7.95 miles at 200 pixels per degree of 51 miles: 31.18 pixels.
  double r = 31.18;
  EXPECT_NEAR(p.phgRadius, r, 0.1);
  EXPECT_EQ(m.px(p.x + p.phgRadius, p.y), p.colour);
  m.st.phgMode = 0;
  // A tropical storm is yellow.
  p = plot(rec("STORM", ' ', '*', "011200z", "3500.00N/09700.00W", '@', "000/000 TS>050&030"));
  EXPECT_EQ(p.colour, 14);
  // Labels: the call sign, or the text of a "\m" object.
  m.st.labelsOn = -1;
  p = plot(rec("W1AW", ' ', '@', "011200z", "3500.50N/09700.50W", '>'));
  EXPECT_EQ(trimRight(p.label), "W1AW");
  p = plot(rec("MARK", ' ', '*', "011200z", "3500.50N\\09700.50W", 'm', "       {I-35}"));
  EXPECT_EQ(p.label, "");  // range 50 is above 32
  m.view(35, 97, 16);
  p = plot(rec("MARK", ' ', '*', "011200z", "3500.50N\\09700.50W", 'm', "       {I-35}"));
  EXPECT_EQ(p.label, "I-35");
}

// Stations fold round the centre as the map lines do: at range 8192 over New
// York, Sydney and Tokyo stand west of it, across the Pacific, where the map
// draws their coasts (pixels worked out by hand from the projection).
TEST_F(PlotTest, FarStationsFoldLikeTheMap) {
  m.view(40.71, 74.01, 8192);
  struct Case {
    const char* call;
    const char* position;
    double x, y;
  };
  const Case cases[] = {
      {"SYDNEY", "3352.20S/15112.60E", 149.0, 266.0},
      {"TOKYO", "3540.80N/13941.40E", 134.3, 181.1},
      {"LONDON", "5130.60N/00007.80W", 413.8, 161.8},
      {"HONOLULU", "2118.60N/15751.60W", 213.6, 198.7},
  };
  for (const Case& c : cases) {
    PlotInfo p = plot(rec(c.call, ' ', '@', "011200z", c.position, '-'));
    EXPECT_NEAR(p.x, c.x, 0.5) << c.call;
    EXPECT_NEAR(p.y, c.y, 0.5) << c.call;
  }
}

// A station's label never lies on its own course vector, whichever way the
// station heads, and text leaves the pixels under it alone.
TEST_F(PlotTest, LabelKeepsClearOfItsOwnVector) {
  m.st.headingsOn = -1;
  for (const char* course : {"090", "045", "135", "270", "360", "180", "060"}) {
    SCOPED_TRACE(course);
    const std::string r = rec("W2DMP", ' ', '@', "011200z", "3500.00N/09700.00W", '>',
                              std::string(course) + "/030");
    m.st.io.screen.clear();
    m.st.labelsOn = 0;
    PlotInfo bare = plot(r);
    std::vector<int> before(640 * 350);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) before[size_t(y * 640 + x)] = m.px(x, y);
    m.st.io.screen.clear();
    m.st.labelsOn = -1;
    PlotInfo labelled = plot(r);
    ASSERT_EQ(labelled.label, "W2DMP    ");
    EXPECT_NE(m.st.io.screen.textDump(0).find("W2DMP"), std::string::npos);
    int vectorPixels = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        int was = before[size_t(y * 640 + x)];
        if (was != 0) {
          EXPECT_EQ(m.px(x, y), was) << "erased at " << x << "," << y;
        }
        // Vector pixels, away from the symbol: their text cells hold no label.
        bool onVector = was == 15 && std::hypot(x - bare.x, y - bare.y) > 9;
        if (!onVector) continue;
        ++vectorPixels;
        const TextCell& cell = m.st.io.screen.cell(0, y / 14 + 1, x / 8 + 1);
        EXPECT_EQ(cell.ch, ' ') << "label over the vector at " << x << "," << y;
      }
    EXPECT_GT(vectorPixels, 15);
  }
}

}  // namespace
}  // namespace tarvo
