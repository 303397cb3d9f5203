// What the map draw puts on the screen: the vectors with their classes,
// offsets, the key abort and the date line; map labels; warning areas; the
// CAP grid; the borders display; and the FEATURES prompt.
#include "map/map_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "map/map_index.h"
#include "map/map_overlays.h"
#include "map_file_fixture.h"

namespace tarvo {
namespace {

using testing::IndexEntry;
using testing::MapFile;
using testing::MapStation;

// Pixels of a colour on page 0.
int countColour(const State& st, int colour) {
  const uint8_t* p = st.io.screen.pagePixels(0);
  int n = 0;
  for (int i = 0; i < Screen::Width * st.io.screen.lines(); ++i) n += p[i] == colour;
  return n;
}

// A station whose index holds one map, drawn around 35N 97W.
struct MapScene : MapStation {
  explicit MapScene(double lat = 35, double lon = 97, double range = 16)
      : MapStation(350, lat, lon, range) {
    st.capGridMode = 2;  // no CAP grid lines over the picture
  }
  void install(const MapFile& f, double size = 300) {
    home.write("MAPS/TEST.MAP", f.lineFormat());
    home.write("MAPLISTS/MAPLIST.APR",
               testing::indexText(st.mapCenterLat, st.mapCenterLong, 64,
                                  {{"TEST.MAP", st.mapCenterLat, st.mapCenterLong, size}}));
    readMapIndex(st);
  }
  void draw(const MapFile& f) {
    install(f);
    DrawMap(st);
  }
  int count(int colour) const { return countColour(st, colour); }
  // Lit pixels of one colour along a pixel row between two columns.
  int along(int y, int x1, int x2, int colour) const {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += px(x, y) == colour;
    return n;
  }
  std::string text(int row, int col, int len) const {
    return mid(st.io.screen.textRow(0, row), col, len);
  }
};

// A line across the map at 35.04N from 97.2W to 96.8W: pixel row 150,
// columns 179-460 in the default view.
MapFile oneLine(int cls) {
  MapFile f;
  f.line(cls, {f.at(35.04, 97.2), f.at(35.04, 96.8)});
  return f;
}

TEST(MapVectors, ClassesAndFeatureSwitches) {
  struct Case {
    int cls;
    int roads, water, borderLines, dim, bordersDisplay;
    int colour;  // on the line, 0 when hidden
  };
  const Case cases[] = {
      {2, -1, -1, -1, 0, 0, 2},   {4, 0, -1, -1, 0, 0, 0},   {4, -1, -1, -1, 0, 0, 4},
      {7, 0, -1, -1, 0, 0, 0},    {12, 0, -1, -1, 0, 0, 0},  {12, -1, -1, -1, 0, 0, 12},
      {12, -1, -1, -1, -1, 0, 4}, {12, -1, -1, -1, 0, -1, 4}, {3, -1, 0, -1, 0, 0, 0},
      {3, -1, -1, -1, 0, 0, 3},   {6, -1, -1, 0, 0, 0, 0},   {6, -1, -1, -1, 0, 0, 6},
      {9, -1, -1, -1, -1, 0, 1},  {8, 0, 0, 0, 0, 0, 8},  // railroads are not roads
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("class " + std::to_string(c.cls));
    MapScene m;
    m.st.roadsOn = c.roads;
    m.st.waterOn = c.water;
    m.st.borderLinesOn = c.borderLines;
    m.st.dimOn = c.dim;
    m.st.bordersOn = c.bordersDisplay;
    m.draw(oneLine(c.cls));
    if (c.colour == 0) {
      EXPECT_EQ(m.along(150, 185, 455, c.cls), 0);
      EXPECT_EQ(m.along(150, 185, 455, c.cls - 8), 0);
    } else if (c.cls == 8) {
      int lit = m.along(150, 185, 455, 8);
      EXPECT_GT(lit, 100);  // dashed: about half of 271
      EXPECT_LT(lit, 170);
    } else {
      EXPECT_EQ(m.along(150, 185, 455, c.colour), 271);
    }
  }
}

TEST(MapVectors, RailroadDashesRunOnAlongShortSegments) {
  MapScene m;
  m.st.railroadGrey = -1;
  MapFile f;
  std::vector<testing::MapPoint> pts;
  for (int x = 480; x <= 720; x += 2) pts.push_back({x, 576});  // 2-3 pixel steps
  f.line(8, pts);
  m.draw(f);
  int lit = m.along(150, 185, 455, 7);  // grey, dashed
  EXPECT_GT(lit, 100);
  EXPECT_LT(lit, 170);
  EXPECT_EQ(m.along(150, 185, 455, 8), 0);
}

TEST(MapVectors, HiddenRoadsStillAdvanceThePoints) {
  MapScene m;
  m.st.roadsOn = 0;
  MapFile f;
  f.line(4, {f.at(35.04, 97.2), f.at(35.04, 96.8)})
      .line(2, {f.at(34.96, 97.1), f.at(34.96, 96.9)});
  m.draw(f);
  EXPECT_EQ(m.count(4), 0);
  int width = m.along(200, 0, 639, 2);
  EXPECT_GT(width, 130);
  EXPECT_EQ(m.count(2), width);  // nothing joins the road's end to the next line
}

TEST(MapVectors, KeyPressStopsTheVectorsAndStaysPending) {
  MapScene m;
  m.display().pushKey("Z");
  m.draw(oneLine(2));
  EXPECT_EQ(m.st.pendingKey, "Z");
  EXPECT_EQ(m.count(2), 0);
  EXPECT_EQ(m.st.io.display->inkey(), "");  // taken, not lost: it is pending
}

TEST(MapVectors, OffsetsMoveTheVectorsOnly) {
  MapScene m;
  m.st.mapOffsetNorth = 1200;  // 0.01 degree: 6.25 pixels up
  m.st.mapOffsetWest = 1200;   // 7 pixels left
  MapFile f = oneLine(2);
  f.line(2, {f.at(35.1, 97.1), f.at(34.9, 97.1)});  // down column 250
  f.label("TOWN", 35.04, 97.0, 64);
  m.draw(f);
  EXPECT_EQ(m.along(150, 260, 440, 2), 0);
  EXPECT_EQ(m.along(144, 185, 275, 2), 91);  // (the label's cells lie further right)
  EXPECT_EQ(m.px(250, 180), 0);
  EXPECT_EQ(m.px(243, 180), 2);
  // The label still ends just left of its own point (column 40, row 150 / 8).
  EXPECT_EQ(m.text(roundEven(150 / 8.0), 36, 4), "TOWN");
}

TEST(MapVectors, TheDateLine) {
  // A map whose west edge lies at 179E, viewed from 180: its line from
  // 179.5E to 179.5W passes through the centre.
  MapScene m(-17, 180, 64);
  MapFile f;
  f.originLat = -16;
  f.originLong = -179;
  f.scale = 100;
  f.line(2, {{50, 100}, {150, 100}});
  m.draw(f);
  double half = 0.5 * m.st.pixelsPerDegree * m.st.longitudeScale;
  EXPECT_EQ(m.px(320 - half + 5, 175), 2);
  EXPECT_EQ(m.px(320 + half - 5, 175), 2);
  // A world map line that jumps from 179.8W to 179.8E is not drawn across
  // the screen; a short one is.
  MapScene w(10, 0, 8192);
  MapFile world;
  world.originLat = 90;
  world.originLong = 180;
  world.scale = 5;
  world.line(2, {{1, 400}, {1799, 400}}).line(2, {{900, 500}, {950, 500}});
  w.install(world, 90000);
  DrawMap(w.st);
  EXPECT_EQ(w.along(roundEven(toScreenY(w.st, 10)), 40, 300, 2), 0);
  EXPECT_GT(w.along(roundEven(toScreenY(w.st, -10)), 320, 340, 2), 10);
}

TEST(MapVectors, OverlayDrawsKeepThePicture) {
  MapScene m;
  MapFile big = oneLine(2), small;
  small.line(3, {small.at(34.96, 97.1), small.at(34.96, 96.9)});
  m.home.write("MAPS/BIG.MAP", big.lineFormat());
  m.home.write("MAPS/SMALL.MAP", small.compressed());
  m.home.write("MAPLISTS/MAPLIST.APR",
               testing::indexText(35, 97, 64, {{"BIG.MAP", 35, 97, 300}, {"SMALL.MAP", 35, 97, 40}}));
  readMapIndex(m.st);
  DrawMap(m.st);
  EXPECT_EQ(m.st.currentMapEntry, 2);
  EXPECT_EQ(m.along(150, 185, 455, 2), 0);
  EXPECT_GT(m.along(200, 240, 400, 3), 130);
  // SHOW "Alternate": the map under this one, over the picture.
  showAlternateMap(m.st);
  EXPECT_EQ(m.st.currentMapEntry, 1);
  EXPECT_EQ(m.st.alternateMapEntry, 2);
  EXPECT_EQ(m.st.overlayDraw, 0);
  EXPECT_EQ(m.along(150, 185, 455, 2), 271);
  EXPECT_GT(m.along(200, 240, 400, 3), 130);
  // Plots over the picture: neither clearing nor vectors.
  m.st.io.screen.clear();
  m.st.overlayDraw = 1;
  DrawMap(m.st);
  EXPECT_EQ(m.count(2) + m.count(3), 0);
  EXPECT_EQ(m.st.overlayDraw, 0);
}

TEST(MapVectors, CoarseMapsAndTheMapSwitch) {
  MapScene m(35, 97, 1);  // 900 / 600 = 1.5 is above the range
  m.draw(oneLine(2));
  EXPECT_EQ(m.count(2), 0);
  MapScene off;
  off.st.mapOn = 0;
  off.draw(oneLine(2));
  EXPECT_EQ(off.count(2), 0);
}

TEST(MapLabels, PlacementLeftOfThePoint) {
  MapStation m;
  struct Case {
    double x, y;
    std::string text;
    int row, col;  // 0: not written
  };
  const Case cases[] = {
      {300, 175, "ABCD", 22, 34},
      {64, 100, "ABCDEFG", 12, 1},  // just fits
      {63, 100, "ABCDEFG", 0, 0},   // would start before column 1
      {300, 330, "LOW", 0, 0},      // on the status rows
      {300, 5, "TOP", 0, 0},
  };
  for (const Case& c : cases) {
    m.st.io.screen.clear();
    drawMapLabel(m.st, c.x, c.y, c.text, 0, 3);
    std::string dump = m.st.io.screen.textDump(0);
    if (c.row == 0) {
      EXPECT_EQ(dump.find(c.text), std::string::npos) << c.text;
    } else {
      EXPECT_EQ(mid(m.st.io.screen.textRow(0, c.row), c.col, c.text.size()), c.text);
      EXPECT_EQ(m.st.io.screen.cell(0, c.row, c.col).fg, 3);
    }
  }
}

TEST(MapLabels, RangesRouteMarkersAndColour) {
  struct Case {
    double labelScale;
    int labelColour;
    bool town, route;
  };
  const Case cases[] = {
      {16, 1, true, true},    // at the range: both
      {32, 1, false, false},  // the route needs 32 / 2 = 16 or less, the town 16
      {8, 1, true, true},
      {16, 0, false, false},  // labels hidden
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labelScale);
    MapScene m;
    MapFile f;
    f.label("TOWN", 35.1, 97.0, 16).label("US_29", 34.9, 97.0, 32);
    m.install(f);
    DrawMap(m.st);
    m.st.labelScale = c.labelScale;
    m.st.labelColour = c.labelColour;
    m.st.io.screen.clear();
    drawMapLabels(m.st);
    std::string dump = m.st.io.screen.textDump(0);
    EXPECT_EQ(dump.find("TOWN") != std::string::npos, c.town);
    size_t at = dump.find("29");
    EXPECT_EQ(at != std::string::npos, c.route);
    EXPECT_EQ(dump.find("US_"), std::string::npos);
    if (c.route) {
      int row = roundEven(toScreenY(m.st, 34.9) / m.st.cellHeight);
      int col = roundEven(toScreenX(m.st, 97.0) / 8) - 2;
      EXPECT_EQ(m.text(row, col, 2), "29");
      EXPECT_EQ(m.st.io.screen.cell(0, row, col).fg, 6);
    }
  }
}

TEST(MapLabels, SymbolLabels) {
  struct Case {
    std::string label, name;
    int colour;
  };
  const Case cases[] = {
      {"$-3HOME", "HOME", 3},   // "$": primary-table symbol, then the colour
      {"#\\>ACAR", "CAR", 10},  // "#": table, symbol, colour
      {"$-0SHED", "SHED", 7},   // colour 0 means 7
  };
  for (const Case& c : cases) {
    MapStation m;
    drawMapLabel(m.st, 320, 200, c.label, 0, 1);
    int row = 25, col = 40 - static_cast<int>(c.name.size());
    EXPECT_EQ(mid(m.st.io.screen.textRow(0, row), col, c.name.size()), c.name) << c.label;
    EXPECT_EQ(m.st.io.screen.cell(0, row, col).fg, c.colour) << c.label;
    int symbolPixels = 0;
    for (int y = 192; y <= 208; ++y)
      for (int x = 312; x <= 328; ++x) symbolPixels += m.px(x, y) == c.colour;
    EXPECT_GT(symbolPixels, 4) << c.label;
  }
}

// Labels of the current slot with warning-area codes, 0.2 degree apart.
struct WarningScene : MapStation {
  WarningScene() {
    State::MapSlot& s = st.mapSlot[0];
    const char* names[] = {"VAC059", "VAC061", "MDC005", "MDC007"};
    double lats[] = {35.1, 34.9, 35.1, 34.9}, lons[] = {97.1, 96.9, 96.9, 97.1};
    for (int k = 0; k < 4; ++k) {
      s.labelText[k + 1] = names[k];
      s.labelLat[k + 1] = lats[k];
      s.labelLong[k + 1] = lons[k];
      s.labelRange[k + 1] = 8;
    }
    s.labelCount = 4;
    st.currentSlot = 0;
    st.localStamp = "011200";
    st.labelColour = 0;  // the circles do not need the labels shown
  }
  int at(int k) const {
    const State::MapSlot& s = st.mapSlot[0];
    return px(toScreenX(st, s.labelLong[k]), toScreenY(st, s.labelLat[k]));
  }
};

TEST(WarningAreas, ClassExpiryAndAreaCodes) {
  struct Case {
    const char* what;
    std::string classAndText;  // from column 12
    int colours[4];            // at VAC059, VAC061, MDC005, MDC007
  };
  const Case cases[] = {
      {"warning", "!011800z,VAC059", {4, 0, 0, 0}},
      {"expired", "!011000z,VAC059", {0, 0, 0, 0}},
      {"watch for a whole state", "?011800z,MDCSTATE", {0, 0, 6, 6}},
      {"advisory, two counties", "+011800z,VAC061,MDC007,extra", {0, 2, 0, 2}},
      {"not a warning", ":011800z,VAC059", {0, 0, 0, 0}},
      {"a colour digit is no class", "0011800z,VAC059", {0, 0, 0, 0}},
      {"route fields and text after the brace", "!011800z,VA_C061,X{VAC059", {0, 0, 0, 0}},
      {"an empty field matches nothing", "=011800z,,", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WarningScene m;
    m.st.eventIndex = 7;
    m.st.eventLine[3] = padTo("NWS>NWS-WAR", 11) + c.classAndText;
    drawWarningAreas(m.st);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m.at(k + 1), c.colours[k]) << k;
  }
  // Filled: a point inside the circle but off its centre.
  WarningScene m;
  m.st.eventLine[1] = padTo("NWS>NWS-WAR", 11) + "!011800z,VAC059";
  drawWarningAreas(m.st);
  double x = toScreenX(m.st, 97.1), y = toScreenY(m.st, 35.1);
  double r = 4 * m.st.pixelsPerDegree / 51;  // label range / 2, scaled
  EXPECT_EQ(m.px(x + r * 0.6, y), 4);
  EXPECT_EQ(m.px(x + r * 1.2, y), 0);
}

// A chart table with one 4 by 3 chart from 36N 98W to 35.25N 97W.
struct CapScene : MapStation {
  CapScene(double lat, double lon, double range) : MapStation(350, lat, lon, range) {
    home.write("SYSTEM/CAPGRID.dat",
               "ALB    36.00 109.0 28 16\nTST    36.00 98.00 04 03\n");
  }
};

TEST(CapGrid, CellsAreNumberedAcrossEachRowFromTheNorthWest) {
  CapScene m(35.6, 97.5, 32);
  m.st.capGridMode = 1;
  drawCapGrid(m.st, 64);
  EXPECT_EQ(m.st.capChartTable[1].str(), "TST    36.00 98.00 04 03");
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 4; ++c) {
      int n = (r - 1) * 4 + c;
      double x = toScreenX(m.st, 98 - c * 0.25), y = toScreenY(m.st, 36 - r * 0.25);
      int row = roundEven(y / m.st.cellHeight) - 1, col = roundEven(x / 8) - 3;
      std::string want = (n < 10 ? "  " : " ") + std::to_string(n);
      EXPECT_EQ(mid(m.st.io.screen.textRow(0, row), col, 3), want) << n;
    }
  }
}

