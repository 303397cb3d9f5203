// Lines read from the TNC on channel 1: the receive path and the TNC set-up
// both take the TNC's lines this way.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

// A line longer than this without a carriage return is cut here, so a
// device that never sends CR cannot grow the carry-over buffer.
constexpr int TncLineLimit = 512;

// Builds one line from channel 1: the text before the first CR of the
// carry-over buffer, or whatever has arrived when timeout seconds pass (a
// prompt such as "cmd:" ends without CR). Leading control characters other
// than code 2 are removed. An empty line when nothing came.
std::string ReadTncLine(State& st, double timeout);
// The same into line, whose storage is kept from one line to the next.
void ReadTncLineInto(State& st, double timeout, std::string& line);
// The line the reader makes of the bytes of one line before its CR: cut at
// TncLineLimit, leading control characters removed as above.
void TncLineOf(std::string_view bytes, std::string& line);

// Removes every line feed from a line.
std::string RemoveLineFeeds(const std::string& line);

// Whether a line from the TNC is a heard packet SRC>DEST...:info rather than
// the TNC's echo of a command, a "cmd:" prompt or a notice. A prompt in front
// of the packet is dropped from line.
bool HeardPacketLine(std::string& line);

// The heard packets among the whole lines of bytes, each ended by CR, with
// their number in count; echoes, prompts and a line not yet ended go.
std::string HeardLinesOf(const std::string& bytes, int& count);

}  // namespace tarvo
