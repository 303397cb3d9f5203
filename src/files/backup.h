// Backups of the tables, the traffic log and the track history.
#pragma once

#include <string>

namespace tarvo {

struct State;

void LoadBackup(State& st, const std::string& name);
void WriteBackup(State& st, const std::string& name);
void WriteTrafficLog(State& st);
// Writes the track history buffer to its file and empties it.
void saveTrackHistory(State& st);
// The backup name prompt offering proposed; returns the completed name to
// write ("BAKS\N.BK" writes nothing).
std::string AskBackupName(State& st, const std::string& proposed);
// The reload prompt of FILE Load and Appnd; "" when cancelled.
std::string AskReloadName(State& st);
// Track replay: from a chosen file (FILE "Replay") or the track memory.
void ReplayTrack(State& st, int fromFile);

}  // namespace tarvo
