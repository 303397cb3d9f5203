// The position branch: every report that carries (or should carry) a
// position becomes a station record in workLine, and the moved test that
// decides on a track-history entry when the record is committed.
#include <algorithm>
#include <cmath>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

bool isPositionType(const std::string& t) { return t.size() == 1 && instr("@=*-/!", t) > 0; }
bool isGridType(const std::string& t) { return t.size() == 1 && instr("[]>", t) > 0; }
bool validSlot(int slot) { return slot >= 0 && slot <= StationCapacity; }

// Hemisphere letters at info 16 and 26 and a stamp zone character at info 8.
bool looksLikePosition(const std::string& line, int infoStart) {
  std::string pair = upper(mid(line, infoStart + 16, 1) + mid(line, infoStart + 26, 1));
  std::string zone = mid(line, infoStart + 8, 1);
  bool hemispheres = pair == "NE" || pair == "NW" || pair == "SE" || pair == "SW";
  return hemispheres && zone.size() == 1 && instr("/zhZH", zone) > 0;
}

// Weather symbol: keeps its weather fields (and runs the alarm check) only
// when they are there; otherwise the comment goes.
void WeatherSymbol(State& st, const std::string& line, int slot) {
  char c45 = st.workLine.at(col::Comment);
  if (c45 == 't' || c45 == 'g' || c45 == 'G' || slot == 0) {
    int colour = st.jobs.weatherAlarmTest(st, repeatChar(' ', 9) + mid(line, st.infoStart), 0);
    if (colour == 12 && validSlot(slot)) {
      st.alarmStation = slot;
      st.stationLine[slot].setAt(col::Flag, 'A');
    }
  } else {
    st.workLine = st.workLine.mid(col::Call, 37);
  }
}

void GridReport(State& st, const std::string& line) {
  const int is = st.infoStart;
  std::string position = DecodeGridSquare(st, line, is, st.sourceCall);
  if (position.empty()) return;
  bool bracketForm = mid(line, is + 1, 1) == "]" && mid(line, is + 3, 1) == "[";
  std::string symbol = bracketForm ? mid(line, is + 2, 1) : mid(line, is + 8, 1);
  if (symbol.empty() || symbol == " ") symbol = bracketForm ? " " : "/";
  st.workLine = padTo(st.sourceCall, 9) + " /" + padTo(st.zuluStamp, 7) + position + symbol +
                mid(line, is + (bracketForm ? 4 : 1));
  st.newPositionMarked = -1;
  st.statusPending = 0;
  st.traceWord = "GdSq";
}

}  // namespace

void DecodePosition(State& st) {
  std::string& line = st.rxLine;
  const int is = st.infoStart;
  auto info = [&](int n) { return mid(line, is + n, 1); };
  const int slot = st.currentStation;

  // The Mic-E status text belongs only to the line the Mic-E decoder made.
  std::string converted = (!st.micELine.empty() && st.micELine == line) ? st.micEText : "";
  st.micELine.clear();
  st.micEText.clear();

  std::string type = info(1);
  // Positionless weather: at the station's stored position, as "@" report.
  if (type == "_" && slot > 0 && validSlot(slot)) {
    Record80& record = st.stationLine[slot];
    record.setMid(12, mid(line, is + 4, 6));
    line = left(line, is) + record.mid(11, 26) + "_" + mid(line, is + 11, 3) + "/" + mid(line, is + 15);
    st.traceWord = "WX:";
    type = "@";
  }

  st.statusText = mid(line, is + 1, 63);
  st.statusPending = -1;

  // Position after leading text: "!" soon followed by a latitude's ".".
  int e = instr(std::max(is, 1), line, "!");
  if (e > is && e - is <= 40 && mid(line, e + 5, 1) == ".")
    type = "!";
  else
    e = is + 1;
  if (type == "!" || type == "=") line = left(line, is) + type + padTo(st.zuluStamp, 7) + mid(line, e + 1);
  st.dataType = type;

  if (isPositionType(type)) {
    int infoLength = static_cast<int>(line.size()) - is;
    int c9 = codeAt(line, is + 9);
    if (infoLength >= 21 && !(c9 >= '0' && c9 <= '9')) DecodeCompressed(st, info(9)[0], line, is + 8);
    if (!looksLikePosition(line, is)) return;  // stays a status text
    st.workLine = padTo(st.sourceCall, 9) + " " + type + mid(line, is + 2);
    char symbol = st.workLine.at(col::Symbol);
    if (symbol == '_' || symbol == 'W') WeatherSymbol(st, line, slot);
    bool placed = false;
    if (st.workLine.mid(col::Lat, 7) == "0000.00") placed = PlaceInVicinity(st, line, st.sourceEnd);
    if (!placed) {
      st.newPositionMarked = -1;
      st.traceWord = "Pos:";
    }
    if (!converted.empty()) {
      st.statusText = converted;
      st.statusPending = -1;
    } else {
      st.statusPending = 0;
    }
  } else if (isGridType(type)) {
    GridReport(st, line);
  }
}

bool MovedTest(State& st, const std::string& newRecord) {
  const int slot = st.currentStation;
  if (!validSlot(slot)) return false;
  const Record80 fresh(newRecord);
  const Record80& stored = st.stationLine[slot];
  const char symbol = fresh.at(col::Symbol);

  double threshold = st.positionFilter ? 0.0001 : 0.0007;
  bool moved = st.positionFilter && (symbol == '_' || symbol == 'W' || symbol == '\\');
  double newLat = 0, newLong = 0, oldLat = 0, oldLong = 0;
  decode::recordLatLong(fresh, newLat, newLong);
  decode::recordLatLong(stored, oldLat, oldLong);
  if (std::fabs(newLat - oldLat) > threshold || std::fabs(newLong - oldLong) > threshold) moved = true;
  if (!moved && trimRight(fresh.mid(col::Comment, 31)) != trimRight(stored.mid(col::Comment, 31)))
    moved = symbol != '_' || st.weatherLogOn;
  if (!moved) return false;

  if (stored.at(col::Flag) == 'A') st.alarmStation = slot;
  int bits = st.printMode;
  if ((bits & 64) || ((bits & 32) && symbol == '_') || ((bits & 4) && fresh.at(col::Type) == '*')) {
    st.io.speaker->beep();
    ShowTopNotice(st, trimRight(fresh.str()), 13);
  }
  return true;
}

}  // namespace tarvo
