// Packet decoders (filled by the decoding work).
#include "core/state.h"

namespace tarvo {}  // namespace tarvo
