// Backups, traffic logs and track histories (filled by the backup work).
#include "core/state.h"
#include "files/backup.h"

namespace tarvo {

void LoadBackup(State&, const std::string&) {}
void WriteBackup(State&, const std::string&) {}
void WriteTrafficLog(State&) {}
void saveTrackHistory(State&) {}
// Reached from the command menus.
std::string AskBackupName(State&, const std::string&) { return ""; }
std::string AskReloadName(State&) { return ""; }
void ReplayTrack(State&, int) {}

}  // namespace tarvo
