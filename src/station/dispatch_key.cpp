// Keystroke dispatch: one key per main-loop pass, through the extended-key
// and single-key tables, then the checks every key is followed by.
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "devices/devices.h"
#include "features/features.h"
#include "features/help_pages.h"
#include "features/just_menu.h"
#include "features/view_page.h"
#include "files/setup_menu.h"
#include "map/commit_station.h"
#include "map/map_draw.h"
#include "map/map_view.h"
#include "platform/clock.h"
#include "station/command_menus.h"
#include "station/station.h"
#include "transmit/transmit.h"
#include "ui/digipeater_page.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

constexpr double LongIdle = 1800;         // a key after this long brings the position forward
constexpr double BulletinReminder = 10;   // seconds between "NEW BULLETIN!" reminders
const char CtrlN = '\x0e';

bool isExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
int scanOf(const std::string& key) { return isExtended(key) ? static_cast<unsigned char>(key[1]) : 0; }

// The pages whose rows the row marker and the stepping keys move through.
bool onListPage(const State& st) {
  const std::string& p = st.screenMode;
  return p == "POS" || p == "POH" || p == "POD" || p == "LSL";
}

// Leaves the plain text screen for a map or list page.
void leaveTextScreen(State& st) {
  st.textScreenMode = 0;
  st.plainTextScreen = 0;
}

void showMapAgain(State& st) {
  leaveTextScreen(st);
  st.labelScale = st.mapRange;
  DrawMap(st);
}

// F1 and "?": the help menu; its "Maps" answer leaves the page "CD", whose
// map is loaded and drawn here.
void helpKey(State& st) {
  HelpMenu(st);
  if (st.screenMode == "CD") {
    leaveTextScreen(st);
    drawNamedMap(st, "CD.MAP");
  }
}

// F7: 25 or 43 text rows (43 only where the display gave them at start-up).
void switchTextRows(State& st) {
  Screen& sc = st.io.screen;
  const bool to43 = st.textRows != 43 && st.savedTextRows == 43;
  const int rows = to43 ? 43 : 25;
  const int height = roundEven((to43 ? 8 : 14) * st.verticalScale);
  if (!sc.setTextRows(rows, height)) return;
  st.textRows = rows;
  st.cellHeight = height;
  LayOutScreenRows(st);
  if (OnMapPage(st)) DrawMap(st);
}

// F8: the status rows shown or blanked.
void switchStatusRows(State& st) {
  st.statusRowDisplay = st.statusRowDisplay ? 0 : -1;
  if (st.statusRowDisplay) {
    RefreshStatusRows(st);
    return;
  }
  WriteArea(st, StatusRow1(st), 1, Screen::Columns, "");
  FrameArea(st, 0, st.statusRow1Y1, Screen::Width - 1, st.statusRow1Y2, 0);
  WriteArea(st, StatusRow2(st), 1, Screen::Columns, "");
  FrameArea(st, 0, st.statusRow2Y1, Screen::Width - 1, st.statusRow2Y2, 0);
}

// F10: the plain text screen, or back to the map.
void switchTextScreen(State& st) {
  if (st.textScreenMode) {
    showMapAgain(st);
    return;
  }
  UseTextPage(st);
  st.io.screen.clear();
  st.textScreenMode = -1;
  st.plainTextScreen = -1;
}

// Alt-C: every "heard directly" mark cleared, then the digipeater page.
void clearDirectMarks(State& st) {
  for (int i = 1; i <= st.stationCount; ++i) {
    if (st.stationHeader[i].at(1) == '*') st.stationHeader[i].setAt(1, ' ');
  }
  DigipeaterPage(st, "");
}

