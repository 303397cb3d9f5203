// The software screen: primitives at the edges, text placement and scrolling,
// reading back, PNG snapshots.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <png.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

constexpr double Pi = 3.141592653589793;
// Besides being a bad coordinate, this stands for an argument not given when passed as a circle's
// start, end or aspect.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Goes through the page pixel by pixel using the public reader, so it works for either screen
// height; each match adds 1.
int countColour(const Screen& sc, int page, int colour) {
  int n = 0;
  for (int y = 0; y < sc.lines(); ++y)
    for (int x = 0; x < Screen::Width; ++x) n += sc.pixel(page, x, y) == colour;
  return n;
}

// One run placed at x,y.
void putRun(Screen& sc, int x, int y, int dx0, int dx1, int dy = 0) {
  // The offsets are narrowed to 16 bits, so callers keep them small and put extreme values in x
  // and y. Both ends of a run are drawn.
  const PixelRun run{int16_t(dy), int16_t(dx0), int16_t(dx1), 2};
  sc.putRuns(x, y, &run, 1);
}

// Lit means any colour but 0, so a coloured text background counts as well.
int countLit(const Screen& sc, int page = 0) {
  return sc.lines() * Screen::Width - countColour(sc, page, 0);
}

// Copies one byte per pixel, row after row, so later drawing does not alter a snapshot taken
// earlier.
std::vector<uint8_t> pageCopy(const Screen& sc, int page) {
  const uint8_t* p = sc.pagePixels(page);
  return std::vector<uint8_t>(p, p + size_t(Screen::Width) * sc.lines());
}

// A font whose glyph for every code is the code itself repeated, so the
// pixels of a cell tell which glyph row was drawn.
Font testFont(int height) {
  Font f;
  f.height = height;
  for (int c = 0; c < 256; ++c) {
    f.glyph[c].assign(height, uint8_t(c));
    // An empty glyph has no first row to mark, hence the check on the height.
    if (height > 0) f.glyph[c][0] = 0xFF;  // a full top row marks the glyph's first line
  }
  return f;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Tests in this group start on a 640 × 350 screen and call setMode again whenever they need it
  // blank.
  void SetUp() override { sc.setMode(350); }
  Screen sc;
};

// ---- Clipping: no argument ever draws outside, and far-off geometry still
// lands where it should.

