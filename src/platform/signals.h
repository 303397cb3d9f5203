// Ctrl-C and termination requests from the host end the station's loop.
#pragma once

namespace tarvo {

void installQuitSignals();
bool quitSignalled();

}  // namespace tarvo
