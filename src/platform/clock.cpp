// Clock services: host UTC moved to the station's zone, with a TARVO-kept
// offset; simulated time; and the date arithmetic both need.
#include "platform/clock.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tarvo {

namespace {

constexpr double DaySeconds = 86400.0;

// Reads exactly `width` digits at pos (width 0: one or two digits).
bool readNumber(const std::string& s, size_t& pos, int width, int& out) {
  size_t start = pos;
  size_t limit = width > 0 ? start + width : start + 2;
  int v = 0;
  while (pos < s.size() && pos < limit && s[pos] >= '0' && s[pos] <= '9') {
    v = v * 10 + (s[pos] - '0');
    ++pos;
  }
  size_t got = pos - start;
  if (got == 0 || (width > 0 && got != static_cast<size_t>(width))) return false;
  out = v;
  return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

std::string trimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Splits seconds since the epoch (local wall time) into a DateTime.
DateTime fromLocalSeconds(double epoch) {
  double day = std::floor(epoch / DaySeconds);
  double sod = epoch - day * DaySeconds;
  if (sod < 0) sod = 0;
  if (sod >= DaySeconds) sod = std::nextafter(DaySeconds, 0.0);
  DateTime t;
  civilFromDays(static_cast<int64_t>(day), t.year, t.month, t.day);
  int whole = static_cast<int>(sod);
  t.hour = whole / 3600;
  t.minute = whole / 60 % 60;
  t.second = sod - t.hour * 3600 - t.minute * 60;
  return t;
}

}  // namespace

std::string dateText(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string timeText(const DateTime& t) {
  int s = static_cast<int>(std::floor(t.second));
  if (s < 0) s = 0;
  if (s > 59) s = 59;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, s);
  return buf;
}

int daysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

bool parseTimeText(const std::string& text, int& h, int& m, int& s) {
  std::string t = trimBlanks(text);
  size_t pos = 0;
  int hh = 0, mm = 0, ss = 0;
  if (!readNumber(t, pos, 0, hh)) return false;
  if (expect(t, pos, ':')) {
    if (!readNumber(t, pos, 0, mm)) return false;
    if (expect(t, pos, ':') && !readNumber(t, pos, 0, ss)) return false;
  }
  if (pos != t.size() || hh > 23 || mm > 59 || ss > 59) return false;
  h = hh;
  m = mm;
  s = ss;
  return true;
}

bool parseDateTime(const std::string& text, DateTime& out) {
  std::string t = trimBlanks(text);
  size_t pos = 0;
  DateTime d;
  int sec = 0;
  if (!readNumber(t, pos, 4, d.year) || !expect(t, pos, '-') || !readNumber(t, pos, 2, d.month) ||
      !expect(t, pos, '-') || !readNumber(t, pos, 2, d.day))
    return false;
  if (!expect(t, pos, ' ') && !expect(t, pos, 'T')) return false;
  if (!readNumber(t, pos, 2, d.hour) || !expect(t, pos, ':') || !readNumber(t, pos, 2, d.minute) ||
      !expect(t, pos, ':') || !readNumber(t, pos, 2, sec))
    return false;
  if (pos != t.size()) return false;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month) ||
      d.hour > 23 || d.minute > 59 || sec > 59)
    return false;
  d.second = sec;
  out = d;
  return true;
}