TEST_F(ScreenTest, DrawingClipsWhateverTheArguments) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> draw;
    int lit;  // pixels lit afterwards; -1 when any number is fine
  };
  // Coordinates are rounded before clipping: 639.4 is still column 639, while 639.6 becomes 640
  // and is lost. The far diagonal runs through y = x and so lights one pixel in each of the 350
  // rows. A box from -1 to 640 and 350 has all four sides just outside, and a circle squeezed flat
  // by its aspect leaves a line of 2 × 10 + 1 pixels.
  const Case cases[] = {
      {"pset NaN", [](Screen& s) { s.pset(NaN, 5, 15); }, 0},
      {"pset huge", [](Screen& s) { s.pset(1e300, -1e300, 15); }, 0},
      {"pset rounds into corner", [](Screen& s) { s.pset(-0.4, -0.4, 15); }, 1},
      {"pset last pixel", [](Screen& s) { s.pset(639.4, 349.4, 15); }, 1},
      {"pset just past the edge", [](Screen& s) { s.pset(639.6, 0, 15); }, 0},
      {"line NaN", [](Screen& s) { s.line(0, 0, NaN, 10, 15); }, 0},
      {"line infinite", [](Screen& s) { s.line(0, 0, Inf, 10, 15); }, 0},
      {"line across far ends", [](Screen& s) { s.line(-1e9, 10, 1e9, 10, 15); }, 640},
      {"line far diagonal", [](Screen& s) { s.line(-1e6, -1e6, 1e6, 1e6, 15); }, 350},
      {"line extreme", [](Screen& s) { s.line(-1e300, -1e300, 1e300, 1e300, 15); }, -1},
      {"line wholly outside", [](Screen& s) { s.line(-50, -5, 700, -5, 15); }, 0},
      {"box around the screen", [](Screen& s) { s.box(-1, -1, 640, 350, 15); }, 0},
      {"box on the screen edge", [](Screen& s) { s.box(0, 0, 639, 349, 15); }, 2 * 640 + 2 * 348},
      {"fillBox everything", [](Screen& s) { s.fillBox(-1e300, -1e300, 1e300, 1e300, 3); },
       640 * 350},
      {"fillBox NaN", [](Screen& s) { s.fillBox(NaN, 0, 10, 10, 3); }, 0},
      {"fillBox corner", [](Screen& s) { s.fillBox(-5, -5, 5, 5, 3); }, 36},
      {"putRuns across the row", [](Screen& s) { putRun(s, 100, 3, -105, 600); }, 640},
      {"putRuns last pixel", [](Screen& s) { putRun(s, 600, 300, 39, 39, 49); }, 1},
      {"putRuns below the screen", [](Screen& s) { putRun(s, 0, 340, 0, 10, 10); }, 0},
      {"putRuns above the screen", [](Screen& s) { putRun(s, 0, 5, 0, 10, -6); }, 0},
      {"putRuns beside the screen", [](Screen& s) { putRun(s, 630, 5, 10, 70); }, 0},
      {"putRuns backwards", [](Screen& s) { putRun(s, 0, 0, 10, 5); }, 0},
      {"putRuns far away", [](Screen& s) { putRun(s, INT_MAX, INT_MIN, -5, 5); }, 0},
      {"putRuns several",
       [](Screen& s) {
         // The runs light 5, 1 and 2 pixels, 8 in all, each placed relative to 10,10.
         const PixelRun runs[] = {{0, -2, 2, 4}, {1, 0, 0, 4}, {-1, 5, 6, 4}};
         s.putRuns(10, 10, runs, 3);
       },
       8},
      {"circle NaN radius", [](Screen& s) { s.circle(320, 175, NaN, 15); }, 0},
      {"circle negative radius", [](Screen& s) { s.circle(320, 175, -5, 15); }, 0},
      {"circle zero radius", [](Screen& s) { s.circle(320, 175, 0, 15); }, 1},
      {"circle far centre", [](Screen& s) { s.circle(1e300, 0, 5, 15); }, 0},
      {"circle around the screen", [](Screen& s) { s.circle(320, 175, 1e300, 15); }, 0},
      {"circle infinite aspect", [](Screen& s) { s.circle(320, 175, 10, 15, NaN, NaN, Inf); }, 21},
      {"circle zero aspect", [](Screen& s) { s.circle(320, 175, 10, 15, NaN, NaN, 0); }, 21},
      {"circle odd angles", [](Screen& s) { s.circle(320, 175, 10, 15, Inf, -1e300, 1); }, -1},
      {"circle crossing the edge", [](Screen& s) { s.circle(0, 0, 3000, 15, NaN, NaN, 1); }, -1},
      {"paint NaN", [](Screen& s) { s.paint(NaN, NaN, 4, 4); }, 0},
      {"paint off screen", [](Screen& s) { s.paint(-1e300, 5, 4, 4); }, 0},
      {"putXor far away",
       [](Screen& s) {
         // Adding an offset to these positions could overflow an int, so the block must be ruled
         // out without that sum.
         s.putXor(INT_MAX, INT_MIN, Block{2, 2, {15, 15, 15, 15}});
       },
       0},
      {"putXor bad block",
       [](Screen& s) {
         // The block claims 16 pixels but holds one; drawing it would read past its data, so it
         // has to be ignored.
         s.putXor(0, 0, Block{4, 4, {15}});
       },
       0},
      {"putXor over the corner",
       [](Screen& s) {
         // Three of the four pixels fall above or left of the screen, and only the lower right one
         // lands, on 0,0.
         s.putXor(-1, -1, Block{2, 2, {15, 15, 15, 15}});
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc.setMode(350);
    c.draw(sc);
    // For the cases marked -1 it is enough that the call returns; their pixel count is not fixed
    // here.
    if (c.lit >= 0) {
      EXPECT_EQ(countLit(sc), c.lit);
    }
  }
}

TEST_F(ScreenTest, WholeScreenBlockIsCutToTheScreen) {
  // The width x2 - x1 + 1 does not fit an int for these corners, so the size has to be limited
  // before it is worked out.
  Block b = sc.getBlock(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(b.w, 640);
  EXPECT_EQ(b.h, 350);
  EXPECT_EQ(b.px.size(), size_t(640 * 350));
}

// ---- Lines, boxes ----

TEST_F(ScreenTest, DashPatternStartsAtBit15AndAdvancesPerPixel) {
  struct Case {
    uint16_t style;
    double x1, x2;
    std::vector<int> lit;  // x of the pixels drawn on row 0
  };
  // Pattern bits are used from 15 down to 0 and then again from 15: 8001 lights pixel 0, pixel 15
  // and, with the next round, pixel 16. From -5 the round restarts at -5 + 16 = 11 and then at 27.
  const Case cases[] = {
      {0xF0F0, 0, 11, {0, 1, 2, 3, 8, 9, 10, 11}},
      {0x8000, 0, 40, {0, 16, 32}},
      {0x8000, 40, 0, {40, 24, 8}},  // drawn from its first point
      {0x8001, 0, 20, {0, 15, 16}},
      {0x8000, -5, 30, {11, 27}},  // the phase counts from the true start, off screen
      {0xFFFF, 637, 700, {637, 638, 639}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.style << std::dec << " " << c.x1);
    sc.setMode(350);
    sc.line(c.x1, 0, c.x2, 0, 12, c.style);
    std::vector<int> got;
    for (int x = 0; x < 640; ++x)
      if (sc.pixel(0, x, 0) == 12) got.push_back(x);
    // The expected columns may be listed in drawing order, while the scan finds them from left to
    // right.
    std::vector<int> want = c.lit;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // The total shows that no pixel was lit on another row or in another colour.
    EXPECT_EQ(countLit(sc), int(want.size()));
  }
}

// A plain drawing to compare lines with: Bresenham from the rounded ends
// (ties step both ways), testing every pixel against the page, the dash
// phase running on.
void plainLine(std::vector<uint8_t>& px, int lines, double x1, double y1, double x2, double y2,
               uint8_t c, uint16_t style, int& phase) {
  // In the default rounding mode nearbyint takes halves to the even neighbour: 10.5 gives 10 and
  // 11.5 gives 12.
  int x = int(std::nearbyint(x1)), y = int(std::nearbyint(y1));
  const int ex = int(std::nearbyint(x2)), ey = int(std::nearbyint(y2));
  const int dx = std::abs(ex - x), dy = std::abs(ey - y);
  const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
  // The error starts at dx - dy. For dx = 3 and dy = 1 it is 2, and the loop visits 0,0 then 1,0
  // then 2,1 then 3,1.
  int err = dx - dy;
  for (;;) {
    if ((style & (0x8000u >> phase)) && x >= 0 && y >= 0 && x < Screen::Width && y < lines)
      px[size_t(y) * Screen::Width + size_t(x)] = c;
    // Advances for each pixel of the path, including those off the screen or in a gap, so clipping
    // does not shift the dashes.
    phase = (phase + 1) & 15;
    // Tested after drawing, so both ends are drawn and a line whose ends round alike still gives
    // one pixel.
    if (x == ex && y == ey) return;
    // Taken once before either step, so the second test does not see the error already changed by
    // the first.
    const int e2 = 2 * err;
    if (e2 >= -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

TEST_F(ScreenTest, LinesMatchAPlainDrawingInEveryDirectionAndAtEveryEdge) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
  };
  // Between them the lines cover each of the eight octants, both axes, and lines that enter,
  // leave, cross or miss the screen at its four edges.
  const Case cases[] = {
      {"one pixel", 100, 100, 100.3, 99.8},
      {"east", 10, 20, 300, 20},
      {"west", 300, 21, 10, 21},
      {"south", 30, 5, 30, 340},
      {"north", 31, 340, 31, 5},
      {"east-north-east", 100, 200, 400, 100},
      {"north-north-east", 100, 300, 150, 20},
      {"north-north-west", 150, 300, 100, 20},
      {"west-north-west", 400, 200, 100, 100},
      {"west-south-west", 400.4, 100.6, 100.2, 200.5},
      {"south-south-west", 150, 20, 100, 300},
      {"south-south-east", 100, 20, 150, 300},
      {"east-south-east", 100, 100, 400, 200},
      {"diagonal", 0, 0, 349, 349},
      {"halves round to even", 10.5, 11.5, 20.5, 30.5},
      {"into the left edge", 50, 60, -70, 100},
      {"out of the right edge", 600, 60, 700, 120},
      {"through the top edge", 200, 30, 260, -40},
      {"through the bottom edge", 200, 330, 210, 380},
      {"across the screen", -100, -30, 740, 380},
      {"across a corner", -20, 10, 10, -20},
      {"along the right edge", 639, -5, 639, 355},
      {"beside the left edge", -30, 10, -2, 300},
      {"beside the right edge", 641, 10, 900, 300},
      {"above the screen", 10, -3, 500, -40},
      {"below the screen", 10, 351, 500, 600},
      {"row beside the screen", -300, 100, -1, 100},
  };
  const uint16_t styles[] = {0xFFFF, 0xF0F0, 0x8001};
  for (const Case& c : cases) {
    for (uint16_t style : styles) {
      SCOPED_TRACE(::testing::Message() << c.name << " " << std::hex << style);
      sc.setMode(350);
      sc.line(c.x1, c.y1, c.x2, c.y2, 12, style);
      // Starts black like the page after setMode, so any pixel the screen draws too much or too
      // little shows up in the comparison.
      std::vector<uint8_t> want(size_t(Screen::Width) * 350, 0);
      int phase = 0;
      plainLine(want, 350, c.x1, c.y1, c.x2, c.y2, 12, style, phase);
      // Comparing inside EXPECT_TRUE keeps a failure from printing two vectors of 224000 bytes.
      EXPECT_TRUE(pageCopy(sc, 0) == want);
    }
  }
}

TEST_F(ScreenTest, DashedBoxCarriesItsPatternPastEdgesOffTheScreen) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"on the screen", 10, 20, 200, 100},
      {"top above the screen", 10, -20, 200, 100},
      {"right beside the screen", 500, 20, 700, 100},
      {"crossing the bottom", 30, 300, 90, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc.setMode(350);
    sc.box(c.x1, c.y1, c.x2, c.y2, 9, 0xF00F);
    std::vector<uint8_t> want(size_t(Screen::Width) * 350, 0);
    // One phase runs through all four sides and is not reset at a corner. Both sides that meet
    // draw the corner and each uses up a pattern bit: a top from 10 to 200 has 191 pixels, so the
    // right side starts at phase 191 & 15 = 15.
    int phase = 0;
    plainLine(want, 350, c.x1, c.y1, c.x2, c.y1, 9, 0xF00F, phase);
    // The order of sides matters for the dashes: top to the right, right side down, bottom to the
    // left, left side up.
    plainLine(want, 350, c.x2, c.y1, c.x2, c.y2, 9, 0xF00F, phase);
    plainLine(want, 350, c.x2, c.y2, c.x1, c.y2, 9, 0xF00F, phase);
    plainLine(want, 350, c.x1, c.y2, c.x1, c.y1, 9, 0xF00F, phase);
    EXPECT_TRUE(pageCopy(sc, 0) == want);
  }
}

TEST_F(ScreenTest, BoxOutlineAndFill) {
  sc.box(20, 15, 10, 10, 9);  // corners in either order
  // Columns 10 to 20 and rows 10 to 15 give two sides of 11 pixels and, without the corners, two
  // of 4.
  EXPECT_EQ(countColour(sc, 0, 9), 2 * 11 + 2 * 4);
  for (int y = 11; y <= 14; ++y)
    for (int x = 11; x <= 19; ++x) ASSERT_EQ(sc.pixel(0, x, y), 0) << x << "," << y;
  EXPECT_EQ(sc.pixel(0, 10, 10), 9);
  EXPECT_EQ(sc.pixel(0, 20, 15), 9);

  sc.fillBox(10.4, 10.4, 19.6, 15.4, 2);  // rounds to 10..20 × 10..15
  EXPECT_EQ(countColour(sc, 0, 2), 11 * 6);
  // The graphics position keeps the second corner as it was passed, not the rounded pixel.
  EXPECT_EQ(sc.graphicsX(), 19.6);
  EXPECT_EQ(sc.graphicsY(), 15.4);
}

TEST_F(ScreenTest, TwoColourModeDrawsEveryColourButBlackAsWhite) {
  sc.setMode(200, 2);
  sc.pset(1, 1, 4);
  sc.pset(2, 1, 0);
  sc.line(0, 5, 9, 5, 7);
  EXPECT_EQ(sc.pixel(0, 1, 1), 15);
  EXPECT_EQ(sc.pixel(0, 2, 1), 0);
  // Ten pixels of the line, 0 to 9, and the one point in colour 4. The point in colour 0 stays
  // black.
  EXPECT_EQ(countColour(sc, 0, 15), 11);
  EXPECT_EQ(countLit(sc), 11);
}

TEST_F(ScreenTest, ActiveAndVisiblePagesAreIndependent) {
  sc.setActivePage(1);
  sc.setVisiblePage(0);
  sc.pset(5, 5, 14);
  EXPECT_EQ(sc.pixel(1, 5, 5), 14);
  EXPECT_EQ(sc.pixel(0, 5, 5), 0);
  // Unlike pixel, which is told the page, point reads the active page; outside the screen it gives
  // -1.
  EXPECT_EQ(sc.point(5, 5), 14);
  EXPECT_EQ(sc.point(-1, 5), -1);
  sc.setActivePage(0);
  EXPECT_EQ(sc.point(5, 5), 0);
}

// ---- Circles and arcs ----

TEST_F(ScreenTest, CircleIsSymmetricWithTheAspectOfItsMode) {
  struct Case {
    int lines;
    double aspect;
    int rx, ry;  // expected extreme offsets
  };
  // Up to aspect 1 the radius given is the horizontal one and the vertical is r × aspect; above 1
  // it is vertical and the horizontal is r / aspect, so aspect 2 gives 50 by 100.
  const Case cases[] = {
      {350, NaN, 100, 73},                     // 4/3 × 350/640 = 0.729
      {200, NaN, 100, 42},                     // 4/3 × 200/640 = 0.417
      {350, 1, 100, 100},  {350, 2, 50, 100},  // aspect > 1: r is the y radius
      {350, 0.5, 100, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lines << " lines, aspect " << c.aspect);
    sc.setMode(c.lines);
    const int cx = 320, cy = c.lines / 2;
    sc.circle(cx, cy, 100, 11, NaN, NaN, c.aspect);
    EXPECT_EQ(sc.pixel(0, cx + c.rx, cy), 11);
    EXPECT_EQ(sc.pixel(0, cx - c.rx, cy), 11);
    EXPECT_EQ(sc.pixel(0, cx, cy - c.ry), 11);
    EXPECT_EQ(sc.pixel(0, cx, cy + c.ry), 11);
    EXPECT_EQ(sc.pixel(0, cx + c.rx + 1, cy), 0);
    EXPECT_EQ(sc.pixel(0, cx, cy - c.ry - 1), 0);
    EXPECT_EQ(sc.pixel(0, cx, cy), 0);
    for (int y = 0; y < c.lines; ++y)
      for (int x = 0; x < 640; ++x) {
        const int v = sc.pixel(0, x, y);
        // Column 0 is mirrored to 640, just past the edge, so this also relies on pixel answering
        // outside the screen with the value of an unlit pixel.
        ASSERT_EQ(v, sc.pixel(0, 2 * cx - x, y)) << x << "," << y;
        ASSERT_EQ(v, sc.pixel(0, x, 2 * cy - y)) << x << "," << y;
      }
    // The graphics position ends at the centre, not on the outline.
    EXPECT_EQ(sc.graphicsX(), cx);
  }
}

TEST_F(ScreenTest, CircleOutlineIsClosed) {
  // Every lit pixel of the ring has at least two lit neighbours (8-way).
  sc.circle(300, 170, 37, 15);
  sc.circle(100, 100, 4, 15);
  for (int y = 1; y < 349; ++y)
    for (int x = 1; x < 639; ++x) {
      // Only the ring's own pixels matter. The loops stay one pixel inside the screen so that each
      // neighbour exists.
      if (!sc.pixel(0, x, y)) continue;
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && sc.pixel(0, x + dx, y + dy);
      // The end of a gap would have a single neighbour, so two for each pixel means the ring has
      // no loose ends.
      ASSERT_GE(n, 2) << x << "," << y;
    }
}

TEST_F(ScreenTest, ArcsRunCounterClockwiseAndNegativeAnglesDrawRadii) {
  // Angles are in radians, counter-clockwise from east. Rows count downwards, so the sine is
  // subtracted.
  auto on = [](double a, double r) {
    return std::pair<int, int>(int(std::lround(320 + r * std::cos(a))),
                               int(std::lround(175 - r * std::sin(a))));
  };
  struct Case {
    double start, end;
    std::vector<double> drawn, blank;  // angles of points on the circle
    std::vector<double> radii;         // angles whose radius is drawn
    std::vector<double> noRadii;
  };
  // A minus sign asks for the radius to that end and otherwise means the same angle: -0.5 to -2
  // draws the arc from 0.5 to 2. An arc whose start is greater than its end passes through angle
  // 0.
  const Case cases[] = {
      {0.5, 2.0, {1.0, 1.5}, {0.2, 3.0, 4.5}, {}, {0.5, 2.0}},
      {-0.5, -2.0, {1.0, 1.5}, {0.2, 3.0, 4.5}, {0.5, 2.0}, {}},
      {-0.5, 2.0, {1.0}, {3.0}, {0.5}, {2.0}},
      {1.5 * Pi, 0.5 * Pi, {0.0, 6.0, 0.3}, {Pi, 2.5}, {}, {}},  // wraps through east
  };
  // Lit pixels within one pixel of a point (rasterising may shift by one).
  auto litNear = [&](std::pair<int, int> p) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) n += sc.pixel(0, p.first + dx, p.second + dy) == 13;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
    sc.setMode(350);
    sc.circle(320, 175, 50, 13, c.start, c.end, 1);
    for (double a : c.drawn) EXPECT_GT(litNear(on(a, 50)), 0) << "arc at " << a;
    for (double a : c.blank) EXPECT_EQ(litNear(on(a, 50)), 0) << "no arc at " << a;
    for (double a : c.radii)
      for (double r : {10.0, 25.0, 40.0})
        EXPECT_GT(litNear(on(a, r)), 0) << "radius at " << a << " r " << r;
    for (double a : c.noRadii) EXPECT_EQ(litNear(on(a, 25)), 0) << "no radius at " << a;
    // The centre is lit only where a radius starts from it; the arc alone leaves it black.
    EXPECT_EQ(sc.pixel(0, 320, 175), c.radii.empty() ? 0 : 13);
  }
}

