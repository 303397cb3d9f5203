// Objects, plots, NTS traffic, searches and the other operator features.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

void SendObjectOnce(State& st, int slot);  // net-control cycle
void AddObjectAtCursor(State& st);                      // INPUT "AddOBJ"
void PositionObject(State& st, const std::string& key);  // INPUT "S" save, "U" update
void EnterDfReport(State& st);                           // INPUT "DF"
void EnterPhg(State& st);                                // INPUT "PwrHtGain"
void DfPlotMenu(State& st);                              // PLOTS "DF>"
void PhgPlotMenu(State& st);                             // PLOTS "PwrHtGn"
void GridSquarePlot(State& st);                          // PLOTS "Grid-sq"
void TrafficLines(State& st);                            // PLOTS "Traffic"
void SendNtsTraffic(State& st);                          // Alt-N
void ShowNtsTraffic(State& st);  // N on the bulletins or read page or the form: the next station's radiogram
// The WX menu (key W): alarms, label formats, weather displays, manual
// entry, weather log, metric display and the weather query; true when the
// map wants redrawing.
bool WeatherAlarms(State& st);
// WX "Alarms>": the alarm limits shown and one changed, the rain history
// restarted, or the alarm cleared; true when the map wants redrawing.
bool WeatherAlarmSettings(State& st);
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
// Track replay: from a chosen file (FILE "Replay") or the track memory.
void ReplayTrack(State& st, int fromFile);
// Shows a station's radiogram parts on the form; source "I" takes them from
// the incoming message lines, "B" from the bulletins; slot is the newest part.
// 12 when a weather report within alarmRange miles of the map centre
// breaks a temperature, wind or rain limit, else the colour given.
int WeatherAlarmTest(State& st, std::string_view record, int colour);
void ShowRadiogram(State& st, const std::string& source, int slot);

}  // namespace tarvo
