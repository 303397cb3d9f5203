// The keys that move through a list page: a page on, a page back, the first
// page, and the row marker that picks a record for Enter.
#include <algorithm>
#include <string>

#include "core/state.h"
#include "ui/digipeater_page.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr int MarkerColour = 15;

// The pages that list the station table through the positions window.
bool positionList(const std::string& page) { return page == "POS" || page == "POH" || page == "POD"; }

// How far a page moves, or where it starts again (toFirst).
bool movePage(State& st, int pages, bool toFirst) {
  const int rows = std::max(1, st.pageRows);
  const std::string& page = st.screenMode;
  if (page == "POS-J") {
    // The JUST page goes on from its resume slot; back or home starts over.
    if (toFirst || pages < 0) st.justResumeSlot = 0;
  } else if (positionList(page)) {
    st.positionPageStart = toFirst ? 0 : st.positionPageStart + pages * rows;
  } else if (page == "LSL") {
    st.statusPagePosition = toFirst ? 0 : st.statusPagePosition + pages * rows;
  } else {
    return false;
  }
  return ShowListPageAgain(st);
}

// The rows a list shows: its window start, end and table size.
bool listWindow(const State& st, int& start, int& end) {
  if (positionList(st.screenMode)) {
    start = st.positionPageStart;
    end = st.positionPageEnd;
  } else if (st.screenMode == "LSL") {
    start = st.statusPagePosition;
    end = st.statusPageEnd;
  } else {
    return false;
  }
  return true;
}

void frameRow(State& st, int row, int colour) {
  const int h = st.cellHeight;
  FrameArea(st, 0, h * (row - 1), Screen::Width - 1, h * row - 1, colour);
}

}  // namespace

bool ShowListPageAgain(State& st) {
  const std::string page = st.screenMode;
  if (page == "POS") {
    ShowPositionsPage(st);
  } else if (page == "POS-J") {
    // Shown again for the screen only: fileName has served other files since.
    st.fileName = "O";
    ShowJustPage(st, st.symbolFilter);
  } else if (page == "POH") {
    ShowHeardPage(st, "");
  } else if (page == "POD") {
    DigipeaterPage(st, "");
  } else if (page == "LSL") {
    ShowStatusPage(st);
  } else if (page == "BLTN") {
    ShowBulletinsPage(st);
  } else {
    return false;
  }
  return true;
}

bool PageDown(State& st) { return movePage(st, 1, false); }
bool PageUp(State& st) { return movePage(st, -1, false); }
bool PageHome(State& st) { return movePage(st, 0, true); }

void MoveRowMarker(State& st, int rows) {
  int start = 0, end = 0;
  if (!listWindow(st, start, end)) return;
  const int last = std::clamp(FirstListRow + end - start, FirstListRow, LastListRow(st));
  if (st.rowMarker > 0) frameRow(st, st.rowMarker, 0);
  st.rowMarker = st.rowMarker == 0 ? FirstListRow : std::clamp(st.rowMarker + rows, FirstListRow, last);
  frameRow(st, st.rowMarker, MarkerColour);
}

int MarkedSlot(const State& st) {
  int start = 0, end = 0;
  if (st.rowMarker < FirstListRow || !listWindow(st, start, end)) return -1;
  const int slot = start + st.rowMarker - FirstListRow;
  return slot <= end ? slot : -1;
}

}  // namespace tarvo
