// Objects and the channel load (filled by the feature work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void SendOwnObjects(State&) {}
void SendObjectOnce(State&, int) {}
void ComputeChannelLoad(State&) {}

}  // namespace tarvo
