// Map commands whose work is not built yet (filled by the overlay and plot work).
#include "core/state.h"
#include "map/map_draw.h"
#include "map/map_overlays.h"

namespace tarvo {


}  // namespace tarvo
