// The turtle-graphics command language every symbol picture is written in.
//
//   u d l r n    move n pixels up, down, left, right (n defaults to 1)
//   e f g h n    move n pixels diagonally: up-right, down-right, down-left, up-left
//   m x,y        relative move when x starts with a sign, else to the pixel x,y
//   b / n        before a move: move without drawing / draw, then return
//   c n          current colour
//   ta n         turn every later relative move n degrees counter-clockwise
//
// Letters in either case, blanks skipped. The turtle's position is the
// screen's last point referenced (so every primitive leaves it at its
// reference point); colour and turn angle live in the state. All three
// persist from one string to the next; positions are exact and rounded to
// pixels only when drawn.
#pragma once

#include <string_view>

namespace tarvo {

struct State;

// Runs one command string on the active page.
void TurtleDraw(State& st, std::string_view commands);
// Sets the pixel x,y to colour and starts the turtle there in that colour.
void TurtleStart(State& st, double x, double y, int colour);

}  // namespace tarvo
