// The projection between latitude/longitude (west positive) and screen
// pixels, the map cursor, and positions written and typed as record text.
#pragma once

#include <string>

namespace tarvo {

struct State;

// A pixel position (may lie far off the screen).
struct Pixel {
  double x = 0, y = 0;
};

// The per-draw values: pixelsPerDegree, cosCenterLat and longitudeScale.
void ComputeViewScale(State& st);
// Keeps mapRange within 0.03125..8192; below 0.125 only on a map of at
// least 2400 units per degree (mapScale is the drawn map's scale).
void ClampRange(State& st, double mapScale);

// Points more than two ranges from the centre land at ±20000.
double toScreenX(const State& st, double lon);
double toScreenY(const State& st, double lat);
// The exact inverse of toScreenX/toScreenY (no cut).
void fromScreen(const State& st, double x, double y, double& lat, double& lon);
// The pixel of the point nm nautical miles (at most 8 × mapRange) away from
// lat/lon on a true bearing in degrees.
Pixel pointAtBearing(const State& st, double lat, double lon, double bearing, double nm);

// Moves the cursor image to cursorLat/cursorLong and writes its position.
void drawCursor(State& st);

// The 18-character position text with its precision cut for the range:
// blanks for the digits a map of that range cannot show.
std::string positionForRange(const std::string& position, double range);
// Lays an answer over a template and then over text from column col, keeping
// the text's length unless the answer runs past its end.
std::string overlayAnswer(const std::string& text, int col, const std::string& tmpl,
                          const std::string& answer);
// Whether a typed position text may be stored.
bool positionTextValid(const std::string& position);
// Asks for latitude and longitude starting from the given position;
// table is the symbol table character put between them.
std::string askPosition(State& st, double lat, double lon, const std::string& table);

}  // namespace tarvo
