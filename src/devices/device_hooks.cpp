// GPS, weather station and port modes (filled by the device work).
#include "core/state.h"
#include "devices/devices.h"

namespace tarvo {

void HangUpModem(State&) {}
void GpsMenuChoice(State&, const std::string&) {}
void GpsModeChoice(State&, const std::string&) {}
// Reached from the command menus.
void ModemDial(State&) {}

void ModemLine(State&, const std::string&) {}

}  // namespace tarvo
