// Status rows at the foot of the map screen (filled by the status-row work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void RefreshStatusRows(State&) {}

}  // namespace tarvo
