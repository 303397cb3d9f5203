// The position branch: every report that carries (or should carry) a
// position becomes a station record in workLine, and the moved test that
// decides on a track-history entry when the record is committed.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Degrees and minutes "DDMM.MM" (degreeDigits 2) or "DDDMM.MM" (3) followed
// by one of the two hemisphere letters, as a value no larger than limit.
// Position ambiguity blanks minute digits from the right only; the degrees
// are always there.
bool readsAsAngle(std::string_view text, int degreeDigits, const char* hemispheres, double limit) {
  const int width = degreeDigits + 6;
  if (static_cast<int>(text.size()) < width) return false;
  const int dot = degreeDigits + 3;
  if (text[dot - 1] != '.') return false;
  const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(text[width - 1])));
  if (h != hemispheres[0] && h != hemispheres[1]) return false;
  double degrees = 0, minutes = 0;
  for (int k = 1; k <= degreeDigits; ++k) {
    if (!isDigit(text[k - 1])) return false;
    degrees = degrees * 10 + (text[k - 1] - '0');
  }
  // Minute digits: tens, units, tenths, hundredths.
  const int places[4] = {degreeDigits + 1, degreeDigits + 2, dot + 1, dot + 2};
  const double weights[4] = {10, 1, 0.1, 0.01};
  bool blanked = false;
  for (int k = 0; k < 4; ++k) {
    const char c = text[places[k] - 1];
    if (c == ' ') {
      blanked = true;
    } else if (!isDigit(c) || blanked) {
      return false;
    } else {
      minutes += (c - '0') * weights[k];
    }
  }
  return minutes < 60 && degrees + minutes / 60 <= limit;
}

bool isCompressedTable(char c) {
  return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

// The form of the position whose first character (latitude or table) is at
// line position p.
ReportLayout layoutAt(const std::string& line, int p) {
  if (p < 1) return ReportLayout::None;
  const std::string_view text = midView(line, p, 19);
  if (readsAsAngle(text.substr(0, 8), 2, "NS", 90) && readsAsAngle(midView(text, 10, 9), 3, "EW", 180))
    return ReportLayout::Plain;
  // Table, 4 latitude and 4 longitude characters, symbol, c, s and t.
  if (text.size() < 13 || !isCompressedTable(text[0])) return ReportLayout::None;
  for (int k = 1; k <= 8; ++k)
    if (text[k] < '!' || text[k] > '{') return ReportLayout::None;
  return ReportLayout::Compressed;
}

// A stamp zone character after the 6 digits of the time.
bool stampZone(const std::string& zone) { return zone.size() == 1 && instr("/zhZH", zone) > 0; }

// Weather symbol: keeps its weather fields (and runs the alarm check) only
// when they are there; otherwise the comment goes.
void WeatherSymbol(State& st, const std::string& line, int slot) {
  char c45 = st.workLine.at(col::Comment);
  if (c45 == 't' || c45 == 'g' || c45 == 'G' || slot == 0) {
    int colour = st.jobs.weatherAlarmTest(st, repeatChar(' ', 9) + mid(line, st.rx.infoStart), 0);
    if (colour == 12 && validSlot(slot)) {
      st.alarmStation = slot;
      st.stationLine[slot].setAt(col::Flag, 'A');
    }
  } else {
    st.workLine = st.workLine.mid(col::Call, 37);
  }
}

void GridReport(State& st, const std::string& line) {
  const int is = st.rx.infoStart;
  std::string position = DecodeGridSquare(st, line, is, st.rx.sourceCall);
  if (position.empty()) return;
  bool bracketForm = mid(line, is + 1, 1) == "]" && mid(line, is + 3, 1) == "[";
  std::string symbol = bracketForm ? mid(line, is + 2, 1) : mid(line, is + 8, 1);
  if (symbol.empty() || symbol == " ") symbol = bracketForm ? " " : "/";
  st.workLine = padTo(st.rx.sourceCall, 9) + " /" + padTo(st.zuluStamp, 7) + position + symbol +
                mid(line, is + (bracketForm ? 4 : 1));
  st.rx.newPositionMarked = -1;
  st.rx.statusPending = 0;
  st.traceWord = "GdSq";
}

}  // namespace

