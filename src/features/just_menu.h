// The JUST command: narrows the map, the position pages and the heard page
// to one class of stations, and can print the list.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Asks for the class (or, on the digipeater page, a search text) and shows
// the page it asks for; filter (the map's symbolFilter) takes the class.
// True when the caller is to redraw the map with the new filter.
bool Just(State& st, std::string& filter);

}  // namespace tarvo
