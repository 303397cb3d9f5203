#include "ui/screen_layout.h"

#include "core/state.h"
#include "core/text.h"

namespace tarvo {

void LayOutScreenRows(State& st) {
  const int n = st.textRows;
  const int h = st.cellHeight;
  st.pageRows = n - 9;
  // Row r covers pixel rows h*(r-1) .. h*r-1. The top-line boxes run from the
  // top edge to the first pixel row of row 2; the mode box from there to the
  // first pixel row of row 3.
  st.noticeBoxY1 = 0;
  st.noticeBoxY2 = h;
  st.modeBoxY1 = h;
  st.modeBoxY2 = 2 * h;
  // Status row 1 (row N-2) is framed just outside its cells; its lower edge
  // is the first pixel row of status row 2, whose box lies inside row N-1.
  st.statusRow1Y1 = h * (n - 3) - 1;
  st.statusRow1Y2 = h * (n - 2);
  st.statusRow2Y1 = h * (n - 2);
  st.statusRow2Y2 = h * (n - 1) - 1;
  st.promptBoxY1 = h * (n - 1);
  st.promptBoxY2 = h * n - 1;
}

int StatusRow1(const State& st) { return st.textRows - 2; }
int StatusRow2(const State& st) { return st.textRows - 1; }
int PromptRow(const State& st) { return st.textRows; }

void WriteArea(State& st, int row, int col, int width, const std::string& text) {
  Screen& sc = st.io.screen;
  const int oldRow = sc.cursorRow(), oldCol = sc.cursorCol();
  const int oldFg = sc.foreground(), oldBg = sc.background();
  if (col < 1) col = 1;
  if (col + width - 1 > Screen::Columns) width = Screen::Columns - col + 1;
  if (width > 0 && row >= 1 && row <= sc.textRows()) {
    sc.color(AreaTextColour, AreaBackColour);
    sc.locate(row, col);
    sc.print(padTo(text, width), false);
  }
  sc.color(oldFg, oldBg);
  sc.locate(oldRow, oldCol);
}

void FrameArea(State& st, int x1, int y1, int x2, int y2, int colour) {
  Screen& sc = st.io.screen;
  const int page = sc.activePage();
  const uint8_t* px = sc.pagePixels(page);
  const int h = sc.cellHeight(), lines = sc.lines(), rows = sc.textRows();
  // The cell last looked at by each side of the frame: its pixels run
  // along a row or a column, so neighbouring pixels mostly share a cell.
  struct Seen {
    int row = -1, col = -1;
    const TextCell* cell = nullptr;
  };
  Seen near, far;
  // A pixel drawn by a character (not graphics laid over a blank cell).
  auto glyphPixel = [&](Seen& seen, int x, int y) {
    if (h <= 0 || x < 0 || y < 0) return false;
    const int row = y / h + 1, col = x / 8 + 1;
    if (row > rows || col > Screen::Columns) return false;
    if (row != seen.row || col != seen.col) {
      seen.cell = &sc.cell(page, row, col);
      seen.row = row;
      seen.col = col;
    }
    const int shown = x < Screen::Width && y < lines ? px[size_t(y) * Screen::Width + x] : 0;
    return seen.cell->ch != ' ' && seen.cell->fg != seen.cell->bg && shown == seen.cell->fg;
  };
  // The frames are drawn again and again (every line at the foot of the map
  // draws the prompt box): only pixels not yet in the colour are set, and
  // the graphics position ends where drawing every pixel would leave it.
  bool plotted = false;
  int lastX = 0, lastY = 0;
  auto plot = [&](Seen& seen, int x, int y) {
    if (glyphPixel(seen, x, y)) return;
    plotted = true;
    lastX = x;
    lastY = y;
    const bool on = x >= 0 && y >= 0 && x < Screen::Width && y < lines;
    if (!on || px[size_t(y) * Screen::Width + x] != colour) sc.pset(x, y, colour);
  };
  for (int x = x1; x <= x2; ++x) {
    plot(near, x, y1);
    plot(far, x, y2);
  }
  near = far = Seen{};
  for (int y = y1 + 1; y < y2; ++y) {
    plot(near, x1, y);
    plot(far, x2, y);
  }
  if (plotted) sc.setGraphicsPos(lastX, lastY);
}

void FindScreen(State& st) {
  Screen& sc = st.io.screen;
  Display& d = *st.io.display;
  // 350 lines, else 200 lines with 16 colours, else 200 lines with 2.
  st.nextScreenMode = 9;
  if (!d.supportsLines(350)) st.nextScreenMode = 8;
  if (st.nextScreenMode == 9) {
    sc.setMode(350, 16);
    st.screenLines = 350;
    st.verticalScale = 1;
    st.centreRow = 175;
  } else {
    sc.setMode(200, 16);
    st.screenLines = 200;
    st.verticalScale = 4.0 / 7.0;
    st.centreRow = 100;
  }
  // 43 rows at a cell height of 8 × the vertical scale; else 25 rows of 14.
  int h43 = roundEven(8 * st.verticalScale);
  if (d.supportsTextRows(43) && sc.setTextRows(43, h43)) {
    st.textRows = 43;
    st.cellHeight = h43;
  } else {
    st.textRows = 25;
    st.cellHeight = roundEven(14 * st.verticalScale);
    sc.setTextRows(25, st.cellHeight);
  }
  st.savedTextRows = st.textRows;
  st.singlePage = d.supportsSecondPage() ? 0 : -1;
  sc.setActivePage(0);
  sc.setVisiblePage(0);
}

}  // namespace tarvo