void extendedTable(State& st, const std::string& key) {
  const int sc = scanOf(key);
  switch (sc) {
    case scan::Up:
    case scan::Down:
    case scan::Left:
    case scan::Right:
      if (OnMapPage(st)) {
        CursorKey(st, key);
      } else if (onListPage(st) && (sc == scan::Up || sc == scan::Down)) {
        MoveRowMarker(st, sc == scan::Up ? -1 : 1);
      }
      return;
    case scan::Ins:
      if (st.hookedStation >= 0 && st.hookedStation <= st.stationCount) {
        EditHookedPosition(st, st.hookedStation);
      }
      return;
    case scan::End: leaveTextScreen(st); RestorePreviousView(st); return;
    case scan::F1: helpKey(st); return;
    case scan::F2:
      if (!st.lockOption) MessageEntry(st, "");
      return;
    case scan::F6: st.gpsPollDue = 0; return;
    case scan::F7: switchTextRows(st); return;
    case scan::F8: switchStatusRows(st); return;
    case scan::F9: FitAll(st); return;
    case scan::F10: switchTextScreen(st); return;
    default: break;
  }
  if (sc == scan::altLetter('S')) {
    SetupMenu(st);
  } else if (sc == scan::altLetter('E')) {
    if (st.screenMode == "BLTN") ShowBulletinsPage(st);
  } else if (sc == scan::altLetter('N')) {
    SendNtsTraffic(st);
  } else if (sc == scan::altLetter('C')) {
    clearDirectMarks(st);
  } else if (sc == scan::altLetter('T')) {
    ShowPrompt(st, "Use new LIST-TELEMETRY command", InfoColour);
  }
}

// Enter: the hooked menus on their pages; on the map the station nearest
// the cursor is hooked (or unhooked) and its data shown.
void enterKey(State& st) {
  if (st.screenMode == "POS") {
    const int slot = MarkedSlot(st);
    if (slot >= 0) HookedStationMenu(st, slot);
  } else if (st.screenMode == "LSL") {
    const int slot = MarkedSlot(st);
    if (slot >= 0) StatusHookedMenu(st, slot);
  } else if (OnMapPage(st)) {
    HookNearest(st);
    if (st.hookedStation >= 0) ShowStationData(st, st.hookedStation);
  }
  if (st.hookedStation >= 0) SendNmeaPosition(st, st.hookedStation, 0);
}

const char* const NetconCaution =
    " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";

// The caution may stand on the prompt line of either display page (the map's
// and the text pages'); each page that still shows it is cleared.
void clearNetconCaution(State& st) {
  Screen& sc = st.io.screen;
  const int active = sc.activePage();
  const int pages = st.singlePage ? 1 : 2;
  for (int page = 0; page < pages; ++page) {
    if (instr(sc.textRow(page, PromptRow(st)), "NETCON is enabled") == 0) continue;
    sc.setActivePage(page);
    WriteArea(st, PromptRow(st), 1, Screen::Columns, "");
    FrameArea(st, 0, st.promptBoxY1, Screen::Width - 1, st.promptBoxY2, 0);
  }
  sc.setActivePage(active);
}

// Ctrl-N: the net-control cycle on (asking its period) or off.
void netControlKey(State& st) {
  if (st.netconSlot != 0) {
    st.netconSlot = 0;
    ShowTopNotice(st, "", 0);
    clearNetconCaution(st);
    return;
  }
  AskNumber(st, st.netconPeriod, "Enter cycle period");
  st.netconSlot = 1;
  st.netconTime = st.now();
}

// + > . and - < ,: the next or previous station on the map or the page.
void stepKey(State& st, int step) {
  if (OnMapPage(st)) {
    st.stepStation += step;
    StepToStation(st);
  } else if (onListPage(st)) {
    MoveRowMarker(st, step);
  }
}

// C: a hooked station loses its mode letter and is unhooked; otherwise the
// CONTROLS menu, after which some answers show their effect.
void controlsKey(State& st) {
  const int h = st.hookedStation;
  if (h > 0 && h <= st.stationCount) {
    st.stationLine[h].setAt(col::Flag, ' ');
    st.alarmStation = -1;
    st.hookedStation = -1;
    ShowStationData(st, h);
    return;
  }
  ControlsMenu(st);
  const std::string a = st.lastCommandKey;
  if (a == "D" || a == "F") {
    ReplotStations(st);
  } else if (a == "P") {
    leaveTextScreen(st);
    ShowPositionsPage(st);
  }
}

