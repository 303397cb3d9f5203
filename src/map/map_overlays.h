// Overlays drawn with the map: the outlines of the indexed maps, the areas
// of unexpired weather warnings and the CAP search grid.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Centre marks of the indexed maps near the range; while the borders
// display is on, their outlines (and, with bordersOverlap, filled boxes
// first) and names.
void drawMapBorders(State& st);
// A filled circle in the warning's colour round every label of the current
// slot that an unexpired warning in the event ring names.
void drawWarningAreas(State& st);
// The same circle round every label of the current slot whose third
// character is "_" (WX DISPLAYS "Show-countys").
void circleMarkedLabels(State& st, int colour);
// Reads SYSTEM\CAPGRID.dat into capChartTable (37 chart areas).
void readCapCharts(State& st);
// The CAP grid: chart outlines, quarter-degree lines, cell numbers of the
// chart under the cursor and the fine point grid, by range and capGridMode.
void drawCapGrid(State& st, double size);

void PositionOverlayMenu(State& st);  // MAPS "Overlays": the position overlay files
// The DOS name of an overlay file typed or received: always in POS\, ".POS"
// added when it has no extension; "" when the name tries to leave the folder.
std::string OverlayFileName(const std::string& name);
// Plots the points of an overlay file (add: they stay as stations); labels
// are off while mapRange exceeds rangeLimit. Returns the first line that is
// neither a comment, a point nor blank ("" when every line was good).
std::string PlotOverlayFile(State& st, const std::string& dosName, bool add, double rangeLimit,
                            bool phg);

}  // namespace tarvo