// ---- Paint ----

TEST_F(ScreenTest, PaintFillsUpToTheBorder) {
  sc.box(100, 100, 200, 150, 4);
  sc.line(120, 110, 180, 110, 3);  // another colour inside is painted over
  sc.paint(150, 125, 2, 4);
  // The inside runs over columns 101 to 199 and rows 101 to 149. The border must keep its full
  // count, 300 pixels.
  EXPECT_EQ(countColour(sc, 0, 2), 99 * 49);
  EXPECT_EQ(countColour(sc, 0, 4), 2 * 101 + 2 * 49);
  EXPECT_EQ(countColour(sc, 0, 3), 0);
  EXPECT_EQ(sc.pixel(0, 99, 125), 0);

  // Seeded on the border, or painting again: nothing changes.
  auto before = pageCopy(sc, 0);
  // This seed is a corner of the border itself, so there is no region to fill.
  sc.paint(100, 100, 6, 4);
  sc.paint(150, 125, 2, 4);
  EXPECT_EQ(pageCopy(sc, 0), before);
}

TEST_F(ScreenTest, PaintOnTheWholeScreenEnds) {
  sc.paint(0, 0, 5, 5);
  EXPECT_EQ(countColour(sc, 0, 5), 640 * 350);
  // With fill and border alike, the seed already has the border colour and the call must return
  // without searching on.
  sc.paint(639, 349, 5, 5);  // fill equals border and everything already has it
  EXPECT_EQ(countColour(sc, 0, 5), 640 * 350);
  sc.setMode(350);
  sc.paint(320, 175, 7, 1);  // no border anywhere
  EXPECT_EQ(countColour(sc, 0, 7), 640 * 350);
}

