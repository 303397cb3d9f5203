// When each outgoing message line goes out next, shown in the message window.
#pragma once

namespace tarvo {

struct State;

// Whether the message window is on screen (the page name ends "READ" and the
// plain text screen is off).
bool MessageWindowShowing(const State& st);

// Writes, in columns 1-2 of each outgoing line's row of the message window,
// the time to its next transmission as the top line's countdowns show it
// ("7 ", "3m", "--" when overdue); blank for a line that never goes out
// again (acknowledged, or to LOG or MSG). The window drawn again puts the lines back.
void ShowNextTransmissions(State& st);

}  // namespace tarvo
