// Symbols copied from the picture cache: the page, the turtle and the
// graphics position must be exactly what drawing the picture directly gives,
// over a busy map, at any fraction of a pixel, near the edges, and after the
// glyphs change.
#include "map/symbol_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "map/symbol_pen.h"
#include "map/symbols.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

// The overlay glyphs the program ships.
std::string shippedGlyphs() {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/data/SYSTEM/CHARS.SYS", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct CacheOutcome {
  std::vector<uint8_t> page;
  int colour = 0, turtleColour = 0;
  double turtleAngle = 0, gx = 0, gy = 0;
};

class SymbolCacheTest : public ::testing::Test {
 protected:
  SymbolCacheTest() {
    s.home.write("SYSTEM/CHARS.SYS", shippedGlyphs());
    ReadOverlayGlyphs(s.st);
    // Map lines of every colour through the places the symbols go, so fills
    // meet their border colour under some of them.
    Screen& sc = s.st.io.screen;
    for (int k = 0; k < 16; ++k) {
      sc.line(0, 20 + 21 * k, 639, 8 + 21 * k, k);
      sc.line(30 * k + 5, 0, 30 * k + 20, 349, 15 - k);
    }
    map = sc;
  }

  CacheOutcome take() const {
    const Screen& sc = s.st.io.screen;
    const uint8_t* p = sc.pagePixels(0);
    CacheOutcome o;
    o.page.assign(p, p + size_t(Screen::Width) * sc.lines());
    o.turtleColour = s.st.turtleColour;
    o.turtleAngle = s.st.turtleAngle;
    o.gx = sc.graphicsX();
    o.gy = sc.graphicsY();
    return o;
  }
  CacheOutcome cached(const std::string& symbol, double course, double x, double y, int colour) {
    s.st.io.screen = map;
    s.st.turtleAngle = 0;
    DrawSymbol(s.st, symbol, course, 0, x, y, colour);
    CacheOutcome o = take();
    o.colour = colour;
    return o;
  }
  CacheOutcome direct(const std::string& symbol, double course, double x, double y, int colour) {
    s.st.io.screen = map;
    s.st.turtleAngle = 0;
    DrawSymbolPicture(s.st, symbol, course, 0, x, y, colour, 0);
    CacheOutcome o = take();
    o.colour = colour;
    return o;
  }
  // The differences between the two, empty when there are none.
  static std::string differences(const CacheOutcome& a, const CacheOutcome& b) {
    std::string out;
    int pixels = 0;
    for (size_t i = 0; i < a.page.size(); ++i) pixels += a.page[i] != b.page[i];
    if (pixels) out += std::to_string(pixels) + " pixels ";
    if (a.colour != b.colour) out += "colour ";
    if (a.turtleColour != b.turtleColour) out += "turtle colour ";
    if (a.turtleAngle != b.turtleAngle) out += "turn ";
    if (std::abs(a.gx - b.gx) > 1e-9 || std::abs(a.gy - b.gy) > 1e-9) out += "position ";
    return out;
  }

  testing::Station s;
  Screen map;
};

TEST_F(SymbolCacheTest, EverySymbolFromTheCacheIsTheDirectPicture) {
  // Both tables and a few overlays; each drawn twice so the second comes
  // from a kept picture.
  std::vector<std::string> symbols;
  for (int c = 33; c <= 126; ++c) {
    symbols.push_back(std::string("/") + char(c));
    symbols.push_back(std::string("\\") + char(c));
  }
  for (const char* o : {"A#", "3>", "Ka", "Zc", "9&", "B0", "Ev", "Wn"}) symbols.push_back(o);
  const struct {
    const char* name;
    double x, y;
  } places[] = {
      {"whole pixels", 100, 100},
      {"fractions", 250.3, 140.71},
      {"other fractions", 412.62, 231.18},
      {"a half, drawn directly", 333.5, 120.5},
      {"near the left edge", 4.2, 200.4},
      {"near the bottom", 520.9, 347.3},
  };
  for (const std::string& sym : symbols) {
    for (int colour : {15, 8, 1}) {
      for (const auto& p : places) {
        for (int pass = 0; pass < 2; ++pass) {
          const std::string d = differences(cached(sym, 0, p.x, p.y, colour),
                                            direct(sym, 0, p.x, p.y, colour));
          EXPECT_EQ(d, "") << sym << " colour " << colour << " " << p.name;
        }
      }
    }
  }
}

TEST_F(SymbolCacheTest, TurnedSymbolsAndTheTurtleLeftTurned) {
  const struct {
    const char* name;
    const char* symbol;
    double course;
  } cases[] = {
      {"car east", "/>", 90},     {"car south-west", "/>", 225}, {"boat north", "/s", 360},
      {"plane at 45", "/^", 45},  {"jet at 270", "/^", 270},     {"overlay car", "3>", 180},
      {"course out of range", "/>", 400},
  };
  for (const auto& c : cases) {
    for (double x : {150.0, 150.25}) {
      for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(differences(cached(c.symbol, c.course, x, 90, 15),
                              direct(c.symbol, c.course, x, 90, 15)),
                  "")
            << c.name << " at " << x;
    }
  }
}

TEST_F(SymbolCacheTest, NewGlyphsAreDrawnWithTheNewGlyphs) {
  cached("A#", 0, 120, 120, 15);
  s.st.overlayGlyph[11] = "c4u4r4d4l4";
  EXPECT_EQ(differences(cached("A#", 0, 120, 120, 15), direct("A#", 0, 120, 120, 15)), "");
}

TEST_F(SymbolCacheTest, ChangesOfScreenBackgroundAndRangeAreKeptApart) {
  // The glyph path sets one pixel to the background colour; the DX ring and
  // the grid square follow the map range.
  for (const char* sym : {"A#", "/d", "/G", "\\m"}) {
    for (int bg : {0, 1}) {
      for (double range : {8.0, 32.0, 128.0}) {
        s.st.io.screen.color(7, bg);
        map.color(7, bg);
        s.st.mapRange = range;
        for (int pass = 0; pass < 2; ++pass)
          EXPECT_EQ(differences(cached(sym, 0, 300.2, 150.4, 15), direct(sym, 0, 300.2, 150.4, 15)),
                    "")
              << sym << " background " << bg << " range " << range;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
