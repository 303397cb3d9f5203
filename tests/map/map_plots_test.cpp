// The distance readout, range rings and grid squares.
#include "map/map_plots.h"

#include <gtest/gtest.h>

#include "map/map_draw.h"
#include "map_fixture.h"

namespace tarvo::testing {
namespace {

const std::string Deg(1, char(248));

TEST(Readout, DistanceBearingAndUnits) {
  struct Case {
    const char* name;
    double lat2, lon2;
    bool metric;
    std::string text;
  } cases[] = {
      {"on the centre", 35, 97, false, "000" + Deg + "0ft"},
      {"one degree north", 36, 97, false, "000" + Deg + "69.0mi"},
      {"one degree north, metric", 36, 97, true, "000" + Deg + "111.km"},
      {"one degree south", 34, 97, false, "000" + Deg + "69.0mi"},
  };
  for (const Case& c : cases) {
    double nm, b;
    DistanceAndBearing(35, 97, c.lat2, c.lon2, nm, b);
    EXPECT_EQ(ReadoutText(nm, b, c.metric), c.text) << c.name;
  }
}

TEST(Readout, BearingsOnTheEquator) {
  double nm, b;
  DistanceAndBearing(0, 97, 0, 96, nm, b);  // one degree east
  EXPECT_NEAR(nm, 60, 0.01);
  EXPECT_NEAR(b, 90, 0.01);
  DistanceAndBearing(0, 97, 0, 98, nm, b);  // one degree west
  EXPECT_NEAR(b, 270, 0.01);
  DistanceAndBearing(10, 97, 10, 97.0000001, nm, b);  // all but the same point
  EXPECT_TRUE(nm >= 0 && nm < 0.01);
}

TEST(Readout, SmallDistancesInFeetAndMetres) {
  struct Case {
    const char* name;
    double nm;
    bool metric;
    std::string text;
  } cases[] = {
      {"0.1 nm is 607.6 ft", 0.1, false, "090" + Deg + "607.ft"},
      {"0.2 nm is 0.23 mi", 0.2, false, "090" + Deg + ".230mi"},
      {"0.5 nm is 925.8 m", 0.5, true, "090" + Deg + "925.m "},
      {"1 nm is 1.85 km", 1, true, "090" + Deg + "1.85km"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadoutText(c.nm, 90, c.metric), c.text) << c.name;
}

TEST(GridLocator, KnownPlaces) {
  struct Case {
    const char* name;
    double lon, lat;
    const char* locator;
  } cases[] = {
      {"77.5 W 39.5 N", 77.5, 39.5, "FM19gm"},
      {"London 0.1 W 51.5 N", 0.1, 51.5, "IO91wm"},
      {"Sydney 151.2 E 33.87 S", -151.2, -33.87, "QF56od"},
      {"north pole stays on the grid", 0, 90, "JR09ax"},
  };
  for (const Case& c : cases) EXPECT_EQ(GridLocator(c.lon, c.lat), c.locator) << c.name;
}

TEST(RangeRings, RingsLabelsAndLines) {
  MapStation m(350, 35, 97, 16);
  Screen& sc = m.st.io.screen;
  m.st.cursorLat = 35.05;  // 31 pixels north
  drawCursor(m.st);
  RangeRings(m.st, -1);
  // Rings of 4, 8, 12 and 16 miles, 49 pixels apart, the fourth in colour 7,
  // labelled on text rows 26 and 40 (cells of 8 pixels).
  EXPECT_EQ(m.px(369, 175), 8);
  EXPECT_EQ(m.px(516, 175), 7);
  EXPECT_EQ(sc.textRow(0, 26).substr(38, 2), " 4");
  EXPECT_EQ(sc.textRow(0, 40).substr(38, 3), " 16");
  // The bearing line runs north a quarter of the range (42 pixels).
  EXPECT_EQ(m.px(320, 140), 14);
  EXPECT_NE(sc.textRow(0, 1).find("000" + Deg + "3.45mi"), std::string::npos);
  // The next readout erases the lines of the last one.
  m.st.cursorLat = 35;
  m.st.cursorLong = 96.95;
  drawCursor(m.st);
  RangeRings(m.st, 0);
  EXPECT_EQ(m.px(320, 140), 0);
  EXPECT_EQ(m.px(360, 175), 14);  // now due east
}

TEST(RangeRings, MetricLabels) {
  MapStation m(350, 35, 97, 16);
  m.st.metricDisplay = -1;
  RangeRings(m.st, -1);
  EXPECT_EQ(m.st.io.screen.textRow(0, 26).substr(38, 2), " 6");   // 6.44 km
  EXPECT_EQ(m.st.io.screen.textRow(0, 40).substr(38, 3), " 25");  // 25.76 km
}

TEST(GridSquares, LinesAtTheBoundaries) {
  MapStation m(350, 35.5, 97.5, 256);
  std::string g = GridSquares(m.st, 97.5, 35.5, true);
  EXPECT_EQ(g, "EM15gm");
  // 96 W and 98 W lie 1.5 and 0.5 degrees either side: 43.6 pixels a degree.
  EXPECT_EQ(m.px(385, 40), 1);
  EXPECT_EQ(m.px(298, 40), 1);
  EXPECT_NE(m.px(340, 40), 1);
  // 35 N and 36 N half a degree below and above the centre: 39 pixels a degree.
  EXPECT_EQ(m.px(100, 195), 1);
  EXPECT_EQ(m.px(100, 155), 1);
  EXPECT_NE(m.st.io.screen.textRow(0, 1).find("GS EM15gm"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::testing