// D: a hooked station is deleted; otherwise the digipeater page.
void deleteKey(State& st) {
  const int h = st.hookedStation;
  if (h > 0 && h <= st.stationCount) {
    removeStation(st, h);
    st.hookedStation = -1;
    DrawMap(st);
    return;
  }
  leaveTextScreen(st);
  DigipeaterPage(st, "");
}

// G: the map centred on the tracked station (the last marked "T"), or the
// own station.
void trackedKey(State& st) {
  int slot = 0;
  for (int i = 1; i <= st.stationCount; ++i) {
    if (st.stationLine[i].at(col::Flag) == 'T') slot = i;
  }
  if (!OnMapPage(st) && st.mapRange > 32) st.mapRange = 32;
  leaveTextScreen(st);
  CentreMapOn(st, slot);
}

bool weatherSymbol(const std::string& record) {
  const char s = mid(record, col::Symbol, 1).empty() ? ' ' : mid(record, col::Symbol, 1)[0];
  return s == '_' || s == 'W';
}

// N: the next weather station after the one last watched; on the bulletins
// and read pages, and on the radiogram form, the NTS traffic instead.
void nextWeatherKey(State& st) {
  if (st.screenMode == "BLTN" || st.screenMode == "NTS" || OnReadPage(st)) {
    ShowNtsTraffic(st);
    return;
  }
  const int n = st.stationCount;
  const int after = st.weatherWatchStation > 0 ? st.weatherWatchStation : 0;
  for (int k = 1; k <= n; ++k) {
    int i = after + k;
    while (i > n) i -= n;
    if (!weatherSymbol(st.stationLine[i])) continue;
    st.weatherWatchStation = i;
    st.hookedStation = i;
    st.currentStation = i;
    ShowWeatherOf(st, i);
    return;
  }
}

// K: on the read page the oldest incoming message goes; the read page.
void killMessageKey(State& st) {
  if (OnReadPage(st) && !st.lockOption && st.incomingCount > 0) removeIncoming(st, 1);
  ShowMessagesPage(st);
}

void singleKey(State& st, const std::string& key) {
  if (key.size() != 1) return;
  const char k = key[0];
  switch (k) {
    case '2': case '4': case '6': case '8':
      if (OnMapPage(st)) CursorKey(st, key);
      return;
    case '\r': enterKey(st); return;
    case '\x1b':  // on the map the cursor goes home; any other page gives the map back
      if (OnMapPage(st)) {
        CursorToCentre(st);
      } else {
        showMapAgain(st);
      }
      return;
    case '\t':
      if (!st.textScreenMode) st.screenSaverOn = -1;
      return;
    case CtrlN: netControlKey(st); return;
    case '+': case '>': case '.': stepKey(st, 1); return;
    case '-': case '<': case ',': stepKey(st, -1); return;
    case ']': HalveLabelScale(st); return;
    case '[': DoubleLabelScale(st); return;
    case ' ': showMapAgain(st); return;
    case '?': helpKey(st); return;
    case 'A': ShowPrompt(st, "Use new LIST-LOG command", InfoColour); return;
    case 'B':
      leaveTextScreen(st);
      st.newBulletinFlag = 0;
      ShowBulletinsPage(st);
      return;
    case 'C': controlsKey(st); return;
    case 'D': deleteKey(st); return;
    case 'E': EraseOutgoing(st); return;
    case 'F': FileMenu(st); return;
    case 'G': trackedKey(st); return;
    case 'H': leaveTextScreen(st); ShowHeardPage(st, ""); return;
    case 'I':
      if (!st.lockOption) InputMenu(st);
      return;
    case 'J':
      if (Just(st, st.symbolFilter)) DrawMap(st);
      return;
    case 'K': killMessageKey(st); return;
    case 'L': leaveTextScreen(st); ListMenu(st); return;
    case 'M': MapsMenu(st); return;
    case 'N': nextWeatherKey(st); return;
    case 'O': OperationsMenu(st); return;
    case 'P': leaveTextScreen(st); ShowPositionsPage(st); return;
    case 'Q': QuitCommand(st); return;
    case 'R': leaveTextScreen(st); ShowMessagesPage(st); return;
    case 'S':
      if (!st.lockOption) MessageEntry(st, "");
      return;
    case 'T': leaveTextScreen(st); ShowEventPage(st); return;
    case 'U':
      st.screenMode = "VIA";
      ShowTextFile(st, "UNPROTO.sys", TextPlace::System);
      PathEntry(st);
      return;
    case 'V': ShowViewPage(st); return;
    case 'W':
      if (WeatherAlarms(st)) DrawMap(st);
      return;
    case 'X': XmtMenu(st); return;
    default: return;
  }
}

