// Map borders, weather-warning areas and the CAP grid.
#include "map/map_overlays.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map/map_index.h"
#include "map/map_labels.h"
#include "map/turtle.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// Class character of a warning followed by its colour as two digits.
constexpr std::string_view WarningClasses = "!04?06+02*05=01-00";
// Rows of capChartTable that are filled by readCapCharts and searched by drawCapGrid.
constexpr int CapCharts = 37;

// A longitude moved by whole turns to lie within 180 degrees of the centre.
double nearCentre(const State& st, double lon) {
  // With the centre at -170, longitude 175 becomes -185, so it plots 15 degrees from the centre
  // and not 345.
  return st.mapCenterLong - longitudeDifference(st.mapCenterLong, lon);
}

// A circle in the screen's own aspect, filled on 16-colour screens.
void filledCircle(State& st, double cx, double cy, double r, int colour) {
  Screen& sc = st.io.screen;
  sc.circle(cx, cy, r, colour);
  // A radius of zero, below zero or NaN stops here, before ry is used as a divisor.
  if (sc.colours() != 16 || !(r > 0)) return;
  // On a 350-line screen a radius of 100 gives a half-height of about 73.
  double ry = r * 4.0 / 3.0 * sc.lines() / 640.0;
  int top = std::max(0, static_cast<int>(std::ceil(cy - ry)));
  int bottom = std::min(sc.lines() - 1, static_cast<int>(std::floor(cy + ry)));
  for (int y = top; y <= bottom; ++y) {
    double t = (y - cy) / ry;
    // Half the ellipse's width on this row; the max keeps rounding at the top and bottom rows from
    // giving the root of a negative number.
    double hw = r * std::sqrt(std::max(0.0, 1 - t * t));
    sc.line(cx - hw, y, cx + hw, y, colour);
  }
  sc.setGraphicsPos(cx, cy);
}

// The area codes of a warning line: up to 7 fields from column 13, ending
// at a "{"; route-marker fields ("_" third) are not areas.
std::vector<std::string> warningAreaCodes(const std::string& line) {
  std::string text = mid(line, 13);
  int brace = instr(text, "{");
  if (brace > 0) text = left(text, brace - 1);
  std::vector<std::string> codes;
  int start = 1;
  // Blank and route-marker fields use up places among the seven too.
  for (int k = 0; k < 7; ++k) {
    int comma = instr(start, text, ",");
    std::string field = trim(comma > 0 ? mid(text, start, comma - start) : mid(text, start));
    if (!field.empty() && mid(field, 3, 1) != "_") {
      // Only the three-character prefix is kept, so "ABCSTATE" becomes "ABC" and matches every
      // label that begins with it.
      if (mid(field, 4, 5) == "STATE") field = left(field, 3);
      codes.push_back(field);
    }
    if (comma == 0) break;
    start = comma + 1;
  }
  return codes;
}

// One chart: its north and west edges in degrees, west counted positive, and its size in
// quarter-degree cells.
struct CapChart {
  std::string name;
  double north = 0, west = 0;
  int columns = 0, rows = 0;
};

CapChart capChart(const State& st, int i) {
  // Fields sit at fixed columns, so a row that is shifted by a character reads wrong. drawCapGrid
  // skips charts without columns or rows.
  const FixedText<24>& r = st.capChartTable[i];
  CapChart c;
  c.name = r.mid(1, 6);
  c.north = val(r.mid(8, 5));
  c.west = val(r.mid(14, 5));
  c.columns = roundEven(val(r.mid(20, 2)));
  c.rows = roundEven(val(r.mid(23, 2)));
  return c;
}

}  // namespace

