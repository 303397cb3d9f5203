// The symbol set: overlays, course turning, colour rules, area objects, the
// symbol chart and picking a symbol by name.
//
// The chart is compared with tests/map/golden/symbol_chart.png. After a
// deliberate change to a picture or a glyph, rewrite it with
//   TARVO_UPDATE_GOLDEN=1 build-symbols/test_map --gtest_filter='*SymbolChartMatchesTheGolden*'
// and look at the new picture before committing it.
#include "support/png_read.h"
#include "map/symbols.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "map/turtle.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

std::string sourceFile(const std::string& rel) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

using Pixels = std::vector<uint8_t>;

class SymbolTest : public ::testing::Test {
 protected:
  SymbolTest() {
    s.home.write("SYSTEM/CHARS.SYS", sourceFile("data/SYSTEM/CHARS.SYS"));
    s.home.write("SYSTEM/Symbols.145", sourceFile("data/SYSTEM/Symbols.145"));
  }
  Screen& sc() { return s.st.io.screen; }

  // The page after drawing one symbol at 100,100 on a cleared page.
  Pixels draw(const std::string& symbol, double course = 0, int colour = 15) {
    sc().clear();
    DrawSymbol(s.st, symbol, course, 0, CX, CY, colour);
    const uint8_t* p = sc().pagePixels(0);
    return Pixels(p, p + size_t(Screen::Width) * sc().lines());
  }
  static std::set<int> colours(const Pixels& px) {
    std::set<int> c;
    for (uint8_t v : px)
      if (v) c.insert(v);
    return c;
  }
  static int lit(const Pixels& px) {
    int n = 0;
    for (uint8_t v : px) n += v != 0;
    return n;
  }
  static int at(const Pixels& px, int x, int y) { return px[size_t(y) * Screen::Width + x]; }

  static constexpr double CX = 100, CY = 100;
  testing::Station s;
};

TEST_F(SymbolTest, GlyphNumbersOfTableAndOverlayCharacters) {
  const struct {
    const char* c;
    int k;
  } cases[] = {{"1", 1}, {"9", 9}, {"0", 10}, {"A", 11}, {"G", 17}, {"Z", 36}, {"\\", 0},
               {"/", -1}, {"a", -1}, {"#", -1}, {"", -1}, {"AB", -1}};
  for (const auto& c : cases) EXPECT_EQ(glyphIndex(c.c), c.k) << c.c;
}

TEST_F(SymbolTest, PicturesThatAreDrawnAlike) {
  const struct {
    const char* symbol;
    const char* same;
  } cases[] = {
      {"/5", "50"},  // primary digits are the overlay circle
      {"/0", "00"},
      {"/D", "DA"},  // primary letters are the overlay box
      {"/J", "JA"},
      {"/&", "G&"},  // the HF gateway carries the G
      {"/T", "/V"},
  };
  for (const auto& c : cases) EXPECT_EQ(draw(c.symbol), draw(c.same)) << c.symbol;
}

TEST_F(SymbolTest, OverlayCharacterChoosesTheGlyph) {
  // "5#" is the alternate star with glyph 5; "\#" the same star with glyph 0.
  const Pixels five = draw("5#"), mark = draw("\\#");
  EXPECT_NE(five, mark);
  EXPECT_NE(five, draw("6#"));
  EXPECT_TRUE(colours(five).count(15));
  ReadOverlayGlyphs(s.st);
  s.st.overlayGlyph[0] = s.st.overlayGlyph[5];
  EXPECT_EQ(draw("\\#"), five);
  // An empty glyph line draws no glyph.
  s.st.overlayGlyph[0] = s.st.overlayGlyph[5] = "";
  EXPECT_EQ(draw("5#"), draw("\\#"));
  EXPECT_NE(draw("5#"), five);
}

TEST_F(SymbolTest, OverlayGlyphIsWrittenInsideTheShape) {
  // Black glyph strokes inside the filled circle and box, nothing outside.
  for (const char* sym : {"/1", "/7", "/0", "/B", "/I", "AA", "WA", "M0", "Q0", "\\0"}) {
    SCOPED_TRACE(sym);
    const Pixels px = draw(sym, 0, 14);
    int black = 0;
    for (int y = -2; y <= 2; ++y)
      for (int x = -2; x <= 2; ++x) black += at(px, int(CX) + x, int(CY) + y) == 0;
    EXPECT_GE(black, 3);
    EXPECT_LE(black, 15);
    EXPECT_EQ(at(px, int(CX), int(CY) - 3), 14);  // filled above the glyph
  }
}