TEST(CapGrid, RangeAndModeRules) {
  struct Case {
    int mode;
    double size, range;
    bool lines, outlines;
  };
  const Case cases[] = {
      {0, 64, 8, true, false},   {0, 64, 16, false, false},  {-1, 64, 8, true, false},
      {1, 64, 64, true, false},  {1, 64, 128, false, true},  {0, 256, 16, true, false},
      {0, 256, 32, false, false}, {0, 64, 128, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " size " + std::to_string(int(c.size)) +
                 " range " + std::to_string(int(c.range)));
    CapScene m(35.6, 97.05, c.range);
    m.st.capGridMode = c.mode;
    drawCapGrid(m.st, c.size);
    EXPECT_EQ(m.px(toScreenX(m.st, 97), 100) == 5, c.lines);  // the quarter degree at 97W
    EXPECT_EQ(m.px(toScreenX(m.st, 97.5), toScreenY(m.st, 36)) == 14, c.outlines);
  }
}

TEST(CapGrid, EighthsDashedCloseInAndThePointGrid) {
  CapScene m(35.6, 97.05, 8);
  drawCapGrid(m.st, 64);
  int x = roundEven(toScreenX(m.st, 97.125));
  int lit = 0;
  for (int y = 40; y < 300; ++y) lit += m.px(x, y) == 5;
  EXPECT_GT(lit, 40);  // one pixel in four
  EXPECT_LT(lit, 90);
  CapScene two(35.6, 97.05, 2);
  drawCapGrid(two.st, 64);
  EXPECT_GT(countColour(two.st, 14), 20);
  std::string dump = two.st.io.screen.textDump(0);
  CapScene one(35.6, 97.05, 1);
  drawCapGrid(one.st, 64);
  // Below range 2 each point is named: a letter and a number.
  std::string named = one.st.io.screen.textDump(0);
  EXPECT_GT(named.size(), dump.size() + 40);
}