void drawMapBorders(State& st) {
  Screen& sc = st.io.screen;
  const double range = st.mapRange;
  for (int e = 1; e <= st.mapEntryCount; ++e) {
    double size = st.mapEntrySize[e];
    // At range 64 this marks maps with sizes above 32 and below 128, whether or not the borders
    // are on.
    if (size * 2 > range && range > size / 2) {
      double x = toScreenX(st, nearCentre(st, st.mapEntryLong[e]));
      double y = toScreenY(st, st.mapEntryLat[e]);
      TurtleStart(st, x, y, size >= range ? 14 : 15);
      // Draws a small cross with arms of 3 units around the map's centre.
      TurtleDraw(st, "l3r6l3u3d6");
    }
  }
  if (!st.bordersOn) return;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  st.labelScale = std::clamp(st.labelScale, 0.5, std::max(0.5, range));
  // The first pass, run only with bordersOverlap, paints the fills; the second draws outlines and
  // names over them so that no later fill hides them.
  for (int pass = st.bordersOverlap ? 0 : 1; pass <= 1; ++pass) {
    for (int e = 1; e <= st.mapEntryCount; ++e) {
      double size = st.mapEntrySize[e];
      if (size <= st.labelScale) continue;
      double x = toScreenX(st, nearCentre(st, st.mapEntryLong[e]));
      double y = toScreenY(st, st.mapEntryLat[e]);
      // Size is a half-extent in sixtieths of a degree: 60 reaches one degree's pixels up and
      // down, before the vertical scale, and 1.8 times that sideways.
      double hh = size * st.pixelsPerDegree / 60 * st.verticalScale;
      double hw = size * st.pixelsPerDegree / 60 * 1.8;
      // One colour per doubling of size: 8 gives 12, 64 gives 15, and 128 comes to 16 and wraps to
      // 9. The small addend keeps an exact power of two from being floored to the step below.
      int colour = std::max(9, static_cast<int>(std::floor(std::log2(size) + 0.00001)) + 9);
      if (colour > 15) colour -= 7;
      if (pass == 0 && size < 4096) {
        sc.fillBox(x - hw, y - hh, x + hw, y + hh, colour);
        continue;
      }
      // Maps more than twice labelScale get a black outline, while their names keep the size
      // colour.
      sc.box(x - hw, y - hh, x + hw, y + hh, size > 2 * st.labelScale ? 0 : colour);
      if (pass == 1 && range / 4 < size)
        drawMapLabel(st, x + hw, y + hh, trim(st.mapEntryName[e]), 0, colour);
    }
  }
  ShowPrompt(st,
             " Showing BORDERS of all MAPS in MAPLIST." + st.mapListExtension +
                 " file with ranges of about" + numText(std::floor(st.labelScale)) + "mi.",
             13);
}

void drawWarningAreas(State& st) {
  const State::MapSlot& slot = st.mapSlot[st.currentSlot];
  for (int k = 1; k <= MessageRows; ++k) {
    // Oldest first: from the slot after the newest round to the newest.
    int i = (st.eventIndex + k - 1) % MessageRows + 1;
    const std::string& line = st.eventLine[i];
    std::string cls = mid(line, 12, 1);
    int p = cls == " " ? 0 : instr(WarningClasses, cls);
    if (p == 0 || p % 3 != 1) continue;  // a colour digit is no class
    // A text comparison, which follows time order only while both stamps have the same fixed-width
    // form.
    if (!(mid(line, 13, 6) > st.localStamp)) continue;
    // "+" stands at position 7 and is followed by "02", so it gives colour 2.
    int colour = roundEven(val(midView(WarningClasses, p + 1, 2)));
    for (const std::string& code : warningAreaCodes(line)) {
      std::string wholeState = left(code, 3) + "STATE";
      for (int j = 1; j <= slot.labelCount; ++j) {
        const std::string& t = slot.labelText[j];
        // A label matches when it begins with the code, or when it names the whole state: code
        // "ABC12" also marks a label beginning "ABCSTATE".
        if (left(t, static_cast<int>(code.size())) != code && left(t, 8) != wholeState) continue;
        double x = toScreenX(st, nearCentre(st, slot.labelLong[j]));
        double y = toScreenY(st, slot.labelLat[j]);
        // A label range of 102 gives a radius of one degree in pixels.
        filledCircle(st, x, y, slot.labelRange[j] / 2 * st.pixelsPerDegree / 51, colour);
      }
    }
  }
}

void circleMarkedLabels(State& st, int colour) {
  const State::MapSlot& slot = st.mapSlot[st.currentSlot];
  for (int j = 1; j <= slot.labelCount; ++j) {
    if (mid(slot.labelText[j], 3, 1) != "_") continue;
    double x = toScreenX(st, nearCentre(st, slot.labelLong[j]));
    double y = toScreenY(st, slot.labelLat[j]);
    // Same radius rule as the warning areas, but the caller picks the colour.
    filledCircle(st, x, y, slot.labelRange[j] / 2 * st.pixelsPerDegree / 51, colour);
  }
}

void readCapCharts(State& st) {
  const std::string name = "SYSTEM\\CAPGRID.dat";
  if (!st.io.files.exists(name)) return;
  st.fileName = name;
  std::vector<std::string> lines;
  if (!st.io.files.readLines(name, lines)) return;
  // Rows past the end of a short file are blanked so that no earlier chart stays in them. A file
  // that can't be read leaves the table untouched.
  for (int i = 0; i < CapCharts; ++i)
    st.capChartTable[i] = i < static_cast<int>(lines.size()) ? lines[i] : std::string();
}

