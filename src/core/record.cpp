#include "core/record.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/state.h"
#include "core/text.h"

namespace tarvo {

namespace {

bool oneOf(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

char column(const std::string& record, int col) {
  std::string c = mid(record, col, 1);
  return c.empty() ? ' ' : c[0];
}

}  // namespace

namespace {

// One half of the record form: degrees in width places, then MM.MM.
std::string halfText(double v, int width) {
  int hundredths = roundEven(std::fabs(v) * 6000);  // hundredths of a minute
  int degrees = hundredths / 6000;
  int minutes = hundredths % 6000;
  return zeroFill(degrees, width) + zeroFill(minutes / 100, 2) + "." + zeroFill(minutes % 100, 2);
}

}  // namespace

std::string formatPosition(double lat, double lon, const std::string& separator) {
  if (!std::isfinite(lat)) lat = 0;
  if (!std::isfinite(lon)) lon = 0;
  lon = std::fmod(lon, 720.0);
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  return halfText(lat, 2) + (lat < 0 ? "S" : "N") + left(separator, 1) + halfText(lon, 3) +
         (lon < 0 ? "E" : "W");
}

namespace {

// Blanks (position ambiguity) read as zero digits. The fields are a few
// columns wide: they are rewritten in place on the stack.
double zeroedValue(std::string_view field) {
  char f[8];
  size_t n = std::min(field.size(), sizeof f);
  for (size_t k = 0; k < n; ++k) f[k] = field[k] == ' ' ? '0' : field[k];
  return val(std::string_view(f, n));
}

}  // namespace

void parsePosition(const std::string& record, double& lat, double& lon) {
  lat = zeroedValue(midView(record, col::Lat, 2)) + zeroedValue(midView(record, col::LatMinutes, 5)) / 60;
  if (midView(record, col::NorthSouth, 1) == "S") lat = -lat;
  lon = zeroedValue(midView(record, col::Lon, 3)) + zeroedValue(midView(record, col::LonMinutes, 5)) / 60;
  if (midView(record, col::EastWest, 1) == "E") lon = -lon;
}

void PhgRange(const std::string& phg, int phgMode, double& range, double& direction) {
  range = 0;
  direction = 0;
  std::string kind = left(phg, 3);
  if (kind == "Rng") {
    range = val(mid(phg, 4, 4));
    return;
  }
  if (kind != "PHG" && kind != "DFS") return;
  double p = val(mid(phg, 4, 1));
  double power = p == 0 ? 0.8 : p * p;
  if (kind == "DFS") power = phgMode == 2 ? 10 / power : 10;
  int e = codeAt(phg, 5) - 48;
  double height = (e > 0 && e < 21) ? 10 * std::pow(2.0, e) : 10;
  double gain = std::pow(10.0, val(mid(phg, 6, 1)) / 10);
  direction = std::min(45 * val(mid(phg, 7, 1)), 360.0);
  range = std::sqrt(2 * height * std::sqrt(power * gain / 20));
}

int typeColour(const std::string& record) {
  if (column(record, col::Flag) == 'A') return 12;
  int c;
  switch (column(record, col::Type)) {
    case '@': case '=': c = 15; break;
    case '*': c = 13; break;
    case '[': case '/': case '>': case '!': c = 7; break;
    case '_': c = 1; break;
    case '+': c = 14; break;
    case '-': c = 8; break;
    default: c = 12;
  }
  std::string code = mid(record, 51, 4);
  if (code == "/M7/") c = 12;
  else if (code == "/M6/") c = 4;
  else if (code == "/M5/") c = 14;
  else if (code == "/M4/") c = 6;
  return c;
}

bool InSymbolClass(const State& st, int slot, const std::string& symbol,
                   const std::string& className) {
  if (className.empty() || className == "DoT") return true;
  const std::string& rec = st.stationLine[slot].str();
  char table = column(symbol, 1), sym = column(symbol, 2);
  bool primary = table == '/';
  bool weather = primary ? oneOf("_W", sym) : oneOf("(*:<@BDEFGHIJTW_egptw{", sym);
  bool mobile = primary ? oneOf("'<=>0COPRSUXY[^abefgjkpsuv", sym) : oneOf("0>AKS^nsuv", sym);
  bool heardDirect = oneOf("hg1", st.stationHeader[slot].at(1));
  if (className == "DoH") return heardDirect;
  if (className == "DoV") return !heardDirect;
  if (className == "DoD") return oneOf("#&I", sym) || (!primary && oneOf("_W", sym));
  if (className == "DoW") return weather;
  if (className == "DoM") return mobile;
  if (className == "DoN") return weather || mobile;
  if (className == "spcl") return oneOf("TASR", column(rec, col::Flag));
  if (className == "obj") return oneOf("+*", column(rec, col::Type));
  return symbol == className;
}

}  // namespace tarvo
