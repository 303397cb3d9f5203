// Position texts of a station record and their numbers.
#include "decode/position_text.h"

#include <cmath>

#include "core/record.h"
#include "core/text.h"

namespace tarvo::decode {


std::string formatLatLong(double lat, double lon, char separator) {
  return formatPosition(lat, lon, std::string(1, separator));
}

std::string blankHundredths(std::string positionText) {
  setMid(positionText, 6, "  ");
  setMid(positionText, 16, "  ");
  return positionText;
}

void recordLatLong(const std::string& record, double& lat, double& lon) {
  parsePosition(record, lat, lon);
}

bool hasPosition(const std::string& record) { return mid(record, col::Lat, 7) != "0000.00"; }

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