// Howard Hinnant's days_from_civil / civil_from_days.
double localEpochSeconds(const DateTime& t) {
  return static_cast<double>(daysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600.0 +
         t.minute * 60.0 + t.second;
}

int64_t daysFromCivil(int y, int m, int d) {
  int64_t yy = static_cast<int64_t>(y) - (m <= 2 ? 1 : 0);
  int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
  int64_t yoe = yy - era * 400;
  int64_t mp = (m + 9) % 12;
  int64_t doy = (153 * mp + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

double elapsed(double now, double since) { return std::fabs(now - since); }

double Clock::timer() {
  DateTime t = now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

int64_t Clock::localMinute() {
  const DateTime t = now();
  return daysFromCivil(t.year, t.month, t.day) * 1440 + t.hour * 60 + t.minute;
}

// ---- SystemClock

double SystemClock::hostSeconds() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

DateTime SystemClock::now() {
  // The host keeps UTC; the station's own zone, not the host's, makes it local.
  return fromLocalSeconds(hostSeconds() + offset_ + zoneHours_ * 3600.0);
}

void SystemClock::sleep(double s) {
  if (!(s > 0)) return;
  if (s > 86400) s = 86400;
  timespec want{};
  want.tv_sec = static_cast<time_t>(s);
  want.tv_nsec = static_cast<long>((s - static_cast<double>(want.tv_sec)) * 1e9);
  if (want.tv_nsec >= 1000000000L) want.tv_nsec = 999999999L;
  timespec left{};
  while (nanosleep(&want, &left) != 0 && errno == EINTR) want = left;
}

void SystemClock::yieldSlice() { sleep(0.002); }

std::string SystemClock::setTime(const std::string& hhmmss) {
  int h = 0, m = 0, s = 0;
  if (!parseTimeText(hhmmss, h, m, s)) return ClockMalformedNotice;
  // Today's station date at the given time of day, as station local seconds.
  DateTime today = now();
  double target = static_cast<double>(daysFromCivil(today.year, today.month, today.day)) * DaySeconds +
                  h * 3600.0 + m * 60.0 + s;
  offset_ = target - (hostSeconds() + zoneHours_ * 3600.0);
  return ClockSetNotice;
}

// ---- FakeClock

namespace {
constexpr int64_t NsPerSecond = 1000000000;
constexpr int64_t NsPerDay = 86400 * NsPerSecond;
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

FakeClock::FakeClock(const DateTime& start, double yieldStep)
    : epochNs_(daysFromCivil(start.year, start.month, start.day) * NsPerDay +
               (start.hour * 3600LL + start.minute * 60LL) * NsPerSecond +
               std::llround(start.second * 1e9)),
      yieldStep_(yieldStep) {}

void FakeClock::advance(double s) {
  if (!(s > 0)) return;
  if (s > 1e9) s = 1e9;  // some thirty years at most, far from overflow
  // The same step again and again (a tool's clock per line) is rounded once.
  if (s != stepSeconds_) {
    stepSeconds_ = s;
    stepNs_ = std::llround(s * 1e9);
  }
  epochNs_ += stepNs_;
}

DateTime FakeClock::now() {
  int64_t day = floorDiv(epochNs_, NsPerDay);
  int64_t ns = epochNs_ - day * NsPerDay;
  DateTime t;
  // The date is worked out once a day; the time is asked for many times a
  // packet.
  if (day != dateDay_) {
    civilFromDays(day, date_.year, date_.month, date_.day);
    dateDay_ = day;
  }
  t.year = date_.year;
  t.month = date_.month;
  t.day = date_.day;
  int64_t whole = ns / NsPerSecond;
  t.hour = static_cast<int>(whole / 3600);
  t.minute = static_cast<int>(whole / 60 % 60);
  t.second = static_cast<double>(whole % 60) + static_cast<double>(ns % NsPerSecond) / 1e9;
  return t;
}

double FakeClock::timer() {
  // Asked for many times between two moves of the clock.
  if (epochNs_ == timerNs_) return timer_;
  // What Clock::timer makes of now(), without the date: the whole minutes,
  // then the seconds with their fraction. The day's start is kept until the
  // clock leaves that day.
  if (timerDayNs_ == INT64_MIN || epochNs_ < timerDayNs_ || epochNs_ - timerDayNs_ >= NsPerDay)
    timerDayNs_ = floorDiv(epochNs_, NsPerDay) * NsPerDay;
  const int64_t ns = epochNs_ - timerDayNs_;
  const int64_t whole = ns / NsPerSecond;
  const int64_t seconds = whole % 60;
  const double second = static_cast<double>(seconds) + static_cast<double>(ns - whole * NsPerSecond) / 1e9;
  timerNs_ = epochNs_;
  // The whole hours and minutes add up exactly: their seconds in one number.
  timer_ = static_cast<double>(whole - seconds) + second;
  return timer_;
}

int64_t FakeClock::localMinute() { return floorDiv(epochNs_, 60 * NsPerSecond); }

std::string FakeClock::setTime(const std::string& hhmmss) {
  int h = 0, m = 0, s = 0;
  if (!parseTimeText(hhmmss, h, m, s)) return ClockMalformedNotice;
  int64_t day = floorDiv(epochNs_, NsPerDay);
  epochNs_ = day * NsPerDay + (h * 3600LL + m * 60LL + s) * NsPerSecond;
  return ClockSetNotice;
}

}  // namespace tarvo
