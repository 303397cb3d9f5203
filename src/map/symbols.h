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

// Glyph number of a table or overlay character: "1"-"9" 1-9, "0" 10, "A"-"Z"
// 11-36, a backslash 0 (the alternate-table mark); -1 for anything else.
int glyphIndex(const std::string& c);
// Reads the 37 overlay glyphs from SYSTEM\CHARS.SYS (line 1 is glyph 0).
// DrawSymbol reads them on its first call when start-up has not.
void ReadOverlayGlyphs(State& st);

}  // namespace tarvo
