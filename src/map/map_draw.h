// The map draw and the map commands that redraw part of it.
#pragma once

#include <string>

namespace tarvo {

struct State;

// The whole map picture: map choice and load, alarm zone, warning areas,
// vectors, legend, borders, labels, CAP grid, stations, cursor and status
// rows. overlayDraw 1 or 99
// draws over the picture on the screen.
void DrawMap(State& st);
// The polylines of the current slot; a key pressed meanwhile stops them and
// is kept in pendingKey for the command dispatcher.
void drawMapVectors(State& st);
// Every station of the table, as a map draw plots them.
void PlotAllStations(State& st);
// MAPS "Lock": locks the current slot (white frame round the map) or
// unlocks it (the frame in black).
void lockMapSlot(State& st);
// SHOW "Alternate": the alternate map drawn over the current picture.
void showAlternateMap(State& st);
// A map file loaded by name into entry 0 and drawn (the "CD" help page).
void drawNamedMap(State& st, const std::string& name);
// The borders display with the labels over the current picture.
void showMapBorders(State& st);

// The FEATURES prompt; returns what to redraw: 0 nothing, 1 the whole map,
// 2 the stations, 3 the map labels.
int featuresPrompt(State& st);
// The FEATURES prompt followed by the redraw it calls for.
void FeaturesCommand(State& st);
// "CALLSIGN FORMATS": what station labels show, or no labels.
void labelFormatChoice(State& st);

void RangeRings(State& st, int withRings);               // PLOTS "RngRngs"

}  // namespace tarvo