TEST(MapBorders, CentreMarksOutlinesAndNames) {
  MapScene m(38.9, 77.0, 32);
  parseMapIndex(m.st, {"39", "77", "512", "0", "* BEGIN *", "USA.MAP, 39, 96, 1800",
                       "VA.MAP, 38, 78.5, 200", "DC.MAP, 38.9, 77.0, 40"});
  ComputeViewScale(m.st);
  drawMapBorders(m.st);
  EXPECT_EQ(m.px(320, 175), 14);  // DC: 80 > 32 > 20, and 40 >= 32
  EXPECT_EQ(m.px(320 + 3, 175), 14);
  EXPECT_EQ(m.count(15), 0);
  // The borders display: DC's outline in its colour (log2 40 = 5, + 9).
  m.view(38.9, 77.0, 64);
  m.st.io.screen.clear();
  m.st.bordersOn = -1;
  m.st.labelScale = 32;
  drawMapBorders(m.st);
  double hh = 40 * m.st.pixelsPerDegree / 60, hw = 40 * m.st.pixelsPerDegree / 60 * 1.8;
  EXPECT_EQ(m.px(320, 175 - hh), 14);
  EXPECT_EQ(m.px(320 + hw, 175), 14);
  int row = roundEven((175 + hh) / m.st.cellHeight), col = roundEven((320 + hw) / 8) - 6;
  EXPECT_EQ(m.text(row, col, 6), "DC.MAP");
  EXPECT_NE(m.st.io.screen.textRow(0, m.st.textRows)
                .find(" Showing BORDERS of all MAPS in MAPLIST.APR file with ranges of about 32mi."),
            std::string::npos);
  // A map more than twice the label scale gets a black outline; MapOverlaps
  // fills the smaller maps first.
  m.st.io.screen.clear();
  m.st.labelScale = 16;
  m.st.bordersOverlap = -1;
  drawMapBorders(m.st);
  EXPECT_EQ(m.px(320 + hw / 2, 175 + hh / 2), 14);
  EXPECT_EQ(m.px(320, 175 - hh), 0);
}

