// Transmission jobs not built yet: messages and their acknowledgements, the
// path book and the entry prompts reached from the menus (filled by their
// own work).
#include "core/state.h"
#include "transmit/transmit.h"

namespace tarvo {

// The message pass: outgoing messages and bulletins that are due.
void SendMessages(State&) {}
void SelectPathSet(State&, int) {}
void Acknowledge(State&, const std::string&, const std::string&, const std::string&) {}
// Reached from the command menus.
void MessageEntry(State&, const std::string&) {}
void PathBookMenu(State&) {}
std::string AskCourseSpeed(State&, int) { return ""; }

}  // namespace tarvo
