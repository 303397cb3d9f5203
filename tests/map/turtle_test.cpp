// The turtle-graphics command language: moves, turning, prefixes, colours
// and what persists between strings.
#include "map/turtle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/station_fixture.h"

namespace tarvo {
namespace {

// The tests of a group share nothing: gtest builds a new fixture, and so a new Station, for each
// one. Within a test, TurtleDraw keeps its position, colour and angle in s.st, so the order of the
// strings matters.
class TurtleTest : public ::testing::Test {
 protected:
  Screen& sc() { return s.st.io.screen; }
  int px(int x, int y) { return sc().pixel(0, x, y); }
  testing::Station s;
};

TEST_F(TurtleTest, RelativeMovesTurnByTheTurnAngleAbsoluteMovesDoNot) {
  struct Case {
    int angle;
    const char* move;
    double dx, dy;  // where the turtle ends, from 100,100
  };
  // Positive angles turn anticlockwise on the screen, where y grows downwards. At 45 degrees "r4"
  // ends 4 × cos 45° = 2√2 to the right and as far up, while "e2", already a diagonal of length
  // 2√2, ends straight above the start.
  const double r = std::sqrt(8.0);  // 2√2
  const Case cases[] = {
      {0, "r4", 4, 0},          {0, "u4", 0, -4},        {0, "e2", 2, -2},
      {0, "m+3,1", 3, 1},       {0, "m-3,+1", -3, 1},    {90, "r4", 0, -4},
      {90, "u4", -4, 0},        {90, "g2", 2, 2},        {90, "m+3,1", 1, -3},
      {-90, "r4", 0, 4},        {-90, "u4", 4, 0},       {-90, "m+3,1", -1, 3},
      {45, "r4", r, -r},        {45, "e2", 0, -r},       {45, "d4", r, r},
      {90, "m120,80", 20, -20},  // absolute: 120,80 whatever the angle
      {45, "m120,80", 20, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.move) + " at " + std::to_string(c.angle));
    // Without the clear, a pixel lit by an earlier case could pass for the end point of this one.
    sc().clear();
    TurtleStart(s.st, 100, 100, 15);
    TurtleDraw(s.st, "ta" + std::to_string(c.angle));
    TurtleDraw(s.st, c.move);
    EXPECT_NEAR(sc().graphicsX(), 100 + c.dx, 1e-9);
    EXPECT_NEAR(sc().graphicsY(), 100 + c.dy, 1e-9);
    // The end point can be a fraction, so it is rounded to find its pixel: 102.83,97.17 for "r4"
    // at 45 degrees is looked up at 103,97.
    EXPECT_EQ(px(int(std::lround(100 + c.dx)), int(std::lround(100 + c.dy))), 15);
  }
}

TEST_F(TurtleTest, BlankAndReturnPrefixes) {
  TurtleStart(s.st, 100, 100, 14);
  TurtleDraw(s.st, "br5");  // moves, draws nothing
  EXPECT_EQ(px(103, 100), 0);
  EXPECT_EQ(sc().graphicsX(), 105);
  TurtleDraw(s.st, "nd5");  // draws, comes back
  EXPECT_EQ(px(105, 105), 14);
  EXPECT_EQ(sc().graphicsY(), 100);
  TurtleDraw(s.st, "bnr9");  // neither draws nor stays
  EXPECT_EQ(sc().graphicsX(), 105);
  EXPECT_EQ(px(110, 100), 0);
  TurtleDraw(s.st, "br2r2");  // the prefix covers one move only
  // From 105 the blank move reaches 107 and the next one draws on to 109, so 106 stays dark and
  // 108 is lit.
  EXPECT_EQ(px(106, 100), 0);
  EXPECT_EQ(px(108, 100), 14);
}

TEST_F(TurtleTest, DefaultsLettersAndBlanks) {
  TurtleStart(s.st, 50, 50, 2);
  // A letter without a number moves one step, and blanks may stand between a letter and its
  // number. The path runs 50,50 to 50,49 to 52,49 in colour 2, then to 53,50 in colour 9.
  TurtleDraw(s.st, "U R 2 c 9 F");  // u1, r2, colour 9, f1
  EXPECT_EQ(px(50, 49), 2);
  EXPECT_EQ(px(51, 49), 2);
  EXPECT_EQ(px(53, 50), 9);
  EXPECT_EQ(s.st.turtleColour, 9);
  TurtleDraw(s.st, "m60,70");  // absolute without a sign
  EXPECT_EQ(sc().graphicsX(), 60);
  EXPECT_EQ(sc().graphicsY(), 70);
}

TEST_F(TurtleTest, PositionColourAndAngleLastFromOneStringToTheNext) {
  TurtleStart(s.st, 200, 200, 15);
  TurtleDraw(s.st, "c4ta90");
  TurtleDraw(s.st, "r3");  // turned: goes up, in colour 4
  EXPECT_EQ(px(200, 197), 4);
  EXPECT_EQ(px(203, 200), 0);
  TurtleDraw(s.st, "TA0r2");
  EXPECT_EQ(px(202, 197), 4);
  EXPECT_EQ(s.st.turtleAngle, 0);
}

TEST_F(TurtleTest, PositionsAreExactAndRoundedOnlyWhenDrawn) {
  TurtleStart(s.st, 100, 100, 15);
  TurtleDraw(s.st, "ta45");
  // If each step were rounded to a whole pixel, 0.707 would become 1 and the turtle would end at
  // 110 instead of about 107.07.
  for (int i = 0; i < 10; ++i) TurtleDraw(s.st, "br1");
  // Ten steps of cos 45°, not ten rounded pixels.
  EXPECT_NEAR(sc().graphicsX(), 100 + 10 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(sc().graphicsY(), 100 - 10 * std::sqrt(0.5), 1e-9);
}

TEST_F(TurtleTest, BadCommandsNeitherCrashNorChangeTheState) {
  TurtleStart(s.st, 100, 100, 15);
  TurtleDraw(s.st, "ta30");
  // The list mixes angles out of range, missing numbers, unknown letters, an overflowing count and
  // bytes that are not text. Only angle and colour are compared afterwards, not the position.
  for (const char* bad : {"ta999", "ta-361", "c", "ta", "t", "zz9,,;", "m", "m+", "m,",
                          "u99999999999999999999", "\x01\xff"}) {
    SCOPED_TRACE(bad);
    TurtleDraw(s.st, bad);
    EXPECT_EQ(s.st.turtleAngle, 30);
    EXPECT_EQ(s.st.turtleColour, 15);
  }
}

}  // namespace
}  // namespace tarvo
