// Backups, traffic logs and track histories. Every file is built whole and
// written with an atomic replace, so a crash or a full disk mid-write never
// leaves half a file where the last good one was.
#include "files/backup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/prompt_line.h"
#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr std::string_view AutoBackupName = "MAX-UP.BK";
constexpr std::string_view NoSaveName = "BAKS\\N.BK";
constexpr int EventSlots = MessageRows;  // the event ring holds 40 lines
constexpr int HourlyWidth = decltype(State::stationHourly)::value_type::width;
constexpr int HeaderWidth = decltype(State::stationHeader)::value_type::width;
constexpr int DxWidth = decltype(State::dxLine)::value_type::width;
constexpr int BulletinWidth = decltype(State::bulletinLine)::value_type::width;
constexpr int BulletinsKept = BulletinSlots - 1;
// The queries answered per hour (QuerySlot) ride on an "n," line of their
// own under a name no station can have; readers that do not know it find no
// station.
constexpr std::string_view QueryName = "*QUERIES*";

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && upper(s.substr(s.size() - tail.size())) == tail;
}

bool isAutoBackup(std::string_view name) { return endsWith(name, AutoBackupName); }

void addLine(std::string& out, std::string_view key, std::string_view data) {
  out += key;
  out += data;
  out += "\r\n";
}

void saveTone(State& st) { st.io.speaker->tone(1200, 1); }

// Where a backup lies on the host: inside the program directory, or, for a
// name that starts with "/" (the shared folder of the network modes on this
// host), that host path with "\" read as "/".
std::string backupHostPath(const State& st, const std::string& name) {
  if (name.empty() || name[0] != '/') return st.io.files.resolve(name);
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  return st.io.files.resolveOperatorPath(path);
}

// A notice on the third-last text row, where the saves report themselves.
void saveNotice(State& st, int col, const std::string& text) {
  WriteAt(st, st.textRows - 2, col, text);
}

// The lines of a history file: what is there already (a second write in the
// same minute gets the same name) and then the new lines.
bool writeHistoryFile(State& st, const std::string& name, const std::string& lines) {
  std::string content;
  std::vector<std::string> old;
  if (st.io.files.exists(name) && st.io.files.readLines(name, old)) {
    for (const std::string& l : old) content += l + "\r\n";
  }
  content += lines;
  return st.io.files.writeFileAtomic(name, content);
}

// A station record as a backup may hold it: a call in columns 1-9 and a
// position whose hemispheres sit in columns 26 and 36.
bool stationRecordSound(std::string_view rec) {
  if (rec.size() < 37 || rec.size() > 80) return false;
  if (trim(rec.substr(col::Call - 1, col::CallWidth)).empty()) return false;
  const char ns = rec[col::NorthSouth - 1], ew = rec[col::EastWest - 1];
  return (ns == 'N' || ns == 'S') && (ew == 'E' || ew == 'W');
}

bool fitsRecord(std::string_view data, int width) {
  return static_cast<int>(data.size()) <= width;
}

void noteBad(BackupReading& r, std::string_view line) {
  if (r.firstBad == 0) {
    r.firstBad = r.lineNumber;
    r.firstBadText = std::string(left(line, 40));
  }
}

}  // namespace

std::string completeName(std::string_view name, std::string_view directory,
                         std::string_view extension) {
  std::string out(name);
  if (out.size() < 3 || out.find('.', 2) == std::string::npos) {
    out += ".";
    out += extension;
  }
  const bool drive = out.size() >= 2 && out[1] == ':';
  const bool rooted = !out.empty() && out[0] == '\\';
  const bool parent = out.rfind("..", 0) == 0;
  const bool hasFolder = out.find('\\') != std::string::npos;
  if (!drive && !rooted && !parent && !hasFolder) out = std::string(directory) + "\\" + out;
  return out;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 12 || name.front() == '.') return false;
  int dots = 0;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
    if (c == '.') ++dots;
  }
  return dots <= 1;
}

