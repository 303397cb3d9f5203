// The VIEW page of the lines the TNC delivered, and the channel load notice
// computed from the lines counted since the last computation.
#include "features/view_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "platform/clock.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr double LoadWindow = 600;   // a longer gap computes nothing
constexpr double SecondsPerPacket = 2;
constexpr int LoadShownAbove = 30;   // per cent
constexpr int LoadColumn = 62;

int loadColour(int load) {
  if (load > 90) return 12;
  if (load > 60) return 14;
  return 10;
}

}  // namespace

void ShowViewPage(State& st) {
  Screen& sc = st.io.screen;
  // 1.
  st.viewDataForm = AskKey(st, "View PATHS or DATA") == "D" ? -1 : 0;
  // 2.
  st.screenMode = "VIEW";
  st.textScreenMode = -1;
  UseTextPage(st);
  sc.clear();
  sc.locate(st.textRows - 1, 1);
  // Lines a flood left untaken are part of what the channel carried.
  sc.print(" *** LAST 12 packets in VIEW BUFFER:" +
           (st.linesDroppedTotal > 0 ? "  (" + numTextTrim(static_cast<double>(st.linesDroppedTotal)) +
                                           " dropped in floods)"
                                     : std::string()));
  ShowViewMarker(st, 12);
  // 3. The oldest first: viewIndex is the slot written next.
  for (int k = 0; k < ViewRingUsed; ++k) {
    int slot = st.viewIndex + k;
    while (slot >= ViewRingUsed) slot -= ViewRingUsed;
    if (slot < 0) slot = 0;
    sc.print(" " + left(st.viewRing[slot], 79));
  }
}

void ComputeChannelLoad(State& st) {
  const double now = st.now();
  const double e = elapsed(now, st.loadReferenceTime);
  if (e > 0 && e < LoadWindow) {
    // The lines a flood dropped were on the channel too.
    const double lines = static_cast<double>(st.packetCount + st.linesDropped);
    const int load = static_cast<int>(std::min(std::floor(lines * 100 * SecondsPerPacket / e), 1e6));
    // An internet feed is no radio channel: its lines take no air time.
    if (load > LoadShownAbove && !st.textScreenMode && !st.io.serial.fromTheInternet(1)) {
      Screen& sc = st.io.screen;
      const std::string text = " Channel Load" + numText(load) + "%";
      const int row = st.textRows - 2;
      sc.locate(row, LoadColumn);
      sc.print(left(text, Screen::Columns - LoadColumn + 1), false);
      const int y = st.cellHeight * row - 1;
      const int x1 = 8 * (LoadColumn - 1);
      const int x2 = std::min(8 * (LoadColumn - 1 + static_cast<int>(text.size())), Screen::Width) - 1;
      sc.line(x1, y, x2, y, loadColour(load));
    }
  }
  st.loadReferenceTime = now;
  st.packetCount = 0;
  st.linesDropped = 0;
}

}  // namespace tarvo
