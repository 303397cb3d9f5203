// Projection round trips, position text, cursor keys, views, zoom, fit-all,
// the scale legend and the mouse.
#include "map/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "map/map_view.h"
#include "map_fixture.h"

namespace tarvo {
namespace {

using testing::MapStation;

TEST(Projection, ScreenRoundTripsAtEveryLatitudeAndBothHeights) {
  for (int lines : {350, 200}) {
    for (double lat : {0.0, 35.0, 61.5, -42.0, 78.0}) {
      for (double range : {0.125, 4.0, 512.0}) {
        SCOPED_TRACE(std::to_string(lines) + " lines, lat " + std::to_string(lat) + ", range " +
                     std::to_string(range));
        MapStation m(lines, lat, 97, range);
        for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{320.0, 100.0}, std::pair{639.0, 349.0},
                            std::pair{517.0, 23.0}}) {
          double la, lo;
          fromScreen(m.st, x, y, la, lo);
          EXPECT_NEAR(toScreenX(m.st, lo), x, 1e-6);
          EXPECT_NEAR(toScreenY(m.st, la), y, 1e-6);
        }
        // The centre is the screen's centre; north is up and west is left.
        EXPECT_NEAR(toScreenY(m.st, lat), lines == 350 ? 175 : 100, 1e-9);
        EXPECT_LT(toScreenY(m.st, lat + range / 1000), m.st.centreRow);
        EXPECT_LT(toScreenX(m.st, 97 + range / 1000), 320);
      }
    }
  }
}

TEST(Projection, ScaleAtBothHeights) {
  // 16 miles: 625 pixels per degree of latitude, times 4/7 on a 200-line screen.
  MapStation tall(350, 60, 97, 16), low(200, 60, 97, 16);
  EXPECT_NEAR(toScreenY(tall.st, 59.9), 175 + 62.5, 1e-9);
  EXPECT_NEAR(toScreenY(low.st, 59.9), 100 + 62.5 * 4 / 7, 1e-9);
  double lonScale = 1.3714 * std::cos(60 / 57.296);
  EXPECT_NEAR(toScreenX(tall.st, 96.9), 320 + 62.5 * lonScale, 1e-9);
  EXPECT_NEAR(toScreenX(low.st, 96.9), toScreenX(tall.st, 96.9), 1e-12);
}

TEST(Projection, PointsBeyondTwoRangesLeaveTheScreen) {
  MapStation m(350, 35, 97, 1);
  EXPECT_EQ(toScreenX(m.st, 97 - 2.5), 20000);  // east
  EXPECT_EQ(toScreenX(m.st, 97 + 2.5), -20000);
  EXPECT_EQ(toScreenY(m.st, 35 - 2.5), 20000);  // south
  EXPECT_EQ(toScreenY(m.st, 35 + 2.5), -20000);
  EXPECT_NEAR(toScreenX(m.st, 97 - 1.9), 320 + 1.9 * 10000 * m.st.longitudeScale, 1e-6);  // not cut
  // 180 degrees of latitude away at a range of 64: clamped, never drawn.
  m.view(35, 97, 64);
  EXPECT_EQ(toScreenY(m.st, 35 - 180), 20000);
}