std::string BackupText(const State& st) {
  std::string out;
  out.reserve(64 * 1024);
  addLine(out, "c,",
          numText(st.mapCenterLat) + " ," + numText(st.mapCenterLong) + " ," +
              numText(st.mapRange) + " ");
  for (int i = 0; i <= st.statusCount; ++i) addLine(out, "l,", trimRight(st.statusLine[i].str()));
  for (int i = 1; i <= st.stationCount; ++i)
    addLine(out, "d,", trimRight(st.stationHeader[i].str()));
  for (int i = 1; i <= st.outgoingCount; ++i) addLine(out, "s,", st.outgoingLine[i]);
  for (int i = 1; i <= st.incomingCount; ++i) addLine(out, "t,", st.incomingLine[i]);
  for (int i = 1; i <= st.stationCount; ++i) addLine(out, "p,", trimRight(st.stationLine[i].str()));
  for (int i = 1; i <= st.trafficCount; ++i) addLine(out, "a,", trimRight(st.trafficLine[i].str()));
  // The event ring from the slot after the newest, oldest first.
  const int newest = std::clamp(st.eventIndex, 0, EventSlots);
  for (int k = 1; k <= EventSlots; ++k) {
    const int slot = (newest + k - 1) % EventSlots + 1;
    addLine(out, "r,", trimRight(st.eventLine[slot].str()));
  }
  for (int i = 0; i <= st.stationCount; ++i)
    addLine(out, "n,", left(st.stationLine[i].str(), 9) + trimRight(st.stationHourly[i].str()));
  addLine(out, "n,", std::string(QueryName) + trimRight(st.stationHourly[QuerySlot].str()));
  for (int i = 0; i < DxLines; ++i) addLine(out, "x,", st.dxLine[i].str());
  // Bulletins, in their sorted order.
  for (int i = 1; i <= std::clamp(st.bulletinCount, 0, BulletinsKept); ++i)
    addLine(out, "b,", trimRight(st.bulletinLine[i].str()));
  return out;
}

