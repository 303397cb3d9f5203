// Moving about the map: cursor keys, stored views, pan, zoom, fit-all, the
// label scale and the scale legend. The key dispatcher calls these; the
// mouse is handled by HandleMouse.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Moves the cursor by pixels' worth of latitude: north and west are the
// steps (+1, -1 or 0) in each direction; then redraws the cursor.
void MoveCursor(State& st, int north, int west, double pixels);
// The cursor back on the map centre (Esc).
void CursorToCentre(State& st);
// A map cursor key: an arrow (extended key), a digit 2/4/6/8 or Esc.
// False when the key is none of them.
bool CursorKey(State& st, const std::string& key);

// A digit 1-9 whose view is stored makes that view current and redraws;
// false when no view is stored there.
bool SelectStoredView(State& st, int digit);
// Asks which of views 3, 5, 7, 9 takes the current centre and range.
void SaveView(State& st);
// The view the End key restores; RememberPreviousView sets it (at start-up
// when the ports open, and when the configuration is saved).
void RememberPreviousView(State& st);
void RestorePreviousView(State& st);

// Pans the centre by a fraction of the range and redraws; scanCode is the
// arrow key (scan::Up, Down, Left, Right).
void Pan(State& st, int scanCode);

// Multiplies mapRange and labelScale, centres on the cursor, works out the
// region hint and redraws.
void Zoom(State& st, double factor);
void ZoomIn(State& st);    // PgDn
void ZoomOut(State& st);   // PgUp
void ZoomHome(State& st);  // Home
// PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn and Home; false for any other key.
bool ZoomKey(State& st, const std::string& key);
// The region whose map index suits a point (west-positive longitude).
std::string RegionOf(double lat, double lon);
// Stores or clears the hint to change the map index after a zoom.
void UpdateRegionHint(State& st);

// F9: a view holding every station with a position.
void FitAll(State& st);

// "]" halves labelScale (more labels), "[" doubles it.
void HalveLabelScale(State& st);
void DoubleLabelScale(State& st);

// The scale bar, the switched-off features and the track memory use, on
// the text row LegendRow (the last one of the map, above the status rows).
int LegendRow(const State& st);
void DrawScaleLegend(State& st);
// The hint line of UpdateRegionHint, while mapRange is below 128.
void DrawRegionHint(State& st);

void HandleMouse(State& st);
void CentreMapOn(State& st, int slot);

}  // namespace tarvo
