// The OPERATIONS menu and the CONTROLS menu with its BANDS, CW COMMANDS and
// FILTERS submenus.
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "features/features.h"
#include "files/backup.h"
#include "map/map_draw.h"
#include "map/map_view.h"
#include "station/command_menus.h"
#include "transmit/tnc_setup.h"
#include "transmit/transmit.h"
#include "ui/digipeater_page.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

void flip(int& flag) { flag = flag ? 0 : -1; }

// OPERATIONS "COMM": a terminal on the TNC, on the GPS side of a shared
// port, or on the second port's device.
void terminalMode(State& st) {
  const std::string a = AskKey(st, "GPS, WX, or TNC port");
  if (st.lockOption) return;
  if (a == "T" || a.empty()) {
    TncTerminal(st, "T", "Entering CMD: mode...");
  } else if (a == "G" && st.hspMode != 0) {
    TncTerminal(st, "G", "Entering HSP: mode...");
  } else {
    DeviceTerminal(st);
  }
  LayOutScreenRows(st);
}

// OPERATIONS "Find": the page or map movement the search result asks for.
void findStation(State& st) {
  int row = 0, slot = -1;
  const int code = SearchStation(st, row, slot);
  switch (code) {
    case 1: ShowStatusPage(st); break;
    case 2: ShowHeardPage(st, ""); break;
    case 3: DigipeaterPage(st, ""); break;
    case 4: ShowPositionsPage(st); break;
    case 5: CentreMapOn(st, slot); return;
    case 6: DrawMap(st); return;
    default: return;
  }
  // On a list page the row marker goes to the row of the match.
  if (row >= 4) {
    st.rowMarker = row + 1;  // the search counts rows from the header row
    MoveRowMarker(st, 0);
  }
}

void cwMenu(State& st) {
  const std::string a = AskKey(st, "CW COMMANDS:  Enable,  Disable,   Setspeed, Test");
  if (a == "E") {
    st.cwEnabled = -1;
  } else if (a == "D") {
    st.cwEnabled = 0;
  } else if (a == "S") {
    AskNumber(st, st.cwSpeed, "Speed in WPM");
  } else if (a == "T") {
    SendMorse(st, "test de " + trimRight(st.stationLine[0].mid(col::Call, col::CallWidth)));
  }
}

void filtersMenu(State& st) {
  const std::string a =
      AskKey(st, "FILTERS:  Fade-gray, HFgate, Junk, Limit, PosFltr, Other/APRS, WayPTs");
  if (a == "F") {
    AskNumber(st, st.fadeTime, "Enter Fade time (120 minutes is standard)");
  } else if (a == "H") {
    flip(st.hfGateFilter);
  } else if (a == "J") {
    flip(st.junkFilter);
    if (st.junkFilter) {
      ShowPrompt(st, "The JUNK filter will slow packet processing.  May be a problem on slow PC's...",
                 WarningColour);
    }
  } else if (a == "L") {
    AskNumber(st, st.pathLimit, "LIMIT Digi Path length (4 to 62, but 28-54 Auto-adjusts)");
    DigipeaterPage(st, "");
  } else if (a == "P") {
    flip(st.positionFilter);
  } else if (a == "O") {
    flip(st.aprsOnlyFilter);
  } else if (a == "A") {
    st.aprsOnlyFilter = -1;
  } else if (a == "W") {
    flip(st.waypointsOn);
  }
}

}  // namespace

void OperationsMenu(State& st) {
  const std::string a =
      AskKey(st, "OPERATIONS:  ALARMSclear, COMM, Digipath, (E), Find, ReplayTrks, Unproto");
  st.lastMenuAnswer = a;
  if (a == "A") {
    if (st.alarmStation >= 0 && st.alarmStation <= st.stationCount)
      st.stationLine[st.alarmStation].setAt(col::Flag, ' ');
    st.alarmStation = -1;
  } else if (a == "C") {
    terminalMode(st);
  } else if (a == "D") {
    PathBookMenu(st);
  } else if (a == "E" || a == "U") {
    PathEntry(st);
  } else if (a == "F") {
    findStation(st);
  } else if (a == "P" || a == "Q") {
    ShowPrompt(st, "Ping/Query now in XMT menu", InfoColour);
  } else if (a == "R") {
    ReplayTrack(st, 0);
  }
}

void ControlsMenu(State& st) {
  const std::string a = AskKey(st, "CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Uplnks");
  st.lastMenuAnswer = a;
  if (a == "B") {
    ChangeBand(st, AskKey(st, "BANDS:  2PORT,  HF,  VHF"));
  } else if (a == "C") {
    cwMenu(st);
  } else if (a == "D") {
    flip(st.deadReckoningOn);
  } else if (a == "F") {
    filtersMenu(st);
  } else if (a == "L") {
    flip(st.logOn);
  } else if (a == "M") {
    flip(st.metricUnits);
  } else if (a == "U") {
    flip(st.objectsEnabled);
    st.uplinksOn = st.objectsEnabled;
  } else if (a == "X") {
    flip(st.transmitEnabled);
    if (st.transmitEnabled) st.netMinimizeTime = 0;
  }
  RefreshStatusRows(st);
}

}  // namespace tarvo
