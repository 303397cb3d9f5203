// The map draw: choose and load the map, then its layers in their order.
#include "map/map_draw.h"

#include <cmath>
#include <cstdint>

#include "core/error_trap.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "map/commit_station.h"
#include "map/geometry.h"
#include "map/map_file.h"
#include "map/map_index.h"
#include "map/map_labels.h"
#include "map/map_overlays.h"
#include "map/map_view.h"
#include "map/plot_station.h"
#include "ui/prompt_line.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

constexpr double YardsPerDegree = 120000;
constexpr uint16_t RailroadDash = 0x00FF;

// A dash pattern moved on by phase pixels, so dashes run on along a
// polyline instead of restarting at every short segment.
uint16_t dashAt(uint16_t style, int phase) {
  phase &= 15;
  if (phase == 0) return style;
  return static_cast<uint16_t>((style << phase) | (style >> (16 - phase)));
}

// The map's outline of the index's default area at wide ranges.
void defaultAreaCircle(State& st) {
  const State::MapView& v = st.viewPreset[1];
  if (v.range <= 0 || !(st.mapRange > v.range / 2)) return;
  double lon = st.mapCenterLong - longitudeDifference(st.mapCenterLong, v.lon);
  st.io.screen.circle(toScreenX(st, lon), toScreenY(st, v.lat), st.pixelsPerDegree * v.range / 51,
                      1);
}

void noMapsAtAll(State& st) {
  ShowPrompt(st, "Can't find MAPS!  Did you use PKUNZIP -d when you installed TARVO???", 12);
  st.io.pause(4);
  throw QuitProgram{};
}

void drawMap(State& st, bool choose) {
  Screen& sc = st.io.screen;
  st.screenMode = " MP";
  st.lastMapDraw = st.now();
  if (st.wxOnlyMap) st.symbolFilter = "DoW";
  if (!st.singlePage) {
    sc.setActivePage(1);
    sc.setVisiblePage(1);
  }
  if (st.overlayDraw == 0) {
    sc.clear();
    st.cursorShown = 0;
  }
  if (choose) chooseMap(st);
  selectMapSlot(st);
  if (st.mapEntryCount > 0 && !st.mapsFound) noMapsAtAll(st);
  const State::MapSlot& slot = st.mapSlot[st.currentSlot];
  ClampRange(st, slot.scale);
  ComputeViewScale(st);
  if (st.labelScale <= 0) st.labelScale = st.mapRange;
  DrawAlarmZone(st);
  if (!slot.name.empty()) ShowPrompt(st, " " + left(slot.name, 36), 0);
  refreshStamps(st);
  if (!st.mapOn) {
    RangeRings(st, -1);  // the distance readout with its rings instead of the map
  } else if (slot.scale > 0 && 900 / slot.scale <= st.mapRange && st.overlayDraw != 1) {
    defaultAreaCircle(st);
    if (st.warningAreasOn) drawWarningAreas(st);
    drawMapVectors(st);
  }
  st.overlayDraw = 0;
  st.mapSlot[st.currentSlot].useCount += 1;
  if (st.lockedSlot >= 0) sc.box(1, 1, 639, st.cellHeight * (st.textRows - 1), 15);
  drawMapBorders(st);
  drawMapLabels(st);
  // The cursor comes back to the centre with this draw; the CAP grid numbers
  // the chart under it.
  st.cursorLat = st.mapCenterLat;
  st.cursorLong = st.mapCenterLong;
  if (st.capGridMode != 2 && st.currentMapEntry >= 0 && st.currentMapEntry <= State::MapEntries)
    drawCapGrid(st, st.mapEntrySize[st.currentMapEntry]);
  PlotAllStations(st);
  DrawScaleLegend(st);  // over the stations, which may reach the map's last row
  if (!st.symbolFilter.empty()) ShowTopNotice(st, "Displaying ONLY SELECTED Symbols", 14);
  drawCursor(st);
  RefreshStatusRows(st);
  DrawRegionHint(st);
}

}  // namespace

