// Start-up: tables, screen, trap, configuration, maps, backup, ports.
#include <cmath>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "devices/devices.h"
#include "features/features.h"
#include "features/help_pages.h"
#include "files/backup.h"
#include "files/config_file.h"
#include "intake/intake.h"
#include "map/commit_station.h"
#include "map/map_draw.h"
#include "map/map_index.h"
#include "map/map_view.h"
#include "map/plot_station.h"
#include "platform/aprs_is_port.h"
#include "platform/kiss_port.h"
#include "platform/sim_tnc.h"
#include "station/station.h"
#include "transmit/scheduler.h"
#include "transmit/tnc_setup.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

void InstallStationJobs(State& st) {
  StationJobs& j = st.jobs;
  j.showNotice = ShowTopNotice;
  j.refreshStatusRows = RefreshStatusRows;
  j.askKey = AskKey;
  j.sendMorse = SendMorse;
  j.sendToTnc = SendToTnc;
  j.gpsSuppliesPosition = GpsSuppliesPosition;
  j.commitStation = CommitStation;
  j.plotSlot = [](State& s, int slot) {
    int drawn = 0;
    PlotStation(s, 0, slot, s.symbolFilter, 0, 0, drawn);
  };
  j.saveTrackHistory = saveTrackHistory;
  j.openPorts = OpenPorts;
  j.weatherAlarmTest = WeatherAlarmTest;
  j.showRadiogram = ShowRadiogram;
  j.drawMessageWindow = DrawMessageWindow;
  j.storeBulletin = ReceiveBulletin;
  j.storeWarning = StoreWarning;
  j.showSystemText = [](State& s, const std::string& name) {
    ShowTextFile(s, name, TextPlace::System);
  };
  j.applyModemLine = [](State& s, const std::string& line) {
    s.modemReading.lineNumber += 1;
    applyBackupLine(s, line, s.modemReading);
    // A remote that sends the own status first must not pass for the
    // station's own file: its messages and objects would become ours.
    s.modemReading.ownFile = false;
    return s.modemReading.ended ? -1 : 0;
  };
}

void OpenPorts(State& st) {
  SerialService& ser = st.io.serial;
  // What each COM port is on this PC: PORTS.MAP, then the environment.
  std::vector<std::string> lines;
  if (st.io.files.exists("PORTS.MAP") && st.io.files.readLines("PORTS.MAP", lines)) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    ser.loadMappingText(text);
  }
  ser.loadMappingEnvironment();
  registerSimulatedTnc(ser, *st.io.clock, st.io.files.home());
  registerKissPorts(ser, *st.io.clock);
  registerAprsIsPort(
      ser, *st.io.clock,
      [&st] {
        // The own call and position (slot 0) for the login and its range filter.
        AprsIsStation me;
        me.call = trim(st.stationLine[0].mid(col::Call, col::CallWidth));
        RecordFields pos = RecordPosition(st.stationLine[0].str());
        me.lat = pos.lat;
        me.lonEast = -pos.lon;  // records count west positive
        me.placed = pos.lat != 0 || pos.lon != 0;
        return me;
      },
      TARVO_VERSION);
  if (st.tncPort > 0) {
    st.fileName = "COM" + numTextTrim(st.tncPort) + ":";
    if (!ser.open(1, st.tncPort, st.tncBaud)) st.tncPresent = 0;
  }
  if (st.secondPort > 0 && !st.secondDevice.empty()) {
    st.fileName = "COM" + numTextTrim(st.secondPort) + ":";
    ser.open(2, st.secondPort, st.secondBaud);
  }
}

void StartUp(State& st, const std::string& commandTail) {
  Screen& sc = st.io.screen;
  // 1. Tables exist with the state; clear the screen.
  sc.clear();
  st.screenMode = "OTHR";
  st.textRows = 43;
  // 2. The screen.
  FindScreen(st);
  LayOutScreenRows(st);
  // 3. The mouse.
  st.hasMouse = st.io.display->mouseReset() ? -1 : 0;
  // 4. The map cursor: a yellow ring captured from the corner, then erased.
  sc.circle(4, 3, 4, 14);
  st.cursorImage = sc.getBlock(0, 0, 8, 6);
  sc.putXor(0, 0, st.cursorImage);
  // 5. The general trap is armed by the caller (it owns the sink).
  // 6. Defaults and the command tail.
  ReadCommandTail(st, commandTail);
  refreshStamps(st);
  // 7. The configuration, or the new-user dialog. A missing file is named
  // first, so a mistyped /XXX is not taken for a new station unawares.
  if (!ReadConfig(st)) {
    const std::string missing = mid(st.fileName, 2);
    if (AskKey(st, missing + " not found.  NEW-USER set-up follows (Esc: start on defaults)") != "\x1b")
      NewUserSetup(st);
  }
  // 8. No map centre: the map index's own view, and no backup reload.
  bool reload = !st.noBackupReload;
  if (st.mapCenterLat == 0 && st.mapCenterLong == 0) {
    st.useIndexDefaultView = -1;
    reload = false;
  }
  // 9. The map index.
  readMapIndex(st);
  // 10. The automatic backup.
  if (reload) LoadBackup(st, "MAX-UP.BK");
  // 11. The own record.
  bool mapDrawn = false;
  if (st.weatherStationType != 0) st.stationLine[0].setMid(col::Extension, padTo("No WX data", 43));
  if (GpsSuppliesPosition(st)) {
    st.stationLine[0].setMid(col::Lat, "0000.00");
    st.stationLine[0].setMid(col::Lon, "00000.00");
    ShowPositionsPage(st);
  } else if (st.screenMode != "READ") {
    DrawMap(st);
    mapDrawn = true;
  }
  // 12. Ports and the TNC; the first GPS poll comes 5 s after this.
  OpenPorts(st);
  RememberPreviousView(st);  // the view End comes back to
  if (st.io.serial.isOpen(1)) InitialiseTnc(st, 1);
  StartTransmitSchedules(st);
  st.gpsPollDue = st.now() - st.gpsPeriod + 5;
  if (!mapDrawn && st.screenMode != "POS") DrawMap(st);
  // What the TNC heard while it was being set up is decoded now, on the map.
  DecodeLinesHeardDuringSetup(st);
  // 13. Into the loop.
  st.lastKeyTime = st.now();
  st.midnightMark = st.now();
  if (st.lanMode == "M") st.lanBackupTime = st.now();
  RefreshStatusRows(st);
  RefreshTopLine(st);
}

}  // namespace tarvo
