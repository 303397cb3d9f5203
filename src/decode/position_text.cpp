// Position texts of a station record and their numbers.
#include "decode/position_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/record.h"
#include "core/text.h"

namespace tarvo::decode {

namespace {

// One half of the position text: the degrees in width places (capped at
// 32000, the rightmost places kept), then MM.MM; gives the end.
// "00" to "99": two digits in one step.
constexpr auto DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int k = 0; k < 100; ++k) {
    pairs[static_cast<size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    pairs[static_cast<size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();
void writePair(char* out, int k) {
  out[0] = DigitPairs[static_cast<size_t>(2 * k)];
  out[1] = DigitPairs[static_cast<size_t>(2 * k + 1)];
}

char* writeHalf(char* out, double v, int width) {
  const int hundredths = roundEven(std::fabs(v) * 6000);  // hundredths of a minute
  int degrees = std::min(hundredths / 6000, 32000);
  const int minutes = hundredths % 6000;
  if (width == 2 && degrees < 100) {
    writePair(out, degrees);
  } else if (width == 3 && degrees < 1000) {
    out[0] = static_cast<char>('0' + degrees / 100);
    writePair(out + 1, degrees % 100);
  } else {
    for (int k = width - 1; k >= 0; --k, degrees /= 10) out[k] = static_cast<char>('0' + degrees % 10);
  }
  out += width;
  writePair(out, minutes / 100);
  out[2] = '.';
  writePair(out + 3, minutes % 100);
  return out + 5;
}

// A field of a record with its blanks read as zero digits. The fields are a
// few columns wide: they are rewritten in place on the stack.
double zeroedValue(std::string_view field) {
  char f[8];
  const size_t n = std::min(field.size(), sizeof f);
  for (size_t k = 0; k < n; ++k) f[k] = field[k] == ' ' ? '0' : field[k];
  return val(std::string_view(f, n));
}

}  // namespace

void writeLatLong(char* out, double lat, double lon, char separator) {
  if (!std::isfinite(lat)) lat = 0;
  if (!std::isfinite(lon)) lon = 0;
  if (!(std::fabs(lon) < 720.0)) lon = std::fmod(lon, 720.0);  // the same value when it is inside
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  out = writeHalf(out, lat, 2);
  *out++ = lat < 0 ? 'S' : 'N';
  *out++ = separator;
  out = writeHalf(out, lon, 3);
  *out = lon < 0 ? 'E' : 'W';
}

std::string formatLatLong(double lat, double lon, char separator) {
  char text[PositionTextWidth];
  writeLatLong(text, lat, lon, separator);
  return std::string(text, sizeof text);
}

void blankHundredths(char* positionText) {
  positionText[5] = positionText[6] = ' ';
  positionText[15] = positionText[16] = ' ';
}

std::string blankHundredths(std::string positionText) {
  setMid(positionText, 6, "  ");
  setMid(positionText, 16, "  ");
  return positionText;
}

namespace {

// A digit of a position text, a blank reading as 0; -1 for anything else.
int zeroedDigit(char c) { return c == ' ' ? 0 : (c >= '0' && c <= '9') ? c - '0' : -1; }

// Degrees and "MM.MM" minutes at text (degreeDigits places of degrees), as
// the two fields read one by one give them; false when it is not that plain
// form.
bool plainAngle(const char* text, int degreeDigits, double& value) {
  int degrees = 0, minutes = 0;
  for (int k = 0; k < degreeDigits; ++k) {
    const int d = zeroedDigit(text[k]);
    if (d < 0) return false;
    degrees = degrees * 10 + d;
  }
  text += degreeDigits;
  if (text[2] != '.') return false;
  for (int k : {0, 1, 3, 4}) {
    const int d = zeroedDigit(text[k]);
    if (d < 0) return false;
    minutes = minutes * 10 + d;
  }
  value = degrees + (minutes / 100.0) / 60;
  return true;
}

}  // namespace

void recordLatLong(std::string_view record, double& lat, double& lon) {
  if (record.size() >= static_cast<size_t>(col::EastWest) &&
      plainAngle(record.data() + col::Lat - 1, 2, lat) && plainAngle(record.data() + col::Lon - 1, 3, lon)) {
    if (record[col::NorthSouth - 1] == 'S') lat = -lat;
    if (record[col::EastWest - 1] == 'E') lon = -lon;
    return;
  }
  lat = zeroedValue(midView(record, col::Lat, 2)) + zeroedValue(midView(record, col::LatMinutes, 5)) / 60;
  if (midIs(record, col::NorthSouth, "S")) lat = -lat;
  lon = zeroedValue(midView(record, col::Lon, 3)) + zeroedValue(midView(record, col::LonMinutes, 5)) / 60;
  if (midIs(record, col::EastWest, "E")) lon = -lon;
}

bool hasPosition(std::string_view record) {
  static constexpr char None[] = "0000.00";
  if (record.size() < static_cast<size_t>(col::Lat - 1 + 7)) return true;
  const char* lat = record.data() + col::Lat - 1;
  for (int k = 0; k < 7; ++k)
    if (lat[k] != None[k]) return true;
  return false;
}

void writeWholeFill(char* out, double v, int width) {
  static constexpr auto Caps = [] {
    std::array<double, 19> caps{};
    double p = 1;
    for (double& c : caps) {
      c = p - 1;
      p *= 10;
    }
    return caps;
  }();
  if (width <= 0 || width >= static_cast<int>(Caps.size())) return;
  if (!std::isfinite(v)) v = 0;
  const double mag = std::min(std::round(std::fabs(v)), Caps[static_cast<size_t>(width)]);
  auto n = static_cast<long long>(mag);
  for (int k = width - 1; k >= 0; --k, n /= 10) out[k] = static_cast<char>('0' + n % 10);
  if (v < 0 && mag > 0) out[0] = '-';
}

void writeZeroFill(char* out, double v, int width) {
  if (std::isnan(v)) v = 0.0;
  int n = static_cast<int>(std::nearbyint(std::min(std::fabs(v), 32000.0)));
  for (int k = width - 1; k >= 0; --k, n /= 10) out[k] = static_cast<char>('0' + n % 10);
  if (width > 0 && v < 0.0) out[0] = '-';
}

std::string wholeFill(double v, int width) {
  if (width <= 0) return {};
  if (width < 19) {
    char text[18];
    writeWholeFill(text, v, width);
    return std::string(text, static_cast<size_t>(width));
  }
  if (!std::isfinite(v)) v = 0;
  double cap = std::pow(10.0, width) - 1;
  double mag = std::min(std::round(std::fabs(v)), cap);
  std::string digits = std::to_string(static_cast<long long>(mag));
  std::string out = std::string(digits.size() < static_cast<size_t>(width) ? width - digits.size() : 0, '0') + digits;
  out = right(out, width);
  if (v < 0 && mag > 0) setMid(out, 1, "-");
  return out;
}

}  // namespace tarvo::decode
