// The clock: seconds since the station's local midnight, date and time texts,
// waits. Station local time is UTC plus the station's zone; the host clock is
// read as UTC and never set.
#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

struct DateTime {
  int year = 2026, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0;  // with fraction
};

// "mm-dd-yyyy" and "hh:mm:ss" of a moment.
std::string dateText(const DateTime& t);
std::string timeText(const DateTime& t);
// Parses "YYYY-MM-DD HH:MM:SS"; false when malformed.
bool parseDateTime(const std::string& text, DateTime& out);
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t daysFromCivil(int y, int m, int d);
void civilFromDays(int64_t days, int& y, int& m, int& d);
// Seconds since 1970-01-01 00:00 local of a moment: a count that runs on
// through midnight, so schedules built on it never go backwards.
double localEpochSeconds(const DateTime& t);
// Days in a month of a year (leap years counted).
int daysInMonth(int y, int m);
// Parses a time of day "hh:mm:ss" (one or two digits per field); false when
// malformed or out of range.
bool parseTimeText(const std::string& text, int& h, int& m, int& s);

// |a - b|: an elapsed time built on two clock readings.
double elapsed(double now, double since);

class Clock {
 public:
  virtual ~Clock() = default;
  // Station local date and time now.
  virtual DateTime now() = 0;
  // Seconds since local midnight (returns to 0 at midnight).
  virtual double timer();
  // Whole minutes since 1970-01-01 00:00 station local time: one number all
  // through a minute, for work that changes only once a minute.
  virtual int64_t localMinute();
  // Waits s seconds (a fake clock just advances).
  virtual void sleep(double s) = 0;
  // Gives the rest of the time slice to the host; an idle station then uses
  // next to no CPU. A fake clock advances a little instead.
  virtual void yieldSlice() = 0;
  // Sets the station's time of day from "hh:mm:ss" by moving the station
  // clock offset; the host clock is never touched. Returns the notice for the
  // operator: what was done, or why nothing was.
  virtual std::string setTime(const std::string& hhmmss) = 0;
  // The station's zone: hours added to UTC to give station local time.
  // Simulated time already counts in station local time and ignores it.
  virtual void setZone(double hours) { zoneHours_ = hours; }
  double zone() const { return zoneHours_; }
  // True for simulated time.
  virtual bool simulated() const { return false; }

 protected:
  double zoneHours_ = 0;
};

// Notices of setTime.
inline constexpr const char* ClockSetNotice = "Station clock set (PC clock left as it is)";
inline constexpr const char* ClockMalformedNotice = "Time not set: give it as hh:mm:ss";

// The host clock read as UTC, plus the station zone and the station clock
// offset kept by setTime.
class SystemClock : public Clock {
 public:
  DateTime now() override;
  void sleep(double s) override;
  void yieldSlice() override;
  std::string setTime(const std::string& hhmmss) override;
  double offset() const { return offset_; }

 protected:
  // The host clock, seconds since 1970-01-01 00:00 UTC. Tests give a fixed
  // moment instead.
  virtual double hostSeconds() const;

 private:
  double offset_ = 0;  // seconds added to the host time
};

// Simulated time for tests and headless runs: starts at any moment and moves
// only when something waits or yields.
class FakeClock : public Clock {
 public:
  explicit FakeClock(const DateTime& start, double yieldStep = 0.02);
  DateTime now() override;
  double timer() override;
  int64_t localMinute() override;
  void sleep(double s) override { advance(s); }
  void yieldSlice() override { advance(yieldStep_); }
  std::string setTime(const std::string& hhmmss) override;
  bool simulated() const override { return true; }
  void advance(double s);
  double epochSeconds() const { return static_cast<double>(epochNs_) / 1e9; }

 private:
  // Nanoseconds since 1970-01-01 00:00 local: whole steps add up exactly, so a
  // long simulated run does not drift.
  int64_t epochNs_;
  double yieldStep_;
  int64_t dateDay_ = INT64_MIN;  // the day whose date is in date_
  DateTime date_;
  int64_t timerNs_ = INT64_MIN;  // the moment whose time of day is in timer_
  double timer_ = 0;
  int64_t timerDayNs_ = INT64_MIN;  // the start of the day timer_ lies in
  double stepSeconds_ = 0;  // the last step advanced by, and it in nanoseconds
  int64_t stepNs_ = 0;
};

}  // namespace tarvo
