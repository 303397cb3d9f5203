// Text on the map: written into the text cell that holds a pixel.
#pragma once

#include <limits>
#include <string>

namespace tarvo {

struct State;

// No course vector to keep clear of.
inline constexpr double NoVector = std::numeric_limits<double>::quiet_NaN();

// Moves the text cursor to the cell for pixel x,y shifted by the row and
// column offsets and returns the text cut to fit the row; false (nothing
// placed) when the point lies too near an edge or on the bottom rows.
bool placeText(State& st, double y, int rowOffset, double x, int columnOffset,
               const std::string& text, std::string& placed);
// Prints a placed text in a colour (16-colour screens) and restores the
// text colour.
void printLabel(State& st, const std::string& text, int colour);
// A map label ending just left of x,y, rowOffset rows up. A text beginning
// "$" + symbol + colour or "#" + table + symbol + colour also draws that
// symbol at x,y in that colour (hex digit, 0 for 7).
void drawMapLabel(State& st, double x, double y, const std::string& text, int rowOffset,
                  int colour);
// The labels of the current map slot that the range and labelScale allow;
// a label whose third character is "_" is a route marker (colour 6).
void drawMapLabels(State& st);
// A station's call-sign label beside its symbol; modeFlag is the record's
// status character. When the station's course vector ends at vectorX,
// vectorY the label is placed where the vector does not run through it.
void drawStationLabel(State& st, double x, double y, const std::string& symbol,
                      const std::string& label, int colour, char modeFlag,
                      double vectorX = NoVector, double vectorY = NoVector);

}  // namespace tarvo
