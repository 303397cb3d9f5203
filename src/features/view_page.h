// The VIEW page of the raw received lines, and the channel load notice
// (ComputeChannelLoad, declared in core/hooks.h).
#pragma once

namespace tarvo {

struct State;

// Key V: "View PATHS or DATA", then the last 13 lines of the view ring,
// oldest first.
void ShowViewPage(State& st);

}  // namespace tarvo
