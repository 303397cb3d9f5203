// Status rows and the top line (filled by the status-row work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void RefreshTopLine(State&) {}
void RefreshStatusRows(State&) {}

}  // namespace tarvo