bool applyBackupLine(State& st, std::string_view line, BackupReading& r) {
  if (line.size() < 2 || line[1] != ',' || line.find('\0') != std::string_view::npos) {
    if (!trim(line).empty()) noteBad(r, line);
    return trim(line).empty();
  }
  const char key = line[0];
  // A control byte in a file is damage; kept as a placeholder, it can never
  // act as a command where the text is shown or sent.
  const std::string printable = printableText(line.substr(2));
  const std::string_view data = printable;
  auto bad = [&] {
    noteBad(r, line);
    return false;
  };
  if (!r.mergeAllowed && (key == 's' || key == 't' || key == 'r' || key == 'n' || key == 'b'))
    return true;
  if (!r.ownFile && (key == 's' || key == 't')) return true;
  std::array<int, 4>& pos = st.backupLoadPositions;  // [1] events, [3] DX lines
  switch (key) {
    case 'c': {
      const size_t a = data.find(','), b = a == std::string_view::npos ? a : data.find(',', a + 1);
      if (b == std::string_view::npos) return bad();
      st.mapCenterLat = val(data.substr(0, a));
      st.mapCenterLong = val(data.substr(a + 1, b - a - 1));
      st.mapRange = val(data.substr(b + 1));
      return true;
    }
    case 'l': {
      if (!fitsRecord(data, 80)) return bad();
      st.statusCount = std::min(st.statusCount + 1, ListCapacity - 1);
      st.statusLine[st.statusCount] = data;
      // The file's own status is the writer's: the station's own file keeps
      // its status in slot 0 and not twice.
      if (st.statusCount == 1 &&
          midIs(st.statusLine[0], statusCol::Call, left(st.statusLine[1], col::CallWidth))) {
        r.ownFile = true;
        st.statusLine[1].clear();
        st.statusCount = 0;
      }
      return true;
    }
    case 'd':
      if (!fitsRecord(data, HeaderWidth)) return bad();
      r.headers.emplace_back(data);
      return true;
    case 'p': {
      if (!stationRecordSound(data)) return bad();
      const int fileSlot = ++r.stationLines;
      const std::string key9 = padTo(data.substr(0, col::CallWidth), col::CallWidth);
      findStation(st, key9);
      // The own station and stations already in the tables keep their records.
      if (st.currentStation >= 0) return true;
      st.stationCount = std::min(st.stationCount + 1, StationCapacity - 1);
      const int s = st.stationCount;
      st.stationLine[s] = data;
      if (!r.ownFile && st.stationLine[s].at(col::Type) == '+') st.stationLine[s].setAt(col::Type, '*');
      st.stationHeader[s] =
          fileSlot <= static_cast<int>(r.headers.size()) ? r.headers[fileSlot - 1] : " ";
      st.stationHourly[s] = "";
      st.stationNextDue[s] = 0;
      st.stationInterval[s] = 8;
      return true;
    }
    case 's':
      if (st.outgoingCount + st.incomingCount >= MessageRows) return true;
      st.outgoingCount += 1;
      st.outgoingLine[st.outgoingCount] = std::string(data);
      st.outgoingNextDue[st.outgoingCount] = st.now() + st.randomFraction() * 60;
      st.outgoingInterval[st.outgoingCount] = 120;
      r.messageLines += 1;
      return true;
    case 't':
      if (st.outgoingCount + st.incomingCount >= MessageRows) return true;
      st.incomingCount += 1;
      st.incomingLine[st.incomingCount] = std::string(data);
      st.incomingDupes[st.incomingCount] = 0;
      r.messageLines += 1;
      return true;
    case 'a': {
      if (!fitsRecord(data, 80)) return bad();
      st.trafficCount = std::min(st.trafficCount + 1, ListCapacity - 1);
      st.trafficLine[st.trafficCount] = data;
      return true;
    }
    case 'r':
      if (!fitsRecord(data, 80)) return bad();
      pos[1] = std::min(pos[1] + 1, EventSlots);
      st.eventLine[pos[1]] = data;
      st.eventIndex = pos[1];
      return true;
    case 'n': {
      if (!fitsRecord(data, 9 + HourlyWidth)) return bad();
      // Hourly counts follow their station by call, so a merge or a skipped
      // record cannot give them to a neighbour.
      const std::string call = padTo(data.substr(0, std::min<size_t>(9, data.size())), 9);
      if (call == QueryName) {
        st.stationHourly[QuerySlot] = mid(data, 10);
        return true;
      }
      findStation(st, call);
      if (st.currentStation >= 0) st.stationHourly[st.currentStation] = mid(data, 10);
      return true;
    }
    case 'x':
      if (!fitsRecord(data, DxWidth)) return bad();
      if (pos[3] < DxLines) st.dxLine[pos[3]++] = data;
      else st.dxLine[DxLines - 1] = data;
      return true;
    case 'b':
      if (!fitsRecord(data, BulletinWidth)) return bad();
      st.bulletinCount = std::min(std::max(st.bulletinCount, 0) + 1, BulletinsKept);
      st.bulletinLine[st.bulletinCount] = data;
      return true;
    case 'e':
      r.ended = true;
      return true;
    case 'z':
      clearAll(st);
      st.modemActivityTime = st.now();
      return true;
    case 'f': {
      const std::string name = trim(line.substr(2));  // as written: no placeholders
      if (!isPlainFileName(name)) return bad();
      WriteAt(st, st.textRows - 1, 1, "Saving " + name);
      st.io.files.writeFileAtomic("BAKS\\" + name, BackupText(st));
      if (st.modemCallUp == 2) st.modemCallUp = 1;
      return true;
    }
    default:
      return bad();
  }
}

