// The texts of the packets: stamps, NMEA sentences and the position forms.
#include "demotraffic/demo.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace demotraffic {

// Turns numbers into the character fields that the packets carry. format() is the base for the
// stamps, coordinates, checksums and weather text, and its buffer cuts a result at 511 characters.
// latText() and lonText() meet in positionText(), while base91() packs numbers for compress() and
// micEAltitude(). compress() and micE() return a position text beside the packet text, taken from
// the rounded values that travel, so that a caller can report what a receiver will read.
std::string format(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

// Cuts as well as fills, so a fixed-width field keeps its length when the name is too long.
std::string pad(const std::string& s, size_t width) {
  return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' ');
}

std::string latText(double lat, int ambiguity) {
  // Rounding to hundredths of a minute before the split lets a carry reach the degrees. 39.2950
  // gives 235770, so 39 degrees, 17 minutes and 70 hundredths: "3917.70N".
  long h = std::lround(std::fabs(lat) * 6000);
  std::string t = format("%02ld%02ld.%02ld%c", h / 6000, h % 6000 / 100, h % 100, lat < 0 ? 'S' : 'N');
  if (ambiguity >= 1) t[6] = ' ';
  if (ambiguity >= 2) t[5] = ' ';
  return t;
}

std::string lonText(double lon, int ambiguity) {
  // West is positive throughout, so a negative longitude prints as E.
  long h = std::lround(std::fabs(lon) * 6000);
  std::string t = format("%03ld%02ld.%02ld%c", h / 6000, h % 6000 / 100, h % 100, lon < 0 ? 'E' : 'W');
  if (ambiguity >= 1) t[7] = ' ';
  if (ambiguity >= 2) t[6] = ' ';
  return t;
}

std::string positionText(Place p) { return latText(p.lat) + "/" + lonText(p.lon); }

int clockAt(double t) { return (StartOfDay + static_cast<int>(t)) % 86400; }
std::string hhmmss(double t) {
  int c = clockAt(t);
  return format("%02d%02d%02d", c / 3600, c / 60 % 60, c % 60);
}
std::string hhmm(double t) { return hhmmss(t).substr(0, 4); }
std::string hStamp(double t) { return hhmmss(t) + "h"; }
std::string zStamp(double t) { return "01" + hhmm(t) + "z"; }

std::string hex4(long v) { return format("%04lX", static_cast<unsigned long>(v) & 0xFFFF); }

std::string nmea(const std::string& body) {
  int sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  return "$" + body + format("*%02X", sum);
}

// Fills from the right, so the most significant digit comes first: 100 in two characters is 1 and
// 9, codes 34 and 42. v must not be negative, and a value of 91^n or more loses its top digits.
std::string base91(long v, int n) {
  std::string s(static_cast<size_t>(n), '!');
  for (int i = n - 1; i >= 0; --i) {
    s[static_cast<size_t>(i)] = static_cast<char>(33 + v % 91);
    v /= 91;
  }
  return s;
}

Compressed Traffic::compress(Place p, char table, char symbol, Ext ext, double a, double b) {
  long y = static_cast<long>(std::floor(380926.0 * (90 - p.lat)));
  long x = static_cast<long>(std::floor(190463.0 * (180 - p.lon)));
  // The last longitude character is info 10 after "!" or "=": a ">" or "]"
  // there would read as a Mic-E radio's mark, a "*" or "_" as an object and
  // a ":" as a message. One unit (a few centimetres) further.
  auto awkward = [](long v) {
    char c = static_cast<char>(33 + v % 91);
    return c == '>' || c == ']' || c == '*' || c == '_' || c == ':';
  };
  while (awkward(x)) ++x;
  std::string cst;
  switch (ext) {
    case Ext::None:
      cst = "  !";
      break;
    case Ext::CourseSpeed: {
      int course = static_cast<int>(std::lround(a)) % 360;
      // Speed travels as a power of 1.08 less one, and zero skips the logarithm. 97 degrees at 31
      // knots gives 24 and 45, so "9N[".
      int s = b <= 0 ? 0 : static_cast<int>(std::lround(std::log(b + 1) / std::log(1.08)));
      cst = std::string(1, static_cast<char>(33 + course / 4)) + static_cast<char>(33 + s) + "[";  // RMC, software
      break;
    }
    case Ext::Range: {
      int s = static_cast<int>(std::lround(std::log(a / 2) / std::log(1.08)));
      cst = std::string("}") + static_cast<char>(33 + s) + "!";
      break;
    }
    case Ext::Altitude: {
      // The floor of one foot keeps the logarithm from going negative. 3500 feet gives 4084, which
      // splits into 44 and 80: "MqS".
      long cs = std::lround(std::log(std::max(a, 1.0)) / std::log(1.002));
      cst = std::string(1, static_cast<char>(33 + cs / 91)) + static_cast<char>(33 + cs % 91) + "S";  // GGA
      break;
    }
  }
  std::string text = std::string(1, table) + base91(y, 4) + base91(x, 4) + symbol + cst;
  return {text, reading.compressedPosition(text)};
}

