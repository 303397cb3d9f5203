// Weather-station records (Davis loop packets, Ultimeter II and Ultimeter
// 2000 records, own or heard from other stations) turned into the APRS
// weather report, the rain history and wind averages of the own station,
// and the short texts shown beside weather symbols.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/state.h"
#include "platform/screen.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/clock.h"

namespace tarvo {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// n upper-case hex digits at position p (1-based), most significant first;
// a character that is no digit counts 0. A field without a single digit
// (dashes, or cut off) is not there: found is false.
int hexField(std::string_view r, int p, int n, bool& found) {
  int v = 0;
  found = false;
  for (int k = 0; k < n; ++k) {
    const int d = (p + k >= 1 && p + k <= static_cast<int>(r.size())) ? hexDigit(r[p + k - 1]) : -1;
    if (d >= 0) found = true;
    v = v * 16 + (d < 0 ? 0 : d);
  }
  return v;
}

// Byte n (1-based) and the signed 16-bit word at n, low byte first.
int byteAt(std::string_view r, int n) {
  return (n >= 1 && n <= static_cast<int>(r.size())) ? static_cast<unsigned char>(r[n - 1]) : 0;
}
int wordAt(std::string_view r, int n) {
  int w = byteAt(r, n) + 256 * byteAt(r, n + 1);
  return w >= 32768 ? w - 65536 : w;
}


// The rain counter in hundredths of an inch for a gauge of 100 (hundredths
// per count), 10 (tenths) or 127 (0.2 mm).
int hundredths(double gauge, int counter) {
  if (gauge == 0) return counter;
  return static_cast<int>(std::floor(100.0 / gauge * counter + 1e-9));
}

// One piece of a report: at most 8 characters (the longest written is the
// barometer's 6), kept without a string.
class Piece {
 public:
  Piece() = default;
  Piece(std::string_view v) { *this = v; }  // NOLINT: pieces are written as texts
  Piece& operator=(std::string_view v) {
    n_ = std::min(v.size(), sizeof t_);
    std::copy_n(v.data(), n_, t_);
    return *this;
  }
  std::string_view view() const { return {t_, n_}; }

 private:
  char t_[8] = {};
  size_t n_ = 0;
};

// The pieces of one report; a piece left empty is not written.
struct Report {
  Piece direction{"..."}, speed{"..."}, gust{"g..."}, temperature{"t..."};
  Piece rainHour{"r..."}, rainDay{"p..."}, humidity, barometer, tag;
  std::string text() const {
    Pieces<64> t;
    t.add('_').add(direction.view()).add('/').add(speed.view()).add(gust.view()).add(temperature.view());
    t.add(rainHour.view()).add(rainDay.view()).add("....").add(humidity.view()).add(barometer.view());
    t.add(tag.view());
    return std::string(t.view());
  }
};

// The field letter (none when 0) and zeroFill(v, width) in one piece: the
// rightmost width digits of the rounded magnitude (at most 32000), "-" in
// the first place when negative.
Piece filled(char letter, double v, int width) {
  char t[8];
  const size_t at = letter ? 1 : 0;
  t[0] = letter;
  if (std::isnan(v)) v = 0.0;
  int n = static_cast<int>(std::nearbyint(std::min(std::fabs(v), 32000.0)));  // halves to even
  for (int k = width - 1; k >= 0; --k, n /= 10) t[at + static_cast<size_t>(k)] = static_cast<char>('0' + n % 10);
  if (v < 0.0) t[at] = '-';
  return std::string_view(t, at + static_cast<size_t>(width));
}
Piece tagged(char letter, double v, int width) { return filled(letter, v, width); }
Piece zeroFilled(double v, int width) { return filled(0, v, width); }

// Wind direction in three digits, 1-360: north is 360, never 000.
Piece directionField(double degrees) {
  const Piece d = zeroFilled(degrees, 3);
  return d.view() == "000" ? Piece("360") : d;
}

// "h" and the last two of three zero-filled places.
Piece humidityField(double percent) {
  const Piece d = zeroFilled(percent, 3);
  const char t[3] = {'h', d.view()[1], d.view()[2]};
  return std::string_view(t, sizeof t);
}

// Wind averages of the own station: the gust follows the speed slowly up
// and down, and jumps to a speed a little above it; the speed reported is a
// running mean.
void smoothWind(State& st, double speed, Report& r) {
  st.gustTrack = 0.9 * st.gustTrack + 0.1 * speed;
  if (speed > st.gustTrack && speed < 1.6 * st.gustTrack) st.gustTrack = speed;
  r.gust = tagged('g', st.gustTrack, 3);
  st.smoothedWind = 0.6 * st.smoothedWind + 0.4 * speed;
  r.speed = zeroFilled(st.smoothedWind, 3);
}

// Rain in the last hour and the last 24 hours of the own gauge, from the
// counter at the start of each ten-minute slot and each hour. Returns false
// when the counter jumped implausibly (the report then asks for help).
bool rainHistory(State& st, int counter, Report& r, std::string& trouble) {
  const DateTime t = st.io.clock->now();
  const int m = t.minute / 10, h = t.hour;
  if (counter == 0 || st.rainSlots[7] == 9) {
    for (int k = 0; k <= 5; ++k) st.rainSlots[k] = counter;
    st.rainSlots[7] = m;
    for (int k = 0; k <= 24; ++k) st.rainHours[k] = counter;
    st.rainHours[26] = h;
    st.lastRainCount = counter;  // a restart has no earlier reading to compare with
  }
  const int lastHour = counter - st.rainSlots[m];
  const int lastDay = counter - st.rainHours[h];
  bool good = counter - st.lastRainCount <= 20 && lastHour >= 0 && lastDay >= 0;
  if (good) {
    r.rainHour = tagged('r', lastHour, 3);
    r.rainDay = tagged('p', lastDay, 3);
    if (st.rainSlots[7] != m) {
      st.rainSlots[m] = counter;
      st.rainSlots[7] = m;
    }
    if (st.rainHours[26] != h) {
      st.rainHours[h] = counter;
      st.rainHours[26] = h;
    }
  } else {
    trouble = "RAIN:" + numText(counter) + numText(st.lastRainCount) + numText(lastHour) + numText(lastDay);
  }
  st.lastRainCount = counter;
  return good;
}

}  // namespace

