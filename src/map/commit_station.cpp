// Storing a decoded record into its slot and bringing the map, the alarm,
// the track history, the list row and the NMEA output up to date.
#include "map/commit_station.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "devices/devices.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "map/plot_station.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr int ScratchSlot = 204;

// A field's value with its blanks ignored (val passes over blanks); 0 when
// it holds no digits.
double blankFreeValue(std::string_view field) { return val(field); }

// Whether column col holds c, either case.
bool letterAt(std::string_view record, int col, char c) {
  if (col < 1 || static_cast<size_t>(col) > record.size()) return false;
  const char t = record[static_cast<size_t>(col - 1)];
  return t == c || t == c - 'A' + 'a';
}

// Degrees, the tens of minutes and "M.MM" at text when all are digits: the
// value the fields read one by one give; false for any other text.
bool plainPosition(const char* text, int degreeDigits, double& value) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  int degrees = 0;
  for (int k = 0; k < degreeDigits; ++k) {
    if (!digit(text[k])) return false;
    degrees = degrees * 10 + (text[k] - '0');
  }
  const char* m = text + degreeDigits;
  if (!digit(m[0]) || !digit(m[1]) || m[2] != '.' || !digit(m[3]) || !digit(m[4])) return false;
  const int units = (m[1] - '0') * 100 + (m[3] - '0') * 10 + (m[4] - '0');
  value = degrees + (10.0 * (m[0] - '0') + units / 100.0) / 60;
  return true;
}

// Whether columns 11-36 (type, stamp and position) hold a "%" or "&",
// looked at as two blocks of sixteen (columns 11-26 and 21-36).
bool reportMark(const Record80& record) {
  const char* p = record.str().data();
  Block16 a, b;
  std::memcpy(&a, p + col::Type - 1, sizeof a);
  std::memcpy(&b, p + col::EastWest - 16, sizeof b);
  return anyLane(Block16((a == '%') | (a == '&') | (b == '%') | (b == '&')));
}

}  // namespace

RecordFields RecordPosition(const std::string& record) {
  // A whole record is cut directly; a shorter text through the clipping
  // helper.
  const bool whole = record.size() >= static_cast<size_t>(col::Symbol);
  auto midView = [&](std::string_view s, int col, int len) {
    return whole ? s.substr(static_cast<size_t>(col - 1), static_cast<size_t>(len)) : tarvo::midView(s, col, len);
  };
  RecordFields r;
  std::string_view t = midView(record, col::Type, 1);
  r.type = t.empty() ? ' ' : t[0];
  std::string_view table = midView(record, col::Table, 1), symbol = midView(record, col::Symbol, 1);
  r.symbol.assign(2, ' ');
  if (!table.empty()) r.symbol[0] = table[0];
  if (!symbol.empty()) r.symbol[table.empty() ? 0 : 1] = symbol[0];
  if (whole && plainPosition(record.data() + col::Lat - 1, 2, r.lat) &&
      plainPosition(record.data() + col::Lon - 1, 3, r.lon)) {
    if (letterAt(record, col::NorthSouth, 'S')) r.lat = -r.lat;
    if (letterAt(record, col::EastWest, 'E')) r.lon = -r.lon;
    return r;
  }
  r.lat = blankFreeValue(midView(record, col::Lat, 2)) +
          (10 * blankFreeValue(midView(record, col::LatMinutes, 1)) + blankFreeValue(midView(record, 22, 4))) / 60;
  if (letterAt(record, col::NorthSouth, 'S')) r.lat = -r.lat;
  r.lon = blankFreeValue(midView(record, col::Lon, 3)) +
          (10 * blankFreeValue(midView(record, col::LonMinutes, 1)) + blankFreeValue(midView(record, 32, 4))) / 60;
  if (letterAt(record, col::EastWest, 'E')) r.lon = -r.lon;
  return r;
}

int FollowTrackedStation(State& st, double lat, double lon) {
  int moved = 0;
  double dLat = st.mapCenterLat - lat;
  double dLong = st.mapCenterLong - lon;
  // Only a station near the centre is followed; one that jumped far away
  // (a bad fix) leaves the view alone.
  if (!(std::fabs(dLong) < 1 && std::fabs(dLat) < 1)) return 0;
  double w = st.mapRange / (st.cosCenterLat * 50);
  double h = 0.7 * st.mapRange / 50;
  double shiftLong = 0, shiftLat = 0;
  if (std::fabs(dLong) > w) {
    shiftLong = (dLong > 0 ? 0.8 : -0.8) * w;
    moved = -1;
  }
  if (std::fabs(dLat) > h) {
    shiftLat = (dLat > 0 ? 0.8 : -0.8) * h;
    moved = -1;
  }
  if (moved) {
    st.mapCenterLong = lon - shiftLong;
    st.mapCenterLat = lat - shiftLat;
  }
  SendNmeaPosition(st, st.currentStation, 0);
  return moved;
}

