// What the symbol drawing steps share while one symbol is drawn: the centre,
// the symbol colour and the colour commands derived from it, the split
// symbol, and the primitives with offsets from the centre.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct State;
class Screen;

// Watches the flood fills of a picture drawn on a ground colour: which
// pixels of the ground each fill took, and the border it stopped at (for the
// symbol cache, which must know what a fill could meet under a picture).
struct FillWatch {
  int ground = 0;
  int cx = 0, cy = 0;        // the centre pixel on the page
  int reachX = 0, reachY = 0;  // the window watched round it
  std::vector<uint8_t> before;
  std::vector<uint16_t> borders;  // per window pixel: bit n, a fill with border n took it

  void beforeFill(const Screen& sc);
  void afterFill(const Screen& sc, int border);
};

struct SymbolPen {
  static constexpr double None = std::numeric_limits<double>::quiet_NaN();

  SymbolPen(State& state, double cx, double cy, int& symbolColour)
      : st(state), x(cx), y(cy), colour(symbolColour) {}

  State& st;
  double x = 0, y = 0;  // centre pixel
  int& colour;          // the symbol colour (the "a" overlay changes it)
  double course = 0;
  double secondX = 0;
  double corridor = 0;

  std::string table;   // t: "/", "\", an overlay character, or anything received
  std::string symbol;  // s
  std::string whole;   // t + s after the primary numerals were moved to overlays
  bool alternate = false;

  std::string colourCommand, redAccent, whiteAccent, yellowAccent, courseTurn, glyphColour;
  // What the picture depended on besides its centre pixel (for the cache).
  uint16_t fillBorders = 0;  // bit n: a flood fill stopped at colour n
  uint16_t fillColours = 0;  // bit n: a flood fill in colour n
  bool offGrid = false;      // an offset or a turtle position off the whole pixels
  FillWatch* watch = nullptr;

  bool isTable(const char* t) const { return std::string_view(table) == t; }
  bool isSymbol(const char* s) const { return std::string_view(symbol) == s; }
  // True when the symbol character is one of chars.
  bool symbolIn(std::string_view chars) const;

  void draw(std::string_view commands);
  // Start point: a pixel at an offset that also starts the turtle there.
  void start(double dx, double dy, int c);
  // Circle or arc of radius r centred at an offset; aspect None is round on
  // the screen.
  void circle(double r, double dx, double dy, int c, double a1 = None, double a2 = None,
              double aspect = None);
  // Flood fill from an offset with c up to the border colour (c itself when
  // border is -1).
  void fill(double dx, double dy, int c, int border = -1);
  void fillBox(double dx1, double dy1, double dx2, double dy2, int c);
  void box(double dx1, double dy1, double dx2, double dy2, int c);

 private:
  void offsets(double dx, double dy);
};

struct SymbolDrawn {
  uint16_t fillBorders = 0, fillColours = 0;
  bool offGrid = false;
};

// The picture of DrawSymbol drawn on the active page, without the cache;
// tells what besides the centre pixel the picture depended on.
SymbolDrawn DrawSymbolPicture(State& st, const std::string& symbol, double course, double secondX,
                              double x, double y, int& colour, double corridor,
                              FillWatch* watch = nullptr);
// The turn, in degrees, that points a course-following picture along course.
double courseTurnAngle(double course);

// Table A: the overlay shapes. True when a row matched (a glyph is wanted).
bool DrawOverlayShape(SymbolPen& p);
// Table B: the alternate-table shapes. True when a row matched.
bool DrawAlternateShape(SymbolPen& p);
// Table C: the general shapes (the sign board and "/." included).
void DrawGeneralShape(SymbolPen& p);
// Table D: the additions drawn after a general shape.
void DrawAdditions(SymbolPen& p);
// Area objects ("\l"): shape and colour from the colour argument, corners
// at the centre and (secondX, course), and the dashed corridor.
void DrawAreaObject(SymbolPen& p);

}  // namespace tarvo
