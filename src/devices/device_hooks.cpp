// GPS, weather station and port modes (filled by the device work).
#include "core/state.h"
#include "devices/devices.h"

namespace tarvo {

void PollWeather(State&) {}
void HangUpModem(State&) {}
WeatherTexts FormatWeather(State&, const std::string&) { return {}; }
std::string DecodeWeatherRecord(State&, const std::string&, int, double, int) { return ""; }
void GpsMenuChoice(State&, const std::string&) {}
void GpsModeChoice(State&, const std::string&) {}
// Reached from the command menus.
void ModemDial(State&) {}
void ShowWeatherOf(State&, int) {}

void ModemLine(State&, const std::string&) {}

}  // namespace tarvo