TEST(PositionText, FormatAndParse) {
  struct Case {
    double lat, lon;
    const char* sep;
    const char* text;
  };
  const Case cases[] = {
      {49.0583333333, 72.0291666667, "/", "4903.50N/07201.75W"},
      {-33.5, -151.25, "\\", "3330.00S\\15115.00E"},
      {10.999999, 0.0, "/", "1100.00N/00000.00W"},    // minutes round up into the degree
      {45.0, 190.0, "/", "4500.00N/17000.00E"},       // past 180 west is east
      {45.0, -190.0, "S", "4500.00NS17000.00W"},      // the table character as separator
      {0.0083333, -0.0083333, "/", "0000.50N/00000.50E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = formatPosition(c.lat, c.lon, c.sep);
    EXPECT_EQ(t, c.text);
    double lat, lon;
    parsePosition(std::string(18, ' ') + t, lat, lon);
    double wantLon = c.lon > 180 ? c.lon - 360 : c.lon < -180 ? c.lon + 360 : c.lon;
    EXPECT_NEAR(lat, c.lat, 1.0 / 6000);
    EXPECT_NEAR(lon, wantLon, 1.0 / 6000);
  }
  // Ambiguity blanks read as zeros; bad text gives numbers, never a crash.
  double lat, lon;
  parsePosition(std::string(18, ' ') + "4903.  N/0720 .  W", lat, lon);
  EXPECT_NEAR(lat, 49.05, 1e-9);
  EXPECT_NEAR(lon, 72, 1e-9);
  parsePosition("short", lat, lon);
  EXPECT_EQ(lat, 0);
  EXPECT_EQ(formatPosition(NAN, INFINITY, "/"), "0000.00N/00000.00W");
}

TEST(PositionText, PrecisionFollowsTheRange) {
  const std::string p = "4903.57N/07201.75W";
  struct Case {
    double range;
    const char* text;
  };
  const Case cases[] = {
      {2, "4903.57N/07201.75W"},   {4, "4903.5 N/07201.7 W"},   {32, "4903.  N/07201.  W"},
      {256, "490 .  N/0720 .  W"}, {2048, "49  .  N/072  .  W"},
  };
  for (const Case& c : cases) EXPECT_EQ(positionForRange(p, c.range), c.text) << c.range;
}

TEST(PositionText, TypedAnswersAreLaidOverTheTemplate) {
  const std::string p = "4903.57N/07201.75W";
  EXPECT_EQ(overlayAnswer(p, 1, "00  .  ", "35"), "35  .  N/07201.75W");
  EXPECT_EQ(overlayAnswer(p, 1, "00  .  ", "3512.25S"), "3512.25S/07201.75W");
  EXPECT_EQ(overlayAnswer(p, 10, "000  .  ", "118"), "4903.57N/118  .  W");
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {"4903.57N/07201.75W", true},
      {"4903.57N/17201.75E", true},
      {"4903.57N/27201.75E", false},                         // hundreds digit 2
      {"4903.57N/07201.75N", false},                         // no E or W
      {overlayAnswer(p, 10, "000  .  ", "7201.75WW"), false},  // runs past the end
  };
  for (const Case& c : cases) EXPECT_EQ(positionTextValid(c.text), c.ok) << c.text;
}

TEST(PositionText, AskPositionRetriesABadAnswer) {
  MapStation m(350, 35, 97, 2);
  auto& d = m.display();
  // Latitude typed, longitude kept; then a bad longitude, then a good one.
  d.pushText("3412.34N\r\r");
  EXPECT_EQ(askPosition(m.st, 49.0595, 72.02916667, "/"), "3412.34N/07201.75W");
  d.pushText("\r27201.75W\r\r07201.75E\r");
  EXPECT_EQ(askPosition(m.st, 49.0595, 72.02916667, "/"), "4903.57N/07201.75E");
  EXPECT_FALSE(m.speaker().tones.empty());  // the bell of the bad answer
  // On a large range the offered text has lost its hundredths.
  m.view(35, 97, 32);
  d.pushText("\r\r");
  EXPECT_EQ(askPosition(m.st, 49.0595, 72.02916667, "\\"), "4903.  N\\07201.  W");
}

TEST(CursorKeys, MoveByFiveOrTwentyPixelsWorth) {
  struct Case {
    std::string key;
    double north, west;  // in pixels' worth of latitude
  };
  const Case cases[] = {
      {extendedKey(scan::Up), 5, 0},     {extendedKey(scan::Down), -5, 0},
      {extendedKey(scan::Left), 0, 5},   {extendedKey(scan::Right), 0, -5},
      {"8", 20, 0}, {"2", -20, 0}, {"4", 0, 20}, {"6", 0, -20},
  };
  for (int lines : {350, 200}) {
    for (const Case& c : cases) {
      MapStation m(lines, 40, 100, 8);
      double unit = 1 / (m.st.pixelsPerDegree * m.st.verticalScale);
      ASSERT_TRUE(CursorKey(m.st, c.key));
      EXPECT_NEAR(m.st.cursorLat, 40 + c.north * unit, 1e-12);
      EXPECT_NEAR(m.st.cursorLong, 100 + c.west * unit, 1e-12);
      ASSERT_TRUE(CursorKey(m.st, "\x1b"));  // Esc: back on the centre
      EXPECT_EQ(m.st.cursorLat, 40);
      EXPECT_EQ(m.st.cursorLong, 100);
    }
  }
  MapStation m;
  EXPECT_FALSE(CursorKey(m.st, "5"));
  EXPECT_FALSE(CursorKey(m.st, extendedKey(scan::PgUp)));
}

