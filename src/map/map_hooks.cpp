// Map commands whose work is not built yet (filled by the overlay work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void PositionOverlayMenu(State&) {}

}  // namespace tarvo
