// The XMT menu (with its guard against transmitting too rapidly), the FILE
// menu and the quit command.
#include <cmath>
#include <string>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "devices/devices.h"
#include "features/features.h"
#include "files/backup.h"
#include "map/map_draw.h"
#include "map/map_view.h"
#include "platform/clock.h"
#include "station/command_menus.h"
#include "station/station.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double XmtGuard = 8;  // seconds between two XMT commands

const char* const RestoreFile = "SYSTEM\\RESTORE.TNC";
const char* const AutoBackup = "BAKS\\MAX-UP.BK";

// FILE "Appnd" and "Load": a backup read into the tables ("Load" empties
// them first), then the map drawn unless the read page is to be shown.
void reloadBackup(State& st, bool emptyFirst) {
  const std::string name = AskReloadName(st);
  if (name.empty()) return;
  if (emptyFirst) clearAll(st);
  LoadBackup(st, name);
  if (!OnReadPage(st) && st.pendingKey != "R") DrawMap(st);
}

// FILE "Ethrnet": the shared-directory mode and its settings.
void networkMode(State& st) {
  const std::string a = AskKey(st, "Master, Slave, or None");
  if (a != "M" && a != "S") {
    st.lanMode = "N";
    return;
  }
  st.lanMode = a;
  std::string typed;
  AskText(st, st.lanDirectory, "Path for NETWORK file (example D:)", false, &typed);
  if (!trim(typed).empty()) st.lanDirectory = trim(typed);
  AskNumber(st, st.lanPeriod, "Enter update periodicity in Seconds");
  st.lanBackupTime = st.now();
}

// FILE "DOS": the host's command interpreter, in the terminal TARVO was
// started from. Nothing typed at a prompt of this program reaches it.
void commandInterpreter(State& st) {
  if (!st.io.runShell()) {
    ShowPrompt(st, " No command interpreter: TARVO was not started from a terminal", InfoColour);
    return;
  }
  LayOutScreenRows(st);
  DrawMap(st);
}

}  // namespace

void XmtMenu(State& st) {
  const double since = st.xmtGuardTime < 0 ? XmtGuard : elapsed(st.now(), st.xmtGuardTime);
  if (since < XmtGuard) {
    const double wait = std::ceil(XmtGuard - since);
    ShowPrompt(st, " Transmitting too rapidly.  (Wait" + numText(wait) + " secs)...", QuestionColour);
    return;
  }
  const std::string a =
      AskKey(st, "XMT:  All, Bltns, CQ, LastACK, Msgs, Objects, Posit, Query, Resource, Status");
  st.lastCommandKey = "X";
  st.xmtGuardTime = st.now();
  if (a == "L") {
    st.ackCountdown = 31;  // the delayed acknowledgement goes out again
  } else if (a == "M") {
    double n = 0;
    AskNumber(st, n, "Which MSG line");
    const int line = roundEven(n);
    if (line >= 1 && line <= st.outgoingCount) {
      st.outgoingNextDue[line] = st.now();
      st.outgoingInterval[line] = 8;
    }
    SendMessages(st);
  } else if (a == "Q") {
    QueryMenu(st);
  } else if (a == "R") {
    SendResourceLine(st);
  } else if (a.size() == 1 && instr("ABCOPS", a) > 0) {
    XmtChoice(st, a);
  } else {
    st.xmtGuardTime = -1;  // nothing was sent: no need to wait
  }
}

void FileMenu(State& st) {
  const std::string a =
      AskKey(st, "FILE:  Appnd, DOS, Ethrnet, Get, HngUp, Load, New, Print>, Replay, Save, sOrt");
  st.lastMenuAnswer = a;
  if (a == "A" || a == "L") {
    reloadBackup(st, a == "L");
  } else if (a == "D") {
    commandInterpreter(st);
  } else if (a == "E") {
    networkMode(st);
  } else if (a == "G") {
    ModemDial(st);
    // The directory makes way for the map the remote's stations come onto;
    // the cursor stays where the operator put it, as the logon tells the
    // remote where we look.
    if (st.modemCallUp == 2) {
      const double lat = st.cursorLat, lon = st.cursorLong;
      DrawMap(st);
      st.cursorLat = lat;
      st.cursorLong = lon;
      MoveCursor(st, 0, 0, 0);
      ShowTopNotice(st, " Dialing..", QuestionColour);
    }
  } else if (a == "H") {
    HangUpModem(st);
  } else if (a == "N") {
    clearAll(st);
    ShowStatusPage(st);
  } else if (a == "O") {
    OrderByTime(st);
  } else if (a == "P") {
    PrintMenu(st);
  } else if (a == "R") {
    ReplayTrack(st, 1);
  } else if (a == "S") {
    const std::string name = AskBackupName(st, "BK" + st.localStamp + ".BK");
    if (!name.empty()) WriteBackup(st, name);
  }
}

void QuitCommand(State& st) {
  // The question must be seen: on the plain text screen (after a help page,
  // say) prompts draw nothing, and Esc here quits without saving.
  if (st.textScreenMode) {
    st.textScreenMode = 0;
    st.plainTextScreen = 0;
    DrawMap(st);
  }
  const std::string a =
      AskKey(st, "Quit with changes, eXit and save, ESC with no saves, any key to resume");
  if (a == "\x1b") {
    st.quitRequested = -1;  // at once, nothing saved
    return;
  }
  if (a != "Q" && a != "X") return;
  if (!st.io.files.exists(RestoreFile)) {
    ShowPrompt(st, std::string("File ") + RestoreFile + " not found!...", WarningColour);
  }
  RestoreTnc(st, a);
  std::string name = AutoBackup;
  if (a == "Q") {
    name = AskBackupName(st, "MAX-UP.BK");
    if (name.empty()) name = AutoBackup;
  }
  WriteBackup(st, name);
  st.quitRequested = -1;
}

}  // namespace tarvo
