// Mic-E: latitude and flags in the destination, the rest in the info field.
#include "core/state.h"
#include "decode/decoders.h"

namespace tarvo {

MicEResult DecodeMicE(State&, const std::string&, const std::string&) { return {}; }

}  // namespace tarvo
