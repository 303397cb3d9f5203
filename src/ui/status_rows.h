// The texts of the two status rows (RefreshStatusRows writes and boxes them).
#pragma once

#include <string>

namespace tarvo {

struct State;

// 80 characters each: ports, TNC and devices; transmit, modes and path.
std::string StatusRow1Text(const State& st);
std::string StatusRow2Text(const State& st);

void RefreshTopLine(State& st);
void RefreshStatusRows(State& st);

}  // namespace tarvo
