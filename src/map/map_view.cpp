// Cursor keys, stored views, pan, zoom, fit-all, the label scale, the scale
// legend and the mouse on the map.
#include "map/map_view.h"

#include <cmath>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "map/commit_station.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

// Turns keys and mouse actions into changes of the map centre, range, label scale and cursor held
// in State, then redraws. Cursor moves redraw just the cursor, while pan, zoom and view changes go
// through DrawMap. Zoom recentres on the cursor, so the cursor has to be in place before it is
// called. HandleMouse moves the cursor itself, but passes most clicks on as a pending key.
// Longitudes are positive west, so a step to the left adds to them.
void MoveCursor(State& st, int north, int west, double pixels) {
  // Converts pixels to degrees on the latitude scale. At 100 pixels per degree of latitude, 5
  // pixels are 0.05 degrees, and the same number of degrees is used for longitude.
  double step = pixels / (st.pixelsPerDegree * st.verticalScale);
  st.cursorLat += north * step;
  st.cursorLong += west * step;
  drawCursor(st);
}

void CursorToCentre(State& st) {
  st.cursorLat = st.mapCenterLat;
  st.cursorLong = st.mapCenterLong;
  drawCursor(st);
}

bool CursorKey(State& st, const std::string& key) {
  // An extended key is two characters, a NUL and then the scan code. Arrows move by 5 pixels, the
  // digits below by 20.
  if (key.size() == 2 && key[0] == '\0') {
    switch (static_cast<unsigned char>(key[1])) {
      case scan::Up: MoveCursor(st, 1, 0, 5); return true;
      case scan::Down: MoveCursor(st, -1, 0, 5); return true;
      case scan::Left: MoveCursor(st, 0, 1, 5); return true;
      case scan::Right: MoveCursor(st, 0, -1, 5); return true;
      default: return false;
    }
  }
  if (key == "8") MoveCursor(st, 1, 0, 20);
  else if (key == "2") MoveCursor(st, -1, 0, 20);
  else if (key == "4") MoveCursor(st, 0, 1, 20);
  else if (key == "6") MoveCursor(st, 0, -1, 20);
  else if (key == "\x1b") CursorToCentre(st);
  else return false;
  return true;
}

bool SelectStoredView(State& st, int digit) {
  // The digit is checked before it indexes the array. A stored latitude of 0 marks the slot as
  // empty.
  if (digit < 1 || digit > 9 || st.viewPreset[digit].lat == 0) return false;
  const State::MapView& v = st.viewPreset[digit];
  st.mapCenterLat = v.lat;
  st.mapCenterLong = v.lon;
  st.mapRange = v.range;
  // The label scale starts again from the range, which drops earlier halving or doubling.
  st.labelScale = v.range;
  DrawMap(st);
  return true;
}