TEST(CursorKeys, CursorImageFollowsAndIsErased) {
  MapStation m(350, 40, 100, 8);
  drawCursor(m.st);
  EXPECT_EQ(m.px(324, 175), 14);  // the ring's right edge
  MoveCursor(m.st, 1, 0, 20);
  EXPECT_EQ(m.px(324, 175), 0);  // the old ring is gone
  EXPECT_EQ(m.px(324, 155), 14);
  // The position is written at rows 2 and 3: 20 pixels at 1250 pixels per
  // degree (range 8) are 0.96 minutes north of the centre.
  EXPECT_EQ(mid(m.st.io.screen.textRow(0, 2), 3, 8), "4000.96N");
  EXPECT_EQ(mid(m.st.io.screen.textRow(0, 3), 2, 9), "10000.00W");
  // A cursor far off the map is parked off the screen instead of wrapping.
  m.st.cursorLat = 40 + 100;
  drawCursor(m.st);
  EXPECT_EQ(m.st.cursorPixelY, -50);
}

TEST(Views, StoredViewsSaveAndPreviousView) {
  MapStation m(350, 40, 100, 8);
  m.st.viewPreset[3] = {45, 120, 64};
  EXPECT_FALSE(SelectStoredView(m.st, 5));  // nothing stored: nothing happens
  EXPECT_EQ(m.st.mapCenterLat, 40);
  EXPECT_TRUE(SelectStoredView(m.st, 3));
  EXPECT_EQ(m.st.mapCenterLat, 45);
  EXPECT_EQ(m.st.mapCenterLong, 120);
  EXPECT_EQ(m.st.mapRange, 64);
  EXPECT_EQ(m.st.labelScale, 64);
  EXPECT_EQ(m.st.cursorLat, 45);  // the draw puts the cursor on the centre
  // Only 3, 5, 7 and 9 can be saved.
  m.display().pushKey("4");
  SaveView(m.st);
  EXPECT_EQ(m.st.viewPreset[4].lat, 0);
  m.display().pushKey("7");
  SaveView(m.st);
  EXPECT_EQ(m.st.viewPreset[7].lat, 45);
  EXPECT_EQ(m.st.viewPreset[7].range, 64);
  // End goes back to the remembered view.
  m.view(30, 90, 256);
  RememberPreviousView(m.st);
  m.view(31, 91, 2);
  RestorePreviousView(m.st);
  EXPECT_EQ(m.st.mapCenterLat, 30);
  EXPECT_EQ(m.st.mapRange, 256);
}

TEST(Views, PanMovesTheCentreByAFractionOfTheRange) {
  struct Case {
    int key;
    double dLat, dLong;
  };
  const Case cases[] = {{scan::Up, 1, 0}, {scan::Down, -1, 0}, {scan::Left, 0, 2},
                        {scan::Right, 0, -2}};
  for (const Case& c : cases) {
    MapStation m(350, 40, 100, 60);
    Pan(m.st, c.key);
    EXPECT_NEAR(m.st.mapCenterLat, 40 + c.dLat, 1e-12);
    EXPECT_NEAR(m.st.mapCenterLong, 100 + c.dLong, 1e-12);
  }
}