void drawCapGrid(State& st, double size) {
  if (st.screenMode != " MP") return;
  // The first row's name shows whether the table is loaded; until it matches, each draw tries the
  // file again.
  if (st.capChartTable[0].mid(1, 3) != "ALB") readCapCharts(st);
  Screen& sc = st.io.screen;
  const double range = st.mapRange;
  int chosen = -1;
  for (int i = 0; i < CapCharts; ++i) {
    CapChart c = capChart(st, i);
    if (c.columns <= 0 || c.rows <= 0) continue;
    // A chart of 8 rows reaches 2 degrees south of its north edge.
    double south = c.north - c.rows * 0.25, east = c.west - c.columns * 0.25;
    double curLong = nearCentre(st, st.cursorLong);
    // The cursor must lie strictly inside; where charts overlap, the last one in the table wins.
    if (st.cursorLat > south && st.cursorLat < c.north && curLong > east && curLong < c.west)
      chosen = i;
    if (range > 64 && st.capGridMode == 1) {
      double x1 = toScreenX(st, nearCentre(st, c.west)), y1 = toScreenY(st, c.north);
      double x2 = toScreenX(st, nearCentre(st, east)), y2 = toScreenY(st, south);
      sc.box(x1, y1, x2, y2, 14);
      drawMapLabel(st, x2, y2, c.name, 1, 14);
    }
  }
  // Without mode 1 the map must be at least eight times the range: at range 16, a size of 128 or
  // more.
  bool lines = (range <= 16 && range <= size / 8) || (range <= 64 && st.capGridMode == 1);
  if (!lines) return;
  // Lines every 1/8 degree from the whole degree below the centre; quarter
  // degrees solid, the eighths dashed at the closer ranges.
  const double w = std::floor(st.mapCenterLong), s = std::floor(st.mapCenterLat);
  const double bottom = 350 * st.verticalScale;
  // Longitude falls towards the right of the screen, so the stop is tested on that side while each
  // step draws a line both ways. The limit on k ends the loop if the scale is too small to ever
  // reach 9999.
  for (int k = 0; k < 100000 && toScreenX(st, w - k / 8.0) < 9999; ++k) {
    bool quarter = k % 2 == 0;
    if (!quarter && range > 16) continue;
    // The dashed pattern sets one pixel in four.
    uint16_t style = quarter ? 0xFFFF : 0x1111;
    for (double lon : {w - k / 8.0, w + k / 8.0}) {
      double x = toScreenX(st, lon);
      sc.line(x, 0, x, bottom, 5, style);
    }
  }
  for (int k = 0; k < 100000 && toScreenY(st, s - k / 8.0) < 9999 * st.verticalScale; ++k) {
    bool quarter = k % 2 == 0;
    if (!quarter && range > 16) continue;
    uint16_t style = quarter ? 0xFFFF : 0x1111;
    for (double lat : {s - k / 8.0, s + k / 8.0}) {
      double y = toScreenY(st, lat);
      sc.line(0, y, 640, y, 5, style);
    }
  }
  // Cell numbers of the chart under the cursor, at each cell's south-east
  // corner, counting across each row from the north-west.
  if (chosen >= 0) {
    CapChart c = capChart(st, chosen);
    int n = 0;
    for (int r = 1; r <= c.rows; ++r) {
      for (int col = 1; col <= c.columns; ++col) {
        // Numbers run on from row to row: with 10 columns, row 2 column 3 is cell 13.
        ++n;
        double x = toScreenX(st, nearCentre(st, c.west - col * 0.25));
        double y = toScreenY(st, c.north - r * 0.25);
        std::string number = numTextTrim(n);
        if (number.size() < 3) number = std::string(3 - number.size(), ' ') + number;
        // The label ends left of the corner and one row up, which puts the number inside its own
        // cell.
        drawMapLabel(st, x, y, number, 1, 5);
      }
    }
  }
  if (range > 2) return;
  // The fine point grid with its letter-number names.
  double a = std::floor(8 * st.mapCenterLat) / 8 + 0.15;
  // Starts beyond the eighth of a degree that holds the centre; the 43 by 36 points then cover it
  // with a small margin on every side.
  double b = std::floor(8 * st.mapCenterLong) / 8 + 0.15;
  for (int p = 0; p <= 42; ++p) {
    for (int q = 0; q <= 35; ++q) {
      double x = toScreenX(st, b - q / 200.0 - 0.0025);
      double y = toScreenY(st, a - p / 240.0 - 0.002083);
      sc.pset(x, y, 14);
      // At range 2 exactly the points are drawn without names.
      if (range < 2) {
        // Names repeat every eighth of a degree, 25 letters by 30 numbers: q = 0 gives "U", q = 5
        // starts again at "A", and p = 6 starts again at 0. "Z" is not used.
        std::string name = std::string(1, static_cast<char>(65 + (q + 20) % 25)) +
                           numTextTrim((p + 24) % 30);
        drawMapLabel(st, x, y, name, 0, 5);
      }
    }
  }
}

}  // namespace tarvo
