// Station list pages (filled by the list-page work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void ShowPositionsPage(State& st) { st.screenMode = "POS"; }
void OrderByTime(State&) {}
void RefreshListRow(State&, int) {}

}  // namespace tarvo
