// Putting one station record on the map: its symbol or ambiguity circle,
// fading, dead reckoning, course vector, DF lines, storms, label and PHG.
#pragma once

#include <string>

namespace tarvo {

struct State;

// What one plot worked out, for callers that want more than "drawn".
struct PlotInfo {
  int drawn = 0;
  bool shown = false;        // got past the position and filter tests
  int colour = 0;            // colour of the symbol (or of its circle)
  double reportX = 0, reportY = 0;  // pixel of the reported position
  double x = 0, y = 0;       // where the symbol went (dead reckoning moves it)
  std::string symbol;        // table + symbol character as drawn
  double circleRadius = 0;   // the ambiguity circle drawn instead, 0 none
  bool symbolDrawn = false;  // DrawSymbol was called
  double course = 0, speed = 0;
  std::string phg;           // the PHG, DFS or range text in force
  double vectorEndX = 0, vectorEndY = 0;
  std::string label;         // the label placed, "" none
  double phgRadius = 0;      // radius of the PHG circle drawn, 0 none
};

// Hours since the record's time stamp (0..48); 0 for an unknown zone letter.
double reportAge(const State& st, const std::string& record);
// Ambiguity radius in minutes of arc at the given range, 0 for none.
double ambiguityRadius(const std::string& record, double range);

// trail: continues a track replay; index: the slot; filterName: symbol class
// ("" all); dfColour: 0-9 in the DF footprint mode; mode 2: superseded (blue).
// drawn is -1 when the position lies in the plotting window.
void PlotStation(State& st, int trail, int index, const std::string& filterName, int dfColour,
                 int mode, int& drawn, PlotInfo* info = nullptr);

}  // namespace tarvo
