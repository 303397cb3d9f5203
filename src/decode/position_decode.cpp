// The position branch: every report that carries (or should carry) a
// position becomes a station record in workLine, and the moved test that
// decides on a track-history entry when the record is committed.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

bool isPositionType(char t) { return t == '@' || t == '=' || t == '*' || t == '-' || t == '/' || t == '!'; }
bool isGridType(char t) { return t == '[' || t == ']' || t == '>'; }
bool validSlot(int slot) { return slot >= 0 && slot <= StationCapacity; }

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// Degrees and minutes "DDMM.MM" (degreeDigits 2) or "DDDMM.MM" (3) followed
// by one of the two hemisphere letters at text (degreeDigits + 6 characters
// there), as a value no larger than limit degrees. Position ambiguity blanks
// minute digits from the right only; the degrees are always there. Counted
// in hundredths of a minute, exactly.
bool readsAsAngle(const char* text, int degreeDigits, char north, char south, int limit) {
  const int width = degreeDigits + 6;
  if (text[degreeDigits + 2] != '.') return false;
  char h = text[width - 1];
  if (h >= 'a' && h <= 'z') h = static_cast<char>(h - 'a' + 'A');
  if (h != north && h != south) return false;
  int degrees = 0;
  for (int k = 0; k < degreeDigits; ++k) {
    if (!isDigit(text[k])) return false;
    degrees = degrees * 10 + (text[k] - '0');
  }
  // Minute digits: tens, units, tenths, hundredths; mostly all four are there.
  const char* m = text + degreeDigits;
  if (isDigit(m[0]) && isDigit(m[1]) && isDigit(m[3]) && isDigit(m[4])) {
    const int hundredths = (m[0] - '0') * 1000 + (m[1] - '0') * 100 + (m[3] - '0') * 10 + (m[4] - '0');
    return hundredths < 6000 && degrees * 6000 + hundredths <= limit * 6000;
  }
  const char places[4] = {m[0], m[1], m[3], m[4]};
  int hundredths = 0;
  bool blanked = false;
  for (char c : places) {
    if (c == ' ') {
      blanked = true;
      hundredths *= 10;
    } else if (!isDigit(c) || blanked) {
      return false;
    } else {
      hundredths = hundredths * 10 + (c - '0');
    }
  }
  return hundredths < 6000 && degrees * 6000 + hundredths <= limit * 6000;
}

// Eight bytes as one word, byte k of the text in byte k of the word's
// storage (so masks made the same way line up on any byte order).
constexpr uint64_t word8(std::array<unsigned char, 8> bytes) { return std::bit_cast<uint64_t>(bytes); }
uint64_t load8(const char* text) {
  uint64_t w;
  std::memcpy(&w, text, sizeof w);
  return w;
}
// Whether every byte of w (each XORed with '0' already) is a digit's value
// 0-9: a byte above 9 gets its top bit from the addition, one from 128 up
// has it already (a carry only ever leaves a byte that fails).
bool allDigitValues(uint64_t w) {
  return ((w | (w + 0x7676767676767676ull)) & 0x8080808080808080ull) == 0;
}

// The usual plain position "DDMM.MMh?DDDMM.MMh" with every digit there,
// read in two words. False says only that the careful reading must decide.
bool plainAtOnce(const char* text) {
  constexpr uint64_t latForm = word8({'0', '0', '0', '0', '.', '0', '0', 0});
  constexpr uint64_t latKeep = word8({255, 255, 255, 255, 255, 255, 255, 0});
  constexpr uint64_t lonForm = word8({'0', '0', '0', '0', '0', '.', '0', '0'});
  if (text[4] != '.' || text[14] != '.') return false;
  if (!allDigitValues((load8(text) ^ latForm) & latKeep) || !allDigitValues(load8(text + 9) ^ lonForm)) return false;
  const char ns = static_cast<char>(text[7] & ~0x20), ew = static_cast<char>(text[17] & ~0x20);
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return false;
  // Minutes below 60.
  if (text[2] > '5' || text[12] > '5') return false;
  // Below 90 (180) degrees, or at it with no minutes.
  auto noMinutes = [](const char* m) { return m[0] == '0' && m[1] == '0' && m[3] == '0' && m[4] == '0'; };
  const bool latInside = text[0] < '9' || (text[0] == '9' && text[1] == '0' && noMinutes(text + 2));
  const bool lonInside = text[9] == '0' || (text[9] == '1' && text[10] < '8') ||
                         (text[9] == '1' && text[10] == '8' && text[11] == '0' && noMinutes(text + 12));
  return latInside && lonInside;
}

