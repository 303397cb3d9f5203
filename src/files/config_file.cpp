// The configuration file "\CFIG843." + extension: the built-in defaults, the
// command tail that chooses the file, reading and saving every setting, and
// the new-user set-up when there is no file yet.
//
// The file is one walk over the layout below, run either to read or to
// write, so both directions always agree on the order of the fields.
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "files/config_file.h"
#include "files/config_layout.h"
#include "map/geometry.h"
#include "map/map_view.h"
#include "map/symbols.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr int ConfigChannel = 3;  // the channel the trap closes on a file error
constexpr int ExtensionLength = 3;

std::string configFileName(const std::string& extension) { return "\\CFIG843." + extension; }

// The COM port number of a name such as "COM2:", 0 for anything else.
int portOfName(const std::string& name) {
  std::string n = upper(trim(name));
  if (left(n, 3) != "COM") return 0;
  int p = roundEven(val(mid(n, 4, 1)));
  return (p >= 1 && p <= 4 && mid(n, 4, 1) >= "1") ? p : 0;
}

// Settings that follow from what was read.
void afterReading(State& st) {
  if (st.mapOffsetNorth > 2000 || st.mapOffsetNorth < -2000) st.mapOffsetNorth = 0;
  if (st.mapOffsetWest > 2000 || st.mapOffsetWest < -2000) st.mapOffsetWest = 0;
  // A zone beyond a day is damage; the clock and every stamp hang on it.
  if (!(std::fabs(st.zoneOffsetHours) <= 24)) st.zoneOffsetHours = 0;
  refreshStamps(st);
  st.stationLine[0].setMid(col::Type, "@" + st.zuluStamp);
  st.ownCall = st.stationLine[0].mid(col::Call, col::CallWidth);
  parsePosition(st.stationLine[0], st.ownLat, st.ownLong);
  // The ports as the set-up left them.
  if (st.tncPort < 0 || st.tncPort > 4) st.tncPort = 0;
  st.tncPresent = st.tncPort > 0 && !st.modemPresent ? -1 : 0;
  st.secondPort = portOfName(st.devicePortName);
  st.secondDevice = "";
  if (st.secondPort > 0) {
    if (st.gpsAttached)
      st.secondDevice = "GPS";
    else if (st.weatherStationType != 0)
      st.secondDevice = "WX";
    else if (st.nmeaOutGga)
      st.secondDevice = "GGA";
  }
  // 25 or 43 rows, where the screen has them.
  if (st.textRows != 25 && st.textRows != 43) st.textRows = st.savedTextRows;
  if (st.textRows != st.io.screen.textRows()) {
    int cell = roundEven((st.textRows == 43 ? 8 : 14) * st.verticalScale);
    if (st.textRows == 43 && !st.io.display->supportsTextRows(43)) {
      st.textRows = st.io.screen.textRows();
    } else if (st.io.screen.setTextRows(st.textRows, cell)) {
      st.cellHeight = cell;
      LayOutScreenRows(st);
    } else {
      st.textRows = st.io.screen.textRows();
    }
  }
  if (st.io.screen.colours() == 16 && st.textForeground >= 0 && st.textForeground <= 15 &&
      st.textBackground >= 0 && st.textBackground <= 15 && st.textForeground != st.textBackground)
    st.io.screen.color(st.textForeground, st.textBackground);
}

}  // namespace

// The built-in defaults, then the switches: "/N" alone starts without the
// automatic backup; otherwise the three characters after the first "/", as
// typed, are the extension.
void ReadCommandTail(State& st, const std::string& tail) {
  LoadConfigDefaults(st);
  st.configExtension = "APR";
  st.noBackupReload = 0;
  std::string t = trim(tail);
  if (upper(t) == "/N") {
    st.noBackupReload = -1;
    return;
  }
  int slash = instr(1, t, "/");
  if (slash == 0) return;
  std::string ext = trimRight(mid(t, slash + 1, ExtensionLength));
  int blank = instr(1, ext, " ");
  if (blank > 0) ext = left(ext, blank - 1);
  if (!ext.empty()) st.configExtension = ext;
}

void LoadConfigDefaults(State& st) {
  st.unprotoPath = " VIA WIDE";
  st.hfAlias = "ECHO";
  st.vhfAlias = "RELAY";
  st.port1DeviceWord = "TNC";
  st.queryText = "?APRS?";
  st.messageGroups = "ALL, CQ, QST, DOS";
  st.statusInterval = 300;
  st.positionInterval = 30;
  st.maxInterval = 1800;
  st.gpsRate = 540;
  st.screenRate = 30;
  st.fadeTime = 120;
  st.pathLimit = 54;
  // A missing glyph file is reported when a symbol first needs it.
  if (st.io.files.exists("SYSTEM\\CHARS.SYS")) ReadOverlayGlyphs(st);
}

