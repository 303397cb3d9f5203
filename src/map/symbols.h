// The APRS symbol set: turtle-graphics pictures for both tables, overlays,
// the symbol chart and picking a symbol by name.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Draws symbol (table character + symbol character) centred at x,y on the
// active page. course turns the course-following pictures; for area objects
// ("\l") course is the y and secondX the x of the second corner, colour is
// colour × 10 + the area shape digit, and corridor the half-width of a dashed
// corridor. colour may be changed (an overlay "a" picture).
void DrawSymbol(State& st, const std::string& symbol, double course, double secondX, double x,
                double y, int& colour, double corridor = 0);
// Clears the page and draws every symbol of both tables with its characters.
void SymbolChart(State& st);
// A symbol chosen by name by the operator, or "" when cancelled.
std::string PickSymbol(State& st);

}  // namespace tarvo
