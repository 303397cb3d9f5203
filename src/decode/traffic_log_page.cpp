// The traffic log page: new status texts, messages and bulletins in the
// order they came.
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "ui/list_pages.h"

namespace tarvo {

// Draws the headings and footer first, then gathers the log rows to show, and last prints the part
// of them that PageWindow selects. The page start is kept in the state between calls.
void ShowTrafficLog(State& st) {
  Screen& sc = st.io.screen;
  OpenPage(st, "ALL", 2, 4);
  sc.print(" LOG of new STATUS, MSGS and BLTNS Chronologically", false);
  WriteAt(st, 4, 1, "CALL/NAME RECVED @" + st.zuluStamp + "STATUS TEXT ");
  WriteAt(st, 5, 1, "--------- ------ ---------------------------------------------------------------");
  if (!st.logOn) {
    st.io.speaker->tone(700, 1);
    WriteAt(st, 4, 33, "[ LOG is off.  This will NOT be saved to disk ]");
  }
  PageFooter(st, 0);

  // With a station hooked, only its lines.
  std::vector<int> slots;
  const int hooked = st.hookedStation;
  // Slot 0 counts as a hooked station too; a negative or too large slot means the whole log is
  // shown.
  const bool oneStation = hooked >= 0 && hooked <= st.stationCount;
  const std::string key = oneStation ? st.stationLine[hooked].mid(col::Call, col::CallWidth) : "";
  // Row numbers are gathered before paging, so the page window counts only the matching lines.
  for (int i = 1; i <= st.trafficCount; ++i)
    if (!oneStation || st.trafficLine[i].mid(1, 9) == key) slots.push_back(i);

  int start = st.trafficPageStart;
  const int end = PageWindow(st, start, static_cast<int>(slots.size()));
  st.trafficPageStart = start;
  // The cursor row is checked as well, so printing stops at the last list row.
  for (int k = start; k < end && sc.cursorRow() <= LastListRow(st); ++k)
    sc.print(left(st.trafficLine[slots[k]], Screen::Columns));
  if (sc.cursorRow() <= LastListRow(st)) sc.print("");
}

}  // namespace tarvo
