// The one writer of lines to the TNC on channel 1, and the pacing wait that
// spaces consecutive writes.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Writes text + CR to channel 1, then waits PacingDelay(0.05).
void WriteTncLine(State& st, const std::string& text);

// The wait a request of seconds stands for on this TNC: a request of 0.1 s
// or less is stretched by 8 at 1200 baud or less, by 4 at 2400 baud and by 2
// at other rates, and twice more for TNC type codes 8 and above.
double PacingSeconds(const State& st, double seconds);

// Waits PacingSeconds(seconds) on the clock. When the clock falls below the
// start (midnight), the count starts again from the new reading.
void PacingDelay(State& st, double seconds);

void SendToTnc(State& st, int kind, const std::string& text);

}  // namespace tarvo
