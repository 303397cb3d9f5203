// The digipeater page: for each station the header of its last packet, so
// the operator sees which digipeaters carry whom, with a bar at the column
// where the path-length filter of the intake cuts.
#include "ui/digipeater_page.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "core/text.h"
#include "ui/list_pages.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

// Flag, blank and call fill 12 columns; ">" and a six-character destination
// end at column 19, so the limit stands pathLimit characters past it.
constexpr int PathColumn = 19;

bool matches(const std::string& header, const std::string& search) {
  const std::string flag = upper(left(header, 1));
  if (search.size() >= 2 && instr(header, search) > 0) return true;
  if (search == "H" && (flag == "H" || flag == "G" || flag == "1")) return true;
  return search == flag;
}

// The limit mark: its text at row 6 (or where the list ended when the
// column lies off the row) and a thin bar down the list.
void limitMark(State& st) {
  Screen& sc = st.io.screen;
  const double limit = std::isfinite(st.pathLimit) ? std::clamp(st.pathLimit, -1000.0, 1000.0) : 0;
  const int k = (limit < 28 || limit > 54) ? 12 : 10;
  if (sc.colours() == 16) sc.color(k);
  const int c = static_cast<int>(std::floor(PathColumn + limit));
  if (c >= 1 && c < 80) sc.locate(FirstListRow, c);
  std::string text = limit < 40 ? " <= CNTRL-FLTR-LMIT" : limit < 54 ? " <CFL" : "";
  text += numText(std::floor(limit));
  sc.print(left(text, std::max(0, Screen::Columns + 1 - sc.cursorCol())), false);
  UseTextColour(st);
  const int h = st.cellHeight;
  sc.box(8 * c - 1, 5 * h, 8 * c, (st.textRows - 2) * h, k);
}

}  // namespace

std::string DigipeaterLine(const std::string& header) {
  const int g = instr(header, ">");
  if (g == 0) return "";
  const std::string source = mid(left(header, g - 1) + std::string(8, ' '), 2, 10);
  return trimRight(left(header, 1) + " " + padTo(source, 10) + mid(header, g, 69));
}

void DigipeaterPage(State& st, const std::string& search) {
  Screen& sc = st.io.screen;
  OpenPage(st, "POD", 6, 6);
  sc.print(" DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s", false);
  WriteAt(st, 4, 1, "* FROM      >TO..,DIGI-1,DIGI-2,DIGI-3*....:           |<= Memory truncated here");
  WriteAt(st, 5, 1, "-------------------------------------------------------|------------------------");
  int start = st.positionPageStart;
  const int end = PageWindow(st, start, st.stationCount);
  st.positionPageStart = start;
  st.positionPageEnd = end;
  const int first = search.empty() ? start : 1;
  const int last = search.empty() ? end : st.stationCount;
  for (int slot = first; slot <= last && sc.cursorRow() <= LastListRow(st); ++slot) {
    const std::string& h = st.stationHeader[slot];
    const std::string line = DigipeaterLine(h);
    if (line.empty()) {
      sc.print("");
    } else if (search.empty() || matches(h, search)) {
      sc.print(left(line, Screen::Columns));
    }
  }
  limitMark(st);
  RefreshStatusRows(st);
  PageFooter(st, 6);
}

}  // namespace tarvo