TEST_F(SymbolTest, CourseTurnsTheCoursePicturesOnly) {
  // Clockwise quarter turn on the screen: right becomes down.
  auto turned = [](const Pixels& px) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < Screen::Width; ++x)
        if (px[size_t(y) * Screen::Width + x]) out.insert({-(y - int(CY)), x - int(CX)});
    return out;
  };
  auto offsets = [](const Pixels& px) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < Screen::Width; ++x)
        if (px[size_t(y) * Screen::Width + x]) out.insert({x - int(CX), y - int(CY)});
    return out;
  };
  for (const char* sym : {"\\>", "\\s", "\\^", "\\n", "/'", "/^", "/g", "/S"}) {
    SCOPED_TRACE(sym);
    const Pixels north = draw(sym, 0), east = draw(sym, 90);
    EXPECT_EQ(s.st.turtleAngle, 0);  // every turned picture turns back
    const auto want = turned(north), got = offsets(east);
    int common = 0;
    for (const auto& p : got) common += want.count(p);
    // Fills and glyphs are not turned; the outline is.
    EXPECT_GT(common, 0.8 * double(got.size()));
    EXPECT_NE(north, east);
    for (double course : {-10.0, 400.0, 360.5}) EXPECT_EQ(draw(sym, course), north) << course;
  }
  for (const char* sym : {"/>", "/k", "\\'", "\\S", "/#"}) EXPECT_EQ(draw(sym, 90), draw(sym, 0)) << sym;
}