TEST_F(ScreenTest, PaintOnAMazeLeavesNoOpenNeighbour) {
  // Random border pixels: afterwards every painted pixel's 4 neighbours are
  // border or painted, and nothing beyond the region changed.
  uint32_t seed = 12345;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      // The unsigned product wraps at 32 bits, which is well defined, so the maze is the same on
      // each run.
      seed = seed * 1103515245u + 12345u;
      const int r = (seed >> 16) % 100;
      // About 40 % border, 5 % of another colour that paint must cover, and the rest black.
      sc.pset(x, y, r < 40 ? 1 : r < 45 ? 6 : 0);
    }
  // Clears the seed point, since a border pixel there would leave nothing painted and the loop
  // below nothing to check.
  sc.pset(320, 175, 0);
  sc.paint(320, 175, 9, 1);
  int painted = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      if (sc.pixel(0, x, y) != 9) continue;
      ++painted;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        // The edge of the screen ends the region just as a border pixel does.
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= 640 || ny[k] >= 350) continue;
        const int v = sc.pixel(0, nx[k], ny[k]);
        ASSERT_TRUE(v == 9 || v == 1) << nx[k] << "," << ny[k] << " is " << v;
      }
    }
  EXPECT_GE(painted, 1);
}

// ---- Blocks ----

