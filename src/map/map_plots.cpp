// The distance readout with its range rings, and the grid squares.
#include "map/map_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/state.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// Works out great-circle distance, bearing and grid locator from west-positive coordinates and
// draws the results over the map. RangeRings passes the map centre and the cursor through
// DistanceAndBearing, turns the result into text with ReadoutText and draws its lines from the
// centre. The end points of those lines stay in State between calls, because the next call has to
// erase them before it draws new ones. GridSquares can draw the grid boundaries, then shows what
// GridLocator returns.
constexpr double DegreesPerRadian = 57.29582;
constexpr uint16_t DottedStyle = 255;
constexpr int GridColour = 1, RingColour = 8, OuterRingColour = 7, DottedColour = 7,
              BearingColour = 14, ReadoutColour = 9, LocatorColour = 10;

}  // namespace

void DistanceAndBearing(double lat1, double lon1, double lat2, double lon2, double& nm,
                        double& bearing) {
  // Both results are set first because several early returns below leave one or both of them
  // untouched.
  nm = 0;
  bearing = 0;
  if (lon1 == lon2) {
    nm = std::fabs(lat1 - lat2) * 60;
    return;
  }
  double a1 = lat1 / DegreesPerRadian, a2 = lat2 / DegreesPerRadian;
  double dl = (lon2 - lon1) / DegreesPerRadian;
  double r = std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(dl);
  double s2 = 1 - r * r;
  if (!(s2 > 0)) return;  // the same point (or rounding beyond it)
  double s = std::sqrt(s2);
  // atan(r / s) is the arcsine of r, so 90 minus it is the arc in degrees, at 60 nautical miles
  // each. With r = 0 the arc is 90 degrees, or 5400 miles.
  nm = 60 * (90 - std::atan(r / s) * DegreesPerRadian);
  double c = std::cos(a1) * s;
  if (c == 0) return;  // from a pole every way is one way
  double f = (std::sin(a2) - std::sin(a1) * r) / c;
  // Rounding can push f just past 1, which would put a negative number under the square root
  // below.
  f = std::clamp(f, -1.0, 1.0);
  double g = std::sqrt(1 - f * f);
  double b = g == 0 ? (f > 0 ? 0 : 180) : 90 - std::atan(f / g) * DegreesPerRadian;
  // b only runs from 0 to 180. Longitude grows westward, so a positive dl means the target lies
  // west: b = 90 then becomes 270.
  bearing = std::sin(dl) > 0 ? 360 - b : b;
}

std::string ReadoutText(double nm, double bearing, bool metric) {
  double d;
  std::string unit;
  if (metric) {
    d = nm * 1.8516;
    unit = "km";
    if (d < 1.6) d *= 1000, unit = "m ";
  } else {
    d = nm * 1.1508;
    unit = "mi";
    // 0.1 nautical miles is 0.11508 mi, below the limit, so it reads as about 607.6 ft.
    if (d < 0.2) d *= 5280, unit = "ft";
  }
  return zeroFill(bearing, 3) + char(248) + trimLeft(left(numText(d), 5)) + unit;
}

std::string GridLocator(double lon, double lat) {
  // Degrees east of 180 W and north of the south pole, kept on the globe.
  double e = std::isfinite(lon) ? std::fmod(180 - lon, 360.0) : 0;
  if (e < 0) e += 360;
  // The upper limit stays just under 180 so that the pole still gets the letter R; a full 180
  // would give S.
  double n = std::isfinite(lat) ? std::clamp(lat + 90, 0.0, 179.999999) : 90;
  std::string g;
  // For longitude 77, latitude 39: e = 103 and n = 129, which gives F, M, 1, 9, m, a, so "FM19ma".
  g += char('A' + int(e / 20));
  g += char('A' + int(n / 10));
  g += char('0' + int(std::fmod(e, 20) / 2));
  g += char('0' + int(std::fmod(n, 10)));
  g += char('a' + int(std::fmod(e, 2) * 12));
  g += char('a' + int(std::fmod(n, 1) * 24));
  return g;
}

