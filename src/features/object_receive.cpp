// Objects and items heard from other stations.
#include "core/state.h"
#include "features/feature_receive.h"

namespace tarvo {

void ReceiveObject(State&, const std::string&, int, int, const std::string&, char, bool) {}

}  // namespace tarvo