bool isCompressedTable(char c) {
  return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

// The form of the position whose first character (latitude or table) is at
// line position p.
ReportLayout layoutAt(std::string_view line, int p) {
  if (p < 1 || static_cast<size_t>(p) > line.size()) return ReportLayout::None;
  const char* text = line.data() + (p - 1);
  const size_t size = line.size() - static_cast<size_t>(p - 1);
  if (size >= 18 && (plainAtOnce(text) || (readsAsAngle(text, 2, 'N', 'S', 90) &&
                                             readsAsAngle(text + 9, 3, 'E', 'W', 180))))
    return ReportLayout::Plain;
  // Table, 4 latitude and 4 longitude characters, symbol, c, s and t.
  if (size < 13 || !isCompressedTable(text[0])) return ReportLayout::None;
  for (int k = 1; k <= 8; ++k)
    if (text[k] < '!' || text[k] > '{') return ReportLayout::None;
  return ReportLayout::Compressed;
}

// The station record of a report: the call in 9 places, a blank, the data
// type and the report from its stamp on, blank to the end.
void writeReportRecord(Record80& out, std::string_view call, char type, std::string_view report) {
  char text[Record80::width];
  std::memset(text, ' ', sizeof text);
  if (call.size() >= col::CallWidth)
    std::memcpy(text, call.data(), col::CallWidth);
  else
    copyShort(text, call.data(), call.size());
  text[col::Type - 1] = type;
  constexpr size_t room = sizeof text - col::Stamp + 1;
  if (report.size() >= room)
    std::memcpy(text + col::Stamp - 1, report.data(), room);  // a long report: one fixed copy
  else if (!report.empty())
    std::memcpy(text + col::Stamp - 1, report.data(), report.size());
  out = std::string_view(text, sizeof text);
}

// A stamp zone character after the 6 digits of the time.
bool zoneChar(char zone) { return zone == '/' || zone == 'z' || zone == 'h' || zone == 'Z' || zone == 'H'; }
bool stampZone(std::string_view line, int col) { return zoneChar(charAt(line, col)); }

// Weather symbol: keeps its weather fields (and runs the alarm check) only
// when they are there; otherwise the comment goes.
void WeatherSymbol(State& st, const std::string& line, int slot) {
  char c45 = st.workLine.at(col::Comment);
  if (c45 == 't' || c45 == 'g' || c45 == 'G' || slot == 0) {
    // Nine blanks and the report from its data type, as a record reads.
    const std::string_view info = midView(line, st.rx.infoStart);
    Pieces<256> onStack;
    std::string longer;
    std::string_view report;
    if (info.size() + 9 <= 256) {
      report = onStack.add(std::string_view("         ", 9)).add(info).view();
    } else {
      longer.assign(9, ' ').append(info);
      report = longer;
    }
    int colour = st.jobs.weatherAlarmTest(st, report, 0);
    if (colour == 12 && validSlot(slot)) {
      st.alarmStation = slot;
      st.stationLine[slot].setAt(col::Flag, 'A');
    }
  } else {
    st.workLine = midView(st.workLine.str(), col::Call, 37);
  }
}

void GridReport(State& st, const std::string& line) {
  const int is = st.rx.infoStart;
  std::string position = DecodeGridSquare(st, line, is, st.rx.sourceCall);
  if (position.empty()) return;
  bool bracketForm = midIs(line, is + 1, "]") && midIs(line, is + 3, "[");
  std::string_view symbol = bracketForm ? midView(line, is + 2, 1) : midView(line, is + 8, 1);
  if (symbol.empty() || symbol == " ") symbol = bracketForm ? " " : "/";
  Pieces<Record80::width> record;
  record.pad(st.rx.sourceCall, 9).add(" /").pad(st.zuluStamp, 7).add(position).add(symbol);
  record.add(midView(line, is + (bracketForm ? 4 : 1)));
  st.workLine = record.view();
  st.rx.newPositionMarked = -1;
  st.rx.statusPending = 0;
  assignText(st.traceWord, "GdSq");
}

}  // namespace

void DecodePosition(State& st) { DecodePosition(st, PositionReportLayout(st.rx.line, st.rx.infoStart)); }