void HookNearest(State& st) {
  double best = 360;
  int found = 0;
  for (int i = st.stationCount; i >= 0; --i) {
    RecordFields r = RecordPosition(st.stationLine[i]);
    double d = std::fabs(r.lat - st.cursorLat) + std::fabs(r.lon - st.cursorLong);
    if (d < best) {
      best = d;
      found = i;
    }
  }
  if (found != st.hookedStation) {
    st.hookedStation = found;
  } else {
    st.hookedStation = -1;
    st.alarmStation = -1;
  }
}

void DrawAlarmZone(State& st) {
  if (st.alarmRadius == 0 || st.textScreenMode) return;
  Screen& sc = st.io.screen;
  double h = st.pixelsPerDegree * st.alarmRadius;
  double w = 1.3714 * h;
  h *= st.verticalScale;  // a 200-line screen shows 4/7 of every height
  int colour = st.alarmAll ? 12 : st.radarOnly ? 14 : 8;
  double x = toScreenX(st, st.ownLong), y = toScreenY(st, st.ownLat);
  sc.box(x - w, y - h, x + w, y + h, colour);
  if (sc.colours() == 16) sc.paint(x, y, 8, colour);
}

void CommitStation(State& st) {
  // 1.
  int slot = st.currentStation;
  if (slot < 0 || slot > st.stationCount) return;
  st.rx.newPositionMarked = 0;
  // 2. A "%" or "&" in the type, stamp or position: not a position report.
  if (reportMark(st.workLine)) return;
  // 3. The position is read only where it is used: most reports neither
  // come from the own slot nor meet the alarm or the auto-track.
  const std::string& work = st.workLine.str();
  std::optional<RecordFields> read;
  auto pos = [&]() -> const RecordFields& {
    if (!read) read = RecordPosition(work);
    return *read;
  };
  bool moved = MovedTest(st, work);
  Record80& stored = st.stationLine[slot];
  // 4. Own position, or the proximity alarm.
  if (slot == 0) {
    st.ownLat = pos().lat;
    st.ownLong = pos().lon;
  } else if (st.alarmRadius != 0 && std::fabs(st.ownLat - pos().lat) < st.alarmRadius &&
             std::fabs(st.ownLong - pos().lon) < st.alarmRadius / st.cosCenterLat) {
    bool radar = stored.at(col::Flag) == 'R';
    // Radar-only: a marked station alarms whether new or not; otherwise a
    // new station alarms, or any with "ALL".
    if ((radar || !st.radarOnly) && (st.newStationFlag || st.alarmAll || st.radarOnly)) {
      st.alarmStation = slot;
      stored.setAt(col::Flag, 'A');
    }
  }
  // 5. The map: the superseded position in blue, then the new one.
  Screen& sc = st.io.screen;
  bool twoPages = !st.singlePage;
  if (!st.textScreenMode && (midIs(st.screenMode, 1, " MP") || twoPages)) {
    if (twoPages) sc.setActivePage(1);
    int drawn;
    if (sc.colours() != 2) PlotStation(st, 0, slot, st.symbolFilter, 0, 2, drawn);
    if (stored.at(col::Flag) == 'T' && FollowTrackedStation(st, pos().lat, pos().lon)) {
      DrawMap(st);
      ShowTopNotice(st, "   AUTO-TRACK MODE IS ON", 14);
    }
    copyStationSlot(st, slot, ScratchSlot);  // the class filter reads the header too
    st.stationLine[ScratchSlot] = st.workLine;
    PlotStation(st, 0, ScratchSlot, st.symbolFilter, 0, 1, drawn);
    if (twoPages) sc.setActivePage(sc.visiblePage());
  }
  // 6. Store, keeping the operator's mode letter. The new report replaces
  // everything after it: a shorter comment leaves nothing of the old one.
  const char mode = stored.at(col::Flag);
  stored = std::string_view(work);  // written over the record's own columns
  stored.setAt(col::Flag, mode);
  st.stationLine.fileNow(static_cast<size_t>(slot));  // mostly the same call: nothing to do
  // 7. Track history.
  if (moved) {
    if (st.historyCount >= HistoryLines - 1) st.jobs.saveTrackHistory(st);
    if (st.historyCount < HistoryLines) {
      st.historyCount += 1;
      st.historyLine[st.historyCount] = std::string_view(stored.str());
    }
  }
  // 8. The list row (none on a text screen, where only the page is set).
  if (twoPages || st.screenMode == "POS") {
    if (st.textScreenMode) {
      if (twoPages && sc.activePage() != sc.visiblePage()) sc.setActivePage(sc.visiblePage());
    } else {
      if (twoPages) sc.setActivePage(0);
      RefreshListRow(st, stored, " Pos", st.positionPageStart);
      if (twoPages) sc.setActivePage(sc.visiblePage());
    }
  }
  // 9. NMEA output.
  int waypoint = stored.at(col::Flag) == 'W' ? 1 : 0;
  if (st.outNewGga || waypoint) SendNmeaPosition(st, slot, waypoint);
}

void SoundAlarm(State& st) {
  st.io.speaker->tone(880, 3);
  st.io.speaker->tone(660, 3);
}

}  // namespace tarvo