// What follows every key.
void afterKey(State& st) {
  const double now = st.now();
  if (elapsed(now, st.lastKeyTime) > LongIdle) {
    st.positionInterval = 120;
    st.positionNextDue = now;
  }
  st.lastKeyTime = now;
  st.screenSaved = 0;
  if (st.tncMaybeConnected) ShowPrompt(st, "YOU MAY BE STILL CONNECTED...", WarningColour);
  if (st.netconSlot != 0) {
    ShowPrompt(st, NetconCaution, WarningColour);
  }
  if (st.textScreenMode && st.plainTextScreen) {
    Screen& sc = st.io.screen;
    sc.locate(2, 4);
    sc.print(" SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore", false);
    st.screenMode = "DOZ";
  }
  if (!OnMapPage(st)) {
    st.hookedStation = -1;
    st.symbolFilter.clear();
    st.bordersOn = 0;
    st.bordersOverlap = 0;
  }
  if (st.newBulletinFlag && elapsed(now, st.bulletinReminderTime) > BulletinReminder) {
    st.bulletinReminderTime = now;
    ShowTopNotice(st, "NEW BULLETIN! CK B-PAGE", InfoColour);
    if (st.netMinimizeTime != 0) ShowPrompt(st, "NET MINIMIZED!  Overide with C-X)", WarningColour);
    SendMorse(st, "B");
  }
  st.lastCommandKey = "";
}

}  // namespace

bool OnMapPage(const State& st) { return left(st.screenMode, 3) == " MP" && !st.textScreenMode; }

bool OnReadPage(const State& st) { return right(st.screenMode, 4) == "READ"; }

void ReplotStations(State& st) {
  if (OnMapPage(st)) PlotAllStations(st);
}

void ExtendedKey(State& st, const std::string& key) {
  const int sc = scanOf(key);
  const bool paging = sc == scan::PgUp || sc == scan::PgDn || sc == scan::Home;
  if (paging && !OnMapPage(st)) {
    if ((sc == scan::PgDn && PageDown(st)) || (sc == scan::PgUp && PageUp(st)) ||
        (sc == scan::Home && PageHome(st))) {
      return;
    }
  }
  if (paging || sc == scan::CtrlPgUp || sc == scan::CtrlPgDn) {
    leaveTextScreen(st);
    ZoomKey(st, key);
    return;
  }
  extendedTable(st, key);
}

void dispatchKey(State& st) {
  // 1. A key left by a long drawing or the mouse comes first.
  std::string key;
  if (!st.pendingKey.empty()) {
    key = st.pendingKey;
    st.pendingKey.clear();
  } else {
    key = st.io.display->inkey();
  }
  if (key.empty()) return;
  // 2.
  if (key.size() == 1) key = upper(key);  // an extended key keeps its scan code
  st.lastCommandKey = key;
  if (isExtended(key)) {
    // 3.
    ExtendedKey(st, key);
  } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '9' &&
             SelectStoredView(st, key[0] - '0')) {
    // 4. A stored view was selected.
  } else {
    // 5.
    singleKey(st, key);
  }
  // 6.
  afterKey(st);
}

}  // namespace tarvo