namespace {

// The report of the line; micEStatus says that st.rx.micEText holds the
// status text the Mic-E decoder made for this very line.
void positionReport(State& st, ReportLayout layout, bool micEStatus) {
  std::string& line = st.rx.line;
  const int is = st.rx.infoStart;
  const int slot = st.currentStation;

  // The data type; typed is false when the information field is empty.
  bool typed = is >= 0 && static_cast<size_t>(is) < line.size();
  char type = typed ? line[static_cast<size_t>(is)] : '\0';
  bool laidOut = false;  // the report's form is fixed by its layout
  // Positionless weather: at the station's stored position, as "@" report.
  if (typed && type == '_' && slot > 0 && validSlot(slot)) {
    laidOut = true;
    Record80& record = st.stationLine[slot];
    record.setMid(12, midView(line, is + 4, 6));
    Pieces<32> head;
    head.add(midView(record.str(), 11, 26)).add('_').add(midView(line, is + 11, 3)).add('/');
    replaceColumns(line, is + 1, 14, head);
    assignText(st.traceWord, "WX:");
    type = '@';
  }

  // The status text is the report as it stands before its stamp goes in.
  // A report whose position reads at its data type never stays a text (its
  // stamp is there, or the one put in front has its zone): it needs none.
  const bool positionCertain =
      !laidOut && layout == ReportLayout::Plain && typed && isPositionType(type) &&
      ((type != '!' && type != '=') || zoneChar(st.zuluStamp.size() >= 7 ? st.zuluStamp[6] : ' '));
  if (!positionCertain) assignText(st.rx.statusText, midView(line, is + 1, 63));
  st.rx.statusPending = -1;

  // Position after leading text: "!" soon followed by a latitude's ".".
  // A report laid out as one at its data type is taken as it is: its
  // comment or its compressed characters may hold a "!" and a ".".
  // The layout stays that of the position characters as long as the line
  // only gets its stamp in front of them.
  bool layoutHolds = !laidOut;
  laidOut = laidOut || layout != ReportLayout::None;
  int e = is + 1;
  if (!laidOut) {
    const int bang = instr(std::max(is, 1), line, "!");
    if (bang > is && bang - is <= 40 && midIs(line, bang + 5, ".")) {
      e = bang;
      type = '!';
      typed = true;
      layoutHolds = false;
    }
  }
  if (typed && (type == '!' || type == '=')) {
    char head[8] = {type, ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (st.zuluStamp.size() >= 7)
      std::memcpy(head + 1, st.zuluStamp.data(), 7);
    else
      copyShort(head + 1, st.zuluStamp.data(), st.zuluStamp.size());
    if (e == is + 1) {
      // The data type stays where it is; the stamp goes in after it.
      const size_t at = static_cast<size_t>(is) + 1, n = line.size();
      line.append(head + 1, 7);
      char* text = line.data();
      std::memmove(text + at + 7, text + at, n - at);
      std::memcpy(text + at, head + 1, 7);
    } else {
      replaceColumns(line, is + 1, e - is, std::string_view(head, sizeof head));
    }
  }
  // (Mostly the data type is the one already there.)
  if (!typed)
    st.rx.dataType.clear();
  else if (st.rx.dataType.size() != 1 || st.rx.dataType[0] != type)
    st.rx.dataType.assign(1, type);

  if (typed && isPositionType(type)) {
    // Every position type now has its stamp at info 2-8.
    if (!stampZone(line, is + 8)) return;  // stays a status text
    ReportLayout form = layoutHolds ? layout : layoutAt(line, is + 9);
    if (form == ReportLayout::Compressed) {
      DecodeCompressed(st, charAt(line, is + 9), line, is + 8);
      form = layoutAt(line, is + 9);  // off the globe when it does not read back
    }
    if (form != ReportLayout::Plain) return;  // stays a status text
    // The report from its stamp (info 2) on.
    const size_t stampAt = static_cast<size_t>(std::max(is + 1, 0));
    const std::string_view report =
        stampAt < line.size() ? std::string_view(line.data() + stampAt, line.size() - stampAt) : std::string_view();
    writeReportRecord(st.workLine, st.rx.sourceCall, type, report);
    char symbol = st.workLine.at(col::Symbol);
    if (symbol == '_' || symbol == 'W') WeatherSymbol(st, line, slot);
    bool placed = false;
    if (!decode::hasPosition(st.workLine)) placed = PlaceInVicinity(st, line, st.rx.sourceEnd);
    if (!placed) {
      st.rx.newPositionMarked = -1;
      assignText(st.traceWord, "Pos:");
    }
    if (micEStatus) {
      // The old status buffer goes to the Mic-E text, emptied for its next use.
      st.rx.statusText.swap(st.rx.micEText);
      st.rx.statusPending = -1;
    } else {
      st.rx.statusPending = 0;
    }
  } else if (typed && isGridType(type)) {
    GridReport(st, line);
  }
}

}  // namespace

void DecodePosition(State& st, ReportLayout layout) {
  // The Mic-E status text belongs only to the line the Mic-E decoder made;
  // after the report it is gone either way.
  const bool micE = !st.rx.micELine.empty() && st.rx.micELine == st.rx.line;
  st.rx.micELine.clear();
  positionReport(st, layout, micE && !st.rx.micEText.empty());
  st.rx.micEText.clear();
}

ReportLayout PositionReportLayout(std::string_view line, int infoStart) {
  const char type = charAt(line, infoStart + 1);
  if (type == '!' || type == '=') return layoutAt(line, infoStart + 2);
  if ((type == '@' || type == '/' || type == '*' || type == '-') && stampZone(line, infoStart + 8))
    return layoutAt(line, infoStart + 9);
  return ReportLayout::None;
}

namespace {

uint64_t word8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Whether the n bytes at a and b are the same, for 8 <= n <= 32: four
// words, evenly spaced from the first byte to the last (they may overlap).
bool sameBytes(const char* a, const char* b, size_t n) {
  const size_t one = (n - 8) / 3, two = 2 * (n - 8) / 3, last = n - 8;
  return ((word8(a) ^ word8(b)) | (word8(a + one) ^ word8(b + one)) | (word8(a + two) ^ word8(b + two)) |
          (word8(a + last) ^ word8(b + last))) == 0;
}

// The latitude and longitude of a whole record's columns 19-36, taken from
// the texts read lately when the columns are among them.
[[gnu::always_inline]] inline void readPosition(State& st, std::string_view record, double& lat, double& lon) {
  const char* text = record.data() + col::Lat - 1;
  const uint64_t a = word8(text), b = word8(text + 8);
  uint16_t c;
  std::memcpy(&c, text + 16, sizeof c);
  const uint64_t h = (((a * 0x9E3779B97F4A7C15ull) ^ b) * 0xC2B2AE3D27D4EB4Full ^ c) * 0x9E3779B97F4A7C15ull;
  State::ReadPosition& known = st.readPositions[h >> 54];
  static_assert(sizeof known.text == 18, "the position columns are 8 + 8 + 2 bytes");
  uint16_t knownC;
  std::memcpy(&knownC, known.text.data() + 16, sizeof knownC);
  if (known.used && word8(known.text.data()) == a && word8(known.text.data() + 8) == b && knownC == c) {
    lat = known.lat;
    lon = known.lon;
    return;
  }
  decode::recordLatLong(record, lat, lon);
  std::memcpy(known.text.data(), text, known.text.size());
  known.used = true;
  known.lat = lat;
  known.lon = lon;
}

}  // namespace

bool MovedTest(State& st, const std::string& newRecord) {
  const int slot = st.currentStation;
  if (!validSlot(slot)) return false;
  // A shorter or longer text is read as the record it would make.
  if (newRecord.size() != static_cast<size_t>(Record80::width)) return MovedTest(st, Record80(newRecord).str());
  const std::string_view fresh = newRecord;
  const Record80& stored = st.stationLine[slot];
  auto at = [&](int col) { return fresh[static_cast<size_t>(col - 1)]; };
  const char symbol = at(col::Symbol);

  double threshold = st.positionFilter ? 0.0001 : 0.0007;
  bool moved = st.positionFilter && (symbol == '_' || symbol == 'W' || symbol == '\\');
  // The same position columns give the same numbers: most reports repeat
  // the position, and only a changed one is read.
  // Both are whole records: their columns are compared where they lie.
  auto sameCols = [&](int col, size_t len) {
    return sameBytes(fresh.data() + col - 1, stored.str().data() + col - 1, len);
  };
  if (!sameCols(col::Lat, static_cast<size_t>(col::PositionWidth))) {
    double newLat = 0, newLong = 0, oldLat = 0, oldLong = 0;
    // The new text is read last: it stays known for the next report.
    readPosition(st, stored.str(), oldLat, oldLong);
    readPosition(st, fresh, newLat, newLong);
    if (std::fabs(newLat - oldLat) > threshold || std::fabs(newLong - oldLong) > threshold) moved = true;
  }
  // Columns 45-75, trailing blanks ignored: for two stretches of one width
  // that is the same as comparing them as they stand.
  if (!moved && !sameCols(col::Comment, 31)) moved = symbol != '_' || st.weatherLogOn;
  if (!moved) return false;

  if (stored.at(col::Flag) == 'A') st.alarmStation = slot;
  int bits = st.printMode;
  if ((bits & 64) || ((bits & 32) && symbol == '_') || ((bits & 4) && at(col::Type) == '*')) {
    st.io.speaker->beep();
    ShowTopNotice(st, trimRight(fresh), 13);
  }
  return true;
}

}  // namespace tarvo
