// The message window's W command: the outgoing lines' next transmissions.
#include "transmit/next_transmissions.h"

#include <algorithm>

#include "core/state.h"
#include "core/text.h"
#include "transmit/messages.h"
#include "ui/countdown.h"
#include "ui/screen_layout.h"

namespace tarvo {

bool MessageWindowShowing(const State& st) {
  return right(st.screenMode, 4) == "READ" && !st.textScreenMode;
}

void ShowNextTransmissions(State& st) {
  if (!MessageWindowShowing(st)) return;
  const int outgoing = std::clamp(st.outgoingCount, 0, MessageRows);
  const int incoming = std::clamp(st.incomingCount, 0, MessageRows);
  // The window's first row, as it is drawn: outgoing lines first.
  const int top = std::max(1, st.textRows - 2 - (incoming + outgoing));
  const double now = st.now();
  for (int i = 1; i <= outgoing; ++i) {
    const int row = top + i - 1;
    if (row > st.io.screen.textRows()) break;
    // A line that never goes out again (acknowledged, or to LOG) has no time.
    const std::string& line = st.outgoingLine[i];
    WriteArea(st, row, 1, 2, OutgoingLineGoesOut(line) ? CountdownCode(st.outgoingNextDue[i], now) : "  ");
  }
}

}  // namespace tarvo
