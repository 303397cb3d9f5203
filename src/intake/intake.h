// The TNC link: lines read from channel 1 and the receive path that splits,
// filters and dispatches them. PollTnc itself is declared in core/hooks.h.
#pragma once

#include <string>

namespace tarvo {

struct State;

// A line longer than this without a carriage return is cut here, so a
// device that never sends CR cannot grow the carry-over buffer.
constexpr int TncLineLimit = 512;
// Lines longer than this are not decoded ("Long").
constexpr int LongestDecodedLine = 165;
// Slots of viewRing used in turn (0..12).
constexpr int ViewRingUsed = 13;

// Builds one line from channel 1: the text before the first CR of the
// carry-over buffer, or whatever has arrived when timeout seconds pass (a
// prompt such as "cmd:" ends without CR). Leading control characters other
// than code 2 are removed. An empty line when nothing came.
std::string ReadTncLine(State& st, double timeout);

// Removes every line feed from a line.
std::string RemoveLineFeeds(const std::string& line);

// The whole receive path for one line: header split, filters, duplicate
// test, station lookup and dispatch. st.rxLine holds the line as changed in
// place; st.currentStation the packet's slot or -1; st.traceWord its fate.
void DecodeLine(State& st, const std::string& line);

}  // namespace tarvo
