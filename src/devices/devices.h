// The devices: GPS sentences heard from stations or the own GPS, the weather
// station, the modem and the second port, and the terminals of the TNC and
// the second device.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

// Decodes an NMEA sentence of callsign starting at position i of line into
// workLine.
void DecodeNmea(State& st, const std::string& line, int i, const std::string& callsign);
// A connect notice or "Entering" line from the TNC (kind "T").
void ConnectNotice(State& st, const std::string& line, const std::string& kind);
// A line read from the TNC channel while a telephone modem holds it.
void ModemLine(State& st, const std::string& line);

void PollGps(State& st);
void PollWeather(State& st);
void HighSpeedPortStep(State& st);
// The port shared by the TNC and the GPS: to the GPS side (DTR off, or
// control-E to a TNC that switches itself), and back to the TNC.
void SharedPortToGps(State& st);
void SharedPortToTnc(State& st);
void HangUpModem(State& st);
// Commits the first line of a two-line GPS report alone (its second line
// never came).
void CommitPendingNmea(State& st);
int GpsSuppliesPosition(State& st);  // -1 when a GPS sets the own position
// Which port carries the TNC, a modem or the second device (SETUP "Ports"
// and the new-user set-up).
void PortsDialog(State& st);
// GPS menu answers "O" (GPS off/on) and "W" (every station out as a
// waypoint).
void GpsMenuChoice(State& st, const std::string& key);
// GPS MODES answers "E", "H", "M" (My$), "N" (NMEA log), "S" and "Z"; the
// sentence choices B, G and R are set by the menu itself.
void GpsModeChoice(State& st, const std::string& key);
// The NMEA log (GPS MODES "NMEAlog"): a sentence of callsign written to it
// while it is open; closed with its notice (also by every backup save).
void LogNmeaSentence(State& st, const std::string& callsign, const std::string& sentence);
void CloseNmeaLog(State& st);
// Sends a station's position as an NMEA fix (waypoint 1: as a waypoint).
void SendNmeaPosition(State& st, int slot, int waypoint);
// The short weather texts of a report (the record from column 37) that
// station labels show.
struct WeatherTexts {
  std::string wind, temperature, dewPoint, rain, barometer;
};
WeatherTexts FormatWeather(State& st, const std::string& report);
// A weather-station record turned into the weather report text (from the
// "_" symbol on); remote -1 for a record heard from another station, mode
// 14 Ultimeter II, 49 Ultimeter packet mode, 42 Ultimeter 2000 data logger.
std::string DecodeWeatherRecord(State& st, std::string_view record, int remote, double gauge,
                                int mode);
// WX "Enter": the operator's own weather typed in, written into the own
// record and status and sent at once.
void ManualWeatherEntry(State& st);
// The weather of the own station as a status-corner notice.
void ShowWeatherSummary(State& st);
// The TNC terminal (kind "T", or "G" for the GPS side of a shared port),
// started with the line given.
void TncTerminal(State& st, const std::string& kind, const std::string& line);
// The terminal of the second port's device.
void DeviceTerminal(State& st);
void ModemDial(State& st);                // FILE "Get"
void ShowWeatherOf(State& st, int slot);  // key N: the weather of a station

}  // namespace tarvo