std::string DecodeWeatherRecord(State& st, std::string_view record, int remote, double gauge, int mode) {
  const int n = static_cast<int>(record.size());
  const bool local = remote == 0;
  Report r;
  bool counterRead = false;
  int counter = 0;
  double localSpeed = -1;  // the wind speed read from the own station
  // Ultimeter 2000 records: data logger "!!" behind the framing character,
  // packet mode from the "LTW" of "$ULTW".
  const bool ultimeter2000 = midIs(record, 2, "!!") || midIs(record, 1, "LTW");

  if (n == 15 && local && st.weatherStationType < -3) {
    // Davis loop packet: the 15 bytes after the start-of-block byte.
    r.temperature = tagged('t', std::round(wordAt(record, 3) / 10.0), 3);
    localSpeed = byteAt(record, 5);
    r.direction = directionField(wordAt(record, 6));
    if (st.weatherStationType == -4) {
      double tenthsMb = std::round(wordAt(record, 8) / 2.954) * (1 + st.groundAltitude * 0.00004017);
      r.barometer = "b" + right("....0" + std::to_string(static_cast<long>(std::round(tenthsMb))), 5);
    }
    if (byteAt(record, 11) < 101) r.humidity = humidityField(byteAt(record, 11));
    counter = wordAt(record, 12);
    counterRead = true;
    r.tag = "dDvs";
  } else if (n == 15 && !ultimeter2000) {
    // Ultimeter II.
    bool found;
    int d = hexField(record, 3, 1, found);
    if (found) r.direction = directionField(std::floor(d * 22.5));
    int speed = hexField(record, 4, 2, found);
    if (found) {
      if (record[1] == '#') speed = static_cast<int>(std::floor(speed / 1.6));
      if (local) localSpeed = speed;
      else r.speed = zeroFilled(speed, 3);
    }
    int temp = hexField(record, 6, 2, found);
    if (found) r.temperature = tagged('t', temp - 56, 3);
    counter = hexField(record, 12, 4, counterRead);
    if (counterRead && counter != 0) r.rainHour = tagged('#', counter, 4);
    r.tag = mode == 14 ? "dUIIr" : "dUII";
  } else if (ultimeter2000 && (n == 43 || n == 47 || n == 51 || n == 55)) {
    // Ultimeter 2000 data logger or packet-mode record.
    bool found;
    int gust = hexField(record, 4, 4, found);
    if (found) {
      r.gust = tagged('g', std::round(gust / 16.0), 3);
      if (local) localSpeed = std::round(gust / 16.0);
    }
    int d = hexField(record, 10, 2, found);
    if (found) r.direction = directionField(std::floor(d * 1.40625));
    // Tenths of a degree F as a signed 16-bit word.
    int tenths = hexField(record, 12, 4, found);
    if (tenths >= 32768) tenths -= 65536;
    double temp = std::round(tenths / 10.0);
    if (found) r.temperature = tagged('t', temp, 3);
    counter = hexField(record, 16, 4, counterRead);
    int baro = hexField(record, 20, 4, found);
    if (found && baro > 0) r.barometer = "b" + right("    0" + std::to_string(baro), 5);
    const int humidityAt = mode == 49 ? 36 : 28;
    int humidity = hexField(record, humidityAt, 4, found);
    if (found && humidity > 0 && humidity <= 1000) r.humidity = humidityField(humidity / 10.0);
    r.tag = "dU2k";
    if (!local) {
      r.rainDay = "p..";
      if (counterRead) r.rainHour = tagged('#', counter, 4);
      r.tag = "dU2kr";
      if (mode == 49) {
        r.tag = "dUpkm";
        int speedAt = n == 51 ? 48 : n == 55 ? 52 : 0;
        if (speedAt > 0) {
          int speed = hexField(record, speedAt, 4, found);
          if (found) r.speed = zeroFilled(std::round(speed / 16.0), 3);
        }
        if (n == 55) {
          int today = hexField(record, 48, 4, found);
          if (found) r.rainDay = tagged('P', today, 3);
        }
      }
    }
  } else {
    return "";
  }

  if (local && localSpeed >= 0) smoothWind(st, localSpeed, r);
  if (local && gauge != 0 && counterRead) {
    counter = hundredths(gauge, counter);
    std::string trouble;
    if (!rainHistory(st, counter, r, trouble)) {
      st.io.screen.locate(15, 4);
      st.io.screen.print(trouble, false);
      return "/Trblshting Aid. Send to author: ";
    }
  }
  return r.text();
}

