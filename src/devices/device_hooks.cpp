// GPS, weather station and port modes (filled by the device work).
#include "core/state.h"
#include "devices/devices.h"

namespace tarvo {

void PollGps(State&) {}
void HighSpeedPortStep(State&) {}
void HangUpModem(State&) {}
void CommitPendingNmea(State&) {}
int GpsSuppliesPosition(State&) { return 0; }
void SendNmeaPosition(State&, int, int) {}
void GpsMenuChoice(State&, const std::string&) {}
void GpsModeChoice(State&, const std::string&) {}
// Reached from the command menus.
void TncTerminal(State&, const std::string&, const std::string&) {}
void DeviceTerminal(State&) {}
void ModemDial(State&) {}

void DecodeNmea(State&, const std::string&, int, const std::string&) {}
void ConnectNotice(State&, const std::string&, const std::string&) {}
void ModemLine(State&, const std::string&) {}

}  // namespace tarvo
