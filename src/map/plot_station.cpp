// One station on the map, with the details the operator has switched on.
#include "map/plot_station.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "map/geometry.h"
#include "map/map_index.h"
#include "map/map_labels.h"
#include "map/symbols.h"

namespace tarvo {

namespace {

// Plots one station record: it reads fixed columns for position, symbol, colour, course and speed,
// and draws the symbol, label, vectors and circles that the switches in State allow. reportAge
// supplies the hours that decide fading and dead reckoning, and ambiguityRadius decides between a
// symbol and a circle. PlotStation runs its steps in a fixed order, since later ones use the
// colour and the pixel that earlier ones changed. It leaves the last plotted point and vector end
// in State, so a track replay can erase them on the next call.
bool oneOf(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// A column past the end of a short record reads as a blank, so callers need no length check.
char column(const std::string& record, int col) {
  const std::string_view c = midView(record, col, 1);
  return c.empty() ? ' ' : c[0];
}

bool isWeatherSymbol(char symbolChar) { return symbolChar == '_' || symbolChar == 'W'; }

// A three-character number field, 0 when it holds a "%".
double fieldValue(const std::string& record, int col) {
  const std::string_view f = midView(record, col, 3);
  return f.find('%') != std::string_view::npos ? 0 : val(f);
}

// A two-character number of a stamp, read directly when it is two digits
// (as it nearly always is), else as val reads it.
double twoDigits(std::string_view f) {
  if (f.size() == 2 && f[0] >= '0' && f[0] <= '9' && f[1] >= '0' && f[1] <= '9')
    return (f[0] - '0') * 10 + (f[1] - '0');
  return val(f);
}

}  // namespace

// Age in hours, counted from the start of the month. Zone 'h' gives hours and minutes of today;
// '/', 'z' and 'Z' give day, hour and minute. Any other zone gives age 0, so such a report never
// fades.
double reportAge(const State& st, const std::string& record) {
  const std::string& z = st.zuluStamp;
  double today = twoDigits(midView(z, 1, 2));
  double now = today * 24 + twoDigits(midView(z, 3, 2)) + twoDigits(midView(z, 5, 2)) / 60;
  char zone = column(record, col::StampZone);
  double then;
  if (zone == 'h') {
    then = today * 24 + twoDigits(midView(record, col::Stamp, 2)) + twoDigits(midView(record, 14, 2)) / 60;
  } else if (zone == '/' || zone == 'z' || zone == 'Z') {
    then = twoDigits(midView(record, col::Stamp, 2)) * 24 + twoDigits(midView(record, 14, 2)) +
           twoDigits(midView(record, 16, 2)) / 60;
    // A '/' stamp is in local time and has to be shifted before it is compared with the zulu
    // clock.
    if (zone == '/') then -= localZoneHours(st);
  } else {
    return 0;
  }
  double age = now - then;
  // 744 is 31 days of hours. A stamp of day 31 at 18:00 is 762, and day 1 at 06:00 is 30; the
  // difference of -732 becomes 12 hours. Stamps slightly ahead of the clock miss this test and are
  // clamped to 0.
  if (age < -59) age += 744;  // stamped last month
  return std::clamp(age, 0.0, 48.0);
}

// Blanks in the position fields mean it was sent with less precision. The first matching test
// wins, each only up to a range where its circle is of use, and 0 means the plain symbol is drawn.
double ambiguityRadius(const std::string& record, double range) {
  const std::string_view latHundredths = midView(record, 24, 2);
  if (latHundredths == "00" && range <= 4) return midView(record, 34, 2) == "00" ? 1 : 0;
  if (column(record, 25) == ' ' && range <= 1) return 0.1;
  if (latHundredths == "  " && range <= 4) return 1;
  if (column(record, 22) == ' ' && range <= 32) return 10;
  if (midView(record, col::LatMinutes, 2) == "  " && range <= 256) return 60;
  return 0;
}

namespace {

// The weather label of labelFormat 1 (winds), 8 (baro) or 9 (temperatures).
std::string weatherLabel(State& st, const std::string& rec) {
  WeatherTexts w = FormatWeather(st, mid(rec, col::Symbol));
  std::string rain = mid(w.rain, 2);
  // The rain figure is added to the temperature only when it isn't zero.
  if (st.labelFormat == 9) return rain == "00.00\"" ? w.temperature : w.temperature + "/" + rain;
  std::string middle = st.labelFormat == 1 ? mid(w.wind, 6, 3) + mid(w.wind, 10, 2) : w.barometer;
  return mid(rec, 14, 5) + middle + "/" + rain;
}

constexpr int FootprintColour[10] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};

}  // namespace

// drawn comes back 0 when the station is outside the window and -1 once it is inside, even if it
// then has no position or is filtered out. info may be null.
void PlotStation(State& st, int trail, int index, const std::string& filterName, int dfColour,
                 int mode, int& drawn, PlotInfo* info) {
  PlotInfo out;
  drawn = 0;
  // Every exit goes through here, so info is filled on the early returns too, with whatever has
  // been worked out by then.
  auto finish = [&] {
    out.drawn = drawn;
    if (info) *info = out;
  };
  if (index < 0 || index > StationCapacity) return finish();
  Screen& sc = st.io.screen;
  const std::string rec = st.stationLine[index].str();
  const double s = st.pixelsPerDegree;

  // 1-3. Position, symbol, ambiguity; the plotting window.
  double a = ambiguityRadius(rec, st.mapRange);
  char table = column(rec, col::Table), symChar = column(rec, col::Symbol);
  std::string symbol = std::string(1, table) + symChar;
  auto symbolIs = [&symbol](std::string_view s) { return std::string_view(symbol) == s; };
  bool area = symbolIs("\\l");
  bool weather = isWeatherSymbol(symChar);
  double lat, lon;
  parsePosition(rec, lat, lon);
  bool atZero = lat == 0 || lon == 0;
  // Folded to within half a turn of the centre, as the map lines are, so a
  // station far away stands on its own coast.
  lon = st.mapCenterLong - longitudeDifference(st.mapCenterLong, lon);
  bool inWindow = std::fabs(st.mapCenterLong - lon) < st.mapRange / (st.cosCenterLat * 40) &&
                  std::fabs(st.mapCenterLat - lat) < st.mapRange / 50;
  // An area object goes on even when its position is outside, since its far corner is offset and
  // the shape can reach into the window.
  if (!inWindow && !area) return finish();

  // 4-7. Colour and label.
  drawn = -1;
  std::string label = mid(rec, col::Call, col::CallWidth);
  int c = mode == 2 ? 1 : typeColour(rec);
  bool labels = st.labelsOn && !symbolIs("/ ") && !symbolIs("\\ ") && !symbolIs("\\.");
  if (weather) {
    c = oneOf("WTN", table) ? 10 : 9;
    c = st.jobs.weatherAlarmTest(st, rec, c);
    if (st.labelFormat == 1 || st.labelFormat == 8 || st.labelFormat == 9) {
      // These three formats show their weather text even when labels are switched off.
      labels = true;
      label = weatherLabel(st, rec);
    }
  }
  if (symChar == '#' && table != '/') c = 10;
  double age = reportAge(st, rec);
  char type = column(rec, col::Type);
  // fadeTime is in minutes and age in hours, so 120 fades reports older than 2 hours. Age stops at
  // 48, so a setting of 2880 or more fades nothing. Colour 8 then also marks the station as faded:
  // later steps skip its dead reckoning, course vector and label.
  if (type != '*' && type != '+' && st.fadeTime != 0 && st.fadeTime / 60 < age) c = 8;

  // 8. No position, or filtered out.
  if (atZero) {
    out.colour = c;
    return finish();
  }
  bool show = column(rec, col::Flag) != ' ' || filterName.empty() ||
              InSymbolClass(st, index, symbol, filterName) ||
              std::string_view(st.lastCommandKey) == "*";
  if (!show) {
    out.colour = c;
    return finish();
  }
  out.shown = true;

  // 9. A track replay erases the previous vector and highlights this point.
  if (trail) {
    c = 11;
    // Uses the end points left by the previous call, so it has to run before they are overwritten
    // below.
    sc.line(st.lastPlotX, st.lastPlotY, st.lastVectorEndX, st.lastVectorEndY, 0);
    if (st.dimOn) c = 1;
  }

  // 10. Pixel, course, speed and PHG.
  double x = toScreenX(st, lon), y = toScreenY(st, lat);
  // Keeps the reported pixel, because dead reckoning may move x and y. Later offsets are measured
  // from rx and ry and added to x and y.
  const double rx = x, ry = y;
  double course = 0, speed = 0;
  std::string ext = mid(rec, col::Extension, col::ExtensionWidth);
  std::string phg;
  const std::string_view kind = midView(ext, 1, 3);
  if (kind == "PHG" || kind == "DFS" || kind == "Rng") {
    phg = ext;
  } else if (oneOf("/@1", column(rec, 41))) {
    course = fieldValue(rec, 38);
    speed = fieldValue(rec, 42);
    phg = "PHG3020";
  } else {
    phg = "PHG5130";
  }

  // 11. Dead reckoning: where a moving station should be by now.
  if (!area && st.deadReckoningOn && speed != 0 && course != 0 && c != 8 && !weather) {
    double d = speed * age;
    // At speed 30 and age 0.5 the distance is 15. A station that would have gone twice the range
    // or more stays at its reported place.
    if (2 * st.mapRange > d) {
      sc.circle(x, y, 3, 15);
      Pixel p = pointAtBearing(st, lat, lon, course, d);
      sc.line(x, y, p.x, p.y, 7);
      x = p.x;
      y = p.y;
      if ((c == 15 || c == 7) && symChar != '@') c = 11;
      if (st.labelFormat == 3) {
        label = mid(rec, col::Extension, col::ExtensionWidth);
        int q = instr(rec, "/A=");
        // Takes the first three of the altitude digits as thousands of feet: "/A=012345" adds
        // "/012k'".
        if (q) label += "/" + mid(rec, q + 3, 3) + "k'";
      }
    }
  }

  // 12. Area objects: shape and colour from the course and speed fields.
  double symbolCourse = course, secondX = speed, corridor = 0;
  if (area) {
    // The hundreds digit picks the shape and the last two digits set the size. Course 315 and
    // speed 210 give shape 3, colour value 23, and offsets of 15 * 15 / 1500 = 0.15 degrees of
    // latitude and 0.067 of longitude.
    int shape = static_cast<int>(course / 100);
    c = shape + 10 * static_cast<int>(speed / 100);
    double ca = std::fmod(course, 100), cb = std::fmod(speed, 100);
    double lat2 = lat + ca * ca / 1500;
    double lon2 = shape == 6 ? lon - cb * cb / 1500 : lon + cb * cb / 1500;
    // From here symbolCourse and secondX hold the far corner's pixel row and column, not a course
    // and a speed.
    symbolCourse = toScreenY(st, lat2);
    secondX = toScreenX(st, lon2);
    int q = instr(47, rec, "{");
    if (q) corridor = val(midView(rec, q + 1, 3)) / st.mapRange * 182;
  }

  // 13. Storms: type colour and the two wind rings.
  if (symChar == '@' && c != 8) {
    // The place of the two letters in this string is the colour: TD gives 9, HC 12 and TS 14.
    const std::string codes = "%%%%%%%%TD HCTS";
    std::string two = mid(rec, 46, 2);
    int found = two.size() == 2 ? instr(codes, two) : 0;
    if (!found) {
      two = mid(rec, col::Extension, 2);
      found = two.size() == 2 ? instr(codes, two) : 0;
      // The storm code stands where course and speed would be, so what was read there can't be
      // used.
      if (found) course = speed = 0;
    }
    if (found) {
      c = found;
      Pixel p = pointAtBearing(st, lat, lon, course + 90, speed);
      double cx = x + (p.x - rx), cy = y + (p.y - ry);
      for (auto [mark, colour] : {std::pair{">", 12}, std::pair{"&", 14}}) {
        int q = instr(41, rec, mark);
        if (!q) continue;
        double n = val(midView(rec, q + 1, 3));
        // The centre is shifted to the right of the course by the speed and the radius reduced by
        // it. With n = 74 and speed 10, the ring reaches 74 on the right and 54 on the left.
        double r = std::fabs(n - speed) * s / 51;
        if (n != 0 && r < 1200) sc.circle(cx, cy, r, colour);
      }
    }
  }

  // 14. The symbol, or the circle of an approximate position.
  if (st.phgMode != 2 && std::fabs(symbolCourse) <= 8000 && std::fabs(secondX) <= 8000 &&
      std::fabs(x) <= 8000 && std::fabs(y) <= 8000) {
    std::string drawnSymbol = st.dotMode ? "//" : symbol;
    out.symbol = drawnSymbol;
    if (a != 0) {
      // An approximate position gets only this circle, and symbolDrawn keeps its default.
      out.circleRadius = a * s / 51;
      sc.circle(x, y, out.circleRadius, c);
    } else {
      DrawSymbol(st, drawnSymbol, symbolCourse, secondX, x, y, c, corridor);
      out.symbolDrawn = true;
    }
  }

  // 15. Course vector.
  if (index == 0 && !weather) course = st.ownCourse;
  // With no vector the end stays on the station, so the line erased by a later replay has no
  // length.
  double ex = x, ey = y;
  if (st.headingsOn && course != 0 && speed >= 0 && c != 8 && !(weather && speed == 0) &&
      symChar != ' ' && !area) {
    // Length grows slowly with speed: about 6 pixels at 0 and 37 at 60. The 2 added keeps the
    // logarithm above 0.
    double len = 9 * std::log(speed + 2);
    double ang = (90 - course) / 57.3;
    ex = x + std::cos(ang) * len / st.cosCenterLat;
    // Subtracted because pixel rows grow downward while north is up.
    ey = y - std::sin(ang) * len * st.verticalScale;
    sc.line(x, y, ex, ey, c == 1 ? 8 : 15);
  }
  st.lastVectorEndX = ex;
  st.lastVectorEndY = ey;
  st.lastPlotX = x;
  st.lastPlotY = y;

  // 16. DF bearing line: length 2^R, dashed by the quality Q.
  if (symChar == '\\') {
    double bearing = val(midView(rec, 46, 3));
    double nrq = val(midView(rec, 50, 3));
    if (bearing > 0 && nrq >= 1 && st.headingsOn) {
      int n = static_cast<int>(nrq);
      // The tens digit is the range and the units digit the quality. 845 gives a length of 16 and
      // a pattern with 10 of its 16 dots set; a quality of 8 or 9 gives a solid line.
      int r = (n / 10) % 10, q = n % 10;
      Pixel p = pointAtBearing(st, lat, lon, bearing, std::pow(2.0, r));
      uint16_t style = q >= 8 ? 0xFFFF : static_cast<uint16_t>((1u << (2 * q)) - 1);
      sc.line(x, y, x + (p.x - rx), y + (p.y - ry), 14, style);
    }
  }

  // 17-18. Label.
  double labelX = x;
  if (symbolIs("\\m")) {
    int open = instr(39, rec, "{");
    int close = open ? instr(open + 1, rec, "}") : 0;
    if (close) {
      label = mid(rec, open + 1, close - open - 1);
      // Moves the start left by half the text width plus half a character, 16 pixels for three
      // characters.
      labelX -= 4.0 * (label.size() + 1);
    }
    if (st.mapRange > 32) labels = false;
  }
  if (symChar == 'i' && table != '/') labels = false;
  if (c != 8 && labels) {
    // A label moved off the symbol (a mile marker's) has no vector beside it.
    bool besideVector = labelX == x;
    drawStationLabel(st, labelX, y, symbol, label, c, column(rec, col::Flag),
                     besideVector ? ex : NoVector, besideVector ? ey : NoVector);
    out.label = label;
  }

  // 19. PHG and DFS circles, or the DF footprint.
  if (st.phgMode != 0) {
    double range, direction;
    PhgRange(phg, st.phgMode, range, direction);
    double cx = x, cy = y;
    // A direction of 0 leaves the circle centred on the station; any other shifts it that way by a
    // third of the range.
    if (direction != 0) {
      Pixel p = pointAtBearing(st, lat, lon, direction, range / 3);
      cx += p.x - rx;
      cy += p.y - ry;
    }
    double r = range * s / 51;
    if (st.phgMode != 2) {
      if (!(midView(phg, 1, 3) == "DFS" && st.phgMode == 3)) {
        sc.circle(cx, cy, r, c);
        out.phgRadius = r;
      }
    } else {
      int fill = FootprintColour[std::clamp(dfColour, 0, 9)];
      sc.circle(cx, cy, r, fill);
      // The fill stops at its own colour, so the circle must be drawn first to bound it.
      sc.paint(cx, cy, fill, fill);
      out.phgRadius = r;
    }
  }

  out.colour = c;
  // reportX and reportY are where the station reported; x and y are where it was drawn, and differ
  // after dead reckoning.
  out.reportX = rx;
  out.reportY = ry;
  out.x = x;
  out.y = y;
  out.course = course;
  out.speed = speed;
  out.phg = phg;
  out.vectorEndX = ex;
  out.vectorEndY = ey;
  finish();
}

}  // namespace tarvo
