// Position texts of a station record and their numbers.
#include "decode/position_text.h"

#include <cmath>

#include "core/text.h"

namespace tarvo::decode {

namespace {

// Degrees and minutes of a magnitude in hundredths of a minute, so that a
// rounding to 60.00 carries into the degrees.
std::string half(double magnitude, int degreeDigits, char hemisphere) {
  double hundredths = std::round(magnitude * 6000.0);
  if (!(hundredths >= 0) || hundredths > 2e9) hundredths = 0;
  long h = static_cast<long>(hundredths);
  long degrees = h / 6000;
  long rest = h % 6000;
  long limit = degreeDigits == 2 ? 100 : 1000;
  std::string text = zeroFill(static_cast<double>(degrees % limit), degreeDigits);
  text += zeroFill(static_cast<double>(rest / 100), 2) + "." + zeroFill(static_cast<double>(rest % 100), 2);
  return text + hemisphere;
}

// A digit of a record column; a blank (ambiguity) or anything else is 0.
int digitAt(const std::string& record, int col) {
  int c = codeAt(record, col);
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Degrees of "DDMM.MM" (latitude, from col) or "DDDMM.MM" (longitude):
// whole degrees, then the minutes with their two decimals.
double degreesAt(const std::string& record, int col, int degreeDigits) {
  double degrees = 0;
  for (int i = 0; i < degreeDigits; ++i) degrees = degrees * 10 + digitAt(record, col + i);
  int m = col + degreeDigits;
  double minutes = 10 * digitAt(record, m) + digitAt(record, m + 1) + digitAt(record, m + 3) / 10.0 +
                   digitAt(record, m + 4) / 100.0;
  return degrees + minutes / 60;
}

}  // namespace

std::string formatLatLong(double lat, double lon, char separator) {
  if (!std::isfinite(lat)) lat = 0;
  if (!std::isfinite(lon)) lon = 0;
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  return half(std::fabs(lat), 2, lat < 0 ? 'S' : 'N') + separator +
         half(std::fabs(lon), 3, lon < 0 ? 'E' : 'W');
}

std::string blankHundredths(std::string positionText) {
  setMid(positionText, 6, "  ");
  setMid(positionText, 16, "  ");
  return positionText;
}

void recordLatLong(const std::string& record, double& lat, double& lon) {
  lat = degreesAt(record, 19, 2);
  if ((codeAt(record, 26) | 0x20) == 's') lat = -lat;
  lon = degreesAt(record, 28, 3);
  if ((codeAt(record, 36) | 0x20) == 'e') lon = -lon;
}

std::string wholeFill(double v, int width) {
  if (width <= 0) return {};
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
