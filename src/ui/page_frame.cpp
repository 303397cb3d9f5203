// The frame every list page shares: the coloured title band, the footer with
// the display and menu keys, the page counter and the record rows.
#include <algorithm>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double TitleBandRows = 2.3;  // the band covers rows 1, 2 and a little of 3
// The counter shares row 5 with the column ruler, so a page must write its ruler before it calls
// PageWindow.
constexpr int CounterRow = 5, CounterCol = 70;
constexpr int ListColumn = 16;  // width of one name in a directory listing
// Five names of 16 columns fill an 80-column row exactly.
constexpr int NamesPerRow = 5;

const char* const EnterHint = " Move cursor down and hit ENTER for more options. ";
const char* const KeysLine =
    " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ";

// The colour a mode letter gives a listed record, 0 for none.
int modeLetterColour(char mode) {
  switch (mode) {
    case 'W': return 10;
    case 'T': return 11;
    case 'A': return 12;
    case 'S': return 13;
    case 'R': return 14;
    default: return 0;
  }
}

}  // namespace

void UseTextColour(State& st) {
  int fg = st.textForeground, bg = st.textBackground;
  // Equal colours would make the text invisible. The pair is replaced as a whole, so a good colour
  // is never mixed with a default one.
  if (fg < 0 || fg > 15 || bg < 0 || bg > 15 || fg == bg) {
    fg = 7;
    bg = 0;
  }
  st.io.screen.color(fg, bg);
}

void WriteAt(State& st, int row, int col, const std::string& text) {
  Screen& sc = st.io.screen;
  if (row < 1 || row > sc.textRows() || col < 1 || col > Screen::Columns) return;
  sc.locate(row, col);
  // Column 70 of 80 leaves room for 11 characters, the starting cell included.
  sc.print(left(text, Screen::Columns - col + 1), false);
}

void BoxCells(State& st, int row, int col, int width, int colour) {
  const int h = st.cellHeight;
  // Cells are 8 pixels wide and columns count from 1: column 3 with width 4 covers pixels 16 to
  // 47. The right edge is held within the screen.
  const int x1 = 8 * (col - 1), x2 = std::min(8 * (col - 1 + width), Screen::Width) - 1;
  FrameArea(st, x1, h * (row - 1), x2, h * row - 1, colour);
}

// This row is included, so a page holds pageRows + 1 records, matching the inclusive end that
// PageWindow returns.
int LastListRow(const State& st) { return FirstListRow + st.pageRows; }

void UseTextPage(State& st) {
  if (st.singlePage) return;
  st.io.screen.setActivePage(0);
  st.io.screen.setVisiblePage(0);
}

void OpenPage(State& st, const std::string& name, int outer, int inner) {
  Screen& sc = st.io.screen;
  UseTextPage(st);
  UseTextColour(st);
  sc.clear();
  if (name != State::KeepPageName) st.screenMode = name;
  // The clear has removed the marker's frame, so the next MoveRowMarker must begin at the first
  // list row.
  st.rowMarker = 0;
  const double band = TitleBandRows * st.cellHeight;
  // The band is painted before any title text, which would otherwise be covered.
  sc.fillBox(0, 0, Screen::Width - 1, band, outer);
  sc.fillBox(5, 5, Screen::Width - 6, band - 5, inner);
  sc.locate(2, 3);
}

void PageFooter(State& st, int colour) {
  if (colour != 0) {
    WriteArea(st, st.textRows - 1, 1, Screen::Columns, EnterHint);
    FrameArea(st, 0, st.statusRow2Y1, Screen::Width - 1, st.statusRow2Y2, colour);
  }
  ShowPrompt(st, KeysLine, WarningColour);
}

int PageWindow(State& st, int& start, int total) {
  Screen& sc = st.io.screen;
  // At least 1, because the page sums below divide by it.
  const int rows = std::max(1, st.pageRows);
  total = std::max(0, total);
  if (start > total) start = 0;
  // With 40 records and 15 rows, a start of -15 becomes 40 / 15 * 15 = 30.
  if (start < 0) start = total / rows * rows;  // back past the first page: the last
  // The end is inclusive, so neighbouring pages share a record: 0 to 15, then 15 to 30.
  const int end = std::min(start + rows, total);
  if (total > rows) {
    sc.locate(CounterRow, CounterCol);
    sc.print("Pg", false);
    sc.printNumber((start + 14) / rows + 1);
    sc.print("of", false);
    sc.printNumber(total / rows + 1);
  }
  sc.locate(FirstListRow, 1);
  return end;
}

void ShowRecordLine(State& st, const std::string& record, int colour) {
  Screen& sc = st.io.screen;
  const std::string line = padTo(record, Screen::Columns);
  // A record with nothing beyond column 36 keeps the caller's colour; in a longer one a known mode
  // letter overrides it.
  if (static_cast<int>(trimRight(record).size()) > 36) {
    const std::string mode = mid(record, col::Flag, 1);
    if (int c = modeLetterColour(mode.empty() ? ' ' : mode[0])) colour = c;
  }
  if (sc.colours() == 16) sc.color(colour);
  sc.print(line);
  UseTextColour(st);
}

void PrintDirectory(State& st, const std::string& pattern) {
  Screen& sc = st.io.screen;
  const std::vector<std::string> names = st.io.files.list(pattern);
  int onRow = 0;
  for (const std::string& n : names) {
    sc.print(padTo(n, ListColumn), false);
    if (++onRow == NamesPerRow) {
      sc.print("");
      onRow = 0;
    }
  }
  // Ends a row left partly filled. After exactly five or ten names the loop has already done so,
  // and an empty listing prints nothing.
  if (onRow > 0) sc.print("");
}

}  // namespace tarvo