void LoadBackup(State& st, const std::string& given) {
  const std::string name = completeName(given, "BAKS", "BK");
  if (!st.lanDirectory.empty() && st.lanMode == "S")
    ShowPrompt(st, "Getting " + name, InfoColour);
  std::vector<std::string> lines;
  const std::string path = backupHostPath(st, name);
  if (!FileService::hostFileExists(path)) return;  // a missing backup is no fault
  st.fileError = 0;
  if (!st.io.files.readHostLines(path, lines)) return;
  if (!isAutoBackup(name)) {
    st.fadeTime = 0;
    st.backupLoadedTime = st.now();
  }
  BackupReading r;
  r.mergeAllowed = st.stationCount == 0;
  for (const std::string& line : lines) {
    r.lineNumber += 1;
    st.decodeStage = "LL" + left(line, 60);
    applyBackupLine(st, line, r);
    if (r.ended) break;
  }
  st.decodeStage.clear();
  if (r.firstBad > 0) {
    ShowPrompt(st,
               name + ": line" + numText(r.firstBad) + " damaged, skipped: " + r.firstBadText,
               WarningColour);
  }
  // The read page shows the messages that were loaded.
  if (r.messageLines > 0) st.pendingKey = "R";
}

void WriteBackup(State& st, const std::string& given) {
  const std::string name = completeName(given, "BAKS", "BK");
  if (upper(name) == NoSaveName) return;
  if (!isAutoBackup(name)) st.saveAllFlag = true;
  saveNotice(st, 1, " SAVING " + name);
  st.fileError = 0;
  if (st.io.files.writeHostFileAtomic(backupHostPath(st, name), BackupText(st))) {
    saveTone(st);
    FrameArea(st, 0, st.statusRow1Y1, Screen::Width - 1, st.promptBoxY2, QuestionColour);
  }
  saveTrackHistory(st);
  WriteTrafficLog(st);
  st.saveAllFlag = false;
  CloseNmeaLog(st);
}

void saveTrackHistory(State& st) {
  if (st.historyCount <= 0) return;
  if (st.logOn || st.saveAllFlag) {
    const std::string name = completeName("TK" + st.localStamp, "HSTS", "HST");
    saveNotice(st, 25, " Saving " + name);
    std::string lines;
    for (int i = 1; i <= st.historyCount; ++i) lines += trimRight(st.historyLine[i].str()) + "\r\n";
    st.fileError = 0;
    // The buffer is emptied only when its lines are safely in the file.
    if (writeHistoryFile(st, name, lines)) st.historyCount = 0;
  } else {
    const int keep = std::max(0, st.historyCount - 10);
    // Line i + 10 becomes line i; the ten oldest come round behind and are
    // blanked with the rest of what is no longer counted.
    if (keep > 0)
      for (int k = 0; k < 10; ++k) st.historyLine.turn();
    for (int i = keep + 1; i <= st.historyCount; ++i) st.historyLine[i].clear();
    st.historyCount = keep;
  }
  saveTone(st);
}

void WriteTrafficLog(State& st) {
  st.trafficWriteFlag = false;
  if (st.trafficCount <= 0) return;
  if (st.logOn || st.saveAllFlag) {
    const std::string name = completeName("BL" + st.localStamp, "LOGS", "LOG");
    saveNotice(st, 50, " Saving " + name);
    std::string lines;
    for (int i = 1; i <= st.trafficCount; ++i) lines += trimRight(st.trafficLine[i].str()) + "\r\n";
    st.fileError = 0;
    if (writeHistoryFile(st, name, lines))
      st.lastLoggedMarker = st.trafficLine[std::max(1, st.trafficCount - 1)].str();
  }
  saveTone(st);
}

std::string AskBackupName(State& st, const std::string& proposed) {
  std::string name = trim(AskText(st, proposed, "Enter filename (B=MAX-UP.BK)"));
  if (name.empty()) return "";
  if (name == "B") name = "MAX-UP";
  name = completeName(name, "BAKS", "BK");
  if (!isAutoBackup(name)) st.saveAllFlag = true;
  return name;
}

std::string AskReloadName(State& st) {
  OpenPage(st, "OTHR", 1, 1);
  st.io.screen.locate(4, 1);
  PrintDirectory(st, "BAKS\\*.*");
  std::string name = trim(AskText(st, "", "File to reload (B for MAX-UP):"));
  if (name == "B") name = std::string(AutoBackupName);
  return name;
}

}  // namespace tarvo
