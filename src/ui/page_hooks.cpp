// List pages the command keys open that are not built yet (filled by the
// print work).
#include "core/state.h"
#include "ui/list_pages.h"

namespace tarvo {

void PrintMenu(State&) {}

}  // namespace tarvo
