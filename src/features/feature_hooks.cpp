// Objects and the channel load (filled by the feature work).
#include "core/state.h"
#include "features/features.h"

namespace tarvo {

// Reached from the command menus.
void SendNtsTraffic(State&) {}
void ShowNtsTraffic(State&) {}
void ShowRadiogram(State&, const std::string&, int) {}

}  // namespace tarvo
