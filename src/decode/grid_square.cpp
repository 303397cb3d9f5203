// Maidenhead grid locators ("[FM18LV]", "[FM18]", "]" symbol "[" ...) as
// positions, spread a little by the call sign so that stations sharing a
// square do not sit on one point.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"
#include "transmit/transmit.h"

namespace tarvo {

namespace {

bool isDigit(int code) { return code >= '0' && code <= '9'; }

// A 4-character grid ends at its 6th character.
bool endsGrid(std::string_view c) { return c == "]" || c == " "; }

}  // namespace

std::string DecodeGridSquare(State& st, const std::string& line, int infoStart,
                             const std::string& sourceCall) {
  // The field starts with "[": at info 1, or at info 3 behind "]" + symbol.
  int first = infoStart + 1;
  if (midIs(line, first, "]") && midIs(line, first + 2, "[")) first += 2;
  const std::string_view field = midView(line, first);
  bool tried = endsGrid(midView(field, 8, 1)) || endsGrid(midView(field, 6, 1)) || midIs(field, 9, " ");
  if (!tried || midView(field, 2, 2) < "AA") return "";

  std::string g = "[JJ55LL]";
  for (size_t k = 0; k < std::min<size_t>(field.size(), 8); ++k)
    g[k] = field[k] >= 'a' && field[k] <= 'z' ? static_cast<char>(field[k] - 'a' + 'A') : field[k];
  if (!isDigit(codeAt(g, 4)) || !isDigit(codeAt(g, 5))) return "";
  double lon = 1480 - 20.0 * codeAt(g, 2);
  double lat = 10.0 * codeAt(g, 3) - 740;
  lon -= 2.0 * (codeAt(g, 4) - '0');
  lat += codeAt(g, 5) - '0';

  double a = codeAt(sourceCall, 4) - 65;
  double b = codeAt(sourceCall, 2) - 48;
  if (endsGrid(midView(g, 6, 1))) {
    lon -= a / 27;
    lat += b / 44;
  } else {
    if (midView(g, 6, 2) < "AA") return "";
    lon -= (5.0 * codeAt(g, 6) - 325) / 60 + 0.005;
    lat += (codeAt(g, 7) - 65) * 2.5 / 60 + 0.005;
    lon -= a / 600;
    lat += b / 1300;
  }
  if (!(std::fabs(lat) < 90 && std::fabs(lon) < 180)) return "";
  if (st.cwEnabled) SendMorse(st, mid(field, 2, 4));
  char position[decode::PositionTextWidth];
  decode::writeLatLong(position, lat, lon, '/');
  decode::blankHundredths(position);
  return std::string(position, sizeof position);
}

}  // namespace tarvo
