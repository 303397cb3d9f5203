// Map files: the plain, compressed and line formats read into the three
// loaded-map slots, and the choice of the slot a draw uses.
#pragma once

#include <string>
#include <vector>

#include "core/state.h"

namespace tarvo {

// What reading one map file found besides the points and labels.
struct MapFileReport {
  std::string formatLine;     // the eighth line as written
  bool headerComplete = false;
  bool vectorsEnded = false;  // the end-of-vectors record was met
  int extraPoints = 0;        // point records past MapPoints, not kept
  int extraLabels = 0;        // labels past MapLabels, not kept
  int badLines = 0;           // lines that held nothing usable
};

// The first comma-separated field of a map or index line.
std::string FirstMapField(const std::string& line);

// The file name of an index entry: ".MAP" added when it has no extension,
// "MAPS\" put before it unless it names its own place.
std::string mapFileName(const std::string& entryName);
// The name a slot keeps for a file (the file name less its first 5
// characters), in capitals so that entries match it whatever their case.
std::string slotNameOf(const std::string& fileName);

// A three-character point (codes 27-154 carry 7 bits each): X in 0-2047,
// Y in 0-1023 times the vertical scale, rounded.
void decodePoint(int codeA, int codeB, int codeC, double verticalScale, int& x, int& y);

// Reads the lines of a map file into a slot (points, labels, origin, scale);
// whatever is malformed or missing is left out and counted in the report.
void parseMapFile(const std::vector<std::string>& lines, double verticalScale,
                  State::MapSlot& slot, MapFileReport& report);

// Loads entry's map into the next free slot, or the least-drawn one; false
// when nothing new could be loaded (currentSlot then tells what to draw).
bool loadMap(State& st, int entry);
// The slot for currentMapEntry: a loaded one of the same name, else a load;
// a locked slot stays. labelScale follows the range when the map changes.
void selectMapSlot(State& st);

}  // namespace tarvo