std::string GridSquares(State& st, double lon, double lat, bool lines) {
  if (lines) {
    Screen& sc = st.io.screen;
    double lonStep = st.mapRange >= 600 ? 20 : 2, latStep = st.mapRange >= 600 ? 10 : 1;
    double xs = st.pixelsPerDegree * st.longitudeScale, ys = st.pixelsPerDegree * st.verticalScale;
    double h = sc.lines();
    // Boundaries on each side of the centre, outward until off the screen.
    double lon0 = std::floor(st.mapCenterLong / lonStep) * lonStep;
    for (int side : {-1, 1}) {
      // Only the first side starts at 0, so the boundary at lon0 is drawn once.
      for (int k = side < 0 ? 0 : 1; k < 2000; ++k) {
        double x = 320 + (st.mapCenterLong - (lon0 + side * k * lonStep)) * xs;
        if (!(x >= -1 && x <= Screen::Width)) break;
        sc.line(x, 0, x, h - 1, GridColour);
      }
    }
    double lat0 = std::floor(st.mapCenterLat / latStep) * latStep;
    for (int side : {-1, 1}) {
      for (int k = side < 0 ? 0 : 1; k < 2000; ++k) {
        double y = st.centreRow + (st.mapCenterLat - (lat0 + side * k * latStep)) * ys;
        if (!(y >= -1 && y <= h)) break;
        sc.line(0, y, Screen::Width - 1, y, GridColour);
      }
    }
  }
  std::string g = GridLocator(lon, lat);
  ShowTopNotice(st, "GS " + g, LocatorColour);
  return g;
}

void RangeRings(State& st, int withRings) {
  Screen& sc = st.io.screen;
  double cx = 320, cy = st.centreRow;
  // Redraws the previous lines in colour 0 to erase them, with the same dot pattern for the dotted
  // one. It comes before the rings so that it can't cut into new ones. A negative X means there is
  // no line to erase.
  if (st.readoutDotX >= 0) sc.line(cx, cy, st.readoutDotX, st.readoutDotY, 0, DottedStyle);
  if (st.readoutBearX >= 0) sc.line(cx, cy, st.readoutBearX, st.readoutBearY, 0);
  bool metric = st.metricDisplay != 0;  // the WX menu's Metric: rings and readout in km
  if (withRings != 0) {
    for (int d = 1; d <= 4; ++d) {
      int row = roundEven((st.centreRow + 36 * d * st.verticalScale) / st.cellHeight);
      // At range 32 the rings read 8, 16, 24 and 32; in metric the first is 12.88, cut to 12.
      double label = d * st.mapRange / 4 * (metric ? 1.61 : 1);
      if (row >= 1 && row <= sc.textRows()) {
        sc.locate(row, 39);
        sc.print(numText(std::trunc(label)), false);
      }
      sc.circle(cx, cy, d * st.pixelsPerDegree * st.mapRange / 204,
                d == 4 ? OuterRingColour : RingColour);
    }
  }
  double nm, bearing;
  DistanceAndBearing(st.mapCenterLat, st.mapCenterLong, st.cursorLat, st.cursorLong, nm, bearing);
  ShowTopNotice(st, ReadoutText(nm, bearing, metric), ReadoutColour);
  if (st.cursorPixelX == -50 || st.cursorPixelY == -50) return;
  sc.line(cx, cy, st.cursorPixelX, st.cursorPixelY, DottedColour, DottedStyle);
  st.readoutDotX = st.cursorPixelX;
  st.readoutDotY = st.cursorPixelY;
  // This line has a fixed length of a quarter of the range, while the dotted one reaches the
  // cursor itself.
  Pixel p = pointAtBearing(st, st.mapCenterLat, st.mapCenterLong, bearing, st.mapRange / 4);
  sc.line(cx, cy, p.x, p.y, BearingColour);
  st.readoutBearX = p.x;
  st.readoutBearY = p.y;
}

}  // namespace tarvo
