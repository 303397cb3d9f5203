// libFuzzer target over the backup reader: each input is the lines of a
// backup file or of a remote station's modem call, applied one by one to a
// fresh station. The first byte says whose lines they are (the station's own
// file, or a merge into tables already holding stations). After every line
// the tables must be in shape; otherwise it aborts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/backup_reading.h"
#include "core/state.h"
#include "core/tables.h"
#include "files/backup.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "station/station.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  auto platform = tarvo::makeTestPlatform(tarvo::fuzz::scratchHome("backup"),
                                          tarvo::DateTime{2026, 1, 1, 12, 0, 0});
  tarvo::State st(*platform);
  tarvo::InstallStationJobs(st);
  tarvo::refreshStamps(st);
  st.stationLine[0] = "N0CALL    @011200z4903.50N/07201.75W-";
  st.statusLine[0] = "N0CALL";
  tarvo::BackupReading r;
  r.ownFile = (mode & 1) != 0;
  r.mergeAllowed = (mode & 2) == 0;
  tarvo::fuzz::forEachLine(data + 1, size - 1, [&](std::string_view line) {
    if (r.ended) return;
    r.lineNumber += 1;
    tarvo::applyBackupLine(st, line, r);
    const std::string fault = tarvo::TablesOutOfShape(st);
    if (!fault.empty()) tarvo::fuzz::fail(fault, line);
  });
  return 0;
}
