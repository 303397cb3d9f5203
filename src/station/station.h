// Start-up, the polling main loop and housekeeping.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Gives the lower rooms the jobs of the upper ones they start (the prompt
// line, the TNC writer, the track history, the ports); done first of all.
void InstallStationJobs(State& st);
// Start-up in its order: screen, mouse, cursor, trap, configuration, map
// index, backup, own record, ports and TNC. commandTail holds the system's
// own switches ("/XXX", "/N").
void StartUp(State& st, const std::string& commandTail);
// Opens channel 1 (TNC) and channel 2 (second device) from the settings.
void OpenPorts(State& st);

// One pass of the main loop.
void MainLoopPass(State& st);
// How long a pass may sleep when nothing arrives, in seconds.
double LongestIdleWait(const State& st);
// Runs passes until the operator quits or the display asks to end; errors
// that abandon a pass resume at the top of the loop with the tables intact.
void RunMainLoop(State& st);

void Housekeeping(State& st);
void HourlyTick(State& st);
void MidnightAndTransmissions(State& st);

}  // namespace tarvo