TEST(FeaturesPrompt, KeysFlipTheirFeatures) {
  struct Case {
    std::vector<std::string> keys;
    int State::*flag;
    int after;
    int code;
  };
  const Case cases[] = {
      {{"d"}, &State::dimOn, -1, 1},         {{"w"}, &State::waterOn, 0, 1},
      {{"r"}, &State::roadsOn, 0, 1},        {{"*"}, &State::railroadGrey, -1, 1},
      {{"b"}, &State::borderLinesOn, 0, 1},  {{"h"}, &State::headingsOn, 0, 1},
      {{"l", "5", "\r"}, &State::labelColour, 5, 3},
      {{"l", "9", "\r"}, &State::labelColour, 1, 3},  // not a colour 0-7
      {{"c", "n"}, &State::labelsOn, 0, 1},
      {{"c", "t"}, &State::labelFormat, 9, 2},
      {{"a"}, &State::mapOn, 0, 1},
      {{"\r"}, &State::mapOn, -1, 0},
  };
  for (const Case& c : cases) {
    MapStation m;
    for (const std::string& k : c.keys) m.display().pushKey(k);
    EXPECT_EQ(featuresPrompt(m.st), c.code) << c.keys[0];
    EXPECT_EQ(m.st.*c.flag, c.after) << c.keys[0];
  }
  // Headings switched back on replot the stations only; All turns every
  // feature back on, and off again takes the roads and water with it.
  MapStation m;
  m.st.headingsOn = 0;
  m.display().pushKey("h");
  EXPECT_EQ(featuresPrompt(m.st), 2);
  m.display().pushKey("a");
  featuresPrompt(m.st);
  EXPECT_EQ(m.st.roadsOn, 0);
  EXPECT_EQ(m.st.waterOn, 0);
  m.st.labelColour = 0;
  m.st.dimOn = -1;
  m.display().pushKey("a");
  featuresPrompt(m.st);
  EXPECT_EQ(m.st.mapOn, -1);
  EXPECT_EQ(m.st.roadsOn, -1);
  EXPECT_EQ(m.st.labelColour, 1);
  EXPECT_EQ(m.st.dimOn, 0);
}

}  // namespace
}  // namespace tarvo
