// The jobs start-up, the main loop and housekeeping hand to other subsystems.
// Each is defined in the subsystem that owns it; jobs not built yet are empty
// there and get filled by their own work.
#pragma once

#include <string>

namespace tarvo {

struct State;

// ---- ui: prompt line and status rows ----
void ShowPrompt(State& st, const std::string& text, int colour);
// One key, upper-cased, after showing the question; "" after 30 s or Enter.
std::string AskKey(State& st, const std::string& question);
void AskWithDefault(State& st, const std::string& prompt, const std::string& def);
// A line of text, upper-cased (typedText keeps it as typed); def when empty.
std::string AskText(State& st, const std::string& def, const std::string& prompt, bool orN = false,
                    std::string* typedText = nullptr);
// Sets value to the number typed, unless the line is empty.
void AskNumber(State& st, double& value, const std::string& prompt);
void ShowTopNotice(State& st, const std::string& text, int colour);
void ShowCountdownBox(State& st, const std::string& text, int colour);
void ShowModeBox(State& st, const std::string& text, int colour);
void ShowFootText(State& st, int column, const std::string& text);
// A coloured bar on the VIEW page flagging the newest line.
void ShowViewMarker(State& st, int colour);
void RefreshTopLine(State& st);
void RefreshStatusRows(State& st);
// Recomputes pageRows and the box rows for textRows and cellHeight.
void LayOutScreenRows(State& st);
void ShowPositionsPage(State& st);
void OrderByTime(State& st);  // re-order the lists, latest last
// Rewrites a record's row on its list page (kind " Pos" or " Bcn", start the
// offset of that list's window), else shows it on status row 2.
void RefreshListRow(State& st, const std::string& record, const std::string& kind, int start);

// ---- files: configuration, backups, logs ----
void ReadCommandTail(State& st, const std::string& tail);
bool ReadConfig(State& st);     // false when the file cannot be opened
void NewUserSetup(State& st);
// Asks for the extension and saves every setting (SETUP "SAVE").
void WriteConfig(State& st);
// The SETUP menu of Alt-S and its sub-menus.
void SetupMenu(State& st);
void LoadBackup(State& st, const std::string& name);
void WriteBackup(State& st, const std::string& name);
void WriteTrafficLog(State& st);
// Writes the track history buffer to its file and empties it.
void saveTrackHistory(State& st);

// ---- map ----
void readMapIndex(State& st);
void DrawMap(State& st);
void CommitStation(State& st);  // stores and plots workLine at currentStation
void HandleMouse(State& st);
void SoundAlarm(State& st);
void CentreMapOn(State& st, int slot);

// ---- intake ----
void PollTnc(State& st);  // takes one line from channel 1 and decodes it

// ---- transmit ----
void InitialiseTnc(State& st, int level);
void TransmitTiming(State& st);
void SendOwnStatus(State& st);
void SendOwnPositions(State& st);
void SendMessages(State& st);
void SendMorse(State& st, const std::string& text);
void SelectPathSet(State& st, int set);
void SendToTnc(State& st, int kind, const std::string& text);
// FORMATS menu answers "C", "G" and "N".
void FormatChoice(State& st, const std::string& key);
// The refresh-rate and transmit-rate questions (SETUP "Rates", and the ports
// set-up after a device was chosen).
void RatesDialog(State& st);

// ---- devices ----
void PollGps(State& st);
void PollWeather(State& st);
void HighSpeedPortStep(State& st);
void HangUpModem(State& st);
// Commits the first line of a two-line GPS report alone (its second line
// never came).
void CommitPendingNmea(State& st);
int GpsSuppliesPosition(State& st);  // -1 when a GPS sets the own position
// Which port carries the TNC, a modem or the second device (SETUP "Ports"
// and the new-user set-up).
void PortsDialog(State& st);
// GPS menu answers "O" (GPS off/on), "P" (plot) and "W" (send waypoints).
void GpsMenuChoice(State& st, const std::string& key);
// GPS MODES answers "E", "H", "M" (My$), "N" (NMEA log), "S" and "Z"; the
// sentence choices B, G and R are set by the menu itself.
void GpsModeChoice(State& st, const std::string& key);
// Sends a station's position as an NMEA fix (waypoint 1: as a waypoint).
void SendNmeaPosition(State& st, int slot, int waypoint);
// The short weather texts of a report (the record from column 37) that
// station labels show.
struct WeatherTexts {
  std::string wind, temperature, dewPoint, rain, barometer;
};
WeatherTexts FormatWeather(State& st, const std::string& report);

// ---- features ----
void SendOwnObjects(State& st);
void SendObjectOnce(State& st, int slot);  // net-control cycle
void ComputeChannelLoad(State& st);

// ---- core: commands ----
void dispatchKey(State& st);

}  // namespace tarvo
