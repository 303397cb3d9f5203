// The map index: which map files exist, where they lie and how much they
// cover, and the choice of the most detailed one for a view.
#pragma once

#include <string>
#include <vector>

namespace tarvo {

struct State;

// Difference of two longitudes folded into -180..180 degrees.
double longitudeDifference(double a, double b);

// Reads "MAPLISTS\MAPLIST." + mapListExtension into the index and view 1
void readMapIndex(State& st);
// The index from the lines of an index file; false when it holds no header.
bool parseMapIndex(State& st, const std::vector<std::string>& lines);
// currentMapEntry for the view: the last entry in index order that covers
// the whole view, entry 1 when none does; alternateMapEntry the one before.
void chooseMap(State& st);

}  // namespace tarvo
