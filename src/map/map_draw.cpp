// Map index and the map draw. Until the map files are read, a draw shows
// the stations, the alarm zone, the scale legend and the cursor on a clear
// page.
#include "core/hooks.h"
#include "core/state.h"
#include "map/commit_station.h"
#include "map/geometry.h"
#include "map/map_view.h"
#include "map/plot_station.h"

namespace tarvo {

void readMapIndex(State&) {}

void DrawMap(State& st) {
  Screen& sc = st.io.screen;
  st.screenMode = " MP";
  st.lastMapDraw = st.now();
  if (!st.singlePage) {
    sc.setActivePage(1);
    sc.setVisiblePage(1);
  }
  sc.clear();
  st.cursorShown = 0;
  ClampRange(st, 600);  // the scale of the built-in map slot
  ComputeViewScale(st);
  if (st.labelScale <= 0) st.labelScale = st.mapRange;
  DrawAlarmZone(st);
  DrawScaleLegend(st);
  for (int i = 0; i <= st.stationCount; ++i) {
    int drawn;
    PlotStation(st, 0, i, st.symbolFilter, 0, 0, drawn);
  }
  if (!st.symbolFilter.empty()) ShowTopNotice(st, "Displaying ONLY SELECTED Symbols", 14);
  st.cursorLat = st.mapCenterLat;
  st.cursorLong = st.mapCenterLong;
  drawCursor(st);
  RefreshStatusRows(st);
  DrawRegionHint(st);
}

}  // namespace tarvo