void DrawMap(State& st) { drawMap(st, st.overlayDraw != 99); }

void drawMapVectors(State& st) {
  const State::MapSlot& slot = st.mapSlot[st.currentSlot];
  if (!(slot.scale > 0)) return;
  Screen& sc = st.io.screen;
  const double ky = st.pixelsPerDegree / slot.scale;
  const double kx = ky * st.longitudeScale;
  // The origin's pixel without the off-screen cut of toScreenX: a large
  // map's corner lies far away while its lines cross the screen.
  const double perDegreeX = st.pixelsPerDegree * st.longitudeScale;
  const double originLong = slot.originLong + st.mapOffsetWest / YardsPerDegree;
  const double originLat = slot.originLat + st.mapOffsetNorth / YardsPerDegree;
  const double x0 = longitudeDifference(st.mapCenterLong, originLong) * perDegreeX + 320;
  const double y0 = (st.mapCenterLat - originLat) * st.pixelsPerDegree * st.verticalScale +
                    st.centreRow;
  // Longitudes fold to within half a turn of the centre; a segment that
  // would span more than that crosses the far side and is not drawn.
  const double halfTurn = 180 * perDegreeX, fullTurn = 360 * perDegreeX;
  bool visible = false, first = false;
  int colour = 0;
  uint16_t style = 0xFFFF;
  int phase = 0;
  double px = 0, py = 0;
  const bool polling = st.pendingKey.empty();
  for (int i = 1; i <= slot.pointCount; ++i) {
    const int X = slot.pointX[i];
    if (X == 0) {
      if (polling) {
        std::string key = st.io.display->inkey();
        if (!key.empty()) {
          st.pendingKey = key;
          break;
        }
      }
      int c = slot.pointY[i];
      visible = !((c == 4 || c == 7 || c == 12) && !st.roadsOn) && !(c == 3 && !st.waterOn) &&
                !(c == 6 && !st.borderLinesOn);
      colour = (c > 8 && (st.dimOn || st.bordersOn)) ? c - 8 : c;
      style = 0xFFFF;
      if (c == 8) {
        style = RailroadDash;
        if (st.railroadGrey) colour = 7;
      }
      phase = 0;
      first = true;
      continue;
    }
    double x = X * kx + x0, y = slot.pointY[i] * ky + y0;
    if (x - 320 > halfTurn) x -= fullTurn;
    else if (x - 320 < -halfTurn) x += fullTurn;
    if (first) {
      if (visible) sc.pset(x, y, colour);
      first = false;
    } else if (visible && std::fabs(x - px) <= halfTurn) {
      if (style == 0xFFFF) {
        sc.line(px, py, x, y, colour);
      } else {
        sc.line(px, py, x, y, colour, dashAt(style, phase));
        phase += static_cast<int>(std::fmax(std::fabs(std::nearbyint(x) - std::nearbyint(px)),
                                             std::fabs(std::nearbyint(y) - std::nearbyint(py))));
      }
    }
    px = x;
    py = y;
  }
}

void PlotAllStations(State& st) {
  for (int i = 0; i <= st.stationCount; ++i) {
    int drawn;
    PlotStation(st, 0, i, st.symbolFilter, 0, 0, drawn);
  }
}

void lockMapSlot(State& st) {
  int colour;
  if (st.lockedSlot < 0) {
    st.lockedSlot = st.currentSlot;
    colour = 15;
  } else {
    st.lockedSlot = -1;
    colour = 0;
  }
  st.io.screen.box(1, 1, 639, st.cellHeight * (st.textRows - 1), colour);
}

void showAlternateMap(State& st) {
  std::swap(st.currentMapEntry, st.alternateMapEntry);
  st.overlayDraw = 99;
  drawMap(st, false);
}

void drawNamedMap(State& st, const std::string& name) {
  st.mapEntryName[0] = name;
  st.currentMapEntry = 0;
  drawMap(st, false);
}

void showMapBorders(State& st) {
  drawMapBorders(st);
  drawMapLabels(st);
}

}  // namespace tarvo
