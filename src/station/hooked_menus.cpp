// The menus of a hooked station (positions page) and of a hooked status
// record (status page), the position edit they share with Ins, and the
// erasing of outgoing message lines.
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "features/object_edit.h"
#include "map/commit_station.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "map/map_view.h"
#include "station/command_menus.h"
#include "transmit/messages.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double MoveSlack = 4;  // pixels: a cursor this near the station has not moved

bool isHome(const std::string& a) { return a == "H" || a == extendedKey(scan::Home); }

// The mode letters A, R, S, T and W: set, or cleared when already set.
void toggleModeLetter(State& st, int slot, char letter) {
  Record80& r = st.stationLine[slot];
  r.setAt(10, r.at(10) == letter ? ' ' : letter);
  st.alarmStation = -1;
}

// "UPlink": a heard record becomes an own object; an own object goes back
// to a heard one.
void uplink(State& st, int slot) {
  Record80& r = st.stationLine[slot];
  if (r.at(11) == '+') {
    r.setAt(11, '*');
    return;
  }
  r.setAt(11, '+');
  st.stationInterval[slot] = 8;
  if (st.objectsEnabled) st.stationNextDue[slot] = st.now();
}

// "Purge": every station record, after a second question.
void purgeStations(State& st) {
  if (AskKey(st, "Are you Sure (Y)") != "Y") return;
  while (st.stationCount > 0) {
    const int before = st.stationCount;
    removeStation(st, st.stationCount);
    if (st.stationCount == before) break;  // an own object the operator kept
  }
}

// The status table loses one record; the later ones move up.
void removeStatusRecord(State& st, int slot) {
  if (slot < 1 || slot > st.statusCount) return;
  for (int i = slot; i < st.statusCount; ++i) st.statusLine[i] = st.statusLine[i + 1];
  st.statusLine[st.statusCount].clear();
  st.statusCount -= 1;
}

// "All packets": every traffic-log line of one station.
void trafficOfStation(State& st, const std::string& call) {
  Screen& sc = st.io.screen;
  OpenPage(st, "ALL", 2, 4);
  sc.print("ONLY FROM THE STATION " + trimRight(call), false);
  sc.locate(4, 1);
  for (int i = 1; i <= st.trafficCount && sc.cursorRow() < st.textRows - 1; ++i) {
    if (st.trafficLine[i].mid(1, 9) == call) sc.print(left(st.trafficLine[i], Screen::Columns));
  }
  PageFooter(st, 0);
}

}  // namespace

void EditHookedPosition(State& st, int slot) {
  if (slot < 0 || slot > st.stationCount) return;
  std::string r = st.stationLine[slot].str();
  double lat = 0, lon = 0;
  parsePosition(st.stationLine[slot], lat, lon);
  // Move: on the map with the cursor taken away from the station, the record
  // goes to the cursor; otherwise the cursor is put on the station.
  const bool onStation = std::fabs(toScreenX(st, lon) - toScreenX(st, st.cursorLong)) <= MoveSlack &&
                         std::fabs(toScreenY(st, lat) - toScreenY(st, st.cursorLat)) <= MoveSlack;
  if (OnMapPage(st) && !onStation) {
    lat = st.cursorLat;
    lon = st.cursorLong;
  } else if (lat != 0 || lon != 0) {
    st.cursorLat = lat;
    st.cursorLong = lon;
    if (OnMapPage(st)) drawCursor(st);
  }
  const std::string table = padTo(mid(r, col::Table, 1), 1);
  const std::string pos = askPosition(st, lat, lon, table == " " ? "/" : table);
  if (pos.size() != 18) return;
  setMid(r, col::Lat, pos);
  st.currentStation = slot;
  std::string answer;
  r = EditObjectRecord(st, r, answer);
  if (answer != "Y") return;  // "N" leaves the table as it was
  if (!st.lockOption && slot > 0) r[col::Type - 1] = '+';
  st.workLine = r;
  st.currentStation = slot;
  CommitStation(st);
  st.stationInterval[slot] = 5;
  st.stationNextDue[slot] = st.now();
  if (slot == 0) {
    st.positionInterval = 5;
    st.positionNextDue = st.now();
  }
  st.hookedStation = -1;
}

void HookedStationMenu(State& st, int slot) {
  if (slot < 0 || slot > st.stationCount) return;
  st.currentStation = slot;
  const std::string a =
      AskKey(st, "Alarm, Delete, Edit, HOME, Move, Purge, Radar, Special, Track, UPlink, WayPT");
  st.lastMenuAnswer = a;
  if (a == "A" || a == "R" || a == "S" || a == "T" || a == "W") {
    toggleModeLetter(st, slot, a[0]);
    ShowPositionsPage(st);
  } else if (a == "D") {
    removeStation(st, slot);
    ShowPositionsPage(st);
  } else if (a == "E") {
    EditHookedPosition(st, slot);
  } else if (isHome(a)) {
    CentreMapOn(st, slot);
  } else if (a == "M") {
    DrawMap(st);
    st.hookedStation = slot;
    // The move starts from the station: the cursor goes on it, and Ins
    // takes it to wherever the cursor is moved.
    double lat = 0, lon = 0;
    parsePosition(st.stationLine[slot], lat, lon);
    if (lat != 0 || lon != 0) {
      st.cursorLat = lat;
      st.cursorLong = lon;
      drawCursor(st);
    }
  } else if (a == "P") {
    purgeStations(st);
    ShowPositionsPage(st);
  } else if (a == "U") {
    uplink(st, slot);
    ShowPositionsPage(st);
  }
}

void StatusHookedMenu(State& st, int slot) {
  if (slot < 0 || slot > st.statusCount) return;
  st.currentStatus = slot;
  const std::string call = st.statusLine[slot].mid(statusCol::Call, 9);
  const std::string a =
      AskKey(st, "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send");
  st.lastMenuAnswer = a;
  if (a == "A") {
    trafficOfStation(st, call);
  } else if (a == "C") {
    findStation(st, call);
    if (st.currentStation < 0) addStation(st, call);
    const int found = st.currentStation;
    DrawMap(st);
    st.hookedStation = found;
  } else if (a == "D") {
    removeStatusRecord(st, slot);
    ShowStatusPage(st);
  } else if (isHome(a)) {
    findStation(st, call);
    if (st.currentStation >= 0) CentreMapOn(st, st.currentStation);
  } else if (a == "S") {
    if (!st.lockOption) MessageEntry(st, trimRight(call));
  }
}

void EraseOutgoing(State& st) {
  if (st.lockOption) return;
  const bool fromEntry = st.lastCommandKey == "S";
  if (!fromEntry && !OnReadPage(st)) return;
  const bool removed = PurgeOneOutgoing(st);
  if (!removed && !fromEntry && st.outgoingCount > 0) {
    double n = 0;
    AskNumber(st, n, "Erase which OUTGOING line number");
    const int line = roundEven(n);
    if (line >= 1 && line <= st.outgoingCount) {
      removeOutgoing(st, line);
      SendMessages(st);
    }
  }
  ShowMessagesPage(st);
}

}  // namespace tarvo
