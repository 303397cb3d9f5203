// List pages the command keys open that are not built yet (filled by the
// print work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void PrintMenu(State&) {}

}  // namespace tarvo
