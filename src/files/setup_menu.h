// The SETUP menu of Alt-S.
#pragma once

#include <string>

namespace tarvo {

struct State;

// The SETUP menu of Alt-S and its sub-menus.
void SetupMenu(State& st);

}  // namespace tarvo