TEST_F(ScreenTest, PutXorTwiceRestoresTheScreen) {
  sc.circle(4, 3, 4, 14);
  // Both corners belong to the block, so 0 to 7 by 0 to 5 is 8 wide and 6 high.
  const Block cursor = sc.getBlock(0, 0, 7, 5);
  ASSERT_EQ(cursor.w, 8);
  ASSERT_EQ(cursor.h, 6);
  // Gives the block something other than black to be combined with, so a restore that only cleared
  // the pixels would fail.
  sc.fillBox(90, 90, 400, 300, 2);
  sc.line(0, 0, 639, 349, 7);
  struct Case {
    int x, y;
  };
  // One place well inside, three cut by an edge or corner, and two wholly off the screen; at x =
  // -8 the last of the eight columns is at -1.
  const Case cases[] = {{100, 100}, {636, 346}, {-3, -2}, {639, 349}, {-8, 0}, {5000, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    const auto before = pageCopy(sc, 0);
    sc.putXor(c.x, c.y, cursor);
    const auto once = pageCopy(sc, 0);
    sc.putXor(c.x, c.y, cursor);
    EXPECT_EQ(pageCopy(sc, 0), before);
    const bool visible = c.x > -8 && c.x < 640 && c.y > -6 && c.y < 350;
    // Only the first place must show a change: at 639,349 a single pixel of the block is on the
    // screen, and it may be black.
    if (visible && c.x == 100) {
      EXPECT_NE(once, before);
    }
  }
}

TEST_F(ScreenTest, BlockPartlyOffScreenKeepsItsPlace) {
  sc.pset(0, 0, 12);
  sc.pset(2, 1, 10);
  const Block b = sc.getBlock(-3, -1, 4, 4);  // 8 × 6, starting off screen
  ASSERT_EQ(b.w, 8);
  ASSERT_EQ(b.h, 6);
  // Pixels are stored row by row. The block starts at -3,-1, so screen point 0,0 is column 3 of
  // row 1, and 2,1 is column 5 of row 2.
  EXPECT_EQ(b.px[1 * 8 + 3], 12);
  EXPECT_EQ(b.px[2 * 8 + 5], 10);
  EXPECT_EQ(b.px[0], 0);
  sc.setMode(350);
  // Placed so that block column 3, row 1 comes to 100,100. The two points keep their distance, and
  // the part from off the screen adds no pixels.
  sc.putXor(97, 99, b);
  EXPECT_EQ(sc.pixel(0, 100, 100), 12);
  EXPECT_EQ(sc.pixel(0, 102, 101), 10);
  EXPECT_EQ(countLit(sc), 2);
}

// ---- Change counting ----

TEST_F(ScreenTest, EveryDrawingCallCountsAChange) {
  // The calls run one after another on the same screen. A call counts even when no pixel changes,
  // as for the point off the screen, so the counter tells that something may have changed, not
  // that it did.
  const std::pair<const char*, std::function<void(Screen&)>> calls[] = {
      {"pset", [](Screen& s) { s.pset(1, 1, 1); }},
      {"pset off screen", [](Screen& s) { s.pset(-10, 1, 1); }},
      {"line", [](Screen& s) { s.line(1, 1, 5, 5, 1); }},
      {"box", [](Screen& s) { s.box(1, 1, 5, 5, 1); }},
      {"fillBox", [](Screen& s) { s.fillBox(1, 1, 5, 5, 1); }},
      {"putRuns", [](Screen& s) { putRun(s, 1, 1, 0, 4); }},
      {"circle", [](Screen& s) { s.circle(9, 9, 5, 1); }},
      {"paint", [](Screen& s) { s.paint(9, 9, 1, 1); }},
      {"putXor",
       [](Screen& s) {
         s.putXor(0, 0, Block{1, 1, {1}});
       }},
      {"print", [](Screen& s) { s.print("x", false); }},
      {"printOver", [](Screen& s) { s.printOver("x"); }},
      {"printNumber", [](Screen& s) { s.printNumber(3); }},
      {"tab", [](Screen& s) { s.tab(30); }},
      {"clear", [](Screen& s) { s.clear(); }},
      {"visible page", [](Screen& s) { s.setVisiblePage(1); }},
      {"mode", [](Screen& s) { s.setMode(200); }},
  };
  for (const auto& [name, call] : calls) {
    const uint64_t before = sc.changeCount();
    call(sc);
    EXPECT_GT(sc.changeCount(), before) << name;
  }
  // Reading must leave the counter alone, or whoever watches it would take a look at the screen
  // for a change.
  const uint64_t before = sc.changeCount();
  (void)sc.point(1, 1);
  (void)sc.textDump(0);
  (void)sc.getBlock(0, 0, 3, 3);
  EXPECT_EQ(sc.changeCount(), before);
}

// ---- Text ----

struct TextMode {
  int lines, rows, cellHeight;
};
// The first and last fill the screen exactly, 25 × 14 = 350 and 25 × 8 = 200. The second uses 43 ×
// 8 = 344 lines and leaves six below the text, which the scrolling test depends on.
const TextMode TextModes[] = {{350, 25, 14}, {350, 43, 8}, {200, 25, 8}};

class TextTest : public ::testing::TestWithParam<TextMode> {
 protected:
  void SetUp() override {
    const TextMode m = GetParam();
    sc.setFonts(testFont(14), testFont(8));
    sc.setMode(m.lines);
    // Comes after setMode because the rows are checked against the lines of the mode in force.
    ASSERT_TRUE(sc.setTextRows(m.rows, m.cellHeight));
    rows = m.rows;
    h = m.cellHeight;
  }
  Screen sc;
  int rows = 0, h = 0;
};

INSTANTIATE_TEST_SUITE_P(Modes, TextTest, ::testing::ValuesIn(TextModes),
                         [](const ::testing::TestParamInfo<TextMode>& i) {
                           // GoogleTest takes only letters, digits and underscores in these names
                           // and needs them unique; the lines alone would give 350 twice.
                           return std::to_string(i.param.lines) + "lines" +
                                  std::to_string(i.param.rows) + "rows";
                         });

TEST_P(TextTest, CharactersLandInTheirCellWithColours) {
  sc.locate(3, 5);
  sc.color(14, 1);
  sc.print("\x81", false);  // glyph rows: 0xFF, then 0x81 (outer pixels only)
  const TextCell& c = sc.cell(0, 3, 5);
  EXPECT_EQ(c.ch, 0x81);
  EXPECT_EQ(c.fg, 14);
  EXPECT_EQ(c.bg, 1);
  // Rows and columns count from 1, so column 5 starts at pixel 32 and row 3 at twice the cell
  // height.
  const int x0 = 4 * 8, y0 = 2 * h;
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(sc.pixel(0, x0 + x, y0), 14);
    EXPECT_EQ(sc.pixel(0, x0 + x, y0 + 1), (x == 0 || x == 7) ? 14 : 1) << x;
    EXPECT_EQ(sc.pixel(0, x0 + x, y0 + h - 1), (x == 0 || x == 7) ? 14 : 1) << x;
  }
  // Background colour 1 is not black, so all pixels of the cell count as lit.
  EXPECT_EQ(countLit(sc), 8 * h);  // nothing outside the cell
  EXPECT_EQ(sc.cursorRow(), 3);
  EXPECT_EQ(sc.cursorCol(), 6);

  // The last cell of the screen.
  sc.locate(rows, 80);
  sc.print("\x81", false);
  // The lowest right pixel of the screen's last cell: bit 0 of 81 is set, so it has the foreground
  // colour.
  EXPECT_EQ(sc.pixel(0, 639, rows * h - 1), 14);
  EXPECT_EQ(sc.cell(0, rows, 80).ch, 0x81);
}

