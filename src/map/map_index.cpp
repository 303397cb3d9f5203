// The map index file and the choice of map for a view.
#include "map/map_index.h"

#include <cmath>

#include "core/state.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map/map_file.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {


// A message alone on a cleared screen.
void screenMessage(State& st, const std::string& text, double seconds) {
  Screen& sc = st.io.screen;
  sc.clear();
  sc.locate(12, 25);
  sc.print(text, false);
  st.io.pause(seconds);
}

}  // namespace

double longitudeDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

bool parseMapIndex(State& st, const std::vector<std::string>& lines) {
  const int n = static_cast<int>(lines.size());
  if (n < 3) return false;
  State::MapView& v = st.viewPreset[1];
  v.lat = val(FirstMapField(lines[0]));
  st.indexDefaultFlag = instr(15, lines[0], "DEFAULT") > 0 ? -1 : 0;
  v.lon = val(FirstMapField(lines[1]));
  double range = val(FirstMapField(lines[2]));
  if (range > 0) v.range = std::pow(2.0, std::floor(std::log2(range) + 0.000001));
  if (v.range <= 0) v.range = 512;
  // Line 4 holds a number nobody uses; the entries follow "* BEGIN *".
  int i = 4;
  while (i < n && trim(lines[i]) != "* BEGIN *") ++i;
  ++i;
  int count = 0;
  for (; i < n && count < State::MapEntries; ++i) {
    const std::string& line = lines[i];
    std::string first = left(line, 1);
    if (first.empty() || first == " " || first == "*") continue;
    // name, latitude, longitude, size, and then anything
    int c1 = instr(line, ",");
    int c2 = c1 > 0 ? instr(c1 + 1, line, ",") : 0;
    int c3 = c2 > 0 ? instr(c2 + 1, line, ",") : 0;
    if (c3 == 0) continue;  // not an entry
    int c4 = instr(c3 + 1, line, ",");
    ++count;
    st.mapEntryName[count] = left(line, c1 - 1);
    st.mapEntryLat[count] = val(midView(line, c1 + 1, c2 - c1 - 1));
    st.mapEntryLong[count] = val(midView(line, c2 + 1, c3 - c2 - 1));
    st.mapEntrySize[count] = val(c4 > 0 ? mid(line, c3 + 1, c4 - c3 - 1) : mid(line, c3 + 1));
  }
  st.mapEntryCount = count;
  return true;
}

void readMapIndex(State& st) {
  std::string name = "MAPLISTS\\MAPLIST." + st.mapListExtension;
  st.fileName = name;
  std::vector<std::string> lines;
  if (!st.io.files.readLines(name, lines)) {
    bool missing = st.io.files.exists("MAPLISTS") && !st.io.files.exists(name);
    if (missing && !st.useIndexDefaultView) {
      screenMessage(st, "FILE NOT FOUND", 2);
      st.mapListExtension = "USA";
    } else if (missing) {
      // Without an index and a map centre there is no map to show; the
      // station still runs, with its stations on an empty map.
      screenMessage(st, "Can't run without MAPLIST." + st.mapListExtension + "!", 4);
    } else {
      ShowPrompt(st, "Can't find MAP or MAPS directory", 12);
    }
    return;
  }
  parseMapIndex(st, lines);
  if (st.mapEntryCount >= 169) screenMessage(st, "Too many MAPS in MAPLIST.map", 4);
  const State::MapView& v = st.viewPreset[1];
  if (st.useIndexDefaultView) {
    st.mapCenterLat = v.lat;
    st.mapCenterLong = v.lon;
    st.mapRange = v.range;
    st.labelScale = v.range;
    st.useIndexDefaultView = 0;
  } else {
    // The cursor waits on the new default: Home draws the map there.
    st.cursorLat = v.lat;
    st.cursorLong = v.lon;
    ShowPrompt(st, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ",
               14);
  }
}

void chooseMap(State& st) {
  ComputeViewScale(st);
  if (st.lockedSlot >= 0) return;
  int chosen = 0, before = 1;
  for (int e = 1; e <= st.mapEntryCount; ++e) {
    double size = st.mapEntrySize[e];
    double dLong = std::fabs(longitudeDifference(st.mapCenterLong, st.mapEntryLong[e]));
    double dLat = std::fabs(st.mapCenterLat - st.mapEntryLat[e]);
    if (dLong * 45 * st.cosCenterLat + st.mapRange < size && dLat * 60 + st.mapRange < size) {
      if (chosen > 0) before = chosen;
      chosen = e;
    }
  }
  st.currentMapEntry = chosen > 0 ? chosen : 1;
  st.alternateMapEntry = before;
}

}  // namespace tarvo