MicE micE(Place p, int message, int knots, int course, char symbol, char table, const std::string& text,
          char type, bool custom) {
  long latH = std::lround(p.lat * 6000);
  long lonH = std::lround(p.lon * 6000);
  // The hundredths of the longitude travel as code + 28: keep them printable.
  if (lonH % 100 < 4) lonH += 4 - lonH % 100;
  if (lonH % 100 == 99) lonH -= 1;
  std::string digits = format("%02ld%02ld%02ld", latH / 6000, latH % 6000 / 100, latH % 100);
  std::string dest;
  for (int i = 0; i < 6; ++i) {
    char d = digits[static_cast<size_t>(i)];
    bool flagged = false;  // a digit character (flag 1) rather than P-Y
    // The three message bits go into the first three characters, high bit first. Latitude digits
    // 391770 with message 1 become "SY1W7P".
    if (i < 3) flagged = (message >> (2 - i)) & 1;
    if (i == 4) flagged = true;  // longitude below 100 degrees: no offset
    // A-J instead of P-Y in the message characters: a custom message.
    dest += flagged ? d : static_cast<char>(d - '0' + (custom && i < 3 ? 'A' : 'P'));
  }
  int degrees = static_cast<int>(lonH / 6000), minutes = static_cast<int>(lonH % 6000 / 100),
      hundredths = static_cast<int>(lonH % 100);
  std::string info(1, type);
  info += static_cast<char>(degrees + 28);
  info += static_cast<char>(minutes < 10 ? minutes + 88 : minutes + 28);
  info += static_cast<char>(hundredths + 28);
  // Units of speed and hundreds of course share one character: 54 knots at 97 degrees gives 5, 40
  // and 97. The course must come through printableCourse(), or the last of these can land on a
  // control code.
  int sp = knots / 10, dc = knots % 10 * 10 + course / 100, se = course % 100;
  info += static_cast<char>(sp + 28 + (sp < 20 ? 80 : 0));
  info += static_cast<char>(dc + 28 + (dc < 4 ? 4 : 0));
  info += static_cast<char>(se + 28);
  info += symbol;
  info += table;
  info += text;
  std::string lon = format("%03d%02d.%02dW", degrees, minutes, hundredths);
  return {dest, info, digits.substr(0, 4) + "." + digits.substr(4, 2) + "N/" + lon};
}

int printableCourse(int course) {
  // micE() adds 28 to the last two digits, so 0 to 3 and 99 would be unprintable: 300 becomes 304
  // and 199 becomes 198.
  if (course % 100 < 4) course += 4 - course % 100;
  if (course % 100 == 99) course -= 1;
  if (course > 360) course -= 360;
  return course;
}

// The Mic-E altitude travels in metres, counted from -10000 m.
std::string micEAltitude(double feet) {
  long v = std::lround(feet * 0.3048) + 10000;
  return base91(v, 3) + "}";
}


std::string weatherText(int dir, int speed, int gust, int temp, int rainHour, int rain24, int rainToday,
                        int humidity, int baro) {
  // Humidity has two digits, so 100 percent is written as "00".
  return format("%03d/%03dg%03dt%03dr%03dp%03dP%03dh%02db%05d", dir, speed, gust, temp, rainHour, rain24,
                rainToday, humidity % 100, baro);
}

}  // namespace demotraffic
