// Backups: every table in one line-oriented text file ("BAKS\MAX-UP.BK" and
// named ".BK" files), the same lines a remote station sends over the modem
// link; and the two history files, the traffic log ("LOGS\BL....LOG") and
// the track history ("HSTS\TK....HST").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/backup_reading.h"

namespace tarvo {

struct State;

// Reads a backup into the tables (start-up, FILE Load and Appnd, the LAN
// slave); a missing file is no fault.
void LoadBackup(State& st, const std::string& name);
// Writes every table to the named backup, then the track history and the
// traffic log; "BAKS\N.BK" writes nothing.
void WriteBackup(State& st, const std::string& name);
// The traffic log file (when the log switch or a named save asks for it).
void WriteTrafficLog(State& st);
// Writes the track history buffer to its file and empties it; with the log
// switch off the 10 oldest lines are dropped instead.
void saveTrackHistory(State& st);
// The backup name prompt offering proposed; returns the completed name to
// write ("BAKS\N.BK" writes nothing).
std::string AskBackupName(State& st, const std::string& proposed);
// The reload prompt of FILE Load and Appnd; "" when cancelled.
std::string AskReloadName(State& st);

// Completes a file name: ".ext" when it has no "." from its third character
// on, and "dir\" in front unless it names a drive ("C:"), starts with "\" or
// "..", or already holds a directory.
std::string completeName(std::string_view name, std::string_view directory,
                         std::string_view extension);

// The backup lines of every table, in the order a reader expects: the map
// centre ("c,"), status ("l,"), headers ("d,"), outgoing ("s,") and incoming
// ("t,") messages, station records ("p,"), the traffic log ("a,"), the event
// ring oldest first ("r,"), hourly counts ("n,"), DX lines ("x,") and the
// bulletins ("b,").
std::string BackupText(const State& st);

// Applies one backup line to the tables. A damaged line (unknown key, data
// too long for its record, a station record without a call or position, a
// file name that would leave the backup folder) changes nothing and is
// noted as the first bad line; false then.
bool applyBackupLine(State& st, std::string_view line, BackupReading& r);

// Whether name is a plain file name a remote station may have written into
// the backup folder: letters, digits, "-", "_" and one ".", nothing that
// names another folder.
bool isPlainFileName(std::string_view name);

}  // namespace tarvo
