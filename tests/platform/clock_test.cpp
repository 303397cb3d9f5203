/*
 * Runs the date helpers, the text forms and the two clocks through tables of fixed cases. Day
 * numbers count from 1970-01-01 and go negative before it, and they also supply the UTC seconds
 * that drive the host clock tests. FakeClock starts at a given moment and moves when a test
 * advances it, sleeps or yields, so its results can be stated to the second or closer. SystemClock
 * is tested through a subclass that replaces its host reading, which makes zone and offset sums
 * repeatable; one last test reads the real host.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

TEST(CivilDays, KnownDatesAndRoundTrip) {
  struct Case {
    int y, m, d;
    int64_t days;
  } cases[] = {
      {1970, 1, 1, 0},     {1969, 12, 31, -1},  {2000, 2, 29, 11016}, {2000, 3, 1, 11017},
      {1900, 3, 1, -25508}, {2026, 12, 31, 20818}, {1600, 1, 1, -135140},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    civilFromDays(c.days, y, m, d);
    // Packs a date into one number, so 2000-02-29 becomes 20000229 and a single comparison covers
    // all three fields.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.days;
  }
  // Every day over four centuries comes back as the next calendar date.
  int py, pm, pd;
  // Starts the previous date at 1899-12-31, so the first pass, 1900-01-01, already has a
  // predecessor and goes through the year-change branch below.
  civilFromDays(daysFromCivil(1899, 12, 31), py, pm, pd);
  for (int64_t n = daysFromCivil(1900, 1, 1); n <= daysFromCivil(2300, 1, 1); ++n) {
    int y, m, d;
    civilFromDays(n, y, m, d);
    // ASSERT rather than EXPECT: the loop covers 146098 dates, and one wrong leap rule would
    // otherwise print a failure for a great many of them.
    ASSERT_EQ(daysFromCivil(y, m, d), n);
    bool next = (y == py && m == pm && d == pd + 1) || (y == py && m == pm + 1 && d == 1) ||
                (y == py + 1 && m == 1 && d == 1 && pm == 12);
    ASSERT_TRUE(next) << y << "-" << m << "-" << d;
    // The successor test accepts any pd + 1 within a month, so this bound is what keeps a month
    // from running on to a day such as April 31.
    ASSERT_LE(d, daysInMonth(y, m));
    py = y, pm = m, pd = d;
  }
}

TEST(ClockText, DateAndTimeForms) {
  DateTime t;
  t.year = 2026, t.month = 3, t.day = 7, t.hour = 4, t.minute = 5, t.second = 9.97;
  EXPECT_EQ(dateText(t), "03-07-2026");
  EXPECT_EQ(timeText(t), "04:05:09");  // fractions never round up to :10
}

TEST(ClockText, ParseDateTime) {
  struct Case {
    const char* text;
    bool ok;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  } cases[] = {
      {"2026-05-17 13:45:30", true, 2026, 5, 17, 13, 45, 30},
      {"  2000-02-29 00:00:00 ", true, 2000, 2, 29, 0, 0, 0},
      {"2024-12-31T23:59:59", true, 2024, 12, 31, 23, 59, 59},
      {"1900-02-29 00:00:00", false},  // not a leap year
      {"2026-04-31 00:00:00", false},
      {"2026-13-01 00:00:00", false},
      {"2026-00-10 00:00:00", false},
      {"2026-01-01 24:00:00", false},
      {"2026-01-01 12:60:00", false},
      {"2026-01-01 12:00:60", false},
      {"2026-1-01 12:00:00", false},
      {"2026-01-01 12:00:00x", false},
      {"2026-01-01", false},
      {"", false},
  };
  for (const Case& c : cases) {
    DateTime out;
    // Year 1 is in none of the texts, so it shows whether a refused text has written to the
    // output.
    out.year = 1;
    bool ok = parseDateTime(c.text, out);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(out.year, 1) << "changed on failure: " << c.text;
      continue;
    }
    EXPECT_EQ(out.year, c.y);
    EXPECT_EQ(out.month, c.mo);
    EXPECT_EQ(out.day, c.d);
    EXPECT_EQ(out.hour, c.h);
    EXPECT_EQ(out.minute, c.mi);
    EXPECT_EQ(out.second, c.s);
  }
}

TEST(ClockText, ParseTimeOfDay) {
  struct Case {
    const char* text;
    bool ok;
    int h = 0, m = 0, s = 0;
  } cases[] = {
      {"12:34:56", true, 12, 34, 56}, {"0:0:0", true, 0, 0, 0}, {" 23:59:59 ", true, 23, 59, 59},
      {"07:30", true, 7, 30, 0},      {"24:00:00", false},      {"12:61:00", false},
      {"12:00:99", false},            {"12-00-00", false},      {"ab:cd:ef", false},
      {"12:00:00:00", false},         {"", false},              {"123:00:00", false},
  };
  for (const Case& c : cases) {
    // Starting at -1 exposes a field left unwritten. For "07:30" the seconds must become 0, giving
    // 73000; an untouched -1 would give 72999.
    int h = -1, m = -1, s = -1;
    EXPECT_EQ(parseTimeText(c.text, h, m, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(h * 10000 + m * 100 + s, c.h * 10000 + c.m * 100 + c.s) << c.text;
    }
  }
}

DateTime at(int y, int mo, int d, int h, int mi, double s) {
  DateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return t;
}

TEST(FakeClock, MidnightRollsTheDateAndTheTimerRestarts) {
  struct Case {
    DateTime before;
    const char* dateAfter;
  } cases[] = {
      {at(2026, 1, 31, 23, 59, 59.5), "02-01-2026"}, {at(2026, 2, 28, 23, 59, 59.5), "03-01-2026"},
      {at(2024, 2, 28, 23, 59, 59.5), "02-29-2024"}, {at(2000, 2, 28, 23, 59, 59.5), "02-29-2000"},
      {at(2100, 2, 28, 23, 59, 59.5), "03-01-2100"}, {at(2026, 12, 31, 23, 59, 59.5), "01-01-2027"},
      {at(2026, 4, 30, 23, 59, 59.5), "05-01-2026"},
  };
  for (const Case& c : cases) {
    FakeClock clock(c.before);
    EXPECT_EQ(dateText(clock.now()), dateText(c.before));
    // 23 * 3600 + 59 * 60 + 59.5 is 86399.5. Adding 0.75 passes midnight by 0.25, which the timer
    // must show while the text still reads 00:00:00. The February rows cover both century rules:
    // 2000 has a 29th, 2100 does not.
    EXPECT_NEAR(clock.timer(), 86399.5, 1e-6);
    clock.advance(0.75);
    EXPECT_EQ(dateText(clock.now()), c.dateAfter) << dateText(c.before);
    EXPECT_EQ(timeText(clock.now()), "00:00:00");
    EXPECT_NEAR(clock.timer(), 0.25, 1e-6);
  }
}

TEST(FakeClock, MovesOnlyWhenWaitingOrYielding) {
  // The second argument is the number of seconds one yieldSlice adds.
  FakeClock clock(at(2026, 6, 1, 10, 0, 0), 0.02);
  double t0 = clock.timer();
  // Reading the timer must not move the clock, or a loop that polls it would change the time it
  // measures.
  EXPECT_EQ(clock.timer(), t0);
  clock.yieldSlice();
  EXPECT_NEAR(clock.timer() - t0, 0.02, 1e-9);
  clock.sleep(3600);
  EXPECT_EQ(timeText(clock.now()), "11:00:00");
  clock.sleep(-5);  // a negative wait does not turn the clock back
  // NaN compares false with everything, so a test for negative steps alone would let it into the
  // clock.
  clock.advance(std::nan(""));
  EXPECT_EQ(timeText(clock.now()), "11:00:00");
  // An hour of idle passes lands exactly on the hour: small steps do not drift.
  for (int i = 0; i < 180000; ++i) clock.yieldSlice();
  // The clock stood at 11:00:00.02, and 180000 slices of 0.02 make 3600 seconds. Adding 0.02 to a
  // double that often can gather more rounding error than the 1e-9 allowed here.
  EXPECT_NEAR(clock.timer(), 12 * 3600.0 + 0.02, 1e-9);
  EXPECT_TRUE(clock.simulated());
}

TEST(FakeClock, TimerIsTheTimeOfDayExactly) {
  struct Case {
    DateTime start;
    double step;
    int steps;
    double timer;
  } cases[] = {
      {at(2026, 1, 1, 12, 0, 0), 0, 0, 43200},
      {at(2026, 1, 1, 12, 34, 56), 0, 0, 45296},
      {at(2026, 1, 1, 12, 0, 0), 0.1, 3, 43200.3},
      {at(2026, 1, 1, 23, 59, 59), 0.5, 1, 86399.5},
      {at(2026, 1, 1, 23, 59, 59), 0.5, 2, 0},
      {at(1969, 12, 31, 23, 0, 0), 0.25, 1, 82800.25},  // before 1970
  };
  for (const Case& c : cases) {
    FakeClock clock(c.start);
    for (int i = 0; i < c.steps; ++i) clock.advance(c.step);
    // Compares exactly, with no tolerance: three steps of 0.1 from noon must give the same double
    // as the literal 43200.3. Two steps of 0.5 from 23:59:59 reach midnight and must give 0, not
    // 86400.
    EXPECT_EQ(clock.timer(), c.timer) << timeText(c.start) << " + " << c.steps << " x " << c.step;
  }
}

TEST(FakeClock, LocalMinuteCountsWholeMinutes) {
  struct Case {
    DateTime start;
    double step;
    int64_t minute;
  } cases[] = {
      {at(1970, 1, 1, 0, 0, 0), 0, 0},
      {at(1970, 1, 1, 0, 1, 59), 0, 1},
      {at(1970, 1, 1, 0, 1, 59), 1, 2},
      {at(1969, 12, 31, 23, 59, 30), 0, -1},
      {at(2026, 1, 1, 12, 0, 0), 0, 20454LL * 1440 + 720},  // 56 years with 14 leap days
  };
  for (const Case& c : cases) {
    FakeClock clock(c.start);
    clock.advance(c.step);
    // Minutes round down, not towards zero: half a minute before 1970 is -1. The 2026 row is 56 *
    // 365 + 14 = 20454 days of 1440 minutes, plus 720 for noon.
    EXPECT_EQ(clock.localMinute(), c.minute) << timeText(c.start) << " + " << c.step;
  }
}

// The timer keeps the start of its day; a move into the next day, and a
// time set earlier in the day, are seen.
TEST(FakeClock, TimerAcrossDaysAndTimeSetting) {
  FakeClock clock(at(2026, 1, 1, 12, 0, 0));
  // Reading the timer before the jump lets it settle on the first day, so the reads that follow
  // prove it notices the change.
  EXPECT_EQ(clock.timer(), 43200);
  clock.advance(86400 + 1.5);
  EXPECT_EQ(clock.timer(), 43201.5);
  EXPECT_EQ(clock.setTime("00:00:10"), ClockSetNotice);
  EXPECT_EQ(clock.timer(), 10);
  EXPECT_EQ(clock.now().day, 2);
  FakeClock early(at(1969, 12, 31, 23, 59, 59));
  EXPECT_EQ(early.timer(), 86399);
  // Two seconds from 23:59:59 cross from day -1 to day 0, where the timer must restart just as it
  // does after 1970.
  early.advance(2);
  EXPECT_EQ(early.timer(), 1);
}

TEST(FakeClock, SetTimeKeepsTheDate) {
  FakeClock clock(at(2026, 6, 1, 10, 0, 0));
  EXPECT_EQ(clock.setTime("23:15:07"), ClockSetNotice);
  EXPECT_EQ(dateText(clock.now()), "06-01-2026");
  EXPECT_EQ(timeText(clock.now()), "23:15:07");
  EXPECT_EQ(clock.setTime("25:00:00"), ClockMalformedNotice);
  EXPECT_EQ(timeText(clock.now()), "23:15:07");
}

// The host clock standing still at a chosen UTC moment.
class StoppedHost : public SystemClock {
 public:
  explicit StoppedHost(double utcSeconds) : utc_(utcSeconds) {}
  void move(double s) { utc_ += s; }

 protected:
  // The only input replaced: zone, offset and text handling remain those of SystemClock.
  double hostSeconds() const override { return utc_; }

 private:
  double utc_;
};

// Seconds since the epoch of a UTC date and time.
double utcAt(int y, int mo, int d, int h, int mi, int s) {
  // For 2026-03-10 08:15:30 this is 20522 * 86400 + 29730 = 1773130530.
  return static_cast<double>(daysFromCivil(y, mo, d)) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
}

TEST(SystemClock, StationTimeIsHostUtcPlusTheStationZone) {
  struct Case {
    const char* name;
    double zone;
    const char *date, *time;
  };
  // The host reads 2026-03-10 08:15:30 UTC whatever zone the host itself is in.
  const Case cases[] = {
      {"UTC", 0, "03-10-2026", "08:15:30"},
      {"five hours west", -5, "03-10-2026", "03:15:30"},
      {"nine hours west, the day before", -9, "03-09-2026", "23:15:30"},
      {"half-hour zone east", 5.5, "03-10-2026", "13:45:30"},
      {"sixteen hours east, the day after", 16, "03-11-2026", "00:15:30"},
  };
  for (const Case& c : cases) {
    StoppedHost clock(utcAt(2026, 3, 10, 8, 15, 30));
    // The zone is in hours, positive to the east, and may hold a fraction. The date must be taken
    // after the shift: 08:15:30 less nine hours is 23:15:30 on the day before.
    clock.setZone(c.zone);
    EXPECT_EQ(dateText(clock.now()), c.date) << c.name;
    EXPECT_EQ(timeText(clock.now()), c.time) << c.name;
  }
}

TEST(SystemClock, SettingTheTimeKeepsAnOffsetAndLeavesTheHostAlone) {
  StoppedHost clock(utcAt(2026, 3, 10, 8, 15, 0));
  clock.setZone(-5);
  EXPECT_EQ(timeText(clock.now()), "03:15:00");
  EXPECT_EQ(clock.setTime("03:20:30"), ClockSetNotice);
  EXPECT_EQ(timeText(clock.now()), "03:20:30");
  EXPECT_EQ(dateText(clock.now()), "03-10-2026");
  // From 03:15:00 to 03:20:30 is 5 minutes 30 seconds, so the clock holds 330 seconds on top of
  // host time and zone.
  EXPECT_DOUBLE_EQ(clock.offset(), 330);
  // The offset rides along as the host clock moves on.
  clock.move(60);
  EXPECT_EQ(timeText(clock.now()), "03:21:30");

  // A malformed text changes nothing and says so.
  EXPECT_EQ(clock.setTime("half past six"), ClockMalformedNotice);
  EXPECT_EQ(clock.setTime("24:00:00"), ClockMalformedNotice);
  EXPECT_DOUBLE_EQ(clock.offset(), 330);
}

TEST(SystemClock, ReadsTheRealHost) {
  SystemClock clock;
  DateTime host = clock.now();
  EXPECT_GE(host.year, 2020);
  double t = clock.timer();
  EXPECT_GE(t, 0);
  // The timer's range excludes 86400, because midnight belongs to the new day as 0.
  EXPECT_LT(t, 86400);
  EXPECT_FALSE(clock.simulated());
}

}  // namespace
}  // namespace tarvo
