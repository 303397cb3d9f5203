// The symbol chart: both symbol tables side by side with their characters.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "map/symbols.h"

namespace tarvo {

void SymbolChart(State& st) {
  Screen& sc = st.io.screen;
  const double vs = st.verticalScale;
  const double rowPixels = 28 * vs;
  const int rows = sc.textRows();
  const int cellHeight = sc.cellHeight() > 0 ? sc.cellHeight() : 14;
  const int oldFg = sc.foreground(), oldBg = sc.background();
  sc.color(15, 0);
  sc.clear();

  double cellX = 0, cellY = 0;
  int row = 0, column = 0;
  for (int code = 32; code <= 125; ++code) {
    if (cellX > 590) {
      cellX = 0;
      cellY += rowPixels;
      ++row;
      column = 0;
    }
    const std::string c(1, char(code));
    double x = 21 + cellX, y = 14 * vs + 8 + cellY;
    int left = 15, right = 15;
    double secondX = 0, secondY = 0;
    if (c == "l") {
      // Moved down and right; the area object spans from where it would
      // have been to where it is.
      left = right = 14;
      secondX = x + 20;
      secondY = y;
      x += 8;
      y += 8;
    }
    if (c == "_" || c == "W") left = right = 9;
    if (c == "_") right = 10;
    DrawSymbol(st, "/" + c, 0, 0, x, y, left);
    const std::string other = (instr("#&>0Aacnsuv^_W", c) > 0 ? "3" : "\\") + c;
    DrawSymbol(st, other, secondY, secondX, x + 20, y, right);
    sc.locate(roundEven(2 + row * rowPixels / cellHeight), 1 + 9 * column);
    sc.print(c, false);
    cellX += 72;
    ++column;
  }
  sc.locate(roundEven(22.0 * rows / 25), 37);
  sc.print("Table [/] for left one, Table [\\] for right", false);
  sc.color(oldFg, oldBg);
}

}  // namespace tarvo
