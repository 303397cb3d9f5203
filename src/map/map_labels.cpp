// Station labels and the placement rule all map text shares.
#include "map/map_labels.h"

#include "core/state.h"
#include "core/text.h"

namespace tarvo {

bool placeText(State& st, double y, int rowOffset, double x, int columnOffset,
               const std::string& text, std::string& placed) {
  double h = st.cellHeight;
  if (!(y >= h - 8 * rowOffset) || y > h * (st.textRows - 3)) return false;
  if (!(x >= 8 * (1 - columnOffset)) || x > 640 - 8 * columnOffset) return false;
  st.io.screen.locate(rowOffset + roundEven(y / h), columnOffset + roundEven(x / 8));
  placed = left(trimRight(text), roundEven((648 - x) / 8 - columnOffset));
  return true;
}

void printLabel(State& st, const std::string& text, int colour) {
  Screen& sc = st.io.screen;
  if (text.size() > 36) {
    int p = instr("WTASR", mid(text, 10, 1));  // a record's mode letter
    if (p > 0) colour = p + 9;
  }
  int fg = sc.foreground(), bg = sc.background();
  if (sc.colours() == 16) sc.color(colour);
  sc.print(text, false);
  sc.color(fg, bg);
}

void drawStationLabel(State& st, double x, double y, const std::string& symbol,
                      const std::string& label, int colour, char modeFlag) {
  int rowOffset = (left(symbol, 1) == "/" || symbol == "\\m") ? 0 : 1;
  std::string placed;
  if (!placeText(st, y + 1, rowOffset, x, 3, label, placed)) return;
  if (modeFlag == ' ' && st.lastCommandKey == "*") return;
  printLabel(st, placed, colour);
}

}  // namespace tarvo
