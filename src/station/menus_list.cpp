// The LIST menu, and the two small pages the keys open themselves: the event
// ring (key T) and the resources and DX spots.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "station/command_menus.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"

namespace tarvo {

void ListMenu(State& st) {
  const std::string a = AskKey(st, "LIST:  DX,  Log,  Resources,  Status,  Telemetry");
  st.lastMenuAnswer = a;
  if (a == "L") {
    ShowTrafficLog(st);
  } else if (a == "D" || a == "R") {
    ShowDxPage(st);
  } else if (a == "S") {
    ShowStatusPage(st);
  } else if (a == "T") {
    ShowTelemetry(st, true);
  }
}

void ShowEventPage(State& st) {
  Screen& sc = st.io.screen;
  UseTextPage(st);
  UseTextColour(st);
  sc.clear();
  st.screenMode = "TRAF";
  // Oldest first: the slot after the newest, round to the newest.
  for (int k = 1; k <= MessageRows; ++k) {
    int slot = st.eventIndex + k;
    while (slot > MessageRows) slot -= MessageRows;
    const std::string line = trimRight(st.eventLine[slot]);
    sc.print(line.empty() ? numText(slot) : left(line, Screen::Columns - 1));
  }
}

void ShowDxPage(State& st) {
  OpenPage(st, "DX", 3, 1);
  st.io.screen.print(" APRS Resources  or  DX spots", false);
  st.io.screen.locate(4, 1);
  for (int i = 0; i < DxLines; ++i) st.io.screen.print(left(st.dxLine[i], Screen::Columns));
  PageFooter(st, 0);
}

}  // namespace tarvo
