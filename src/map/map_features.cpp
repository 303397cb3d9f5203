// The FEATURES prompt: which map features and station details are drawn.
#include <cmath>

#include "core/state.h"
#include "core/text.h"
#include "map/map_draw.h"
#include "map/map_labels.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// On is stored as -1 and off as 0; whatever is not zero counts as on.
void flip(int& flag) { flag = flag ? 0 : -1; }

}  // namespace

void labelFormatChoice(State& st) {
  std::string a = AskKey(st, "CALLSIGN FORMATS:  Callsigns, Baro, Temps, Winds, Spd/alt, None");
  if (a.empty()) return;
  int p = instr("CBTWSN", a);
  // instr would also find a run such as "BT", so only a single letter is let through.
  if (a.size() != 1 || p == 0) return;
  if (a == "N") {
    st.labelsOn = 0;
    return;
  }
  // In the letter order of "CBTWSN": "W" is fourth and takes Formats[3], which is 1. "N" has
  // returned already, so the index stays within the five entries.
  static constexpr int Formats[] = {0, 8, 9, 1, 3};
  st.labelFormat = Formats[p - 1];
  st.labelsOn = -1;
}

int featuresPrompt(State& st) {
  std::string a = AskKey(st, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water");
  if (a.empty()) return 0;
  if (a == "D") {
    flip(st.dimOn);
  } else if (a == "W") {
    flip(st.waterOn);
  } else if (a == "R") {
    flip(st.roadsOn);
  } else if (a == "*") {
    flip(st.railroadGrey);
  } else if (a == "B") {
    flip(st.borderLinesOn);
  } else if (a == "H") {
    flip(st.headingsOn);
    // Headings just switched on can be plotted over the picture; switching them off falls through
    // to 1, a whole redraw.
    if (st.headingsOn) return 2;
  } else if (a == "C") {
    labelFormatChoice(st);
    if (st.labelsOn) return 2;
  } else if (a == "L") {
    double v = st.labelColour;
    AskNumber(st, v, "Enter Color (0-7)");
    // A number outside 0-7 leaves the colour as it was.
    if (v >= 0 && v <= 7) st.labelColour = roundEven(v);
    return 3;
  } else if (a == "A") {
    flip(st.mapOn);
    if (st.mapOn) {
      st.borderLinesOn = st.labelsOn = st.headingsOn = st.roadsOn = st.waterOn = -1;
      st.labelColour = 1;
      st.dimOn = 0;
    } else {
      // The border, label and heading flags keep their values when the map goes off.
      st.roadsOn = st.waterOn = 0;
    }
  }
  return 1;
}

void FeaturesCommand(State& st) {
  switch (featuresPrompt(st)) {
    case 1: DrawMap(st); break;
    case 2: PlotAllStations(st); break;
    case 3: drawMapLabels(st); break;
    default: break;
  }
}

}  // namespace tarvo
