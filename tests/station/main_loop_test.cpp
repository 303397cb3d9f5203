/*
 * Moves a station's clock through hours, midnight and idle stretches to check the main loop's
 * timers, and checks the screen, configuration and saved view that start-up leaves. Some tests
 * reach a timer through runFor and MainLoopPass, others call HourlyTick or Housekeeping directly
 * when only the effect on the state matters. st.now() counts seconds of the day and returns to 0
 * at midnight, so a due time past 86400 must not be left waiting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/error_trap.h"
#include "core/tables.h"
#include "core/text.h"
#include "files/config_file.h"
#include "map/map_view.h"
#include "station/station.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"
#include "ui/ui_fixture.h"

namespace tarvo {
namespace {

using testing::Station;

// Runs main-loop passes until the station clock has moved by seconds.
void runFor(Station& s, double seconds) {
  // Epoch seconds go on growing at midnight, where st.now() falls back to 0: from 86391, a target
  // 20 s on would be 86411 and never reached. The last pass may overshoot the target.
  double target = s.clock().epochSeconds() + seconds;
  while (s.clock().epochSeconds() < target) MainLoopPass(s.st);
}

TEST(HourlyTick, RunsAtFirstHousekeepingWhenStartedMidHour) {
  Station s(DateTime{2026, 5, 4, 12, 34, 56});
  s.st.pathLimit = 40;
  addStation(s.st, call9("W1AW"));
  // An hourly count is stored as one character, 32 plus the count: 7 is code 39 and a blank is
  // zero.
  s.st.stationHourly[1].setAt(1, static_cast<char>(32 + 7));  // 7 packets this hour
  runFor(s, 6);
  EXPECT_EQ(codeAt(s.st.stationHourly[0], 1) - 32, 12);
  EXPECT_EQ(codeAt(s.st.stationHourly[1], 2) - 32, 7);  // moved one hour right
  EXPECT_EQ(s.st.stationHourly[1].at(1), ' ');
  EXPECT_NEAR(s.st.pathLimit, 41.6, 1e-9);
  runFor(s, 60);
  EXPECT_NEAR(s.st.pathLimit, 41.6, 1e-9);  // not again within the hour
  // 12:34:56 plus 6 + 60 + 1500 s is 13:01:02, so exactly one more hour is crossed and each column
  // moves right once more.
  runFor(s, 25 * 60);                         // past 13:00
  EXPECT_EQ(codeAt(s.st.stationHourly[0], 1) - 32, 13);
  EXPECT_EQ(codeAt(s.st.stationHourly[0], 2) - 32, 12);
  EXPECT_EQ(codeAt(s.st.stationHourly[1], 3) - 32, 7);
}

TEST(HourlyTick, PathLimitOnlyWidensInsideItsBand) {
  struct Case {
    double before, after;
  };
  // 28 becomes 29.12, while 27 and 52 are left alone. The result may pass the upper edge: 51 gives
  // 53.04.
  const Case cases[] = {{27, 27}, {28, 28 * 1.04}, {51, 51 * 1.04}, {52, 52}, {0, 0}};
  for (const Case& c : cases) {
    Station s;
    s.st.pathLimit = c.before;
    HourlyTick(s.st);
    EXPECT_NEAR(s.st.pathLimit, c.after, 1e-9) << c.before;
  }
}

TEST(HourlyTick, BeamHeadingCanceledAfterTwoHours) {
  struct Case {
    const char* name;
    double age;  // seconds since the bearing was entered, -1 none
    const char* extension;  // own record from column 38
    double after;           // beamHeadingTime afterwards (-1 or unchanged)
  };
  // The age must exceed 7200 s: at exactly two hours the heading and its extension stay.
  const Case cases[] = {
      {"two hours and a second", 7201, "Beam heading canceled after 2 hours", -1},
      {"just two hours", 7200, "PHG5130//045/948/DFreport", 0},
      {"no beam heading", -1, "PHG5130//045/948/DFreport", -1},
  };
  for (const Case& c : cases) {
    Station s;
    s.st.stationLine[0] = "N0CALL    =       3900.00N/07700.00W\\PHG5130//045/948/DFreport";
    s.st.beamHeadingTime = c.age < 0 ? -1 : s.st.now() - c.age;
    const double before = s.st.beamHeadingTime;
    HourlyTick(s.st);
    EXPECT_EQ(trimRight(s.st.stationLine[0].mid(38)), c.extension) << c.name;
    EXPECT_EQ(s.st.beamHeadingTime, c.after == 0 ? before : -1) << c.name;
  }
}

TEST(HourlyTick, ConsecutiveTicksShareOneEventLine) {
  Station s;
  HourlyTick(s.st);
  EXPECT_EQ(s.st.eventIndex, 1);
  HourlyTick(s.st);
  EXPECT_EQ(s.st.eventIndex, 2);
  HourlyTick(s.st);  // both newest lines are ticks: overwrite the newest
  EXPECT_EQ(s.st.eventIndex, 2);
  EXPECT_EQ(s.st.eventLine[2].mid(1, 12), "TIME * TICK:");
  // The newest line is now no tick, so a new one is added though older ticks lie in slots 1 and 2;
  // 40 is the last slot, hence slot 1.
  s.st.eventIndex = 40;
  s.st.eventLine[40] = "warning line";
  HourlyTick(s.st);
  EXPECT_EQ(s.st.eventIndex, 1);  // wraps past 40
}

TEST(Midnight, ReschedulesEverythingOnce) {
  Station s(DateTime{2026, 12, 31, 23, 59, 50});
  runFor(s, 1);  // first housekeeping sets the midnight mark
  addStation(s.st, call9("OBJ1"));
  s.st.stationNextDue[1] = 86390;
  s.st.stationInterval[1] = 600;
  s.st.outgoingCount = 1;
  s.st.outgoingNextDue[1] = 86395;
  s.st.outgoingInterval[1] = 30;
  s.st.statusInterval = 1200;
  // A due time of 86450 is 50 s past the end of the day and would never come round. At midnight
  // each due time becomes its interval counted from 0: 600, 30 and 1200.
  s.st.statusNextDue = 86450;  // not due before midnight
  runFor(s, 20);  // across midnight
  EXPECT_EQ(s.st.io.clock->now().day, 1);
  EXPECT_EQ(s.st.io.clock->now().year, 2027);
  EXPECT_EQ(s.st.stationNextDue[1], 600);
  EXPECT_EQ(s.st.outgoingNextDue[1], 30);
  EXPECT_EQ(s.st.statusNextDue, 1200);
  s.st.stationNextDue[1] = 5000;
  runFor(s, 20);
  EXPECT_EQ(s.st.stationNextDue[1], 5000);  // only once
}

TEST(Housekeeping, TimersAcrossMidnightFireNotStall) {
  Station s(DateTime{2026, 3, 3, 23, 59, 58});
  // Housekeeping falls due 4.5 s after this time: 86398 + 4.5 is 86402.5, which the day clock
  // never shows.
  s.st.housekeepingDue = s.st.now();
  runFor(s, 5);  // the clock wrapped to 0: the elapsed test fires
  EXPECT_LT(s.st.now(), 10);
  double due = s.st.housekeepingDue;
  runFor(s, 6);
  EXPECT_NE(s.st.housekeepingDue, due);
}

TEST(Housekeeping, NetMinimizeEndsAndChannelBusyClears) {
  Station s;
  s.st.currentStation = -1;
  s.st.transmitEnabled = 0;
  s.st.netMinimizeTime = s.st.now();
  s.st.channelBusy = -1;
  s.st.lastHeard = s.st.now();
  // The two runs put the return of transmitting between 398 and 408 s, while the busy mark goes
  // without waiting for it.
  runFor(s, 398);
  EXPECT_EQ(s.st.transmitEnabled, 0);
  EXPECT_EQ(s.st.channelBusy, 0);
  runFor(s, 10);
  EXPECT_EQ(s.st.transmitEnabled, -1);
  EXPECT_EQ(s.st.netMinimizeTime, 0);
}

TEST(Housekeeping, NetControlWithoutObjectsWaitsAFullPeriod) {
  Station s;
  for (int i = 1; i <= 3; ++i) addStation(s.st, call9("ST" + std::to_string(i)));
  s.st.netconSlot = 1;
  s.st.netconPeriod = 60;
  // 100 s of a 60 s period are gone, so the turn passes from slot 1 to 2. The new period counts
  // from now; the old time plus 60 would shorten it to 20 s.
  s.st.netconTime = s.st.now() - 100;
  const double at = s.st.now();  // the own reports sent afterwards take time
  Housekeeping(s.st);
  EXPECT_EQ(s.st.netconTime, at);
  EXPECT_EQ(s.st.netconSlot, 2);
}

TEST(StartUp, FallsBackTo200LinesWithScaledCells) {
  struct Case {
    bool allow350, allow43;
    int lines, rows, cell;
    double scale;
  };
  // The cell is the screen height shared by the rows: 350 / 43 gives 8 whole lines, 350 / 25 gives
  // 14 and 200 / 25 gives 8. The scale is the height against 350, so 200 lines give 4/7.
  const Case cases[] = {
      {true, true, 350, 43, 8, 1.0},
      {true, false, 350, 25, 14, 1.0},
      {false, true, 200, 25, 8, 4.0 / 7.0},
  };
  for (const Case& c : cases) {
    Station s;
    s.display().allow350 = c.allow350;
    s.display().allow43 = c.allow43;
    FindScreen(s.st);
    EXPECT_EQ(s.st.screenLines, c.lines);
    EXPECT_EQ(s.platform->screen.lines(), c.lines);
    EXPECT_EQ(s.st.textRows, c.rows);
    EXPECT_EQ(s.st.cellHeight, c.cell);
    EXPECT_NEAR(s.st.verticalScale, c.scale, 1e-6);
    EXPECT_EQ(s.st.centreRow, c.lines / 2);
  }
}

TEST(StartUp, CommandTailChoosesConfigurationAndBackup) {
  struct Case {
    std::string tail, extension;
    int noBackup;
  };
  // The first switch is taken as the extension with its letters as typed, except /N, which keeps
  // APR and sets the flag. A /n after an extension leaves the flag at 0.
  const Case cases[] = {
      {"", "APR", 0}, {"/GPS", "GPS", 0}, {"/N", "APR", -1}, {"/wes /n", "wes", 0}};
  for (const Case& c : cases) {
    Station s;
    s.display().quit = true;  // nobody answers the new-user questions
    StartUp(s.st, c.tail);
    EXPECT_EQ(s.st.configExtension, c.extension) << c.tail;
    EXPECT_EQ(s.st.noBackupReload, c.noBackup) << c.tail;
  }
}

TEST(StartUp, CapturesTheCursorAndLeavesTheScreenClean) {
  Station s;
  s.display().quit = true;  // nobody answers the new-user questions
  StartUp(s.st, "");
  EXPECT_EQ(s.st.cursorImage.w, 9);
  EXPECT_EQ(s.st.cursorImage.h, 7);
  bool yellow = false;
  for (uint8_t p : s.st.cursorImage.px) yellow |= (p == 14);
  EXPECT_TRUE(yellow);
  EXPECT_EQ(s.platform->screen.point(8, 3), 0);
}

TEST(StartUp, AMissingConfigurationIsNamedAndTheNewUserSetUpOffered) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string ownCall;
  };
  const Case cases[] = {
      {"the set-up answered", {"\r", "K1ABC\r"}, "K1ABC"},
      {"Esc starts on defaults", {"\x1b"}, "N0CALL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    auto peek = std::make_unique<testing::PeekingDisplay>(s.platform->screen, 25);
    // Taken before the move: the platform then owns the display and peek is null, but the
    // reference stays valid while the platform keeps it.
    testing::PeekingDisplay& d = *peek;
    d.allow43 = false;
    s.platform->display = std::move(peek);
    for (const std::string& k : c.keys) d.pushText(k);
    StartUp(s.st, "/XYZ");
    EXPECT_EQ(trimRight(d.seen), " CFIG843.XYZ not found.  NEW-USER set-up follows (Esc: start on defaults) ? _");
    EXPECT_EQ(trim(s.st.stationLine[0].mid(1, 9)), c.ownCall);
  }
}

TEST(StartUp, EndComesBackToTheViewOfStartUpAndOfTheLastSave) {
  Station s;
  s.display().quit = true;  // nobody answers the new-user questions
  StartUp(s.st, "");
  const double lat = s.st.mapCenterLat, lon = s.st.mapCenterLong, range = s.st.mapRange;
  // A range of 0 would stay 0 when multiplied by 4, and the restore would prove nothing.
  ASSERT_GT(range, 0);
  s.st.mapCenterLat = lat + 3;
  s.st.mapCenterLong = lon - 4;
  s.st.mapRange = range * 4;
  RestorePreviousView(s.st);
  EXPECT_EQ(s.st.mapCenterLat, lat);
  EXPECT_EQ(s.st.mapCenterLong, lon);
  EXPECT_EQ(s.st.mapRange, range);

  // Saving the configuration makes the view of that moment the one to return to.
  s.st.mapCenterLat = 38.5;
  s.st.mapCenterLong = 77.25;
  s.st.mapRange = 16;
  ASSERT_TRUE(SaveConfig(s.st));
  s.st.mapCenterLat = 10;
  s.st.mapRange = 512;
  RestorePreviousView(s.st);
  EXPECT_EQ(s.st.mapCenterLat, 38.5);
  EXPECT_EQ(s.st.mapCenterLong, 77.25);
  EXPECT_EQ(s.st.mapRange, 16);
}

// The loop sleeps until its next timer when nothing arrives: housekeeping
// (at most a second ahead), or a tenth of a second while a device is read on
// the loop's own timing.
TEST(LongestIdleWait, FollowsTheNextTimerOfTheLoop) {
  struct Case {
    const char* name;
    double housekeepingIn;  // seconds until housekeeping is due
    std::function<void(State&)> set;
    double wait;
  } cases[] = {
      {"housekeeping far off", 4.0, [](State&) {}, 1.0},
      {"housekeeping soon", 0.3, [](State&) {}, 0.305},
      {"housekeeping overdue", -2, [](State&) {}, 0.005},
      {"a key left for the next pass", 4.0, [](State& st) { st.pendingKey = "A"; }, 0},
      {"a GPS on the second port", 4.0, [](State& st) { st.secondDevice = "GPS"; }, 0.1},
      {"a weather station", 4.0, [](State& st) { st.weatherStationType = 2; }, 0.1},
      {"a GPS line waiting for its second half", 4.0,
       [](State& st) { st.continuationTime = st.now(); }, 0.1},
  };
  for (const Case& c : cases) {
    Station s(DateTime{2026, 5, 4, 12, 0, 0});
    // Turns the case's seconds into the field's form: housekeeping falls due 4.5 s after the
    // stored time, so 0.3 stores now - 4.2. The wait adds 5 ms to what is left, 0.305, and is
    // capped at 1 s.
    s.st.housekeepingDue = s.st.now() - 4.5 + c.housekeepingIn;
    c.set(s.st);
    EXPECT_NEAR(LongestIdleWait(s.st), c.wait, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace tarvo
