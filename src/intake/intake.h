// The receive path: lines taken from channel 1, split, filtered and
// dispatched.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

// Lines longer than this are not decoded ("Long").
constexpr int LongestDecodedLine = 165;
// Bytes a poll leaves waiting on channel 1 at most. Traffic that comes faster
// than the loop takes it would otherwise wait ever longer; beyond this the
// oldest whole lines are dropped (and counted), so the lines decoded stay the
// newest and the keys are never kept waiting.
constexpr int FloodBacklog = 4096;

// Drops the oldest whole lines waiting on channel 1 while more than
// FloodBacklog bytes wait, and adds the lines dropped there and by a receive
// buffer overflow to st.linesDropped and st.linesDroppedTotal. Gives the
// bytes left waiting.
int DropFloodBacklog(State& st);

// After the TNC set-up at start-up: the packets heard meanwhile stay, the
// echoes and prompts of the set-up go, and each packet is decoded.
void DecodeLinesHeardDuringSetup(State& st);

// The whole receive path for one line: header split, filters, duplicate
// test, station lookup and dispatch. st.rx.line holds the line as changed in
// place; st.currentStation the packet's slot or -1; st.traceWord its fate.
void DecodeLine(State& st, const std::string& line);

// The Mic-E form of the information field after infoStart: "Mic-E",
// "Mic-b", "Old-E", "Old-b", or the radio forms "TH-D7" and "D-700"; "" when
// the field is not Mic-E.
std::string MicEForm(const std::string& line, int infoStart);
// The same as a view of a constant text.
std::string_view MicEFormView(std::string_view line, int infoStart);

void PollTnc(State& st);  // takes one line from channel 1 and decodes it
// What the poll does with a line it took, its line feeds removed: keeps it
// for the VIEW page, decodes it and commits what the decoders prepared.
void HearTncLine(State& st, std::string& line);

}  // namespace tarvo
