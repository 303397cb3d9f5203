// Symbol pictures kept as the pixels they drew, so a map redraw copies a
// station's symbol instead of running its turtle text again.
//
// A picture is drawn once on a scratch screen and kept only when it is the
// same wherever it lands: drawn over two different backgrounds it must set
// the same pixels, and drawn a few pixels further on it must move with the
// centre. It is copied only where it lies wholly on the screen and none of
// its flood fills could stop at a pixel already there (the pixels each fill
// took from the ground are kept with it); everything else is drawn as
// before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/state.h"
#include "map/symbol_pen.h"
#include "platform/screen.h"

namespace tarvo {

struct SymbolCache {
  // Everything besides the centre's whole pixel that a picture depends on.
  struct Key {
    std::string symbol;
    int colour = 0;
    double courseTurn = 0, entryTurn = 0;  // degrees, multiples of 90
    double mapRange = 0, verticalScale = 0;
    int lines = 0, background = 0;
    // Pictures with offsets off the whole pixels are kept per fraction of
    // the centre.
    bool byFraction = false;
    double fx = 0, fy = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // One row's run of pixels of one colour, as offsets from the centre pixel.
  using Run = PixelRun;

  // A pixel under the picture that must not be of these border colours.
  struct FillCheck {
    int16_t dx = 0, dy = 0;
    uint16_t borders = 0;
  };
  struct Picture {
    bool usable = false;     // false: this key is always drawn directly
    bool byFraction = false;  // look again with the centre's fraction in the key
    std::vector<Run> runs;
    std::vector<FillCheck> fillChecks;
    int minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
    double endDx = 0, endDy = 0;  // the graphics position left, from the centre
    int turtleColour = 0;
    double turtleAngle = 0;
    int colour = 0;  // what the symbol colour became
  };

  // Pictures beyond this many are dropped together (received symbols can be
  // any two characters).
  static constexpr size_t MaxPictures = 2048;

  std::unordered_map<Key, Picture, KeyHash> pictures;
  std::array<std::string, OverlayGlyphs> glyphs{};  // the glyphs the pictures were drawn with
  Screen scratch;
  std::vector<uint8_t> first;  // the first scratch drawing while a picture is judged
  FillWatch watch;
};

// Draws the symbol from the cache (making its picture on first use) and
// leaves the turtle, the graphics position and colour as DrawSymbolPicture
// would. False when this symbol at this place must be drawn directly.
bool DrawSymbolFromCache(State& st, const std::string& symbol, double course, double secondX,
                         double x, double y, int& colour, double corridor);

}  // namespace tarvo