void SaveView(State& st) {
  std::string a = AskKey(st, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
  // Any other answer leaves the stored views alone, and past this test the character minus '0' is
  // a valid slot.
  if (a != "3" && a != "5" && a != "7" && a != "9") return;
  State::MapView& v = st.viewPreset[a[0] - '0'];
  v.lat = st.mapCenterLat;
  v.lon = st.mapCenterLong;
  v.range = st.mapRange;
}

void RememberPreviousView(State& st) {
  st.previousView = {st.mapCenterLat, st.mapCenterLong, st.mapRange};
}

void RestorePreviousView(State& st) {
  if (st.previousView.range <= 0) return;  // never remembered
  // labelScale is not part of the remembered view, so it keeps its current value here.
  st.mapCenterLat = st.previousView.lat;
  st.mapCenterLong = st.previousView.lon;
  st.mapRange = st.previousView.range;
  DrawMap(st);
}

void Pan(State& st, int scanCode) {
  switch (scanCode) {
    // Steps are in degrees: at range 60 the centre moves 1 degree north or south, or 2 degrees
    // east or west. The cursor's coordinates are not changed here.
    case scan::Up: st.mapCenterLat += st.mapRange / 60; break;
    case scan::Down: st.mapCenterLat -= st.mapRange / 60; break;
    case scan::Left: st.mapCenterLong += st.mapRange / 30; break;
    case scan::Right: st.mapCenterLong -= st.mapRange / 30; break;
    default: return;
  }
  DrawMap(st);
}

std::string RegionOf(double lat, double lon) {
  // A slanting line splits east from west; at latitude 40 it lies at longitude 95.29. The order of
  // the tests below matters: at 40 north, longitude 80 is under the 80.9 limit and gives EAS,
  // while 90 falls through to MID.
  if (lat * 0.175 + 88.29375 >= lon) {
    if (lat < 36.5) return "SE";
    if (lon < 73.4 && lat > 41.1) return "NEA";
    if (lon < (46.5 - lat) * 0.6 + 77) return "EAS";
    return "MID";
  }
  if (lon > 104 && lat > 42) return "NW";
  if (lon > 109) return "WES";
  return "CEN";
}

void UpdateRegionHint(State& st) {
  std::string region = RegionOf(st.cursorLat, st.cursorLong);
  std::string ext = trim(upper(st.mapListExtension));
  bool regional = false;
  for (const char* r : {"USA", "CEN", "WES", "NW", "SE", "NEA", "EAS", "MID"})
    if (ext == r) regional = true;
  // RegionOf never returns "USA", so with that extension the hint is set wherever the cursor is.
  // An extension outside the list clears it.
  if (regional && region != ext)
    st.regionHint = "Below 32mi, Consider M-C-C to ." + region;
  else
    st.regionHint.clear();
}

void Zoom(State& st, double factor) {
  st.mapRange *= factor;
  st.labelScale *= factor;
  // The centre takes the cursor's place before the redraw, so even a factor of 1 recentres the
  // map.
  st.mapCenterLat = st.cursorLat;
  st.mapCenterLong = st.cursorLong;
  UpdateRegionHint(st);
  DrawMap(st);
}

void ZoomIn(State& st) { Zoom(st, 0.5); }
void ZoomOut(State& st) { Zoom(st, 2); }
void ZoomHome(State& st) { Zoom(st, 1); }

bool ZoomKey(State& st, const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return false;
  switch (static_cast<unsigned char>(key[1])) {
    case scan::PgUp: Zoom(st, 2); return true;
    case scan::PgDn: Zoom(st, 0.5); return true;
    case scan::CtrlPgUp: Zoom(st, 8); return true;
    case scan::CtrlPgDn: Zoom(st, 0.125); return true;
    case scan::Home: Zoom(st, 1); return true;
    default: return false;
  }
}

void FitAll(State& st) {
  int found = 0;
  double minLat = 0, maxLat = 0, minLong = 0, maxLong = 0;
  for (int i = 0; i <= st.stationCount; ++i) {
    double lat, lon;
    parsePosition(st.stationLine[i], lat, lon);
    // A latitude or longitude of 0 counts as no position; letting it in would stretch the view to
    // the equator or to Greenwich.
    if (lat == 0 || lon == 0) continue;
    if (found == 0) {
      minLat = maxLat = lat;
      minLong = maxLong = lon;
    } else {
      minLat = std::min(minLat, lat);
      maxLat = std::max(maxLat, lat);
      minLong = std::min(minLong, lon);
      maxLong = std::max(maxLong, lon);
    }
    ++found;
  }
  // One station has no extent to fit, so the view stays as it was.
  if (found < 2) return;
  st.mapCenterLat = (minLat + maxLat) / 2;
  st.mapCenterLong = (minLong + maxLong) / 2;
  double f = (maxLat - minLat) / 2, g = (maxLong - minLong) / 2;
  double size = (1.3 * f >= g) ? 1 + 60 * f : 1 + 36 * g;
  // Rounds up to a power of two. Half spans of 1 degree each way give size 61 and range 64. The 1
  // added to size keeps the logarithm from going below 0, so stations at one spot give range 2. A
  // size of exactly 64 gives 128.
  st.mapRange = std::pow(2.0, std::floor(std::log2(size)) + 1);
  if (!st.textScreenMode) DrawMap(st);
}

// Both keys redraw the whole map until the map labels and borders can be
// redrawn on their own.
void HalveLabelScale(State& st) {
  st.labelScale /= 2;
  DrawMap(st);
}

void DoubleLabelScale(State& st) {
  st.labelScale *= 2;
  DrawMap(st);
}

int LegendRow(const State&) { return 2; }

void DrawScaleLegend(State& st) {
  Screen& sc = st.io.screen;
  // Beside the cursor's latitude under the notice area: the foot of the map
  // shows every received line, and the message window covers the rows above
  // the status rows, so either would hide the legend there.
  const int n = LegendRow(st), h = st.cellHeight;
  const int top = h * (n - 1) + 1, bottom = h * n - 1;  // inside the row, under the notice box
  // The colours in use are saved here and put back at the end, so the caller's later printing is
  // unaffected.
  int fg = sc.foreground(), bg = sc.background();
  std::string scale = st.metricUnits
                          ? " <---" + left(numText(st.mapRange * 1.609), 5) + " Kilometers ---> "
                          : " <---" + left(numText(st.mapRange), 5) + " Statute Mi ---> ";
  sc.color(14, 0);
  sc.locate(n, 12);
  sc.print(scale, false);
  // Text columns are 8 pixels wide, so column 12 starts at x = 88, and column 37 of the second box
  // at 288.
  FrameArea(st, 88, top, 279, bottom, 14);
  std::string off;
  if (!st.mapOn) off += "A ";
  if (!st.borderLinesOn) off += "B ";
  if (!st.labelsOn) off += "C ";
  if (!st.headingsOn) off += "H ";
  // Labels have no on/off flag of their own here; colour 0 counts as off.
  if (st.labelColour == 0) off += "L ";
  if (!st.roadsOn) off += "R ";
  if (!st.waterOn) off += "W ";
  if (!off.empty()) {  // the row below the scale bar
    sc.color(14, 0);
    sc.locate(n + 1, 12);
    sc.print("Features OFF = " + off, false);
  }
  sc.color(11, 0);
  sc.locate(n, 37);
  sc.print(" Track Mem" + numText(std::floor(st.historyCount / 2.0)) + "% ", false);
  FrameArea(st, 288, top, 415, bottom, 11);
  sc.color(fg, bg);
}

void DrawRegionHint(State& st) {
  if (st.regionHint.empty() || st.mapRange >= 128) return;
  Screen& sc = st.io.screen;
  int row = st.textRows - 1;
  int fg = sc.foreground(), bg = sc.background();
  sc.color(15);
  sc.locate(row, 2);
  sc.print(st.regionHint, false);
  // Underlines exactly the hint: it starts at column 2 (x = 8), and 10 characters end at x = 87.
  sc.line(8, st.cellHeight * row - 1, 8 * (1 + st.regionHint.size()) - 1,
          st.cellHeight * row - 1, 15);
  sc.color(fg, bg);
}

void CentreMapOn(State& st, int slot) {
  if (slot < 0 || slot > st.stationCount) return;
  RecordFields r = RecordPosition(st.stationLine[slot]);
  // Both values must be 0 to be refused, so a station exactly on the equator can still be centred.
  if (r.lat == 0 && r.lon == 0) return;
  st.mapCenterLat = r.lat;
  st.mapCenterLong = r.lon;
  if (!st.textScreenMode) DrawMap(st);
}

namespace {

void openZoomBar(State& st) {
  Screen& sc = st.io.screen;
  int fg = sc.foreground(), bg = sc.background();
  sc.color(14);
  sc.locate(st.textRows / 2 + 1, 26);
  sc.print("ZOOM .1 .2 .5  1  2  4  8  16", false);
  sc.color(fg, bg);
  sc.box(186, 168 * st.verticalScale, 440, 182 * st.verticalScale, 14);
  // Moving the mouse to a factor on the bar drags the cursor along, so its place is kept for the
  // zoom that follows.
  st.zoomBarLat = st.cursorLat;
  st.zoomBarLong = st.cursorLong;
  st.zoomBarOpen = -1;
}

}  // namespace

void HandleMouse(State& st) {
  if (!st.hasMouse) return;
  MouseState m = st.io.display->mouse();
  bool onMap = left(st.screenMode, 3) == " MP" && !st.textScreenMode;
  // Only a real movement sets the cursor, so a mouse at rest doesn't undo moves made with the
  // keys.
  if (m.x != st.mouseLastX || m.y != st.mouseLastY) {
    st.mouseLastX = m.x;
    st.mouseLastY = m.y;
    if (onMap) {
      fromScreen(st, m.x, m.y, st.cursorLat, st.cursorLong);
      drawCursor(st);
    }
  }
  bool leftClick = m.left && !st.mouseLeftDown;
  bool rightClick = m.right && !st.mouseRightDown;
  // The button states are stored before any return below, so a button held down counts as one
  // click.
  st.mouseLeftDown = m.left ? -1 : 0;
  st.mouseRightDown = m.right ? -1 : 0;
  if (!leftClick && !rightClick) return;
  // A bouncing button gives one click.
  if (std::fabs(st.now() - st.lastClickTime) < 0.2) return;
  st.lastClickTime = st.now();
  if (rightClick) {
    if (onMap)
      openZoomBar(st);
    else
      st.pendingKey = extendedKey(scan::Home);
    return;
  }
  if (onMap && st.zoomBarOpen) {
    st.zoomBarOpen = 0;
    // Each factor is 24 pixels wide. x = 320 gives 2 to the power 0, no change; x = 340 doubles
    // the range and x = 300 halves it.
    st.mapRange *= std::pow(2.0, std::floor((m.x - 312) / 24.0));
    st.cursorLat = st.zoomBarLat;
    st.cursorLong = st.zoomBarLong;
    // The factor of 1 leaves the new range alone but recentres on the restored cursor and redraws.
    ZoomHome(st);
    return;
  }
  if (onMap && m.x < 104 && m.y < 42 * st.verticalScale)
    st.pendingKey = "P";
  else
    st.pendingKey = "\r";
}

}  // namespace tarvo
