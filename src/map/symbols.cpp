// DrawSymbol: splits the symbol, derives the colour commands, and runs the
// overlay shapes with their glyph, the alternate-table and general shapes,
// the additions and the weather ring. Also the overlay glyph file and the
// area objects.
#include "map/symbols.h"

#include <cmath>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "map/symbol_cache.h"
#include "map/symbol_pen.h"
#include "map/turtle.h"

namespace tarvo {

namespace {

// "TA" + the turn that points a picture along the course; 0 for a course
// that is not between 0 and 360.
std::string courseTurnFor(double course) { return "TA" + numText(courseTurnAngle(course)); }

}  // namespace

double courseTurnAngle(double course) {
  double angle = std::floor(-course);
  if (!std::isfinite(angle) || angle > 0 || angle < -360) angle = 0;
  return angle;
}

int glyphIndex(const std::string& c) {
  if (c.size() != 1) return -1;
  const int code = codeAt(c, 1);
  if (code >= '1' && code <= '9') return code - '0';
  if (code == '0') return 10;
  if (code >= 'A' && code <= 'Z') return code - 54;
  if (code == '\\') return 0;
  return -1;
}

void ReadOverlayGlyphs(State& st) {
  st.overlayGlyphsRead = -1;  // once, found or not
  st.overlayGlyph.fill("");
  st.fileName = "SYSTEM\\CHARS.SYS";
  std::vector<std::string> lines;
  if (!st.io.files.readLines("SYSTEM\\CHARS.SYS", lines)) return;
  for (size_t i = 0; i < lines.size() && i < st.overlayGlyph.size(); ++i)
    st.overlayGlyph[i] = lines[i];
}

// ---- The pen ----

bool SymbolPen::symbolIn(std::string_view chars) const {
  return symbol.size() == 1 && instr(chars, symbol) > 0;
}

void SymbolPen::offsets(double dx, double dy) {
  // (A turtle position carries the last bits of the centre's fraction.)
  constexpr double Slack = 1e-9;
  if (!(std::fabs(dx - std::nearbyint(dx)) <= Slack && std::fabs(dy - std::nearbyint(dy)) <= Slack))
    offGrid = true;
}

void SymbolPen::draw(std::string_view commands) {
  TurtleDraw(st, commands);
  offsets(st.io.screen.graphicsX() - x, st.io.screen.graphicsY() - y);
}

void SymbolPen::start(double dx, double dy, int c) {
  offsets(dx, dy);
  TurtleStart(st, x + dx, y + dy, c);
}

void SymbolPen::circle(double r, double dx, double dy, int c, double a1, double a2,
                       double aspect) {
  offsets(dx, dy);
  st.io.screen.circle(x + dx, y + dy, r, c, a1, a2, aspect);
}

void SymbolPen::fill(double dx, double dy, int c, int border) {
  if (border < 0) border = c;
  offsets(dx, dy);
  fillBorders |= uint16_t(1u << (border & 15));
  fillColours |= uint16_t(1u << (c & 15));
  if (watch) watch->beforeFill(st.io.screen);
  st.io.screen.paint(x + dx, y + dy, c, border);
  if (watch) watch->afterFill(st.io.screen, border);
}

void SymbolPen::fillBox(double dx1, double dy1, double dx2, double dy2, int c) {
  offsets(dx1, dy1);
  offsets(dx2, dy2);
  st.io.screen.fillBox(x + dx1, y + dy1, x + dx2, y + dy2, c);
}

void SymbolPen::box(double dx1, double dy1, double dx2, double dy2, int c) {
  offsets(dx1, dy1);
  offsets(dx2, dy2);
  st.io.screen.box(x + dx1, y + dy1, x + dx2, y + dy2, c);
}

// ---- Table A: overlay shapes ----

bool DrawOverlayShape(SymbolPen& p) {
  const std::string_view s = p.symbol;
  if (s == "0") {
    p.circle(5, 0, 0, p.colour, SymbolPen::None, SymbolPen::None, 0.75 / p.st.verticalScale);
  } else if (s == "A" || s == "i") {
    p.draw("d3l4u7r9d7l4");
  } else if (s == ">") {
    p.draw(p.courseTurn + "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4");
  } else if (s == "s") {
    p.draw(p.courseTurn + "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2");
  } else if (s == "^") {
    p.draw(p.courseTurn + "bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6");
  } else if (s == "#") {
    p.draw("d2rg4lu4h4r4e4rf4r4g4d4lh5");
  } else if (s == "v") {
    p.draw("d3l2g2lh2l1u7r12f4d3l1g2lh2l4");
  } else if (s == "u") {
    p.draw("d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5");
  } else if (s == "n") {
    p.draw(p.courseTurn + "bd3l9e9f9l9");
  } else if (s == "W" || s == "_") {
    p.circle(6, 0, 0, p.colour);
    if (p.colour == 9) p.glyphColour = "c15b";
  } else if (s == "a") {
    // A blue diamond with a white glyph inside a dark red ring.
    p.circle(10, 0, 0, 4);
    p.fill(0, -1, p.colour, 4);
    p.symbol = "&";
    p.colourCommand = "c1bgb";
    p.colour = 1;
    p.glyphColour = "c15b";
  } else if (s == "c") {
    p.circle(11, 0, 0, 1);
    p.fill(0, -1, 1);
    p.glyphColour = "c4b";
    p.draw(p.colourCommand + "bd4l9e9f9l9");
  } else {
    return false;
  }
  return true;
}

// ---- Area objects ----

namespace {

// The colour argument of an area object is colour × 10 + shape.
int areaShape(int colourArgument) { return colourArgument % 10; }
int areaColour(int colourArgument) {
  return int(std::floor((colourArgument - areaShape(colourArgument)) / 10.0));
}

}  // namespace

void DrawAreaObject(SymbolPen& p) {
  Screen& sc = p.st.io.screen;
  const int shape = areaShape(p.colour);
  const int c = areaColour(p.colour);
  const double x = p.x, y = p.y, x2 = p.secondX, y2 = p.course;
  switch (shape) {
    case 0:
    case 5:
      sc.circle(x, y, std::fabs(x2 - x), c);
      if (shape == 5) sc.paint(x, y, c, c);
      break;
    case 1:
    case 6:
      sc.line(x2, y2, x, y, c);
      break;
    case 3:
    case 8:
      sc.line(x2, y2, x, y, c);
      sc.line(x2, y2, 2 * x2 - x, y, c);
      sc.line(2 * x2 - x, y, x, y, c);
      if (shape == 8) sc.paint(x2, y - (y - y2) / 2, c, c);
      break;
    case 4:
      sc.box(x2, y2, x, y, c);
      break;
    case 9:
      sc.fillBox(x2, y2, x, y, c);
      break;
    default:
      break;  // 2 and 7 draw nothing
  }
  if (p.corridor == 0 || !std::isfinite(p.corridor)) return;
  // A dashed outline round the segment, w pixels to each side; the factor
  // evens out the screen's non-square pixels. A vertical segment gets its
  // outline to the left and right.
  constexpr double Aspect = 1.21905;
  const double w = p.corridor;
  const double theta = x == x2 ? std::atan(1.0) * 2 : std::atan(Aspect * (y2 - y) / (x - x2));
  const double dx = std::sin(theta) * w * Aspect, dy = std::cos(theta) * w / Aspect;
  constexpr uint16_t Dash = 0x00FF;
  sc.line(x2 + dx, y2 + dy, x + dx, y + dy, c, Dash);
  sc.line(x + dx, y + dy, x - dx, y - dy, c, Dash);
  sc.line(x - dx, y - dy, x2 - dx, y2 - dy, c, Dash);
  sc.line(x2 - dx, y2 - dy, x2 + dx, y2 + dy, c, Dash);
}

// ---- DrawSymbol ----

void DrawSymbol(State& st, const std::string& symbol, double course, double secondX, double x,
                double y, int& colour, double corridor) {
  if (!st.overlayGlyphsRead) ReadOverlayGlyphs(st);
  if (DrawSymbolFromCache(st, symbol, course, secondX, x, y, colour, corridor)) return;
  DrawSymbolPicture(st, symbol, course, secondX, x, y, colour, corridor);
}

SymbolDrawn DrawSymbolPicture(State& st, const std::string& symbol, double course, double secondX,
                              double x, double y, int& colour, double corridor, FillWatch* watch) {
  SymbolPen p(st, x, y, colour);
  p.watch = watch;
  p.course = course;
  p.secondX = secondX;
  p.corridor = corridor;

  // 1. The symbol, its colour commands, and the primary numerals and
  // letters moved onto the overlay circle and box.
  std::string sym = padTo(symbol, 2);
  if (sym == "/T") sym = "/V";
  p.colourCommand = "c" + numTextTrim(colour);
  p.redAccent = "c12";
  p.whiteAccent = colour == 14 ? "c14" : "c15";
  p.yellowAccent = "c14";
  if (colour == 8) p.redAccent = p.whiteAccent = p.yellowAccent = "c8";
  p.courseTurn = courseTurnFor(course);
  p.table = mid(sym, 1, 1);
  p.symbol = mid(sym, 2, 1);
  if (p.table == "/" && instr("0123456789BDFIJ", p.symbol) > 0) {
    p.table = p.symbol;
    p.symbol = instr("0123456789", p.symbol) > 0 ? "0" : "A";
  }
  p.alternate = p.table == "\\";
  p.whole = p.table + p.symbol;

  // 2. The glyph.
  const int k = sym == "/&" ? 17 : glyphIndex(p.table);

  // 3. The start point (for an area object in the shape-coded argument,
  // which the screen takes modulo 16; the shapes cover it or fill over it).
  p.start(0, 0, colour);
  p.glyphColour = "c0b";

  // 4-5. Overlay shapes and the diamond.
  bool glyph = k >= 0 && DrawOverlayShape(p);
  if (p.isSymbol("&")) {
    p.draw(p.colourCommand + "bl6E7F7G7H7br8");
    glyph = true;
  }
  if (st.io.screen.colours() == 2) p.glyphColour = "c0b";

  if (glyph) {
    // 6. Fill the shape and write the glyph on it.
    p.draw("TA0");
    p.fill(0, -1, p.colour);
    st.io.screen.pset(p.x + 1, p.y, st.io.screen.background());
    if (k >= 0 && !st.overlayGlyph[k].empty()) p.draw(p.glyphColour + st.overlayGlyph[k]);
  } else if (p.alternate && DrawAlternateShape(p)) {
    // 7. Alternate-table shapes.
  } else {
    // 8-9. General shapes and their additions.
    DrawGeneralShape(p);
    DrawAdditions(p);
  }

  // 10. The ring round weather-service sites.
  if (p.isSymbol("W")) p.circle(9, 0, 0, p.colour);
  return {p.fillBorders, p.fillColours, p.offGrid};
}

}  // namespace tarvo
