// The pictures of the symbol set: the alternate-table shapes, the general
// shapes of both tables, and the additions drawn on top of some of them.
// Offsets are pixels from the symbol centre, y downwards.
#include <cmath>

#include "core/state.h"
#include "map/symbol_pen.h"
#include "map/turtle.h"

namespace tarvo {

namespace {

// Turns a symbol into strokes, circles and fills by matching its characters in long if chains,
// with turtle strings that continue from the screen's last point. DrawSymbolPicture first puts the
// pen at the centre in the symbol's colour. It tries DrawAlternateShape for backslash symbols, and
// where that does not apply or returns false it runs DrawGeneralShape and then DrawAdditions.
// Turtle colour and turn angle live in State and outlast a string, so a colour change carries into
// later strings and a turned picture has to reset the angle. Outlines come before their fills,
// because a fill spreads until it meets its border colour.
constexpr const char* CarBody = "l7dr14dl14r14u2l7g4l2h2r9f2r2e2";
// Draws a box 14 wide and 10 high around the centre; the closing bu5 brings the pen back to the
// centre, which the letter strings take as their origin.
constexpr const char* SignBoard = "c1bd5l7u10r14d10l7bu5";
constexpr double None = SymbolPen::None;

// The symbols shown on a blue sign board.
bool onSignBoard(const std::string& whole) {
  static const char* const boards[] = {"/(", "/A", "/H", "/h", "/?", "/w", "/t",
                                       "/$", "\\9", "\\P", "\\R", "\\r", "\\?", "\\X"};
  for (const char* b : boards)
    if (whole == b) return true;
  return false;
}

}  // namespace

// ---- Table B ----

bool DrawAlternateShape(SymbolPen& p) {
  const std::string_view s = p.symbol;
  const int c = p.colour;
  if (s == "\"" || s == "D" || s == "F") {
    p.circle(3, -6, 0, c);
    p.circle(3, 6, 0, c);
    p.fill(-4, 0, c);
    p.fill(4, 0, c);
    if (s == "D") p.draw("r5d4g2l2bl12r2e2u4");
    if (s == "F") {
      p.circle(6, -6, 0, c, 0, 3.2);
      p.circle(6, 6, 0, c, 3.2, 0);
    }
  } else if (s == "I") {
    p.circle(3, 0, -6, c);
    p.fill(0, -6, c);
    p.draw("bd14m-6,-10r12m-6,10");
  } else if (s == "G") {
    p.draw("bu6nu3ne2nr4nf2nd3ng2nl4nh2bd14m-6,-10r12m-6,10");
  } else if (s == "J") {
    p.draw("ne6f7u3g3r3");
  } else if (s == "H") {
    p.draw("br6bu3m-12,+6l4h2u2e2r4m+12,+6r4e2u2h2l4");
  } else if (s == "E") {
    p.draw("bd6bl6u10erf2re2rf2re2rf");
  } else if (s == "b") {
    p.draw("d8u16f3l6e3d7br3h2l3g2df2r3f2dg2l3h2");
  } else if (s == "d") {
    // The DX ring: its radius follows the map range.
    const double j = p.st.mapRange > 64 ? 32768 / p.st.mapRange : 32760;
    // At range 128 j is 256, so the ring has radius 256 about (153.6, -51.2) and passes round the
    // symbol. Such fractional offsets make the pen set offGrid, which DrawSymbolPicture returns.
    p.circle(j, 0.6 * j, -0.2 * j, c);
  } else if (s == "B") {
    p.draw("d6u12f3l6e3d6l9r17h3d6e3");
  } else if (s == "C") {
    p.circle(3, 0, 0, 12);
    p.circle(6, 0, 0, 12);
    p.fill(0, 3, 12);
    p.draw("bg2c15l4h2u2euhu2e2r3fr3er3f2d2gdfd2g2l2hl3");
  } else if (s == ":") {
    p.draw("r4l8m+4,7m+4,-7bu3l8e4f4");
  } else if (s == ";") {
    p.draw("e2l2r5l2f2bl8u11m-4,7r8m-4,-7");
  } else if (s == "[") {
    p.draw("bl6u4d4e3f3u6d6br2r4l4u5m+4,-2be2d11l16u7m+16,-5");
  } else if (s == "w") {
    // Radius 5 at a spacing of 10 lets neighbouring arcs meet end to end; the second row is
    // shifted by 5, so its ends fall below the middles of the first.
    static const double waves[7][2] = {{-10, 0}, {0, 0}, {10, 0}, {-15, 5},
                                       {-5, 5},  {5, 5}, {15, 5}};
    for (const auto& w : waves) p.circle(5, w[0], w[1], c, 3.1, 0);
  } else if (s == "m") {
    // A box on the text-cell grid, only while the map is zoomed in.
    if (p.st.mapRange < 64) {
      // Rounds the centre to the nearest 8 by 14 cell: x = 100 gives 104 and y = 100 gives 98.
      // From range 64 up nothing is drawn, yet the function still returns true, so the general "m"
      // picture does not appear instead.
      TurtleStart(p.st, 8 * std::floor(p.x / 8 + 0.501), 14 * std::floor(p.y / 14 + 0.501), c);
      p.draw("l2u16r28d16l27");
    }
  } else if (s == "<" || s == "g") {
    p.draw("c12bm+3,+7m-7,-16r8g5");
    p.fill(0, -6, c, 12);
    if (s == "g") {
      p.draw("c12d2r6g5");
      p.fill(2, -1, c, 12);
    }
  } else if (s == "t" || s == "f") {
    if (s == "f") p.draw("bl6u3r3l3u3r4br2r4l4d6r4");
    double a = 1, b = 2;
    // For "t" the circles grow from radius 2 at (2, -2) to radius 17 at (17, -22). "f" starts at i
    // = 4 with the same a and b, which gives three smaller ones, from radius 5 at (11, -5) to
    // radius 14 at (17, -16).
    for (int i = s == "t" ? 1 : 4; i <= 6; ++i) {
      a += i;
      b += i - 1;
      p.circle(b, 3 * i - 1, -a, c);
    }
  } else if (s == "l") {
    // Here p.colour is still the packed argument, so 123 means colour 12 and shape 3, and c must
    // not be used as a colour. The callee draws on the screen directly, so its fills are not
    // recorded in the pen.
    DrawAreaObject(p);
  } else {
    // Nothing has been drawn at this point, so the caller can go on to the general shapes.
    return false;
  }
  return true;
}

// ---- Table C ----

void DrawGeneralShape(SymbolPen& p) {
  const std::string_view s = p.symbol;
  const int c = p.colour;
  const bool slash = p.isTable("/");
  const bool alt = p.alternate;
  // The accents are whole colour commands such as "c15", ready to go in front of a string. For
  // colour 8 all three are "c8", so accents then match the symbol.
  const std::string& white = p.whiteAccent;
  const std::string& yellow = p.yellowAccent;
  const std::string& red = p.redAccent;

  // Glyph 34 is the one glyphIndex gives for "X". It carries no colour prefix here, so it takes
  // the symbol's own colour, and with no glyph loaded nothing is drawn.
  if (p.whole == "/.") {
    if (!p.st.overlayGlyph[34].empty()) p.draw(p.st.overlayGlyph[34]);
    return;
  }
  if (onSignBoard(p.whole)) {
    p.draw(SignBoard);
    // Has to precede the letter: this flood stops only at colour 1 and would run over white
    // strokes already on the board.
    p.fill(0, 0, 1);
  }

  if (s == "A") {
    p.draw(white + "bdl5u3r4u3r3d3r4d3l4d3l3u3");
  } else if (s == "H") {
    p.draw(white + "dl5d2u6d4r10u2d4u2l8u1rbrr4");
  } else if (s == "9") {
    p.draw(white + "ld2ru2l2d2bg2u6r6l6e2r2f2d6l6r6e3h2e2");
  } else if (s == "?" || s == ".") {
    p.draw(white + "bd4lr2bu2e3uh3l2g3re2r2f2dg3");
  } else if (s == "w") {
    p.draw(white + "bl5bu4d4u2r2u2d4br2efdg3r3br2bu4u3erfd3glh");
  } else if (s == "t") {
    p.draw(white + "bh4r4l2d6br4fr2euhl2huer2f");
  } else if (s == "(") {
    p.draw(white + "u4d2r2l2d2r2f2bl2g2l2h2u2e2");
  } else if (s == "h") {
    if (slash)
      p.draw(white + "bl2d3lu6rd3r4u3rd6lu3l4");
    else
      p.draw("u5r10d3l6bl4l6u3r6d5l6u7r16d7l6u5");
  } else if (s == "r") {
    if (slash)
      p.draw("lu12rd12u6f6h6lg6");
    else
      p.draw(white + "bd4bl2u6l2d6u6ld3r4u3l3bu2r2lbd2d3br4bdrd2u2r2d2u2rm-2,-4m-2,4r2bu6lr2");
  } else if (s == "$") {
    if (alt) {
      p.draw("c2bd5l7u10r14d10l7bu5");
      p.fill(0, 0, 2);
      p.draw(white + "d5u10br3bd2hl4g2f2r4f2g2l4h");
    } else {
      p.draw(white + "g2hg2fr4e5u2h2g2fg2");
    }
  } else if (s == "-" || s == "y" || s == "+") {
    if (p.whole == "/+") {
      p.draw(p.colourCommand + "bg2l4u3r4u3r4d3r4d3l4d3l4u3");
      p.fill(0, 1, 4, c);
    } else if (p.whole == "\\y") {
      p.draw("bu5r3f5g5l6h5e5r3");
      p.fill(0, 1, c);
      p.draw("c0u2lh2er4f3d2g3l4h3u2e3r3");
      // The body is filled first, then a part of it is outlined in colour 0 and refilled up to
      // that outline. In the other order the body fill, which stops only at c, would cover both.
      p.fill(-2, 1, 12, 0);
      p.draw("c0r2d3u7r3gl3dr2gl2dr2");
    } else {
      p.draw("be2d3l6u4g2e5f5h2");
      if (p.whole == "/-") p.draw("u7d2ngf");
      if (s == "y") p.draw("u7r4l7g1e2bd2bre2bd2bre2");
      // The colour 0 strokes of "\+" lie inside the house, so they have to follow this fill.
      p.fill(0, -1, c);
      if (p.whole == "\\-") p.draw(yellow + "e2u6r6ud11u10l16ud11");
      if (p.whole == "\\+") p.draw("u8lu4d4ld7c0d3ru3rd3");
    }
  } else if (s == "*") {
    p.draw("bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2");
  } else if (s == "C") {
    p.draw("c2ur7l14dr14dl14h2uerf2r10e2rfdg2");
  } else if (s == "_" || s == "W") {
    p.circle(5, 0, 0, c);
    p.fill(0, -1, c);
  } else if (s == "#") {
    // Restarts at the centre in colour 10, so the outline does not depend on the symbol's colour.
    // The fill must name 10 as its border, since by default it looks for its own colour.
    p.start(0, 0, 10);
    p.draw("dg3lu3h3r3e3rf3r3g3d3lh4");
    p.fill(0, -1, c, 10);
  } else if (s == "b" || s == "<") {
    p.draw("bl2uh2l2g2d2f2r2e2ubr4ue2r2f2d2g2l2h2uru6l2r2d2l9h1r2fg3r5e3g2l2");
    if (s == "<") p.draw("u6herfgd7u7f4");
  } else if (s == ">" || s == "P") {
    // CarBody leaves the pen 7 right of and 2 below the centre, so m-12,-3 starts the roof at (-5,
    // -1). A change to where CarBody ends shifts the upper part of each vehicle built on it.
    p.draw(std::string(CarBody) + "m-12,-3e2r3d3u3r3f3");
    if (p.whole == "\\P") p.draw(white + "bg4bl4u8r5fdg2l4");
    if (p.whole == "/P") p.draw("c9l12dr12dl12");
  } else if (s == "k") {
    p.draw(std::string(CarBody) + "m-8,-3u2r3f3");
  } else if (s == "v" || s == "a") {
    p.draw(std::string(CarBody) + "m-14,-2u3rd3u3r4d3u3r4d3u3r2f3");
    if (s == "a") p.draw("c12bll11dr11");
  } else if (s == "=") {
    p.draw(std::string(CarBody) + "m-14,-3u3l2r6d3r6u3r2d3");
  } else if (s == "j") {
    p.draw(std::string(CarBody) + "m-14,-2u3r6f3");
    if (alt) p.draw(yellow + "e9dg8e5f6e2g2f2e2hg2dh10m-10,+5");
  } else if (s == "u" || s == "f") {
    p.draw(std::string(CarBody) + "r2u4r2f2d2l4u4bl2l14");
    p.circle(1, 11, 3, c);
    if (s == "f") p.draw("c12bm-4,-6l3dr3dl3dr3l14dr14dl14");
  } else if (s == "[") {
    p.draw("l2g2re2r2m-2,+4g2h2grf2e3f3g2fue2h3m+2,-3f2e2ug2h2euhlgdf");
  } else if (s == "]") {
    p.draw("bd3l4u6r8d6l4bu3");
    // The box string ends at the centre, so the glyph is drawn in the middle of it; 21 is the
    // glyphIndex of "K".
    p.draw(p.st.overlayGlyph[21]);
  } else if (s == "}" || s == "x") {
    p.draw("bd5h5e5f5g5bu5");
    if (s == "x") p.fill(0, -1, c);
  } else if (s == ";") {
    p.draw("l4u2e5f5d2l5");
    p.fill(-1, -1, c);
    p.draw("r2dc0u6d2f4");
  } else if (s == "/") {
    p.circle(3, 0, 0, c);
    p.fill(0, -1, c);
  } else if (s == "G" || s == "q") {
    // Grid squares: a box that follows the map range.
    if (p.st.mapRange > 0) {
      // At range 16 "G" has j = 32 and spans -32 to 32 across, while "q" has j = 512 and spans
      // -1024 to 512. The test above keeps a zero range out of the division.
      const double j = (s == "G" ? 512 : 8192) / p.st.mapRange;
      const double k = s == "G" ? 1 : 2;
      p.box(-k * j, -0.6 * j, j, 0.55 * j, c);
    }
  } else if (s == "'" || s == "^") {
    if (s == "'") {
      if (alt)
        p.draw("e5u2e2f3g6l4h5l2d2f4r12l18r8u4c15e2h3e4h3");
      else
        p.draw(p.courseTurn + "bgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6");
    } else {
      // Course 90 gives "TA-90", after which u1 moves one pixel to the right instead of up.
      p.draw(p.courseTurn + "bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4");
    }
    if (!alt) {
      // The fill point is not turned with the picture, so it must lie inside the outline at any
      // course.
      p.fill(0, -1, c);
      // The angle stays in State after this symbol; without the reset the next picture would come
      // out turned as well.
      p.draw("TA0");
    }
  } else if (s == "O") {
    p.circle(6, 0, -6, c);
    p.fillBox(-2, 0, 2, 2, c);
    p.fill(0, -8, c);
    // Drawn after the fill, which stops only at c and would otherwise paint over this colour 0
    // ellipse.
    p.circle(5, 0, -6, 0, None, None, 2);
  } else if (s == "X") {
    if (slash)
      p.draw("g2e2m-9,-2g2e2h2f2m+9,-2u2l8r16l7d2r4f2g2l4u5d5r4f2");
    else
      p.draw(white + "bg4u8r5fdg2l4r4f5h3g2e4");
  } else if (s == "Y" || s == "s") {
    p.draw("l6d2r13e2l8");
    if (s == "Y") p.draw("r2u11g8r8u6f8");
    if (s == "s") p.draw("l4u4r8f3h6");
    p.fill(0, 1, c);
  } else if (s == "o") {
    p.circle(4, 0, 0, c);
    if (!alt) p.draw("bd2bl6l3u2r2l2u2r3br15l3d4r3bf2dl22u9r22d9");
  } else if (s == "m") {
    p.draw("bu7l2u3f2e2d3bd2l4r2d3l2r4bd3ul4d4r4udbr2r2bl10l2");
  } else if (s == "e" || s == "p") {
    // The backslash forms draw nothing here; their pictures come from DrawAdditions.
    if (slash) {
      p.draw("l5f3g1e1h3g5e5u2h2f2r10e5f3g2h2g9e5f3g1e1h3l4");
      if (s == "e") p.draw("u6herfgd7u7f4");
      if (s == "p") p.draw("l5r9ul9u2r11e3");
    }
  } else if (s == "i") {
    p.circle(15, 0, 0, c, None, None, 0.3);
    p.draw("r4m+3,-4u10f5m-2,-4m+5,+3m-6,-2m+5,-2m-5,+2e3m-5,+3g7");
    p.draw("m+3,-6m-4,1m+5,-2h4m+6,+2d11g2lh6g7r7u7");
    p.fill(-5, -2, c);
  } else if (s == "!") {
    p.draw("c12bd8h10e10f10g10");
    p.draw(p.colourCommand + "bu4lher2fglbu4m-2,-6e2f2m-2,6u6fd2");
  } else if (s == ",") {
    if (alt)
      p.draw("c14d5h4g2lh2u2e2rf2u3e2r3f2d3e2rf2d2g2lh2g4");
    else
      p.draw("c14d4l2h2r3u3l3g2h2e2r3e3f3r3f2g2h2l3d3r3g2l2");
    p.fill(0, -2, 14);
  } else if (s == ":") {
    p.draw("c12l9u3r7u8r4d8r7d3l9");
    p.fill(0, -1, c, 12);
    p.draw("c4dl3u5r6d5l6");
    p.fill(0, -2, 4);
    p.draw(yellow + "g2l5h3u3e3uf3d4gh2u2e5u3e2f2d6f2d2g2lh2u3e6f2d2fd4g3u6");
  } else if (s == "S") {
    if (alt) {
      p.draw("lg2e2l3g4e4u6r8d6l4r4f4h4e3f3h3u5g3e3l8g3e3r2du5");
      p.fill(0, -1, c);
    } else {
      p.draw(p.courseTurn + "bd10d2l3u2l4hu3e5d8u11e2bd3ubu2r2bd3ubu2f2d11u8f5d3gl4d2l3u4");
    }
    p.draw("TA0");
  } else if (s == "%") {
    p.draw("e5bd5h5bl7d5r3eu3hl3h2d8r16u8l16");
  } else if (s == "Z") {
    p.draw(red + "l4ur3ul3ur5c10r3dl3dr3dl3d2c9r3dl3dr3dl5");
    p.draw(yellow + "l3ur3ul3ur3ec8l5u5r10d10l10u6");
  } else if (s == "{") {
    p.draw("bu2l15r30bu6l30bd12r30");
  } else if (s == "Q") {
    // Gives four rings, of radius 6, 9.6, 15.36 and 24.576; the next would be 39.3, beyond the
    // limit.
    for (double r = 6; r <= 36; r *= 1.6) p.circle(r, 0, 0, c);
  } else if (s == "U" || s == "R" || s == "E") {
    if (p.whole == "/U" || p.whole == "/R") {
      p.draw("l2g2lh2r12f2re2");
      p.fillBox(-9, -1, 9, 1, c);
      p.draw("l18u5r3d3u3r3d3u3r3d3u3r3d3u3r3f3");
      if (p.whole == "/R") {
        p.fillBox(-3, -3, 3, -1, c);
        p.fillBox(0, -3, 1, 0, 0);
      }
    } else if (s == "R") {
      p.draw(white + "u3d6bl3u3ludr2udld3br6u3hefg");
    } else {
      p.draw(yellow + "bl11bu7h5br15u5d6br11bd3e5");
      // A circle takes its colour as an argument, so this passes on the one the yellow accent has
      // just set: 14, or 8 for a symbol of colour 8.
      p.circle(11, 0, 0, p.st.turtleColour);
      if (s == "E") {
        p.draw("be7m+15,6m-15,6bl16m-15,-6m+15,-6");
        p.circle(4, 0, 0, 11);
      }
    }
  } else if (s == "M") {
    p.draw(red + "u5h2lbd3bl2c10r2f2re2r2fl11");
    p.draw(yellow + "dr11dl11" + red + "fr9gl7c11dr7gl5r2c0r");
  } else if (s == "\\") {
    p.draw("bd3l8e9f9l11");
    p.fill(0, -1, c);
    p.draw("c0bll2gdfr3u6br5bd3l3d4u2r3");
  } else if (s == "d" || s == "K") {
    if (p.whole == "\\K") {
      p.draw("bg3h6f6e3c12e3l6f4" + white + "f2e6");
      p.fill(0, -2, 12);
    } else {
      p.draw("lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l");
      if (s == "K") p.draw("l11u5r22d5l11r7u13f3dh3");
    }
  } else if (s == "V") {
    if (alt) {
      p.draw("bd3l4d3r8u3l8h5e4f2ng4r6e2f4g2nh4g3");
    } else {
      // Each bar is two columns, u6 and d6, and the r after it steps to the next bar. The colours
      // are fixed, whatever the symbol's colour. "/T" is drawn here too, because DrawSymbolPicture
      // changes it to "/V".
      p.draw("bg3c4u6rd6rc14u6rd6rc11u6rd6rc13u6rd6rc9u6rd6");
      p.draw("bf2c15r3l17u10r17d10bh2bu2ubu2u");
    }
  } else if (s == "g") {
    // With no fill to wait for, the angle is reset at the end of the same string.
    p.draw(p.courseTurn + "bu5g9r4e5f5r4h9c10d9h3e3f3g3uh2e2f2g2" + "TA0");
  } else if (s == "@") {
    p.circle(3, 0, 0, c);
    p.fill(0, -1, c);
    if (alt) {
      // Each arc covers about a third of a turn in radians around its own shifted centre, so the
      // three stay apart as arms instead of closing into a ring.
      p.circle(14, 5, 3, c, 0, 2.1);
      p.circle(14, -4, 2, c, 4.2, 6.2);
      p.circle(14, 2, -4, c, 2.1, 4.2);
    }
  } else if (s == "L") {
    p.draw("bl3m+2,-7u2r2d2l2r2m+2,7c10l7r8lbu8");
    p.draw(yellow + "f2bu6g2bl6h2bd6e2");
  } else if (s == "N") {
    if (alt) {
      p.draw("l3m+2,-7m+4,+1m-2,7br11");
      p.draw("c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2");
    } else {
      p.draw("u3r2l4bu2u3rf3u3bd10l3gfr2fgl2bd3bl2m-5,-10m+5,-10er4fm+5,10m-5,9gl4");
    }
  }
}

// ---- Table D ----

void DrawAdditions(SymbolPen& p) {
  const std::string_view w = p.whole;
  const int c = p.colour;
  // These tests are separate, not a chain, so parts combine: "\p" gets clouds and rays, "\T"
  // clouds, rain and a bolt, "\(" clouds on top of its general shape.
  if (w == "\\`" || w == "\\p" || w == "\\T" || w == "\\(") {
    // Clouds.
    p.circle(5, 2, -2, c, 0, 3.1);
    p.circle(6, 10, 0, c, 0, 2.5);
    p.circle(4, -7, 0, c, 0, 3.3);
    p.draw("br8l4r19bd2bl28r19");
  }
  if (w == "/`") {
    p.draw("bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2");
    p.fill(0, 1, c);
  }
  if (w == "\\U" || w == "\\p") {
    // Sun rays.
    p.draw(p.yellowAccent + "bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7");
    p.circle(11, 0, 0, p.st.turtleColour, 3.1, 0);
  }
  if (w == "\\`" || w == "\\e" || w == "\\T") {
    if (w == "\\e") p.draw("bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8");
    // Four slanted strokes 8 pixels apart, placed relative to where the previous string left the
    // pen, so a change to the end of that string moves the rain.
    p.draw("bg7bl15e4br8g4br8e4br8g4");  // rain
  }
  if (w == "\\T") {
    // A lightning bolt under the cloud.
    p.circle(6, 3, -5, c, 0, 2.7);
    p.circle(4, -4, -4, c, 0.4, 3.4);
    // The rain has left the pen elsewhere, so the bolt needs a new start, 5 pixels right of the
    // centre.
    p.start(5, 0, c);
    p.draw("c15bl3u2g6m+5,-11f2m+6,-11m+4,3m-11,13");
    p.fill(1, -3, c, 15);
  }
}

}  // namespace tarvo