WeatherTexts FormatWeather(State& st, const std::string& report) {
  WeatherTexts w;
  const std::string u = upper(report);
  auto digits = [](const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // The first place of c at or after position 9, before position limit; 0 none.
  auto find = [&](char c, int limit) {
    int p = instr(9, u, std::string(1, c));
    return (p > 0 && p < limit) ? p : 0;
  };
  const std::string degree(1, static_cast<char>(248));
  const bool metric = st.metricDisplay != 0;
  auto temperatureText = [&](const std::string& t) {
    if (!metric || !digits(mid(t, t[0] == '-' ? 2 : 1))) return t;
    return numTextTrim(std::floor(val(t) * 0.555 - 17.26));
  };

  std::string speed = mid(report, 6, 3);
  std::string unit = "mph ";
  if (metric) {
    unit = "kph ";
    if (digits(speed)) speed = zeroFill(std::floor(val(speed) * 1.61 + 0.5), 3);
  }
  if (int p = find('T', 1 << 30)) {
    const std::string t = mid(report, p + 1, 3);
    w.temperature = temperatureText(t) + degree + (metric ? "C  " : "F ");
  }
  if (int p = find('D', 30)) w.dewPoint = "Dew" + temperatureText(mid(report, p + 1, 3)) + degree;

  const std::string inch = "\"";
  int p = find('R', 18);
  if (p && digits(mid(report, p + 1, 3)) && mid(report, p + 1, 3) != "000") {
    w.rain = "R0" + mid(report, p + 1, 1) + "." + mid(report, p + 2, 2) + inch;
  } else if ((p = find('#', 20)) && digits(mid(report, p + 1, 4))) {
    w.rain = "#" + mid(report, p + 1, 2) + "." + mid(report, p + 3, 2) + inch;
  } else if ((p = find('P', 27)) && digits(mid(report, p + 1, 3))) {
    w.rain = mid(report, p, 1) + "0" + mid(report, p + 1, 1) + "." + mid(report, p + 2, 2) + inch;
  }

  if (int b = find('B', 33)) {
    const std::string after = mid(report, b + 1, 5);
    auto lead = [&](const std::string& three) { return (three[0] <= '1' ? "1" : " ") + three; };
    if (mid(after, 4, 1) == "/") {
      w.barometer = lead(mid(after, 1, 3)) + ".0";
    } else if (mid(after, 5, 1) == "h" || mid(after, 5, 1) == "g") {
      w.barometer = lead(mid(after, 1, 3)) + "." + mid(after, 4, 1);
    } else if (after.size() == 5) {
      w.barometer = mid(after, 1, 4) + "." + mid(after, 5, 1);
    }
  }

  if (mid(report, 5, 1) == "/") {
    std::string gust = mid(report, 9, 4);
    if (left(u.substr(std::min<size_t>(8, u.size())), 1) != "G" || gust.size() < 4) gust = "g...";
    w.wind = mid(report, 2, 3) + ":" + speed + gust + unit;
  }
  return w;
}

}  // namespace tarvo
