// Backups, traffic logs and track histories (filled by the backup work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void LoadBackup(State&, const std::string&) {}
void WriteBackup(State&, const std::string&) {}
void WriteTrafficLog(State&) {}
void saveTrackHistory(State&) {}

}  // namespace tarvo
