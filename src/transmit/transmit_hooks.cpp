// Own reports, scheduler, TNC set-up, Morse and the TNC writer (filled by
// the transmission work).
#include "core/state.h"
#include "transmit/transmit.h"

namespace tarvo {

void TransmitTiming(State&) {}
void SendOwnStatus(State&) {}
void SendOwnPositions(State&) {}
void SendMessages(State&) {}
void SendMorse(State&, const std::string&) {}
void SelectPathSet(State&, int) {}
void FormatChoice(State&, const std::string&) {}
void RatesDialog(State&) {}
void Acknowledge(State&, const std::string&, const std::string&, const std::string&) {}
// Reached from the command menus.
void XmtChoice(State&, const std::string&) {}
void MessageEntry(State&, const std::string&) {}
void PathBookMenu(State&) {}
std::string AskCourseSpeed(State&, int) { return ""; }
std::string CompressPosition(const std::string&) { return ""; }

}  // namespace tarvo