TEST_F(SymbolTest, AgedColourGreysEveryAccent) {
  const struct {
    const char* symbol;
    int accent;                 // an accent colour seen at a normal colour
    std::set<int> greyColours;  // what is left at colour 8: grey and named colours
  } cases[] = {
      {"\\U", 14, {8}},       {"\\j", 14, {8}},       {"\\-", 14, {8}},
      {"/A", 15, {1, 8}},     {"\\X", 15, {1, 8}},    {"/M", 12, {8, 10, 11}},
      {"/Z", 12, {8, 9, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_TRUE(colours(draw(c.symbol, 0, 7)).count(c.accent));
    EXPECT_EQ(colours(draw(c.symbol, 0, 8)), c.greyColours);
  }
  // Yellow symbols get yellow details instead of white ones.
  EXPECT_FALSE(colours(draw("/A", 0, 14)).count(15));
  EXPECT_TRUE(colours(draw("/A", 0, 14)).count(14));
}

TEST_F(SymbolTest, AreaObjects) {
  // Corners at 100,100 and 140,130; the colour argument is colour × 10 + shape.
  auto area = [&](int colourArg, double corridor = 0, double x2 = 140, double y2 = 130) {
    sc().clear();
    DrawSymbol(s.st, "\\l", y2, x2, CX, CY, colourArg, corridor);
    const uint8_t* p = sc().pagePixels(0);
    return Pixels(p, p + size_t(Screen::Width) * sc().lines());
  };
  const Pixels filled = area(129);
  EXPECT_EQ(colours(filled), std::set<int>{12});
  EXPECT_EQ(lit(filled), 41 * 31);
  const Pixels circle = area(120);
  EXPECT_EQ(at(circle, 100, 100), 120 % 16);  // the start pixel only
  EXPECT_EQ(std::count(circle.begin(), circle.end(), 12), lit(circle) - 1);
  EXPECT_EQ(at(circle, 140, 100), 12);  // radius 40
  EXPECT_EQ(at(circle, 120, 100), 0);   // open
  EXPECT_EQ(at(area(125), 120, 100), 12);
  EXPECT_EQ(at(area(124), 120, 115), 0);
  EXPECT_EQ(at(area(124), 140, 115), 12);
  EXPECT_EQ(at(area(121), 120, 115), 12);  // the line between the corners
  EXPECT_EQ(lit(area(122)), 1);            // only the start pixel
  const Pixels triangle = area(128);
  EXPECT_EQ(at(triangle, 180, 100), 12);  // mirrored corner at 2 x2 - x
  EXPECT_EQ(at(triangle, 140, 110), 12);  // filled inside
  // A corridor: dashed lines on both sides of a level line, and of an
  // upright one (which has no angle in the formula).
  const Pixels level = area(121, 12.1905, 140, 100);
  for (int y : {90, 110}) {
    int on = 0, off = 0;
    for (int x = 100; x <= 140; ++x) (at(level, x, y) == 12 ? on : off) += 1;
    EXPECT_GT(on, 10) << y;
    EXPECT_GT(off, 10) << y;
  }
  const Pixels upright = area(121, 10, 100, 140);
  int left = 0, right = 0;
  for (int y = 100; y <= 140; ++y) {
    left += at(upright, 88, y) == 12;
    right += at(upright, 112, y) == 12;
  }
  EXPECT_GT(left, 10);
  EXPECT_EQ(left, right);
}

TEST_F(SymbolTest, PicturesThatFollowTheMapRange) {
  s.st.mapRange = 64;
  EXPECT_EQ(lit(draw("\\m")), 1);  // the signpost box only when zoomed in
  s.st.mapRange = 32;
  EXPECT_GT(lit(draw("\\m")), 50);
  EXPECT_GT(lit(draw("/G")), 50);  // a grid box 32 pixels wide
  s.st.mapRange = 0;  // no range: no grid box, no crash
  EXPECT_EQ(lit(draw("/G")), 1);
}

TEST_F(SymbolTest, AnySymbolDrawsWithoutHarm) {
  int colour = 15;
  for (const char* table : {"/", "\\", "5", "A", "x", " ", "~"})
    for (int code = 32; code <= 126; ++code) {
      const std::string sym = std::string(table) + char(code);
      sc().clear();
      colour = 15;
      DrawSymbol(s.st, sym, 45, 0, 320, 175, colour);
      ASSERT_EQ(s.st.turtleAngle, 0) << sym;
    }
  for (const std::string& sym : {std::string(), std::string("/"), std::string("\0\xff", 2), std::string("/>extra")}) {
    colour = 7;
    DrawSymbol(s.st, sym, 0, 0, 0, 0, colour);
    DrawSymbol(s.st, sym, NAN, NAN, 639, 349, colour);
  }
  // Symbols at the edges and off the screen.
  for (double x : {-50.0, 0.0, 639.0, 2000.0}) {
    colour = 15;
    DrawSymbol(s.st, "/#", 0, 0, x, 0, colour);
    DrawSymbol(s.st, "5a", 0, 0, x, 349, colour);
  }
}

TEST_F(SymbolTest, OverlayOnTheAmbulanceCircleBecomesBlue) {
  int colour = 14;
  sc().clear();
  DrawSymbol(s.st, "5a", 0, 0, CX, CY, colour);
  EXPECT_EQ(colour, 1);  // the argument now holds the diamond's colour
  const auto c = colours(draw("5a", 0, 14));
  EXPECT_TRUE(c.count(4) && c.count(14) && c.count(1) && c.count(15));
}

TEST_F(SymbolTest, MissingGlyphFileDrawsShapesWithoutGlyphs) {
  std::filesystem::remove(s.home.str() + "/SYSTEM/CHARS.SYS");
  const Pixels px = draw("/5", 0, 14);
  EXPECT_EQ(s.st.fileName, "SYSTEM\\CHARS.SYS");
  EXPECT_EQ(at(px, int(CX), int(CY)), 14);  // filled, no glyph over it
  EXPECT_EQ(at(px, int(CX) - 1, int(CY) - 1), 14);
}

// ---- The symbol chart ----

using testing::readPng;

TEST_F(SymbolTest, SymbolChartHas94CellsIn11Rows) {
  // Each character at the left of its cell: nine cells a row, rows two
  // text rows apart on both screens (28 or 16 pixels, cells of 14 or 8).
  for (int lines : {350, 200}) {
    SCOPED_TRACE(lines);
    sc().setMode(lines);
    s.st.verticalScale = lines == 350 ? 1 : 4.0 / 7.0;
    SymbolChart(s.st);
    for (int code = 32; code <= 125; ++code) {
      const int i = code - 32, row = 2 + 2 * (i / 9), col = 1 + 9 * (i % 9);
      EXPECT_EQ(sc().cell(0, row, col).ch, code) << char(code);
    }
    EXPECT_EQ(trimRight(mid(sc().textRow(0, 22), 37)), "Table [/] for left one, Table [\\] for right");
    EXPECT_EQ(trimRight(sc().textRow(0, 24)), "");
  }
}

TEST_F(SymbolTest, SymbolChartMatchesTheGoldenPicture) {
  SymbolChart(s.st);
  const std::string golden = std::string(TARVO_SOURCE_DIR) + "/tests/map/golden/symbol_chart.png";
  const char* update = std::getenv("TARVO_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    ASSERT_TRUE(sc().writePng(golden));
    GTEST_SKIP() << "rewrote " << golden;
  }
  unsigned w = 0, h = 0;
  const std::vector<uint8_t> rgb = readPng(golden, w, h);
  ASSERT_FALSE(rgb.empty()) << "cannot read " << golden;
  ASSERT_EQ(w, unsigned(Screen::Width));
  ASSERT_EQ(h, unsigned(sc().lines()));
  // Text cells come out in the host's console font, so cells holding a
  // character are compared as text (above), every other pixel exactly.
  const int ch = sc().cellHeight();
  int differ = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < int(h); ++y)
    for (int x = 0; x < int(w); ++x) {
      const int row = y / ch + 1, col = x / 8 + 1;
      if (row <= sc().textRows() && sc().cell(0, row, col).ch != ' ') continue;
      const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      const uint32_t got = Palette[sc().pixel(0, x, y)];
      const uint32_t want = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      if (got != want && differ++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  EXPECT_EQ(differ, 0) << "first difference at " << firstX << "," << firstY
                       << "; see the comment at the top of this file";
}

// ---- Picking a symbol by name ----

class PickSymbolTest : public SymbolTest {
 protected:
  void keys(const std::string& k) { s.display().pushText(k); }
};

TEST_F(PickSymbolTest, ChoosesByFirstLetterAndNumber) {
  const struct {
    const char* keys;
    const char* symbol;
  } cases[] = {
      {"A1", "/A"},     // Aid station, the first name with A
      {"a3", "/a"},     // a lower-case letter searches too
      {"X1", "/."},     //
      {"G9H3", "/H"},   // no ninth G: ask again; H starts a new search
      {"SS2", "\\S"},   // S again shows the next nine names
      {"SSS1", "/'"},   // and then the first nine again
      {"A75", "5a"},    // an overlay-capable symbol asks for its overlay
      {"A7\r", "\\a"},  // none given: the alternate table
      {"D7Z", "Z#"},
      {"D7/", "\\#"},   // "/" is no overlay character
      {"C\r", ""},     // Enter cancels
      {"", ""},         // so does a silent keyboard
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    s.display().keys.clear();
    keys(c.keys);
    EXPECT_EQ(PickSymbol(s.st), c.symbol);
  }
  EXPECT_EQ(s.st.symbolNameTable[0], "//None");
}

TEST_F(PickSymbolTest, NamesAreReadOnceAndAMissingFileIsReported) {
  std::filesystem::rename(s.home.str() + "/SYSTEM/Symbols.145", s.home.str() + "/SYSTEM/x");
  keys("A1");
  EXPECT_EQ(PickSymbol(s.st), "");
  EXPECT_EQ(s.st.fileName, "Cant find new file SYSTEM\\SYMBOLS.145");
  std::filesystem::rename(s.home.str() + "/SYSTEM/x", s.home.str() + "/SYSTEM/Symbols.145");
  s.display().keys.clear();
  keys("A1");
  EXPECT_EQ(PickSymbol(s.st), "/A");
  std::filesystem::remove(s.home.str() + "/SYSTEM/Symbols.145");
  keys("A1");
  EXPECT_EQ(PickSymbol(s.st), "/A");  // still in the table
}

}  // namespace
}  // namespace tarvo
