// Messages, acknowledgements and bulletins addressed to the station.
#include "core/state.h"
#include "decode/decoders.h"

namespace tarvo {

void ReceiveMessage(State&, const std::string&, int, const std::string&) {}

}  // namespace tarvo