// Every glyph row byte: print sets each of the cell's pixels from its bit;
// printOver sets only the glyph's pixels and leaves what was drawn under it.
TEST_P(TextTest, EveryGlyphRowPrintsBitByBitAndOverThePicture) {
  for (bool over : {false, true}) {
    SCOPED_TRACE(over ? "printOver" : "print");
    // Setting the mode brings back its own number of text rows, so the rows under test have to be
    // set again.
    sc.setMode(GetParam().lines);
    ASSERT_TRUE(sc.setTextRows(rows, h));
    // A different colour from pixel to pixel, so printOver cannot disturb the picture unnoticed.
    for (int y = 0; y < sc.lines(); ++y)
      for (int x = 0; x < Screen::Width; ++x) sc.pset(x, y, (x + 3 * y) % 16);
    sc.color(14, 1);
    sc.locate(1, 1);
    std::string all;
    // A newline would move the cursor instead of filling a cell, so a blank takes its place; the
    // 256 characters then fill three rows and 16 columns.
    for (int c = 0; c < 256; ++c) all += c == '\n' ? ' ' : char(c);
    if (over)
      sc.printOver(all);
    else
      sc.print(all, false);
    int wrong = 0;
    for (int c = 0; c < 256; ++c) {
      const uint8_t code = c == '\n' ? ' ' : uint8_t(c);
      const int row = c / 80 + 1, col = c % 80 + 1;
      EXPECT_EQ(sc.cell(0, row, col).ch, code);
      for (int r = 0; r < h; ++r) {
        const uint8_t bits = r == 0 ? 0xFF : code;  // the test font's rows
        for (int i = 0; i < 8; ++i) {
          const int x = (col - 1) * 8 + i, y = (row - 1) * h + r;
          const int under = over ? (x + 3 * y) % 16 : 1;
          // Bit 7 is the leftmost pixel. Differences are added up so that a fault gives one
          // failure and not thousands.
          wrong += sc.pixel(0, x, y) != ((bits >> (7 - i)) & 1 ? 14 : under);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // The pixels past the last glyph are as they were.
    EXPECT_EQ(sc.pixel(0, 16 * 8, 3 * h), (16 * 8 + 3 * 3 * h) % 16);
  }
}

TEST_P(TextTest, WritingPastColumn80WrapsAndTheLastRowScrolls) {
  sc.locate(1, 79);
  sc.print("abc", false);
  EXPECT_EQ(sc.cell(0, 1, 79).ch, 'a');
  EXPECT_EQ(sc.cell(0, 1, 80).ch, 'b');
  EXPECT_EQ(sc.cell(0, 2, 1).ch, 'c');
  EXPECT_EQ(sc.cursorRow(), 2);
  EXPECT_EQ(sc.cursorCol(), 2);

  // Filling the very last cell does not scroll yet; the next character does.
  sc.locate(rows, 80);
  sc.print("Z", false);
  EXPECT_EQ(sc.cell(0, rows, 80).ch, 'Z');
  // Row 1 still ends in ab, which shows that the screen has not moved although the last cell is
  // full.
  EXPECT_EQ(sc.textRow(0, 1).substr(78, 2), "ab");
  sc.print("Y", false);
  EXPECT_EQ(sc.cell(0, rows - 1, 80).ch, 'Z');
  EXPECT_EQ(sc.cell(0, rows, 1).ch, 'Y');
  EXPECT_EQ(sc.textRow(0, 1).substr(0, 1), "c");
}

TEST_P(TextTest, NewlineOnTheLastRowScrollsPixelsAndCells) {
  sc.pset(0, sc.lines() - 1, 9);  // below the text rows when they leave room
  sc.locate(1, 1);
  sc.print("top");
  sc.color(10, 4);
  sc.locate(rows, 1);
  // The newline after this text causes the scroll, while background 4 is still in force; the
  // colour set next must not reach the new row's blank cells.
  sc.print("bottom");
  sc.color(7, 2);
  sc.print("next", false);
  const std::string dump = sc.textDump(0);
  std::vector<std::string> lines;
  // Each row in the dump ends with a newline, the last one too, so no text is left over after the
  // loop.
  for (size_t a = 0, b; (b = dump.find('\n', a)) != std::string::npos; a = b + 1)
    lines.push_back(dump.substr(a, b - a));
  ASSERT_EQ(int(lines.size()), rows);
  EXPECT_EQ(lines[0], "");  // "top" scrolled away
  EXPECT_EQ(lines[rows - 2], "bottom");
  EXPECT_EQ(lines[rows - 1], "next");
  EXPECT_EQ(sc.cell(0, rows - 1, 1).fg, 10);
  EXPECT_EQ(sc.cell(0, rows - 1, 1).bg, 4);
  // The glyph's top row moved up one cell; the new row got the background in
  // force at the scroll (4) where nothing was written.
  EXPECT_EQ(sc.pixel(0, 0, (rows - 2) * h), 10);
  // The glyph row for b is 62, whose leftmost bit is clear, so the background shows.
  EXPECT_EQ(sc.pixel(0, 0, (rows - 2) * h + 1), 4);
  // Pixel column 80 is in the eleventh cell, beyond the four letters of next.
  EXPECT_EQ(sc.pixel(0, 8 * 10, (rows - 1) * h + 1), 4);
  EXPECT_EQ(sc.pixel(0, 0, (rows - 1) * h), 7);
  // textRow pads to the full 80 columns, while the dump above drops trailing blanks.
  EXPECT_EQ(sc.textRow(0, rows), "next" + std::string(76, ' '));
  // Only the 43-row mode has lines below the text, and scrolling must leave them where they are.
  if (rows * h < sc.lines()) {
    EXPECT_EQ(sc.pixel(0, 0, sc.lines() - 1), 9);
  }
}

TEST_P(TextTest, LocateColourTabAndNumbers) {
  sc.locate(4, 10);
  // A 0 keeps the row or column as it is, and values past the end are brought back to the last row
  // and column.
  sc.locate(0, 20);
  EXPECT_EQ(sc.cursorRow(), 4);
  EXPECT_EQ(sc.cursorCol(), 20);
  sc.locate(2, 0);
  EXPECT_EQ(sc.cursorCol(), 20);
  sc.locate(999, 999);
  EXPECT_EQ(sc.cursorRow(), rows);
  EXPECT_EQ(sc.cursorCol(), 80);

  sc.color(12, 3);
  sc.color(11);
  EXPECT_EQ(sc.foreground(), 11);
  EXPECT_EQ(sc.background(), 3);

  sc.locate(1, 1);
  sc.printNumber(5);
  sc.printNumber(-2.5);
  sc.tab(20);
  sc.print("T", false);
  // A number gets a blank in place of a plus sign and another behind it: " 5 " and "-2.5 " take 8
  // columns, and 11 more blanks put T in column 20.
  EXPECT_EQ(sc.textRow(0, 1).substr(0, 20), " 5 -2.5 " + std::string(11, ' ') + "T");
  sc.tab(5);  // already past it: next row
  EXPECT_EQ(sc.cursorRow(), 2);
  EXPECT_EQ(sc.cursorCol(), 5);
  // The flag ends the line after the number, so the cursor goes to the start of row 3.
  sc.printNumber(7, true);
  EXPECT_EQ(sc.cursorRow(), 3);
  EXPECT_EQ(sc.cursorCol(), 1);
}

TEST_P(TextTest, ClearUsesTheBackgroundAndHomes) {
  sc.print("hello");
  sc.color(7, 1);
  sc.clear();
  // Counts all lines of the mode, so lines below the last text row are cleared to the background
  // too.
  EXPECT_EQ(countColour(sc, 0, 1), 640 * sc.lines());
  EXPECT_EQ(sc.cursorRow(), 1);
  EXPECT_EQ(sc.cursorCol(), 1);
  EXPECT_EQ(sc.textDump(0), std::string(rows, '\n'));
  EXPECT_EQ(sc.cell(0, 1, 1).bg, 1);
}

TEST(ScreenText, PagesKeepTheirOwnCells) {
  Screen sc;
  sc.setMode(350);
  sc.print("page zero");
  sc.setActivePage(1);
  // Clears the active page only and sends the cursor home, so the next text starts in row 1 while
  // page 0 keeps its own.
  sc.clear();
  sc.print("page one");
  EXPECT_EQ(sc.textRow(0, 1), "page zero" + std::string(71, ' '));
  EXPECT_EQ(sc.textRow(1, 1), "page one" + std::string(72, ' '));
}

TEST(ScreenText, OtherCellHeightsUseTheNearerFont) {
  struct Case {
    int cellHeight, fontHeight;
  };
  // A height of 10 is 2 from 8 and 4 from 14, so the small font is used; 12 is nearer to 14. Five
  // lines cut the 8-line glyph short, and 16 leave two empty lines below the 14-line one.
  const Case cases[] = {{14, 14}, {8, 8}, {10, 8}, {12, 14}, {5, 8}, {16, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cellHeight);
    Screen sc;
    Font f14 = testFont(14), f8 = testFont(8);
    f14.glyph['A'].back() = 0xAA;  // marks the last row of each font
    f8.glyph['A'].back() = 0x55;
    sc.setFonts(f14, f8);
    sc.setMode(350);
    ASSERT_TRUE(sc.setTextRows(20, c.cellHeight));
    sc.print("A", false);
    for (int r = 0; r < c.cellHeight; ++r) {
      uint8_t bits = 0;
      // Puts the row's byte together again from left to right, with colour 7, the default
      // foreground, as a set bit.
      for (int x = 0; x < 8; ++x) bits = uint8_t(bits << 1 | (sc.pixel(0, x, r) == 7));
      uint8_t want = r >= c.fontHeight ? 0 : r == 0 ? 0xFF : 'A';
      // The mark is reached only if the cell is as high as the font: a cell of 5 lines never gets
      // to row 7.
      if (r == c.fontHeight - 1) want = c.fontHeight == 14 ? 0xAA : 0x55;
      EXPECT_EQ(bits, want) << "row " << r;
    }
  }
}

TEST(ScreenText, RowsMustFitTheLines) {
  Screen sc;
  sc.setMode(350);
  // 43 × 14 is 602 lines, far more than 350.
  EXPECT_FALSE(sc.setTextRows(43, 14));
  EXPECT_FALSE(sc.setTextRows(0, 8));
  // Refused although 44 × 7 is only 308 lines, so fitting the screen is not the only condition.
  EXPECT_FALSE(sc.setTextRows(44, 7));
  // A refused call leaves the previous rows and cell height in place.
  EXPECT_EQ(sc.textRows(), 25);
  EXPECT_EQ(sc.cellHeight(), 14);
  sc.setMode(200);
  EXPECT_EQ(sc.cellHeight(), 8);
  EXPECT_FALSE(sc.setTextRows(43, 5));
  EXPECT_TRUE(sc.setTextRows(25, 8));
}

// ---- PNG ----

TEST(ScreenPng, WritesTheVisiblePageAtItsSize) {
  const std::string dir = ::testing::TempDir();
  for (int lines : {350, 200}) {
    SCOPED_TRACE(lines);
    Screen sc;
    sc.setMode(lines);
    sc.pset(3, 2, 14);
    // The same point gets another colour on each page, so writing the wrong page would show.
    sc.setActivePage(1);
    sc.pset(3, 2, 4);
    sc.pset(639, lines - 1, 9);
    sc.setVisiblePage(1);
    const std::string path = dir + "/screen" + std::to_string(lines) + ".png";
    ASSERT_TRUE(sc.writePng(path));

    png_image img{};
    // libpng needs the version set before the first call, which then fills in the size. The format
    // is chosen between the two calls, and the buffer size follows from it.
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str())) << img.message;
    EXPECT_EQ(img.width, 640u);
    EXPECT_EQ(img.height, unsigned(lines));
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
    auto at = [&](int x, int y) {
      // Three bytes a pixel and no padding between rows, since a row stride of 0 is passed to
      // libpng.
      const uint8_t* p = &rgb[(size_t(y) * 640 + x) * 3];
      return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(at(3, 2), 0xAA0000u);  // colour 4 of page 1, not page 0's yellow
    EXPECT_EQ(at(639, lines - 1), 0x5555FFu);
    EXPECT_EQ(at(0, 0), 0u);
    std::filesystem::remove(path);
  }
  Screen sc;
  // A file that cannot be created is reported by the return value.
  EXPECT_FALSE(sc.writePng(dir + "/no/such/dir/x.png"));
}

}  // namespace
}  // namespace tarvo
