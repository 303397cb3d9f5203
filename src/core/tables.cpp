// The fixed-capacity tables: find, add, remove, scroll, clear.
#include "core/record.h"
#include "core/tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/state.h"
#include "core/text.h"

namespace tarvo {

std::string call9(const std::string& call) { return padTo(call, 9); }

std::string ownCallOf(const State& st) {
  return trimRight(st.stationLine[0].mid(col::Call, col::CallWidth));
}

namespace {

// The first slot first..last whose columns 1-9 hold key, or -1.
template <class Table>
int firstSlotWithKey(const Table& lines, int first, int last, std::string_view key) {
  if (first < 0 || last < first) return -1;
  return lines.firstWithKey(key, size_t(first), size_t(last));
}

}  // namespace

void findStation(State& st, std::string_view key) {
  st.currentStation = firstSlotWithKey(st.stationLine, 0, st.stationCount, key);
}

int stationSlotOf(const State& st, std::string_view key, int first) {
  int slot = firstSlotWithKey(st.stationLine, first, st.stationCount, key);
  return slot < 0 && first > 0 ? 0 : slot;
}

void copyStationSlot(State& st, int from, int to) {
  st.stationLine[to] = st.stationLine[from];
  st.stationHeader[to] = st.stationHeader[from];
  st.stationHourly[to] = st.stationHourly[from];
  st.stationNextDue[to] = st.stationNextDue[from];
  st.stationInterval[to] = st.stationInterval[from];
}

void addStation(State& st, const std::string& key) {
  st.newStationFlag = -1;
  st.stationCount += 1;
  if (st.stationCount >= StationCapacity) {
    st.stationCount = StationCapacity;
    removeStation(st, 999);
    if (st.pathLimit > 29 && st.pathLimit < 55) st.pathLimit *= 0.97;
  } else {
    st.jobs.sendMorse(st, "N");
  }
  int s = st.stationCount;
  // The call, " @", the time heard and a blank position.
  char text[Record80::width];
  std::memset(text, ' ', sizeof text);
  const std::string_view call = std::string_view(key).substr(0, col::CallWidth);
  copyShort(text, call.data(), call.size());
  text[col::CallWidth] = ' ';
  text[col::CallWidth + 1] = '@';
  constexpr size_t StampAt = col::CallWidth + 2;
  constexpr std::string_view Blank = "0000.00N/00000.00W/";
  const size_t stamp = std::min(st.zuluStamp.size(), sizeof text - StampAt);
  std::memcpy(text + StampAt, st.zuluStamp.data(), stamp);
  const size_t blank = std::min(Blank.size(), sizeof text - StampAt - stamp);
  std::memcpy(text + StampAt + stamp, Blank.data(), blank);
  st.stationLine[s] = std::string_view(text, sizeof text);
  st.stationLine.fileNow(static_cast<size_t>(s));
  st.stationHourly[s].clear();
  st.stationHeader[s].clear();
  st.stationNextDue[s] = 0;
  st.stationInterval[s] = 8;
  st.currentStation = s;
}

void removeStation(State& st, int slot) {
  if (slot == 999) {
    slot = 1;
  } else {
    if (slot < 1 || slot > st.stationCount) return;
    if (st.stationLine[slot].at(col::Type) == '+') {
      std::string answer = st.jobs.askKey(st, "KILL from everyone elses screen too (Y/N) [N]");
      if (answer == "Y") {
        st.stationLine[slot].setAt(col::Type, '_');
        st.stationInterval[slot] = 8;
        st.stationNextDue[slot] = st.now();
        return;
      }
    }
  }
  if (st.stationCount < 1) return;
  st.stationCount -= 1;
  if (slot == 1 && st.stationCount == StationCapacity - 1) {
    // A full table drops its oldest: every slot takes the next one's record
    // by turning the slots, and the last slot is written anew by the caller.
    st.stationLine.turn();
    st.stationHeader.turn();
    st.stationHourly.turn();
    st.stationNextDue.turn();
    st.stationInterval.turn();
  } else {
    for (int i = slot; i <= st.stationCount; ++i) copyStationSlot(st, i + 1, i);
  }
  if (st.weatherWatchStation == slot)
    st.weatherWatchStation = -1;
  else if (st.weatherWatchStation > slot)
    st.weatherWatchStation -= 1;
  // A pending second GPS line of the removed station must not land on the
  // station that moved into its slot.
  if (st.continuationStation == slot) {
    st.continuationStation = -1;
    st.continuationTime = 0;
  } else if (st.continuationStation > slot) {
    st.continuationStation -= 1;
    if (st.continuationStation == 0) st.continuationStation = -1;
  }
}

void findStatus(State& st, std::string_view key) { st.currentStatus = statusSlotOf(st, key); }

int statusSlotOf(const State& st, std::string_view key) {
  return firstSlotWithKey(st.statusLine, 0, st.statusCount, key);
}

void addStatus(State& st, const std::string& key) {
  st.traceWord = "Add:";
  st.statusCount += 1;
  if (st.statusCount >= ListCapacity) {
    // Each slot takes the next one's record; the last is written below.
    st.statusLine.turn();
    st.statusCount = ListCapacity - 1;
    if (st.statusPagePosition > st.statusCount) st.statusPagePosition = st.statusCount;
  }
  // The call, the local time and blanks.
  char text[80];
  std::memset(text, ' ', sizeof text);
  std::memcpy(text, key.data(), std::min<size_t>(key.size(), 9));
  const size_t stamp = std::min<size_t>(st.localStamp.size(), sizeof text - 10);
  std::memcpy(text + 10, st.localStamp.data(), stamp);
  st.statusLine[st.statusCount] = std::string_view(text, sizeof text);
  st.currentStatus = st.statusCount;
}

namespace {

// The 0-based place of the first a followed by b that starts at from or
// later, or npos.
size_t findPair(std::string_view s, size_t from, char a, char b) {
  for (size_t at = s.find(b, from + 1); at != std::string_view::npos; at = s.find(b, at + 1))
    if (s[at - 1] == a) return at - 1;
  return std::string_view::npos;
}

}  // namespace

void appendTraffic(State& st, const std::string& line) {
  st.trafficCount += 1;
  if (st.trafficCount >= ListCapacity) {
    const std::string& marker = st.lastLoggedMarker;
    if (marker.empty() || st.trafficLine[1].str() == marker || st.trafficLine[2].str() == marker)
      st.trafficWriteFlag = true;
    st.trafficCount = ListCapacity - 1;
    st.trafficLine.turn();  // each slot takes the next one's line; the last is written below
  }
  // Shown and logged as text.
  char text[80];
  const std::string_view kept = std::string_view(line).substr(0, sizeof text);
  std::memcpy(text, kept.data(), kept.size());
  for (size_t i = firstControlByte(kept); i < kept.size(); ++i)
    if (isControlByte(text[i])) text[i] = ControlPlaceholder;
  st.trafficLine[st.trafficCount] = std::string_view(text, kept.size());
  const std::string_view rec = st.trafficLine[st.trafficCount].str();
  char type = rec[17];
  // A bulletin: ">B" or " B" from column 5 on.
  auto bulletin = [&] {
    constexpr size_t none = std::string_view::npos;
    return findPair(rec, 4, '>', 'B') != none || findPair(rec, 4, ' ', 'B') != none;
  };
  bool alert = (type == ':' && (st.beepOption & 2) && !bulletin()) ||
               ((type == '>' || type == '@' || type == '/') && (st.beepOption & 8));
  if (alert) {
    st.io.speaker->beep();
    st.jobs.showNotice(st, trimRight(rec), 13);
  }
  // " %" from column 19 on: the word after it goes out in Morse.
  const size_t p = findPair(rec, 18, ' ', '%');
  if (p != std::string_view::npos) {
    std::string_view word = rec.substr(p + 2);
    word = word.substr(0, word.find(' '));
    if (!word.empty()) st.jobs.sendMorse(st, std::string(word));
  }
}

void removeIncoming(State& st, int slot) {
  if (slot < 1 || slot > st.incomingCount) return;
  for (int i = slot; i < st.incomingCount; ++i) {
    st.incomingLine[i] = st.incomingLine[i + 1];
    st.incomingDupes[i] = st.incomingDupes[i + 1];
  }
  st.incomingLine[st.incomingCount] = "";
  st.incomingDupes[st.incomingCount] = 0;
  st.incomingCount -= 1;
}

void removeOutgoing(State& st, int slot) {
  if (slot < 1 || slot > st.outgoingCount) return;
  for (int i = slot; i < st.outgoingCount; ++i) {
    st.outgoingLine[i] = st.outgoingLine[i + 1];
    st.outgoingNextDue[i] = st.outgoingNextDue[i + 1];
    st.outgoingInterval[i] = st.outgoingInterval[i + 1];
  }
  st.outgoingLine[st.outgoingCount] = "";
  st.outgoingNextDue[st.outgoingCount] = 0;
  st.outgoingInterval[st.outgoingCount] = 0;
  st.outgoingCount -= 1;
}

void clearAll(State& st) {
  for (int i = 1; i <= st.statusCount; ++i) st.statusLine[i].clear();
  for (int i = 1; i <= st.stationCount; ++i) {
    st.stationLine[i].clear();
    st.stationHeader[i] = " ";
    st.stationHourly[i] = "";
  }
  for (int i = 1; i <= MessageRows; ++i) st.eventLine[i].clear();
  st.eventIndex = 0;
  st.lastCommandKey = "L";
  st.trafficCount = 0;
  st.stationCount = 0;
  st.statusCount = 0;
  st.incomingCount = 0;
  st.outgoingCount = 0;
  st.backupLoadPositions.fill(0);
}

namespace {

// Writes v as zeroFill(v, 2) does, into p[0..1].
void twoDigits(char* p, int v) {
  int mag = std::min(v < 0 ? -v : v, 32000) % 100;
  p[0] = v < 0 ? '-' : static_cast<char>('0' + mag / 10);
  p[1] = static_cast<char>('0' + mag % 10);
}

// Sets a stamp only when its text changes: within a minute it stays as it is
// and nothing is built.
void setStamp(std::string& stamp, const char* text, size_t n) {
  if (stamp.size() == n)
    std::memcpy(stamp.data(), text, n);  // in place: the same width
  else
    stamp.assign(text, n);
}

}  // namespace

double localZoneHours(const State& st) { return st.zoneOffsetHours + (st.daylightSaving ? 1 : 0); }

double clockZoneHours(const State& st) { return st.pcClockUtc ? 0 : localZoneHours(st); }

void refreshStamps(State& st) {
  const double zone = clockZoneHours(st);
  Clock& clock = *st.io.clock;
  if (clock.zone() != zone) clock.setZone(zone);
  // Within the minute they were built in, with the same zone, the stamps
  // stay as they are (unless something else wrote them).
  State::StampSource& built = st.stampSource;
  const int64_t minute = clock.localMinute();
  if (built.minute != INT64_MIN && minute == built.minute && zone == built.zone &&
      st.localStamp.size() == sizeof built.local && st.zuluStamp.size() == sizeof built.zulu &&
      std::memcmp(st.localStamp.data(), built.local, sizeof built.local) == 0 &&
      std::memcmp(st.zuluStamp.data(), built.zulu, sizeof built.zulu) == 0)
    return;
  DateTime t = clock.now();
  char local[6];
  twoDigits(local, t.day);
  twoDigits(local + 2, t.hour);
  twoDigits(local + 4, t.minute);
  char zulu[7];
  if (zone == 0) {  // the clock keeps UTC: the same day, hour and minute
    std::memcpy(zulu, local, sizeof local);
  } else {
    // UTC is the clock's time minus its zone, with the date rolled as needed.
    double localSecs = static_cast<double>(daysFromCivil(t.year, t.month, t.day)) * 86400.0 +
                       t.hour * 3600.0 + t.minute * 60.0 + std::floor(t.second);
    double utc = localSecs - zone * 3600.0;
    int64_t days = static_cast<int64_t>(std::floor(utc / 86400.0));
    double rest = utc - static_cast<double>(days) * 86400.0;
    int y, m, d;
    civilFromDays(days, y, m, d);
    int hh = static_cast<int>(rest / 3600);
    int mm = static_cast<int>((rest - hh * 3600) / 60);
    twoDigits(zulu, d);
    twoDigits(zulu + 2, hh);
    twoDigits(zulu + 4, mm);
  }
  zulu[6] = 'z';
  setStamp(st.localStamp, local, sizeof local);
  setStamp(st.zuluStamp, zulu, sizeof zulu);
  // A zone of whole minutes turns UTC's minute with the local one; any other
  // zone turns it within the minute, so its stamps are built every time.
  // (A minute that turned between the two readings of the clock only builds
  // the stamps once more.)
  const bool wholeMinutes =
      (built.minute != INT64_MIN && zone == built.zone) || std::fmod(zone * 3600.0, 60.0) == 0;
  built.minute = wholeMinutes ? minute : INT64_MIN;
  built.zone = zone;
  std::memcpy(built.local, local, sizeof local);
  std::memcpy(built.zulu, zulu, sizeof zulu);
}

namespace {

// A line the intake takes is never longer than this (the line reader's cut).
constexpr size_t LongestKeptText = 512;

std::string countFault(const char* name, long count, long low, long high) {
  if (count >= low && count <= high) return "";
  return std::string(name) + " " + std::to_string(count) + " outside " + std::to_string(low) + ".." +
         std::to_string(high);
}

template <typename Text>
std::string textFault(const char* name, int slot, const Text& text, size_t width, bool received) {
  const std::string_view s(text);
  if (width != 0 && s.size() != width)
    return std::string(name) + "[" + std::to_string(slot) + "] is " + std::to_string(s.size()) + " wide";
  if (s.size() > LongestKeptText)
    return std::string(name) + "[" + std::to_string(slot) + "] is " + std::to_string(s.size()) + " long";
  if (received)
    for (char c : s)
      if (isControlByte(c))
        return std::string(name) + "[" + std::to_string(slot) + "] holds control byte " +
               std::to_string(static_cast<unsigned char>(c));
  return "";
}

}  // namespace

std::string TablesOutOfShape(const State& st) {
  std::string f;
  auto check = [&f](std::string fault) {
    if (f.empty()) f = std::move(fault);
  };
  check(countFault("stationCount", st.stationCount, 0, StationCapacity - 1));
  check(countFault("statusCount", st.statusCount, 0, ListCapacity - 1));
  check(countFault("trafficCount", st.trafficCount, 0, ListCapacity - 1));
  check(countFault("historyCount", st.historyCount, 0, HistoryLines));
  check(countFault("incomingCount", st.incomingCount, 0, MessageRows));
  check(countFault("outgoingCount", st.outgoingCount, 0, MessageRows));
  check(countFault("bulletinCount", st.bulletinCount, 0, BulletinSlots));
  check(countFault("currentStation", st.currentStation, -1, st.stationCount));
  check(textFault("workLine", 0, st.workLine.str(), 80, false));
  // Slot 0 is the own station: only the heard slots are checked for bytes.
  for (int i = 0; i < static_cast<int>(st.stationLine.size()); ++i) {
    check(textFault("stationLine", i, st.stationLine[i].str(), 80, i >= 1 && i <= st.stationCount));
    check(textFault("stationHeader", i, st.stationHeader[i].str(), 50, i >= 1 && i <= st.stationCount));
  }
  for (int i = 0; i < static_cast<int>(st.statusLine.size()); ++i)
    check(textFault("statusLine", i, st.statusLine[i].str(), 80, i >= 1 && i <= st.statusCount));
  for (int i = 0; i < static_cast<int>(st.trafficLine.size()); ++i)
    check(textFault("trafficLine", i, st.trafficLine[i].str(), 80, i >= 1 && i <= st.trafficCount));
  for (int i = 1; i <= MessageRows; ++i) {
    check(textFault("incomingLine", i, st.incomingLine[i], 0, i <= st.incomingCount));
    check(textFault("outgoingLine", i, st.outgoingLine[i], 0, false));
  }
  for (int i = 0; i < static_cast<int>(st.bulletinLine.size()); ++i)
    check(textFault("bulletinLine", i, st.bulletinLine[i].str(), 86, i >= 1 && i <= st.bulletinCount));
  for (int i = 0; i < static_cast<int>(st.dxLine.size()); ++i)
    check(textFault("dxLine", i, st.dxLine[i].str(), 70, false));
  for (int i = 0; i < static_cast<int>(st.viewRing.size()); ++i)
    check(textFault("viewRing", i, st.viewRing[i], 0, false));
  check(textFault("tncInput", 0, st.tncInput, 0, false));
  return f;
}

}  // namespace tarvo
