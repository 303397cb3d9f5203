// OPERATIONS "Find": a station by call, by the sender of a received message,
// or a place by its grid locator.
#pragma once

#include <string_view>

namespace tarvo {

// The centre of a Maidenhead locator of 4 or 6 characters ("FM19",
// "FM19gm") in degrees, north and west positive; false when text is no
// locator.
bool GridLocatorCentre(std::string_view text, double& lat, double& lonWest);

}  // namespace tarvo
