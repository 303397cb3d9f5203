// Start-up, the polling main loop and housekeeping.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Start-up in its order: screen, mouse, cursor, trap, configuration, map
// index, backup, own record, ports and TNC. commandTail holds the system's
// own switches ("/XXX", "/N").
void StartUp(State& st, const std::string& commandTail);
// Finds the screen the display can give: 350 or 200 lines, 43 or 25 rows,
// one or two pages.
void FindScreen(State& st);
// Opens channel 1 (TNC) and channel 2 (second device) from the settings.
void OpenPorts(State& st);

// One pass of the main loop.
void MainLoopPass(State& st);
// Runs passes until the operator quits or the display asks to end; errors
// that abandon a pass resume at the top of the loop with the tables intact.
void RunMainLoop(State& st);

void Housekeeping(State& st);
void HourlyTick(State& st);
void MidnightAndTransmissions(State& st);

// |a - b|: an elapsed time built on two clock readings.
double elapsed(double now, double since);

}  // namespace tarvo
