// The fixed-capacity tables: find, add, remove, scroll, clear.
#include "core/record.h"
#include "core/tables.h"

#include <cmath>

#include "core/state.h"
#include "core/text.h"

namespace tarvo {

std::string call9(const std::string& call) { return padTo(call, 9); }

void findStation(State& st, const std::string& key) {
  st.currentStation = -1;
  if (key.size() != 9) return;  // keys are always 9 characters
  for (int i = 0; i <= st.stationCount; ++i) {
    if (midIs(st.stationLine[i], 1, key)) {
      st.currentStation = i;
      return;
    }
  }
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
  st.stationLine[s] = padTo(key, 9) + " @" + st.zuluStamp + "0000.00N/00000.00W/";
  st.stationHourly[s] = "";
  st.stationHeader[s] = "";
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
  for (int i = slot; i <= st.stationCount; ++i) copyStationSlot(st, i + 1, i);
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

void findStatus(State& st, const std::string& key) {
  st.currentStatus = -1;
  if (key.size() != 9) return;  // keys are always 9 characters
  for (int i = 0; i <= st.statusCount; ++i) {
    if (midIs(st.statusLine[i], 1, key)) {
      st.currentStatus = i;
      return;
    }
  }
}

void addStatus(State& st, const std::string& key) {
  st.traceWord = "Add:";
  st.statusCount += 1;
  if (st.statusCount >= ListCapacity) {
    for (int i = 1; i < ListCapacity; ++i) st.statusLine[i] = st.statusLine[i + 1];
    st.statusCount = ListCapacity - 1;
    if (st.statusPagePosition > st.statusCount) st.statusPagePosition = st.statusCount;
  }
  st.statusLine[st.statusCount] = padTo(key, 9) + " " + st.localStamp + " " + repeatChar(' ', 8);
  st.currentStatus = st.statusCount;
}

void appendTraffic(State& st, const std::string& line) {
  st.trafficCount += 1;
  if (st.trafficCount >= ListCapacity) {
    const std::string& marker = st.lastLoggedMarker;
    if (marker.empty() || st.trafficLine[1].str() == marker || st.trafficLine[2].str() == marker)
      st.trafficWriteFlag = true;
    st.trafficCount = ListCapacity - 1;
    for (int i = 1; i < st.trafficCount; ++i) st.trafficLine[i] = st.trafficLine[i + 1];
  }
  st.trafficLine[st.trafficCount] = line;
  const Record80& rec = st.trafficLine[st.trafficCount];
  char type = rec.at(18);
  bool bulletin = instr(5, rec, ">B") > 0 || instr(5, rec, " B") > 0;
  bool alert = (type == ':' && (st.beepOption & 2) && !bulletin) ||
               ((type == '>' || type == '@' || type == '/') && (st.beepOption & 8));
  if (alert) {
    st.io.speaker->beep();
    st.jobs.showNotice(st, trimRight(rec.str()), 13);
  }
  int p = instr(19, rec, " %");
  if (p > 0) {
    std::string word = mid(rec, p + 2);
    int end = instr(1, word, " ");
    if (end > 0) word = left(word, end - 1);
    if (!word.empty()) st.jobs.sendMorse(st, word);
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

void refreshStamps(State& st) {
  DateTime t = st.io.clock->now();
  auto two = [](int v) { return zeroFill(v, 2); };
  st.localStamp = two(t.day) + two(t.hour) + two(t.minute);
  // UTC is local time minus the zone offset, with the date rolled as needed.
  double localSecs = static_cast<double>(daysFromCivil(t.year, t.month, t.day)) * 86400.0 +
                     t.hour * 3600.0 + t.minute * 60.0 + std::floor(t.second);
  double utc = localSecs - st.zoneOffsetHours * 3600.0;
  int64_t days = static_cast<int64_t>(std::floor(utc / 86400.0));
  double rest = utc - static_cast<double>(days) * 86400.0;
  int y, m, d;
  civilFromDays(days, y, m, d);
  int hh = static_cast<int>(rest / 3600);
  int mm = static_cast<int>((rest - hh * 3600) / 60);
  st.zuluStamp = two(d) + two(hh) + two(mm) + "z";
}

}  // namespace tarvo
