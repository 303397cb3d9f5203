// Transmission jobs not built yet: messages and their acknowledgements, the
// path book and the entry prompts reached from the menus (filled by their
// own work).
#include "core/state.h"
#include "transmit/transmit.h"

namespace tarvo {

void SelectPathSet(State&, int) {}
// Reached from the command menus.
void PathBookMenu(State&) {}

}  // namespace tarvo
