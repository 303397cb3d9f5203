// Objects and the channel load (filled by the feature work).
#include "core/state.h"
#include "features/features.h"

namespace tarvo {

void SendObjectOnce(State&, int) {}
// Reached from the command menus.
void PositionObject(State&, const std::string&) {}
void SendNtsTraffic(State&) {}
void ShowNtsTraffic(State&) {}
void ShowRadiogram(State&, const std::string&, int) {}

}  // namespace tarvo
