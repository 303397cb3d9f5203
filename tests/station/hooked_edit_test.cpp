// Ins on a hooked station: its position (or the cursor's, when the operator
// moved the cursor away) and the record editor, then the commit.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "keys_fixture.h"
#include "platform/display.h"

namespace tarvo::testing {
namespace {

TEST(HookedEdit, MoveMakesAnOwnObjectAtTheCursor) {
  struct Case {
    const char* name;
    double cursorLat, cursorLong;
    int lock;
    const char* answer;  // to "correct and accurate"
    const char* position;  // as entered at a 16-mile range: tenths of a minute
    char type;
    bool committed;
  } cases[] = {
      {"cursor moved: the station goes there and becomes own", 40.05, 80.05, 0, "Y",
       "4003.0 N/08003.0 W", '+', true},
      {"cursor on the station: its own position", 40 + 1 / 60.0, 80 + 1 / 60.0, 0, "Y",
       "4001.0 N/08001.0 W", '+', true},
      {"N leaves the record as it was", 40.05, 80.05, 0, "N", "4001.00N/08001.00W", '=', false},
      {"locked: moved but not made own", 40.05, 80.05, -1, "Y", "4003.0 N/08003.0 W", '=',
       true},
  };
  for (const Case& c : cases) {
    KeyStation s;
    const int slot = s.addHeard("W1ABC");
    s.st.hookedStation = slot;
    s.st.cursorLat = c.cursorLat;
    s.st.cursorLong = c.cursorLong;
    s.st.lockOption = c.lock;
    s.st.stationInterval[slot] = 300;
    // Ins, then latitude, longitude, course, speed, comment, date-time "S"
    // and the answer
    s.command({extendedKey(scan::Ins), "\r", "\r", "\r", "\r", "\r", "S", "\r", c.answer});
    const std::string r = s.st.stationLine[slot].str();
    EXPECT_EQ(mid(r, 19, 18), c.position) << c.name;
    EXPECT_EQ(r.at(10), c.type) << c.name;
    EXPECT_EQ(s.st.stationInterval[slot], c.committed ? 5 : 300) << c.name;
    EXPECT_EQ(s.st.hookedStation, c.committed ? -1 : slot) << c.name;
  }
}

TEST(HookedEdit, MoveFromThePositionsPageStartsWithTheCursorOnTheStation) {
  KeyStation s;
  const int slot = s.addHeard("W1ABC");
  s.display().pushKey("M");
  HookedStationMenu(s.st, slot);
  EXPECT_EQ(s.st.hookedStation, slot);
  EXPECT_NEAR(s.st.cursorLat, 40 + 1 / 60.0, 1e-9);
  EXPECT_NEAR(s.st.cursorLong, 80 + 1 / 60.0, 1e-9);
  // Ins at once: the station stays where it is.
  s.command({extendedKey(scan::Ins), "\r", "\r", "\r", "\r", "\r", "S", "\r", "Y"});
  EXPECT_EQ(s.st.stationLine[slot].mid(19, 18), "4001.0 N/08001.0 W");
}

TEST(HookedEdit, TheOwnStationMovedReportsAtOnce) {
  KeyStation s;
  s.st.hookedStation = 0;
  s.st.positionInterval = 600;
  s.st.positionNextDue = s.st.now() + 600;
  s.st.cursorLat = 40.05;
  s.st.cursorLong = 80.05;
  s.command({extendedKey(scan::Ins), "\r", "\r", "\r", "\r", "\r", "S", "\r", "Y"});
  EXPECT_EQ(mid(s.st.stationLine[0].str(), 19, 18), "4003.0 N/08003.0 W");
  EXPECT_EQ(s.st.stationLine[0].str().at(10), '=') << "the own record stays the own record";
  EXPECT_EQ(s.st.positionInterval, 5);
  EXPECT_EQ(s.st.positionNextDue, s.st.now());
}

}  // namespace
}  // namespace tarvo::testing
