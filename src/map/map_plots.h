// Plots over the map that help read it: the distance and bearing from the
// centre to the cursor with its range rings, and the grid-square locator.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Great-circle distance (nautical miles) and true bearing (degrees) from
// lat1/lon1 to lat2/lon2, longitudes positive west.
void DistanceAndBearing(double lat1, double lon1, double lat2, double lon2, double& nm,
                        double& bearing);
// The readout text: 3-digit bearing, degree sign, distance and unit ("mi",
// "ft" below 0.2 mi; "km", "m " below 1.6 km with metric).
std::string ReadoutText(double nm, double bearing, bool metric);
// The 6-character Maidenhead locator of a position (longitude positive west).
std::string GridLocator(double lon, double lat);
// The locator of a position shown as "GS " + locator; with lines the grid
// boundaries are drawn over the map. Returns the locator.
std::string GridSquares(State& st, double lon, double lat, bool lines);

}  // namespace tarvo
