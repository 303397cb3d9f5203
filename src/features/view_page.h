// The VIEW page of the raw received lines, and the channel load notice.
#pragma once

namespace tarvo {

struct State;

// Key V: "View PATHS or DATA", then the last 13 lines of the view ring,
// oldest first.
void ShowViewPage(State& st);

void ComputeChannelLoad(State& st);

}  // namespace tarvo
