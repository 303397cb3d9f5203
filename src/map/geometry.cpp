// Projection, cursor and position text of the map.
#include "map/geometry.h"

#include <algorithm>
#include <cmath>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr double DegreesPerRadian = 57.296;
constexpr double FarOff = 20000;

// Halves of the cursor image (a ring of radius 4 in a 9 × 7 block).
constexpr int CursorHalfW = 4, CursorHalfH = 3;

}  // namespace

// Must run again after mapRange or mapCenterLat changes, because the conversions below use the
// stored results. A range of 100 gives 100 pixels per degree. The negated test also catches NaN,
// which would otherwise spread into every pixel.
void ComputeViewScale(State& st) {
  if (!(st.mapRange > 0) || !std::isfinite(st.mapRange)) st.mapRange = 8192;
  st.pixelsPerDegree = 10000 / st.mapRange;
  st.cosCenterLat = std::cos(st.mapCenterLat / DegreesPerRadian);
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees the factor is
  // about 0.686, half of that at the equator.
  st.longitudeScale = 1.3714 * st.cosCenterLat;
}

// The order matters: NaN becomes 8192 first, then the lower limits apply. A range of 0.05 stays on
// a map of scale 2400 but rises to 0.125 on one of 1000.
void ClampRange(State& st, double mapScale) {
  if (!std::isfinite(st.mapRange) || st.mapRange > 8192) st.mapRange = 8192;
  if (!(st.mapRange >= 0.03125)) st.mapRange = 0.03125;
  if (st.mapRange < 0.125 && mapScale < 2400) st.mapRange = 0.125;
}

// West is positive, so a point east of the centre gives a positive d and lands right of column
// 320. Longitudes are not folded at 180 degrees here; callers that need it fold them first.
double toScreenX(const State& st, double lon) {
  double d = st.mapCenterLong - lon;
  if (d / st.mapRange > 2) return FarOff;
  if (d / st.mapRange < -2) return -FarOff;
  return d * st.pixelsPerDegree * st.longitudeScale + 320;
}

double toScreenY(const State& st, double lat) {
  double d = st.mapCenterLat - lat;
  if (d / st.mapRange > 2) return FarOff;
  if (d / st.mapRange < -2) return -FarOff;
  return d * st.pixelsPerDegree * st.verticalScale + st.centreRow;
}

void fromScreen(const State& st, double x, double y, double& lat, double& lon) {
  lon = st.mapCenterLong - (x - 320) / (st.pixelsPerDegree * st.longitudeScale);
  lat = st.mapCenterLat - (y - st.centreRow) / (st.pixelsPerDegree * st.verticalScale);
}

Pixel pointAtBearing(const State& st, double lat, double lon, double bearing, double nm) {
  nm = std::min(nm, 8 * st.mapRange);
  double b = bearing / DegreesPerRadian;
  // The floor keeps the division below from blowing up near the poles.
  double c = std::max(std::cos(lat / DegreesPerRadian), 0.01);
  // Sixty miles make one degree of latitude. At latitude 60, 60 miles on bearing 90 move the
  // longitude by 2 degrees.
  double lat2 = lat + nm / 60 * std::cos(b);
  double lon2 = lon - nm / 60 * std::sin(b) / c;  // east is negative
  return {toScreenX(st, lon2), toScreenY(st, lat2)};
}

// Drawing the XOR image a second time at the same pixels erases it, so the old pixel position is
// kept until that is done. Whoever clears the screen must set cursorShown to 0, as the map draw
// does, or the erase would leave a stray cursor.
void drawCursor(State& st) {
  Screen& sc = st.io.screen;
  double x = (st.mapCenterLong - st.cursorLong) * st.pixelsPerDegree * st.longitudeScale + 320;
  double y = (st.mapCenterLat - st.cursorLat) * st.pixelsPerDegree * st.verticalScale +
             st.centreRow;
  // Also true for NaN. At -50 the whole image lies off the screen, and the value is fit for
  // rounding to an integer.
  if (!(std::fabs(x) <= 10000)) x = -50;
  if (!(std::fabs(y) <= 10000)) y = -50;
  if (st.cursorShown)
    sc.putXor(st.cursorPixelX - CursorHalfW, st.cursorPixelY - CursorHalfH, st.cursorImage);
  st.cursorPixelX = roundEven(x);
  st.cursorPixelY = roundEven(y);
  sc.putXor(st.cursorPixelX - CursorHalfW, st.cursorPixelY - CursorHalfH, st.cursorImage);
  st.cursorShown = -1;
  std::string p = formatPosition(st.cursorLat, st.cursorLong, "/");
  int fg = sc.foreground(), bg = sc.background();
  sc.color(15, 0);
  sc.locate(2, 3);
  sc.print(mid(p, 1, 8), false);
  sc.locate(3, 2);
  sc.print(mid(p, 10, 9), false);
  sc.color(fg, bg);
}

// The cuts add up as the range grows, and the hemisphere letters stay. At range 40,
// "3412.34N/11822.56W" becomes "3412.  N/11822.  W".
std::string positionForRange(const std::string& position, double range) {
  std::string p = padTo(position, 18);
  if (range >= 4) {
    setMid(p, 7, " ");
    setMid(p, 17, " ");
  }
  if (range >= 32) {
    setMid(p, 6, "  ");
    setMid(p, 16, "  ");
  }
  if (range >= 256) {
    setMid(p, 4, " .  ");
    setMid(p, 14, " .  ");
  }
  if (range >= 2048) {
    setMid(p, 3, "  .  ");
    setMid(p, 13, "  .  ");
  }
  return p;
}

// The template wipes old digits that a short answer does not cover. "3530" over
// "3412.34N/11822.56W" at column 1 gives "3530.  N/11822.56W".
std::string overlayAnswer(const std::string& text, int col, const std::string& tmpl,
                          const std::string& answer) {
  std::string t = text;
  setMid(t, col, tmpl);
  int after = col + static_cast<int>(answer.size());
  return left(t, col - 1) + answer + mid(t, after);
}

// Column 10 is the hundreds digit of the longitude, so "8412.34W" typed without its leading zero
// fails on the "8". An answer that runs past the end fails on the length.
bool positionTextValid(const std::string& position) {
  std::string last = right(position, 1);
  std::string hundreds = mid(position, 10, 1);
  return position.size() == 18 && (last == "E" || last == "W") &&
         (hundreds == "0" || hundreds == "1");
}

// An empty answer keeps that half. After a bad format the next round starts from the text as
// typed, not from the original, so only the wrong part needs retyping.
std::string askPosition(State& st, double lat, double lon, const std::string& table) {
  std::string original = positionForRange(formatPosition(lat, lon, table), st.mapRange);
  std::string pos = original;
  for (;;) {
    std::string a = AskText(st, mid(pos, 1, 8), "Latitude");
    if (!a.empty()) pos = overlayAnswer(pos, 1, "00  .  ", a);
    std::string b = AskText(st, mid(pos, 10), "Longitude");
    if (!b.empty()) pos = overlayAnswer(pos, 10, "000  .  ", b);
    if (positionTextValid(pos)) return pos;
    // A display that has gone away cannot correct the text: keep the old one.
    if (st.io.display->quitRequested()) return original;
    ShowPrompt(st, "BAD FORMAT! Include leading zeros... and N/S or E/W", 12);
    st.io.speaker->beep();
    st.io.pause(2);
  }
}

}  // namespace tarvo
