// The digipeater path book: the named paths the station may send with, the
// alternate paths drawn by share, and changing the TNC's path on the fly.
#pragma once

#include <string>

namespace tarvo {

struct State;

// The path for the next packet: the normal path, or with draw on an
// alternate path by its share; the TNC is given it when it differs.
void ChoosePath(State& st, bool draw);

// The path of the first preset named by the first two characters of name;
// a name not in the book changes nothing. False when not found.
bool UseNamedPath(State& st, const std::string& name);

// Gives the TNC nextPath when it differs from tncPath: after a pause of
// more than 5 s since the last transmission, in command mode, then back to
// converse mode.
void ChangeTncPath(State& st);

// The list page "DigiP": every preset, with the share of each path in use;
// the normal path's share is what the alternates leave of 100.
void ShowPathBookPage(State& st);

}  // namespace tarvo
