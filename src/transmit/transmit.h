// The station on the air: own reports, messages, the CW identifier and the
// transmit menus.
#pragma once

#include <string>

namespace tarvo {

struct State;

void TransmitTiming(State& st);
void SendOwnStatus(State& st);
void SendOwnPositions(State& st);
// The object pass: own objects ("+" live, "_" killed) that are due.
void SendOwnObjects(State& st);
// The message pass: outgoing messages and bulletins that are due. filter ""
// takes every line, "B" bulletins only, "M" messages only.
void SendMessages(State& st, const std::string& filter = "");
void SendMorse(State& st, const std::string& text);
// The path for the next packet: set 0 keeps the one chosen, set 1 draws an
// alternate path by its share; the TNC is told only when the path changes.
void SelectPathSet(State& st, int set);
// A received acknowledgement: marks the first unacknowledged outgoing line
// ending in key (a number and "}") with kind ("ACK").
void Acknowledge(State& st, const std::string& sender, const std::string& key,
                 const std::string& kind);
// FORMATS menu answers "C", "G" and "N".
void FormatChoice(State& st, const std::string& key);
// The refresh-rate and transmit-rate questions (SETUP "Rates", and the ports
// set-up after a device was chosen).
void RatesDialog(State& st);
// XMT answers "A", "B", "C", "O", "P" and "S": that report now.
void XmtChoice(State& st, const std::string& key);
// The message entry (F2, S; toCall given by the status hooked menu).
void MessageEntry(State& st, const std::string& toCall);
// OPERATIONS "Digipath": the digipeater path book.
void PathBookMenu(State& st);
// The course and speed entry of the record editor: "ccc/sss/" written at
// columns 38-45 of record; for the own record the course is also the own
// course.
void AskCourseSpeed(State& st, std::string& record, bool ownRecord);
// The compressed position text of a station record.
std::string CompressPosition(const std::string& record);

}  // namespace tarvo
