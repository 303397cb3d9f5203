// Storing a decoded record into its slot, the proximity alarm, the
// auto-track, hooking the station nearest the cursor and the alarm zone.
#pragma once

#include <string>

namespace tarvo {

struct State;

// What a record says about where it is.
struct RecordFields {
  char type = ' ';     // data-type character (column 11)
  std::string symbol;  // table (column 27) + symbol (column 37)
  double lat = 0, lon = 0;
};
// Reads columns 11, 19-37 with blanks ignored (ambiguity counts as zeros).
RecordFields RecordPosition(const std::string& record);

// Auto-track of a station marked "T": moves the map centre when the station
// nears the edge of the view; -1 when it moved the centre, else 0.
int FollowTrackedStation(State& st, double lat, double lon);
// Enter on the map: hooks the station nearest the cursor, or unhooks it
// (and silences the alarm) when it is already hooked.
void HookNearest(State& st);
// The proximity-alarm box around the own position.
void DrawAlarmZone(State& st);

void CommitStation(State& st);  // stores and plots workLine at currentStation
void SoundAlarm(State& st);

}  // namespace tarvo
