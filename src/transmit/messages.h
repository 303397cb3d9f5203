// Outgoing messages and bulletins: composing a line, storing it with its
// number and schedule, the message pass that puts the due lines on the air,
// and the acknowledgements that stop them. SendMessages, Acknowledge and
// MessageEntry are declared in transmit.h.
//
// An outgoing line: columns 1-3 the path selector ("To " or a path-book
// name and a blank), 4-12 the addressee padded to 9, 13 ":", then the text
// (at most MessageTextLimit characters), four blanks when the line is still
// shorter than 20, and "{" + number + "}" unless it goes to REPLY. An
// acknowledged line reads "*ACK* " in columns 13-18.
#pragma once

#include <string>

namespace tarvo {

struct State;

// The longest message text a line takes.
constexpr int MessageTextLimit = 67;

// The message number a new line takes ("10" to "99"); the counter then
// advances, and after 99 comes 10 again.
std::string TakeMessageNumber(State& st);

// Finishes and stores a composed line in slot outgoingCount (already
// reserved by the caller): the four blanks of a short line, the number when
// numbered, due at once with an 8 s interval, and a copy in the traffic log.
void AddOutgoingLine(State& st, std::string line, bool numbered);

// Whether the message pass still puts the line on the air: false once it
// is acknowledged, and for lines to LOG and MSG (kept, never sent) and the
// REPLY line (the automatic answer).
bool OutgoingLineGoesOut(const std::string& line);

// Removes the first acknowledged line or line to LOG; false when there is none.
bool PurgeOneOutgoing(State& st);

}  // namespace tarvo
