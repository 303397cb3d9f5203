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

// ---- decode ----
// Draws the telemetry page; newPage opens its frame first (screenMode "TLM").
void ShowTelemetry(State& st, bool newPage);
// The outgoing and incoming message lines at the foot of the screen.
void DrawMessageWindow(State& st);
// XMT "Query": asks what to query and leaves it as the pending query.
void QueryMenu(State& st);
// Asks for the net-minimize check value shared with net control.
void AskNetMinimizeKey(State& st);

// ---- transmit ----
void InitialiseTnc(State& st, int level);
void TransmitTiming(State& st);
void SendOwnStatus(State& st);
void SendOwnPositions(State& st);
void SendMessages(State& st);
void SendMorse(State& st, const std::string& text);
void SelectPathSet(State& st, int set);
void SendToTnc(State& st, int kind, const std::string& text);
// A received acknowledgement: marks the first unacknowledged outgoing line
// ending in key (a number and "}") with kind ("ACK").
void Acknowledge(State& st, const std::string& sender, const std::string& key,
                 const std::string& kind);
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
// A weather-station record turned into the weather report text (from the
// "_" symbol on); remote -1 for a record heard from another station, mode
// 14 Ultimeter II, 49 Ultimeter packet mode, 42 Ultimeter 2000 data logger.
std::string DecodeWeatherRecord(State& st, const std::string& record, int remote, double gauge,
                                int mode);

// ---- features ----
void SendOwnObjects(State& st);
void SendObjectOnce(State& st, int slot);  // net-control cycle
void ComputeChannelLoad(State& st);
// Shows a station's radiogram parts on the form; source "I" takes them from
// the incoming message lines, "B" from the bulletins; slot is the newest part.
void ShowRadiogram(State& st, const std::string& source, int slot);

// ---- core: commands ----
void dispatchKey(State& st);
// Erase outgoing: the first acknowledged or "LOG" line, else the line the
// operator names (key E, and the message entry with lastCommandKey "S").
void EraseOutgoing(State& st);

// ---- What the command menus call in the other subsystems ----
// transmit
// XMT answers "A", "B", "C", "O", "P" and "S": that report now.
void XmtChoice(State& st, const std::string& key);
// The message entry (F2, S; toCall given by the status hooked menu).
void MessageEntry(State& st, const std::string& toCall);
// XMT and INPUT "Resource": the operator's own resource line.
void SendResourceLine(State& st);
// OPERATIONS "Digipath": the digipeater path book.
void PathBookMenu(State& st);
// The course and speed entry after a hooked record's position was edited;
// returns the operator's answer.
std::string AskCourseSpeed(State& st, int slot);
// The compressed position text of a station record.
std::string CompressPosition(const std::string& record);
// devices
// The TNC terminal (kind "T", or "G" for the GPS side of a shared port),
// started with the line given.
void TncTerminal(State& st, const std::string& kind, const std::string& line);
// The terminal of the second port's device.
void DeviceTerminal(State& st);
void ModemDial(State& st);                // FILE "Get"
void ShowWeatherOf(State& st, int slot);  // key N: the weather of a station
// features
void AddObjectAtCursor(State& st);                      // INPUT "AddOBJ"
void PositionObject(State& st, const std::string& key);  // INPUT "S" save, "U" update
void EnterDfReport(State& st);                           // INPUT "DF"
void EnterPhg(State& st);                                // INPUT "PwrHtGain"
void DfPlotMenu(State& st);                              // PLOTS "DF>"
void PhgPlotMenu(State& st);                             // PLOTS "PwrHtGn"
void GridSquarePlot(State& st);                          // PLOTS "Grid-sq"
void RangeRings(State& st, int withRings);               // PLOTS "RngRngs"
void TrafficLines(State& st);                            // PLOTS "Traffic"
void SendNtsTraffic(State& st);                          // Alt-N
void ShowNtsTraffic(State& st);                          // N on the bulletins or read page
// Weather alarms (key W); true when they changed.
bool WeatherAlarms(State& st);
// OPERATIONS "Find": a result code (0 none, 1 status, 2 heard, 3 digipeater,
// 4 positions page, 5 centre on the station, 6 redraw, 7 shown), the list
// row of the match and its station slot (-1 none).
int SearchStation(State& st, int& row, int& slot);
// The data of a station on the rows above the status line; returns its
// data-type character.
char ShowStationData(State& st, int slot);
// The stepping display after stepStation moved (keys + > . and - < ,).
void StepToStation(State& st);
// The TNC handed back at quit ("Q" or "X"), before the backup is written.
void RestoreTnc(State& st, const std::string& quitKey);
// files
// The backup name prompt offering proposed; returns the completed name to
// write ("BAKS\N.BK" writes nothing).
std::string AskBackupName(State& st, const std::string& proposed);
// The reload prompt of FILE Load and Appnd; "" when cancelled.
std::string AskReloadName(State& st);
// Track replay: from a chosen file (FILE "Replay") or the track memory.
void ReplayTrack(State& st, int fromFile);
// map
void PositionOverlayMenu(State& st);  // MAPS "Overlays": the position overlay files
// list pages
void ShowMessagesPage(State& st);   // the read page (keys R, K, E)
void ShowTrafficLog(State& st);     // LIST "Log"
void PrintMenu(State& st);          // FILE "Print>"

}  // namespace tarvo
