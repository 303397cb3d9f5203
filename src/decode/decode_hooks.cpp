// Decoding jobs that other subsystems call and that are not built yet
// (filled by their own work).
#include "core/state.h"
#include "decode/decoders.h"

namespace tarvo {


}  // namespace tarvo