bool ReadConfig(State& st) {
  st.fileName = configFileName(st.configExtension);
  st.configFault.clear();
  if (!st.io.files.exists(st.fileName)) return false;
  st.fileError = 0;
  if (!st.io.files.open(ConfigChannel, st.fileName, FileService::Mode::Input)) return false;
  ConfigWalk walk(st, ConfigWalk::Direction::Read, ConfigChannel);
  WalkConfigLayout(st, walk);
  st.io.files.close(ConfigChannel);
  int failedLine = walk.failedLine();
  st.fileError = 0;
  afterReading(st);
  if (failedLine > 0) {
    // What was read stays; the rest keeps its defaults. The file itself is
    // left as it is until the operator saves.
    st.configFault = mid(st.fileName, 2) + " damaged at line " + numTextTrim(failedLine) +
                     "; later settings are defaults";
    AskKey(st, st.configFault + ". Hit any key");
  }
  return true;
}

// The whole file is built first and then put in place in one step, so a
// failed save leaves the old file as it was.
std::string ConfigText(State& st) {
  ConfigWalk walk(st, ConfigWalk::Direction::Write, 0);
  WalkConfigLayout(st, walk);
  return walk.result();
}

bool SaveConfig(State& st) {
  st.fileName = configFileName(st.configExtension);
  st.fileError = 0;
  bool ok = st.io.files.writeFileAtomic(st.fileName, ConfigText(st));
  if (ok) {
    st.homeView.lat = st.mapCenterLat;
    st.homeView.lon = st.mapCenterLong;
    st.homeView.range = st.mapRange;
    RememberPreviousView(st);  // End comes back to the view just saved
  }
  return ok;
}

void WriteConfig(State& st) {
  int row = StatusRow1(st);
  WriteArea(st, row - 2, 1, Screen::Columns,
            " You may specify a 3 char extension to your CFIG filename so that when you");
  WriteArea(st, row - 1, 1, Screen::Columns,
            " invoke TARVO from DOS, you can use a /XXX switch to choose your CFIG file.");
  std::string typed;
  AskText(st, st.configExtension, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc)",
          false, &typed);
  WriteArea(st, row - 2, 1, Screen::Columns, "");
  WriteArea(st, row - 1, 1, Screen::Columns, "");
  std::string ext = left(trim(typed), ExtensionLength);
  if (!ext.empty()) {
    for (char c : ext) {
      bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '$' || c == '#';
      if (!plain) {
        ShowPrompt(st, " Not a file extension: " + ext + "   Config NOT saved", WarningColour);
        return;
      }
    }
    st.configExtension = ext;
  }
  ShowPrompt(st, " Saving Config", InfoColour);
  if (!SaveConfig(st))
    ShowPrompt(st, " " + mid(st.fileName, 2) + " NOT saved; the old file is kept", WarningColour);
}

// A station with no configuration: the own call and clock, then the ports.
void NewUserSetup(State& st) {
  std::string def = trim(st.stationLine[0].mid(col::Call, col::CallWidth));
  std::string call = trim(AskText(st, def.empty() ? "N0CALL" : def, "Radio CALLSIGN"));
  int blank = instr(1, call, " ");
  if (blank > 0) call = left(call, blank - 1);
  call = left(call, 9);
  if (call.empty()) call = "N0CALL";
  st.pcClockUtc = AskKey(st, "PC clock in (Z)ulu or (L)ocal? [L]") == "Z" ? -1 : 0;
  AskNumber(st, st.zoneOffsetHours, "Time Zone (-5 if EST, -8 if PST etc)");
  if (st.zoneOffsetHours < -24 || st.zoneOffsetHours > 24) st.zoneOffsetHours = 0;
  st.daylightSaving = AskKey(st, "Daylight Savings Time (y/N)") == "Y" ? -1 : 0;
  // The own records, stamped by the clock just described.
  refreshStamps(st);
  st.stationLine[0] = padTo(call, 10) + "@" + st.zuluStamp + "0000.00N/00000.00W/NewUser";
  st.ownCall = st.stationLine[0].mid(col::Call, col::CallWidth);
  parsePosition(st.stationLine[0], st.ownLat, st.ownLong);
  st.statusLine[0] = padTo(call, 10) + padTo(st.localStamp, 7) + ">" + st.zuluStamp;
  PortsDialog(st);
}

}  // namespace tarvo
