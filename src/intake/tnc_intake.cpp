// TNC line reader and receive path (filled by the intake work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void PollTnc(State&) {}

}  // namespace tarvo
