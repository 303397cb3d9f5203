// Weather-service warnings and the weather alarm limits.
#include "core/state.h"
#include "features/feature_receive.h"

namespace tarvo {

void StoreWarning(State&, const std::string&, int, const std::string&, const std::string&) {}
int WeatherAlarmTest(State&, const std::string&, int colour) { return colour; }

}  // namespace tarvo