void DecodePosition(State& st) {
  std::string& line = st.rx.line;
  const int is = st.rx.infoStart;
  auto info = [&](int n) { return mid(line, is + n, 1); };
  const int slot = st.currentStation;

  // The Mic-E status text belongs only to the line the Mic-E decoder made.
  std::string converted = (!st.rx.micELine.empty() && st.rx.micELine == line) ? st.rx.micEText : "";
  st.rx.micELine.clear();
  st.rx.micEText.clear();

  std::string type = info(1);
  bool laidOut = false;  // the report's form is fixed by its layout
  // Positionless weather: at the station's stored position, as "@" report.
  if (type == "_" && slot > 0 && validSlot(slot)) {
    laidOut = true;
    Record80& record = st.stationLine[slot];
    record.setMid(12, mid(line, is + 4, 6));
    line = left(line, is) + record.mid(11, 26) + "_" + mid(line, is + 11, 3) + "/" + mid(line, is + 15);
    st.traceWord = "WX:";
    type = "@";
  }

  st.rx.statusText = mid(line, is + 1, 63);
  st.rx.statusPending = -1;

  // Position after leading text: "!" soon followed by a latitude's ".".
  // A report laid out as one at its data type is taken as it is: its
  // comment or its compressed characters may hold a "!" and a ".".
  laidOut = laidOut || PositionReportLayout(line, is) != ReportLayout::None;
  int e = instr(std::max(is, 1), line, "!");
  if (!laidOut && e > is && e - is <= 40 && mid(line, e + 5, 1) == ".")
    type = "!";
  else
    e = is + 1;
  if (type == "!" || type == "=") line = left(line, is) + type + padTo(st.zuluStamp, 7) + mid(line, e + 1);
  st.rx.dataType = type;

  if (isPositionType(type)) {
    // Every position type now has its stamp at info 2-8.
    if (!stampZone(info(8))) return;  // stays a status text
    ReportLayout form = layoutAt(line, is + 9);
    if (form == ReportLayout::Compressed) {
      DecodeCompressed(st, info(9)[0], line, is + 8);
      form = layoutAt(line, is + 9);  // off the globe when it does not read back
    }
    if (form != ReportLayout::Plain) return;  // stays a status text
    st.workLine = padTo(st.rx.sourceCall, 9) + " " + type + mid(line, is + 2);
    char symbol = st.workLine.at(col::Symbol);
    if (symbol == '_' || symbol == 'W') WeatherSymbol(st, line, slot);
    bool placed = false;
    if (!decode::hasPosition(st.workLine)) placed = PlaceInVicinity(st, line, st.rx.sourceEnd);
    if (!placed) {
      st.rx.newPositionMarked = -1;
      st.traceWord = "Pos:";
    }
    if (!converted.empty()) {
      st.rx.statusText = converted;
      st.rx.statusPending = -1;
    } else {
      st.rx.statusPending = 0;
    }
  } else if (isGridType(type)) {
    GridReport(st, line);
  }
}

ReportLayout PositionReportLayout(const std::string& line, int infoStart) {
  const std::string type = mid(line, infoStart + 1, 1);
  if (type == "!" || type == "=") return layoutAt(line, infoStart + 2);
  if (type.size() == 1 && instr("@/*-", type) > 0 && stampZone(mid(line, infoStart + 8, 1)))
    return layoutAt(line, infoStart + 9);
  return ReportLayout::None;
}

bool MovedTest(State& st, const std::string& newRecord) {
  const int slot = st.currentStation;
  if (!validSlot(slot)) return false;
  const Record80 fresh(newRecord);
  const Record80& stored = st.stationLine[slot];
  const char symbol = fresh.at(col::Symbol);

  double threshold = st.positionFilter ? 0.0001 : 0.0007;
  bool moved = st.positionFilter && (symbol == '_' || symbol == 'W' || symbol == '\\');
  // The same position columns give the same numbers: most reports repeat
  // the position, and only a changed one is read.
  if (midView(fresh.str(), col::Lat, col::PositionWidth) !=
      midView(stored.str(), col::Lat, col::PositionWidth)) {
    double newLat = 0, newLong = 0, oldLat = 0, oldLong = 0;
    decode::recordLatLong(fresh, newLat, newLong);
    decode::recordLatLong(stored, oldLat, oldLong);
    if (std::fabs(newLat - oldLat) > threshold || std::fabs(newLong - oldLong) > threshold) moved = true;
  }
  if (!moved && trimRightView(midView(fresh.str(), col::Comment, 31)) != trimRightView(midView(stored.str(), col::Comment, 31)))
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