TEST(Zoom, KeysScaleAndClampTheRange) {
  struct Case {
    int scanCode;
    double range, want;
  };
  const Case cases[] = {
      {scan::PgUp, 16, 32},       {scan::PgDn, 16, 8},      {scan::CtrlPgUp, 16, 128},
      {scan::CtrlPgDn, 16, 2},    {scan::Home, 16, 16},
      {scan::PgUp, 8192, 8192},   // the draw's clamp
      {scan::PgDn, 0.125, 0.125},  // a coarse map stops at 0.125
      {scan::CtrlPgDn, 0.5, 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scanCode) + " from " + std::to_string(c.range));
    MapStation m(350, 40, 100, c.range);
    m.st.labelScale = c.range;
    m.st.cursorLat = 40.01;
    m.st.cursorLong = 99.99;
    ASSERT_TRUE(ZoomKey(m.st, extendedKey(c.scanCode)));
    EXPECT_EQ(m.st.mapRange, c.want);
    EXPECT_EQ(m.st.mapCenterLat, 40.01);  // centred on the cursor
    EXPECT_EQ(m.st.mapCenterLong, 99.99);
    EXPECT_NEAR(m.st.pixelsPerDegree, 10000 / c.want, 1e-9);
  }
  MapStation m;
  m.st.mapRange = 0.03;
  ClampRange(m.st, 2400);  // a detailed map may go below 0.125, not below 1/32
  EXPECT_EQ(m.st.mapRange, 0.03125);
  m.st.mapRange = 0.0625;
  ClampRange(m.st, 2400);
  EXPECT_EQ(m.st.mapRange, 0.0625);
  EXPECT_FALSE(ZoomKey(m.st, extendedKey(scan::F9)));
}

TEST(Zoom, RegionHint) {
  struct Case {
    double lat, lon;
    const char* region;
  };
  const Case cases[] = {
      {30, 85, "SE"},  {42.5, 71, "NEA"}, {40, 78, "EAS"}, {40, 85, "MID"},
      {40, 100, "CEN"}, {40, 112, "WES"}, {45, 106, "NW"}, {45, 115, "NW"},
  };
  for (const Case& c : cases) EXPECT_EQ(RegionOf(c.lat, c.lon), c.region) << c.lat << " " << c.lon;

  MapStation m(350, 40, 100, 64);
  m.st.mapListExtension = "USA";
  m.st.cursorLat = 30;
  m.st.cursorLong = 85;
  ZoomIn(m.st);
  EXPECT_EQ(m.st.regionHint, "Below 32mi, Consider M-C-C to .SE");
  EXPECT_NE(m.st.io.screen.textRow(0, m.st.textRows - 1).find("Consider M-C-C to .SE"),
            std::string::npos);
  m.st.mapListExtension = "SE";  // already the right index
  ZoomHome(m.st);
  EXPECT_EQ(m.st.regionHint, "");
  m.st.mapListExtension = "APR";  // not a regional index
  m.st.cursorLong = 120;
  ZoomHome(m.st);
  EXPECT_EQ(m.st.regionHint, "");
}

TEST(FitAll, BoxOfAllPositionedStations) {
  MapStation m(350, 10, 10, 4);
  m.st.stationLine[0] = padTo("N0CALL", 9) + " @011200z4000.00N/08000.00W-";
  FitAll(m.st);  // one station: nothing changes
  EXPECT_EQ(m.st.mapRange, 4);
  EXPECT_EQ(m.st.mapCenterLat, 10);
  m.add("W1AW", " @011200z4200.00N/08400.00W>");
  m.add("NOPOS", " @011200z0000.00N/00000.00W>");  // no position: left out
  FitAll(m.st);
  EXPECT_NEAR(m.st.mapCenterLat, 41, 1e-9);
  EXPECT_NEAR(m.st.mapCenterLong, 82, 1e-9);
  EXPECT_EQ(m.st.mapRange, 128);  // g = 2 > 1.3 f: size 1 + 36 × 2 = 73
  m.add("K1ABC", " @011200z4600.00N/08400.00W>");
  FitAll(m.st);  // f = 3: size 181 -> 256
  EXPECT_EQ(m.st.mapRange, 256);
}

