// Committing decoded records: what is stored, the proximity alarm, the
// track history, the auto-track, hooking and the alarm zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "map/commit_station.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "map_fixture.h"
#include "ui/list_fixture.h"
#include "ui/list_pages.h"

namespace tarvo {
namespace {

using testing::MapStation;

class CommitTest : public ::testing::Test {
 protected:
  CommitTest() : m(350, 35, 97, 50) {
    m.st.zuluStamp = "011200z";
    m.st.labelsOn = 0;
    m.st.stationLine[0] = padTo("N0CALL", 9) + " @011200z3500.00N/09700.00W-";
    m.st.ownLat = 35;
    m.st.ownLong = 97;
  }
  // A heard station already in the table, known (not new).
  int known(const std::string& fromColumn10) {
    int slot = m.add("W1AW", fromColumn10);
    m.st.newStationFlag = 0;
    return slot;
  }
  void commit(int slot, const std::string& fromColumn10, const std::string& call = "W1AW") {
    m.st.currentStation = slot;
    m.st.workLine = padTo(call, 9) + fromColumn10;
    CommitStation(m.st);
  }
  const Record80& line(int slot) { return m.st.stationLine[slot]; }
  MapStation m;
};

TEST_F(CommitTest, StoresKeepingTheModeLetterAndNothingOfTheOldReport) {
  int s = known("T@011100z3500.00N/09700.00W>090/010 a long old comment text");
  commit(s, " @011200z3501.00N/09700.00W>090/020 short");
  EXPECT_EQ(line(s).str(), padTo("W1AW     T@011200z3501.00N/09700.00W>090/020 short", 80));
  // A record edited by the operator ("%" in column 10) replaces 11-80 whole.
  commit(s, "%+011200z3502.00N/09700.00W>090/020 edited");
  EXPECT_EQ(line(s).str(), padTo("W1AW     T+011200z3502.00N/09700.00W>090/020 edited", 80));
  EXPECT_EQ(m.st.rx.newPositionMarked, 0);
}

TEST_F(CommitTest, PercentOrAmpersandInTheReportStoresNothing) {
  struct Case {
    std::string work;  // from column 10
    bool stored;
  };
  const Case cases[] = {
      {" @011200z3501.00N/09700.00W&", true},    // column 37 lies outside 11-36
      {" @0112&0z3501.00N/09700.00W>", false},
      {" @011200z3501.00N/09700.00W>&&& %%%", true},
      {" %011200z3501.00N/09700.00W>", false},
      {"%@011200z3501.00N/09700.00W>", true},     // column 10 is not searched
      {" @011200%3501.00N/09700.00W>", false},    // column 18
      {" @011200z&501.00N/09700.00W>", false},    // column 19
      {" @011200z3501.00&/09700.00W>", false},    // column 26
      {" @011200z3501.00N%09700.00W>", false},    // column 27
      {" @011200z3501.00N/&9700.00W>", false},    // column 28
      {" @011200z3501.00N/09700.00%>", false},    // column 36
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    MapStation fresh(350, 35, 97, 50);
    int s = fresh.add("W1AW", " @011100z3500.00N/09700.00W>");
    fresh.st.newStationFlag = 0;
    std::string before = fresh.st.stationLine[s].str();
    int historyBefore = fresh.st.historyCount;
    fresh.st.io.screen.clear();
    fresh.st.currentStation = s;
    fresh.st.workLine = padTo("W1AW", 9) + c.work;
    CommitStation(fresh.st);
    EXPECT_EQ(fresh.st.stationLine[s].str() != before, c.stored);
    if (!c.stored) {
      EXPECT_EQ(fresh.st.historyCount, historyBefore);
      bool anyPixel = false;
      for (int y = 0; y < 300 && !anyPixel; ++y)
        for (int x = 0; x < 640 && !anyPixel; ++x) anyPixel = fresh.px(x, y) != 0;
      EXPECT_FALSE(anyPixel);
    }
  }
}

TEST_F(CommitTest, SupersededPositionStaysInBlue) {
  int s = known(" @011100z3510.00N/09700.00W>");
  double oldX = toScreenX(m.st, 97), oldY = toScreenY(m.st, 35 + 10.0 / 60);
  commit(s, " @011200z3450.00N/09700.00W>");
  int blue = 0, white = 0;
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx) {
      blue += m.px(oldX + dx, oldY + dy) == 1;
      white += m.px(oldX + dx, toScreenY(m.st, 35 - 10.0 / 60) + dy) == 15;
    }
  EXPECT_GT(blue, 0);
  EXPECT_GT(white, 0);
  // The scratch slot held the new record for its plot.
  EXPECT_EQ(m.st.stationLine[204].mid(19, 8), "3450.00N");
}

TEST_F(CommitTest, TrackHistoryOnMovesOnly) {
  int s = known(" @011100z3500.00N/09700.00W>");
  commit(s, " @011200z3500.00N/09700.00W>");  // not moved
  EXPECT_EQ(m.st.historyCount, 0);
  commit(s, " @011200z3505.00N/09700.00W>");
  EXPECT_EQ(m.st.historyCount, 1);
  EXPECT_EQ(m.st.historyLine[1], line(s));
  // At 159 lines the buffer is saved first; it never runs past its 160.
  for (int start : {159, 160}) {
    m.st.historyCount = start;
    commit(s, " @011200z35" + std::to_string(10 + start - 159) + ".00N/09700.00W>");
    EXPECT_LE(m.st.historyCount, 160);
    if (start == 159) {
      EXPECT_EQ(m.st.historyLine[m.st.historyCount], line(s));
    }
  }
}

TEST_F(CommitTest, ProximityAlarm) {
  struct Case {
    const char* name;
    double radiusMiles;
    int radarOnly, alarmAll;
    char mode;          // the stored record's column 10
    bool isNew;
    double lat;         // of the report; the own station is at 35 N 97 W
    bool alarm;
  };
  const Case cases[] = {
      {"new inside", 10, 0, 0, ' ', true, 35.1, true},
      {"known inside", 10, 0, 0, ' ', false, 35.1, false},
      {"known with ALL", 10, 0, -1, ' ', false, 35.1, true},
      {"new outside", 10, 0, 0, ' ', true, 35.3, false},
      {"radar marked, known", 10, -1, 0, 'R', false, 35.1, true},
      {"radar only, unmarked new", 10, -1, 0, ' ', true, 35.1, false},
      {"alarm off", 0, 0, -1, ' ', true, 35.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapStation f(350, 35, 97, 50);
    f.st.ownLat = 35;
    f.st.ownLong = 97;
    f.st.alarmRadius = c.radiusMiles / 70;
    f.st.radarOnly = c.radarOnly;
    f.st.alarmAll = c.alarmAll;
    int s = f.add("K1ABC", std::string(1, c.mode) + "@011100z3400.00N/09700.00W>");
    f.st.newStationFlag = c.isNew ? -1 : 0;
    f.st.currentStation = s;
    f.st.workLine = padTo("K1ABC", 9) + " @011200z" + formatPosition(c.lat, 97.05, "/") + ">";
    CommitStation(f.st);
    EXPECT_EQ(f.st.alarmStation, c.alarm ? s : -1);
    EXPECT_EQ(f.st.stationLine[s].at(10), c.alarm ? 'A' : c.mode);
  }
}

TEST_F(CommitTest, OwnCommitMovesTheOwnPosition) {
  commit(0, " @011200z3530.00N/09830.00W-", "N0CALL");
  EXPECT_DOUBLE_EQ(m.st.ownLat, 35.5);
  EXPECT_DOUBLE_EQ(m.st.ownLong, 98.5);
  m.st.currentStation = -1;  // nothing to commit
  m.st.workLine = "GARBAGE";
  CommitStation(m.st);
  EXPECT_EQ(line(0).mid(1, 6), "N0CALL");
}

TEST_F(CommitTest, TrackedStationMovesTheCentre) {
  // Range 50, cos 0.8: W = 1.25, H = 0.7. 0.9 N and 0.2 E of the centre.
  m.st.cosCenterLat = 0.8;
  EXPECT_EQ(FollowTrackedStation(m.st, 35.9, 96.8), -1);
  EXPECT_NEAR(m.st.mapCenterLat, 35.9 + 0.56, 1e-9);
  EXPECT_NEAR(m.st.mapCenterLong, 96.8, 1e-9);
  // Within the half-windows, or a degree or more away: the centre stays.
  struct Case {
    double dLat, dLong;
  };
  for (const Case& c : {Case{0.5, 0.5}, Case{1.2, 0}, Case{0, -1.5}}) {
    m.st.mapCenterLat = 35;
    m.st.mapCenterLong = 97;
    m.st.cosCenterLat = 0.8;
    EXPECT_EQ(FollowTrackedStation(m.st, 35 + c.dLat, 97 + c.dLong), 0);
    EXPECT_EQ(m.st.mapCenterLat, 35);
    EXPECT_EQ(m.st.mapCenterLong, 97);
  }
  // Through the commit of a station marked "T": the map is drawn anew.
  m.view(35, 97, 50);
  int s = known("T@011100z3540.00N/09700.00W>");
  commit(s, " @011200z3545.00N/09700.00W>");
  EXPECT_NEAR(m.st.mapCenterLat, 35.75 + 0.56, 1e-9);
  EXPECT_EQ(m.st.cursorLat, m.st.mapCenterLat);
}

// The map reads a record's position with its blanks passed over, and a
// damaged field as far as it holds a number.
TEST(RecordPositionTest, ReadsThePositionColumns) {
  struct Case {
    const char* name;
    const char* position;  // from column 19
    double lat, lon;
  };
  const Case cases[] = {
      {"plain", "4903.50N/07201.75W-", 49.0583333, 72.0291667},
      {"south and east", "3352.10S/15112.35E-", -33.8683333, -151.2058333},
      {"lower-case hemispheres", "3352.10s/15112.35e-", -33.8683333, -151.2058333},
      {"ambiguity", "4903.  N/07201.  W-", 49.05, 72.0166667},
      {"blank in the minutes", "4903 50N/07201.75W-", 54.8333333, 72.0291667},
      {"letter in the degrees", "4x03.50N/07201.75W-", 4.0583333, 72.0291667},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordFields r = RecordPosition(padTo(padTo("N0CA", 9) + " !011200z" + c.position, 80));
    EXPECT_NEAR(r.lat, c.lat, 1e-6);
    EXPECT_NEAR(r.lon, c.lon, 1e-6);
    EXPECT_EQ(r.type, '!');
    EXPECT_EQ(r.symbol, "/-");
  }
}

TEST_F(CommitTest, EnterTwiceHooksThenUnhooks) {
  known(" @011100z3510.00N/09700.00W>");
  int b = known(" @011100z3520.00N/09700.00W>");
  int c = known(" @011100z3520.00N/09700.00W>");  // same place as b
  m.st.cursorLat = 35.3;
  m.st.cursorLong = 97.01;
  m.st.alarmStation = b;
  HookNearest(m.st);
  EXPECT_EQ(m.st.hookedStation, c);  // of equal distances the highest slot
  HookNearest(m.st);
  EXPECT_EQ(m.st.hookedStation, -1);
  EXPECT_EQ(m.st.alarmStation, -1);
}

TEST_F(CommitTest, AlarmZoneColourAndSize) {
  struct Case {
    int radarOnly, alarmAll, colour;
  };
  for (const Case& c : {Case{0, 0, 8}, Case{-1, 0, 14}, Case{0, -1, 12}, Case{-1, -1, 12}}) {
    m.st.io.screen.clear();
    m.st.alarmRadius = 0.1;
    m.st.radarOnly = c.radarOnly;
    m.st.alarmAll = c.alarmAll;
    DrawAlarmZone(m.st);
    double h = 200 * 0.1, w = 1.3714 * h;
    double x = toScreenX(m.st, 97), y = toScreenY(m.st, 35);
    EXPECT_EQ(m.px(x - w, y), c.colour);
    EXPECT_EQ(m.px(x, y + h), c.colour);
    EXPECT_EQ(m.px(x + 5, y + 5), 8);  // filled in dark grey
    EXPECT_EQ(m.px(x + w + 3, y), 0);
  }
  m.st.io.screen.clear();
  m.st.alarmRadius = 0;
  DrawAlarmZone(m.st);
  EXPECT_EQ(m.px(320, 175), 0);
  // On a 200-line screen the zone is 4/7 as high and as wide as before.
  MapStation low(200, 35, 97, 50);
  low.st.ownLat = 35;
  low.st.ownLong = 97;
  low.st.alarmRadius = 0.1;
  DrawAlarmZone(low.st);
  EXPECT_EQ(low.px(320, 100 + 20 * 4.0 / 7), 8);
  EXPECT_EQ(low.px(320 - 1.3714 * 20, 100), 8);
  EXPECT_EQ(low.px(320, 100 + 20 * 4.0 / 7 + 2), 0);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// With two display pages the map keeps page 1: a station plotted while the
// positions page is showing changes nothing on that page but its own row.
TEST(PositionsPage, PlotsOnTheMapPageNeverWriteOverTheList) {
  testing::ListStation s;
  s.fill(5);
  DrawMap(s.st);
  ShowPositionsPage(s.st);
  const Screen& sc = s.platform->screen;
  ASSERT_EQ(sc.visiblePage(), 0);
  std::vector<std::string> before;
  for (int r = 1; r <= s.st.textRows; ++r) before.push_back(sc.textRow(0, r));
  s.st.currentStation = 3;
  s.st.workLine = testing::stationRecord("ST3", ' ', '@', "231214z", '/', '>', "moved on");
  CommitStation(s.st);
  EXPECT_EQ(sc.visiblePage(), 0);
  for (int r = 1; r <= s.st.textRows; ++r) {
    const std::string now = sc.textRow(0, r);
    if (now != before[r - 1]) {
      EXPECT_EQ(left(now, 9), left(padTo("ST3", 9), 9)) << "row " << r;
    }
  }
}

}  // namespace
}  // namespace tarvo
