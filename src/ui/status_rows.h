// The texts of the two status rows (RefreshStatusRows writes and boxes them).
#pragma once

#include <string>

namespace tarvo {

struct State;

// Shown at the start of status row 1 while a configured port has no working
// device.
constexpr const char* DeviceFaultMarker = "*DEVICE FAULT*";

// 80 characters each: ports, TNC and devices; transmit, modes and path.
std::string StatusRow1Text(const State& st);
std::string StatusRow2Text(const State& st);

void RefreshTopLine(State& st);
void RefreshStatusRows(State& st);

}  // namespace tarvo