TEST(Legend, ScaleFeaturesAndTrackMemory) {
  MapStation m(350, 40, 100, 512);
  m.st.roadsOn = 0;
  m.st.waterOn = 0;
  m.st.historyCount = 51;
  DrawScaleLegend(m.st);
  // Under the notice area, right of the cursor's latitude; the foot of the
  // map is left to the received lines.
  std::string legend = m.st.io.screen.textRow(0, 2);
  EXPECT_EQ(mid(legend, 12, 25), " <--- 512 Statute Mi --->");
  EXPECT_EQ(mid(legend, 37, 14), " Track Mem 25%");
  EXPECT_EQ(mid(m.st.io.screen.textRow(0, 3), 12, 19), "Features OFF = R W ");
  EXPECT_EQ(trim(m.st.io.screen.textRow(0, m.st.textRows)), "");
  EXPECT_EQ(m.px(88, m.st.cellHeight + 4), 14);   // the yellow frame's left edge
  EXPECT_EQ(m.px(415, m.st.cellHeight + 4), 11);  // the track memory's right edge
  m.st.metricUnits = -1;
  m.st.roadsOn = m.st.waterOn = -1;
  m.st.io.screen.clear();
  DrawScaleLegend(m.st);
  legend = m.st.io.screen.textRow(0, 2);
  EXPECT_EQ(mid(legend, 12, 21), " <--- 823. Kilometers");
  EXPECT_EQ(m.st.io.screen.textRow(0, 3).find("Features OFF"), std::string::npos);
}

class MouseTest : public ::testing::Test {
 protected:
  void SetUpMouse(MapStation& m) {
    m.st.hasMouse = -1;
    m.display().mousePresent = true;
  }
  void click(MapStation& m, int x, int y, bool right = false) {
    auto& ms = m.display().mouseState;
    ms.x = x;
    ms.y = y;
    (right ? ms.right : ms.left) = true;
    HandleMouse(m.st);
    (right ? ms.right : ms.left) = false;
    HandleMouse(m.st);
  }
};

TEST_F(MouseTest, CursorLandsUnderThePointer) {
  for (int lines : {350, 200}) {
    for (double lat : {0.0, 47.0, 70.0}) {
      MapStation m(lines, lat, 97, 8);
      SetUpMouse(m);
      for (auto [x, y] : {std::pair{100, 50}, std::pair{600, lines - 20}, std::pair{321, 1}}) {
        m.display().moveMouse(x, y);
        HandleMouse(m.st);
        EXPECT_EQ(m.st.cursorPixelX, x) << lines << " " << lat;
        EXPECT_EQ(m.st.cursorPixelY, y) << lines << " " << lat;
      }
    }
  }
}

TEST_F(MouseTest, ZoomBarClicksAndSpacing) {
  MapStation m(350, 40, 100, 16);
  SetUpMouse(m);
  m.display().moveMouse(400, 100);
  HandleMouse(m.st);
  double lat = m.st.cursorLat, lon = m.st.cursorLong;
  m.clock().advance(1);
  click(m, 400, 100, true);
  EXPECT_TRUE(m.st.zoomBarOpen);
  EXPECT_NE(m.st.io.screen.textRow(0, m.st.textRows / 2 + 1).find("ZOOM .1 .2 .5  1  2  4  8  16"), std::string::npos);
  m.clock().advance(1);
  click(m, 244, 175);  // over ".1": 2^INT((244 - 312) / 24) = 1/8
  EXPECT_FALSE(m.st.zoomBarOpen);
  EXPECT_EQ(m.st.mapRange, 2);
  EXPECT_DOUBLE_EQ(m.st.mapCenterLat, lat);  // Home at the remembered cursor
  EXPECT_DOUBLE_EQ(m.st.mapCenterLong, lon);
  // A second click within 0.2 s is ignored.
  m.clock().advance(1);
  click(m, 50, 20);  // top-left corner: the "P" key
  EXPECT_EQ(m.st.pendingKey, "P");
  m.st.pendingKey.clear();
  m.clock().advance(0.1);
  click(m, 300, 200);
  EXPECT_EQ(m.st.pendingKey, "");
  m.clock().advance(0.3);
  click(m, 300, 200);  // elsewhere on the map: Enter
  EXPECT_EQ(m.st.pendingKey, "\r");
  // On a list page: right is Home, left is Enter; the cursor stays.
  m.st.screenMode = "POS";
  m.st.pendingKey.clear();
  double cl = m.st.cursorLat;
  m.clock().advance(1);
  click(m, 10, 10, true);
  EXPECT_EQ(m.st.pendingKey, extendedKey(scan::Home));
  EXPECT_EQ(m.st.cursorLat, cl);
}

}  // namespace
}  // namespace tarvo
