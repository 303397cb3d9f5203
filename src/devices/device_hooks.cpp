// GPS, weather station and port modes (filled by the device work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void PollGps(State&) {}
void PollWeather(State&) {}
void HighSpeedPortStep(State&) {}
void HangUpModem(State&) {}

}  // namespace tarvo
