// Map labels, station labels and the placement rule all map text shares.
#include "map/map_labels.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "core/state.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map/map_index.h"
#include "map/symbols.h"

namespace tarvo {

namespace {

// Colour of a symbol label's colour character: a hex digit, 0 meaning 7.
int labelSymbolColour(const std::string& c) {
  std::string u = upper(c);
  int hex = instr("0123456789ABCDEF", u);
  if (u.empty() || hex == 0) return 7;
  // instr counts from 1, so "A" is found at 11 and gives colour 10.
  return hex == 1 ? 7 : hex - 1;
}

}  // namespace

bool placeText(State& st, double y, int rowOffset, double x, int columnOffset,
               const std::string& text, std::string& placed) {
  double h = st.cellHeight;
  // Written as a negated >= so that a NaN fails too. With 14-pixel cells, 25 rows and row offset
  // 0, y may run from 14 to 308.
  if (!(y >= h - 8 * rowOffset) || y > h * (st.textRows - 3)) return false;
  // A five-character text that ends left of its point has columnOffset -5 and needs x of at least
  // 48, which puts its first character in column 1.
  if (!(x >= 8 * (1 - columnOffset)) || x > 640 - 8 * columnOffset) return false;
  st.io.screen.locate(rowOffset + roundEven(y / h), columnOffset + roundEven(x / 8));
  // Cuts at column 80: x = 600 with offset 3 starts in column 78 and leaves room for 3 characters.
  placed = left(trimRight(text), roundEven((648 - x) / 8 - columnOffset));
  return true;
}

void printLabel(State& st, const std::string& text, int colour) {
  Screen& sc = st.io.screen;
  if (text.size() > 36) {
    int p = instr("WTASR", mid(text, 10, 1));  // a record's mode letter
    // The letter's place overrides the caller's colour: W gives 10, T 11, and so on to R with 14.
    if (p > 0) colour = p + 9;
  }
  int fg = sc.foreground(), bg = sc.background();
  if (sc.colours() == 16) sc.color(colour);
  sc.printOver(text);  // the lines, symbols and vectors under it stay visible
  sc.color(fg, bg);
}

void drawMapLabel(State& st, double x, double y, const std::string& text, int rowOffset,
                  int colour) {
  std::string t = text;
  int n = 0;
  if (midIs(t, 1, "$")) {
    // Turns the short form into table and symbol in the first two characters, so both forms can be
    // cut relative to n, the position of the colour character.
    setMid(t, 1, "/");
    n = 3;
  } else if (midIs(t, 1, "#")) {
    n = 4;
  }
  if (n > 0) {
    colour = labelSymbolColour(mid(t, n, 1));
    // DrawSymbol gets a copy, so the text keeps its colour whatever the call does to its argument.
    int c = colour;
    DrawSymbol(st, mid(t, n - 2, 2), 0, 0, x, y, c);
    // The symbol prefix must go before placement, because the length of t decides where the text
    // starts.
    t = mid(t, n + 1);
  }
  std::string placed;
  if (placeText(st, y, -rowOffset, x, -static_cast<int>(t.size()), t, placed))
    printLabel(st, placed, colour);
}

void drawMapLabels(State& st) {
  // Keeps the division below from meeting a zero scale.
  if (st.labelScale <= 0) st.labelScale = st.mapRange;
  const State::MapSlot& slot = st.mapSlot[st.currentSlot];
  double factor = st.mapRange / st.labelScale;
  for (int k = 1; k <= slot.labelCount; ++k) {
    double lon = st.mapCenterLong - longitudeDifference(st.mapCenterLong, slot.labelLong[k]);
    double x = toScreenX(st, lon), y = toScreenY(st, slot.labelLat[k]);
    // The range cancels out in the test below: with mapRange 32 and labelScale 64, a label of
    // range 40 gets threshold 20 and is hidden, just as 64 > 40 says. Changing labelScale is what
    // shows or hides labels.
    double threshold = slot.labelRange[k] * factor;
    int colour = st.labelColour;
    std::string text = trimRight(slot.labelText[k]);
    if (midIs(text, 3, "_")) {
      colour = 6;
      threshold /= 2;
      text = mid(text, 4);
    }
    // Route markers have colour 6, so labelColour is tested as well to let 0 hide them too.
    if (colour != 0 && st.labelColour != 0 && !(st.mapRange > threshold))
      drawMapLabel(st, x, y, text, 0, colour);
  }
}

namespace {

// True when the segment from x1,y1 to x2,y2 passes through the pixels of
// the text cells row, col .. col + length - 1.
bool segmentCrossesCells(const State& st, double x1, double y1, double x2, double y2, int row,
                         int col, int length) {
  // Cells count from 1: column 3 with length 2 covers pixels 16 to 31.
  const double left = (col - 1) * 8.0, right = (col - 1 + length) * 8.0 - 1;
  const double top = (row - 1) * st.cellHeight, bottom = row * st.cellHeight - 1.0;
  // One step per pixel of the longer axis, so no pixel of the segment is skipped; a segment
  // without length still tests its one point.
  const int steps = static_cast<int>(std::ceil(std::fmax(std::fabs(x2 - x1), std::fabs(y2 - y1))));
  for (int i = 0; i <= steps; ++i) {
    double t = steps == 0 ? 0 : double(i) / steps;
    double px = std::nearbyint(x1 + (x2 - x1) * t), py = std::nearbyint(y1 + (y2 - y1) * t);
    if (px >= left && px <= right && py >= top && py <= bottom) return true;
  }
  return false;
}

}  // namespace

void drawStationLabel(State& st, double x, double y, const std::string& symbol,
                      const std::string& label, int colour, char modeFlag, double vectorX,
                      double vectorY) {
  int rowOffset = (midIs(symbol, 1, "/") || std::string_view(symbol) == "\\m") ? 0 : 1;
  // Beside the symbol on the right, as usual; when the station's own course
  // vector runs through that place, on the other row, then on the left.
  const int length = static_cast<int>(trimRight(label).size());
  const int otherRow = rowOffset == 0 ? 1 : 0;
  const std::pair<int, int> places[] = {
      {rowOffset, 3}, {otherRow, 3}, {rowOffset, -length - 1}, {otherRow, -length - 1}};
  // NoVector is NaN and fails the finite test; a vector shorter than a pixel both ways is ignored
  // as well.
  const bool vector = std::isfinite(vectorX) && std::isfinite(vectorY) &&
                      (std::fabs(vectorX - x) >= 1 || std::fabs(vectorY - y) >= 1);
  // Stays the choice when the vector crosses all four places.
  std::pair<int, int> at = places[0];
  if (vector) {
    for (const auto& [r, c] : places) {
      // Must round as placeText does, including the y + 1 passed below, or the cells tested would
      // not be the cells printed.
      int row = r + roundEven((y + 1) / st.cellHeight), col = c + roundEven(x / 8);
      if (!segmentCrossesCells(st, x, y, vectorX, vectorY, row, col, length)) {
        at = {r, c};
        break;
      }
    }
  }
  std::string placed;
  if (!placeText(st, y + 1, at.first, x, at.second, label, placed)) return;
  if (modeFlag == ' ' && std::string_view(st.lastCommandKey) == "*") return;
  printLabel(st, placed, colour);
}

}  // namespace tarvo
