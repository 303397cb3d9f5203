// Reading map files into the loaded-map slots. A map file is bytes: the
// three-character points use the codes 27-154, so a point may hold a comma,
// ESC, DEL or a code above 127, and nothing is ever decoded as text.
#include "map/map_file.h"

#include <cmath>

#include "core/state.h"
#include "core/text.h"
#include "ui/prompt_line.h"

namespace tarvo {

std::string FirstMapField(const std::string& line) {
  int comma = instr(line, ",");
  return comma > 0 ? left(line, comma - 1) : line;
}

namespace {

constexpr int PointBase = 27;  // the code of a zero in a point character

// True when the field starts (after blanks) like a number.
bool holdsNumber(std::string_view field) {
  std::string f = trimLeft(field);
  std::string first = left(f, 1);
  if (first.empty() || instr("+-.0123456789", first) == 0) return false;
  for (int i = 1; i <= static_cast<int>(f.size()) && i <= 3; ++i)
    if (instr("0123456789", mid(f, i, 1)) > 0) return true;
  return false;
}


int commaCount(const std::string& line) {
  int n = 0;
  for (int p = instr(line, ","); p > 0; p = instr(p + 1, line, ",")) ++n;
  return n;
}

// Keeps a point record while there is room.
void addRecord(State::MapSlot& slot, MapFileReport& report, int x, int y) {
  if (slot.pointCount >= State::MapPoints) {
    ++report.extraPoints;
    return;
  }
  ++slot.pointCount;
  slot.pointX[slot.pointCount] = x;
  slot.pointY[slot.pointCount] = y;
}

// A point read from the file; X = 0 is kept for the polyline marks, so a
// point on the map's west edge moves one unit east.
void addPoint(State::MapSlot& slot, MapFileReport& report, int x, int y) {
  addRecord(slot, report, x == 0 ? 1 : x, y);
}

// Points of a run of three-character groups starting at column from; a last
// group cut short lost trailing blanks and is completed with them.
void addPointRun(State::MapSlot& slot, MapFileReport& report, const std::string& line, int from,
                 double vScale) {
  int n = static_cast<int>(line.size());
  for (int i = from; i <= n; i += 3) {
    auto code = [&](int col) { return col <= n ? codeAt(line, col) : ' '; };
    int x, y;
    decodePoint(code(i), code(i + 1), code(i + 2), vScale, x, y);
    addPoint(slot, report, x, y);
  }
}

// A label line: text, latitude, longitude, range. A text holding commas
// keeps them: the three numbers are the last three fields.
void addLabel(State::MapSlot& slot, MapFileReport& report, const std::string& line) {
  int commas = commaCount(line);
  if (commas < 3) {
    if (!trim(line).empty()) ++report.badLines;
    return;
  }
  int c3 = 0, c2 = 0, c1 = 0;  // the third-last, second-last and last commas
  int seen = 0;
  for (int p = instr(line, ","); p > 0; p = instr(p + 1, line, ",")) {
    ++seen;
    if (seen == commas - 2) c3 = p;
    if (seen == commas - 1) c2 = p;
    if (seen == commas) c1 = p;
  }
  std::string text = trim(left(line, c3 - 1));
  if (left(text, 1) == "\"") {
    text = mid(text, 2);
    int q = instr(text, "\"");
    if (q > 0) text = left(text, q - 1);
  }
  if (slot.labelCount >= State::MapLabels) {
    ++report.extraLabels;
    return;
  }
  int k = ++slot.labelCount;
  slot.labelText[k] = text;
  slot.labelLat[k] = val(midView(line, c3 + 1, c2 - c3 - 1));
  slot.labelLong[k] = val(midView(line, c2 + 1, c1 - c2 - 1));
  slot.labelRange[k] = val(midView(line, c1 + 1));
}

enum class Format { Plain, Compressed, Line };

}  // namespace

std::string mapFileName(const std::string& entryName) {
  std::string name = trim(entryName);
  if (instr(3, name, ".") == 0) name += ".MAP";
  if (mid(name, 2, 1) != ":" && left(name, 1) != "\\" && left(name, 2) != "..")
    name = "MAPS\\" + name;
  return name;
}

std::string slotNameOf(const std::string& fileName) { return upper(mid(fileName, 6)); }

void decodePoint(int codeA, int codeB, int codeC, double verticalScale, int& x, int& y) {
  int a = codeA - PointBase, b = codeB - PointBase, c = codeC - PointBase;
  int hi = static_cast<int>(std::floor(c / 8.0));
  int lo = c - 8 * hi;
  x = 16 * a + hi;
  y = roundEven((8 * b + lo) * verticalScale);
}

void parseMapFile(const std::vector<std::string>& lines, double vScale, State::MapSlot& slot,
                  MapFileReport& report) {
  slot.pointCount = 0;
  slot.labelCount = 0;
  slot.originLat = slot.originLong = 0;
  slot.scale = 0;
  slot.loadedScale = vScale;
  report = MapFileReport{};
  const int n = static_cast<int>(lines.size());
  // Header: origin latitude, origin longitude, scale, four more, the format.
  if (n >= 1) slot.originLat = val(FirstMapField(lines[0]));
  if (n >= 2) slot.originLong = val(FirstMapField(lines[1]));
  if (n >= 3) slot.scale = val(FirstMapField(lines[2]));
  if (n < 8) return;
  report.headerComplete = true;
  report.formatLine = trimRight(lines[7]);
  std::string f = upper(trim(lines[7]));
  Format format = left(f, 10) == "COMPRESSED" ? Format::Compressed
                  : left(f, 10) == "LINEFORMAT" ? Format::Line
                                                : Format::Plain;
  int i = 8;  // 0-based index of the next line
  // The class code after a polyline mark; after the end mark a line that
  // already looks like a label is left for the labels.
  auto classCode = [&](bool afterEnd) {
    if (i >= n) return 0;
    if (afterEnd && commaCount(lines[i]) >= 3) return 0;
    return roundEven(val(FirstMapField(lines[i++])));
  };
  while (i < n && !report.vectorsEnded) {
    const std::string& line = lines[i++];
    switch (format) {
      case Format::Plain: {
        int comma = instr(line, ",");
        std::string xs = comma > 0 ? left(line, comma - 1) : line;
        std::string ys = comma > 0 ? mid(line, comma + 1) : "";
        if (!holdsNumber(xs)) {
          if (!trim(line).empty()) ++report.badLines;
          break;
        }
        int x = roundEven(val(xs));
        double y = val(ys);
        if (x == 0) {
          bool end = y == -1;
          int code = classCode(end);
          if (end) {
            report.vectorsEnded = true;
          } else {
            addRecord(slot, report, 0, code);
          }
        } else {
          addRecord(slot, report, x, roundEven(y * vScale));
        }
        break;
      }
      case Format::Compressed: {
        if (line.size() == 3) {
          addPointRun(slot, report, line, 1, vScale);
        } else if (trim(line) == "0,0") {
          addRecord(slot, report, 0, classCode(false));
        } else if (trim(line) == "0,-1") {
          classCode(true);
          report.vectorsEnded = true;
        } else if (line.size() == 1 || line.size() == 2) {
          addPointRun(slot, report, line, 1, vScale);  // trailing blanks lost
        } else if (!line.empty()) {
          ++report.badLines;
        }
        break;
      }
      case Format::Line: {
        if (trim(line).empty()) break;
        // Only the first comma ends the code: the points may hold commas.
        int comma = instr(line, ",");
        std::string codeText = comma > 0 ? left(line, comma - 1) : line;
        if (!holdsNumber(codeText)) {
          ++report.badLines;
          break;
        }
        int code = roundEven(val(codeText));
        if (code == -1) {
          report.vectorsEnded = true;
          break;
        }
        addRecord(slot, report, 0, code);
        if (comma > 0) addPointRun(slot, report, line, comma + 1, vScale);
        break;
      }
    }
  }
  for (; i < n; ++i) addLabel(slot, report, lines[i]);
}

bool loadMap(State& st, int entry) {
  if (entry < 0 || entry > State::MapEntries) return false;
  std::string file = mapFileName(st.mapEntryName[entry]);
  st.fileName = file;
  ShowPrompt(st, " Spinning up disk...", 13);
  std::vector<std::string> lines;
  if (!st.io.files.readLines(file, lines)) {
    if (!st.io.files.exists(file) && st.io.files.exists("MAPS")) {
      st.currentSlot = 0;  // draw what slot 0 holds
      st.io.pause(1);
    } else {
      ShowPrompt(st, "Maps or MAPS directory not found!", 12);
    }
    return false;
  }
  int slotNo;
  if (st.nextSlot <= 2) {
    slotNo = st.nextSlot++;
  } else {
    slotNo = 0;
    for (int s = 1; s < 3; ++s)
      if (st.mapSlot[s].useCount < st.mapSlot[slotNo].useCount) slotNo = s;
    for (State::MapSlot& s : st.mapSlot) s.useCount = 1;
  }
  State::MapSlot& slot = st.mapSlot[slotNo];
  MapFileReport report;
  parseMapFile(lines, st.verticalScale, slot, report);
  ShowPrompt(st, " ***  LOADING (" + file + ") INTO RAM.  FORMAT is " + report.formatLine, 13);
  slot.name = slotNameOf(file);
  if (report.extraPoints > 0 || report.extraLabels > 0) {
    if (st.mapOverflowName != slot.name) {
      std::string kept = report.extraPoints > 0 ? " 3000 points" : "";
      if (report.extraLabels > 0) kept += (kept.empty() ? "" : ",") + std::string(" 199 labels");
      ShowTopNotice(st, "Map too big: kept" + kept, 12);
      st.mapOverflowName = slot.name;
    }
  }
  st.currentSlot = slotNo;
  st.mapsFound = -1;
  return true;
}

void selectMapSlot(State& st) {
  const int before = st.currentSlot;
  const std::string beforeName = st.mapSlot[before].name;
  if (st.lockedSlot >= 0 && st.lockedSlot <= 2) {
    st.currentSlot = st.lockedSlot;
  } else {
    int e = st.currentMapEntry;
    bool named = e == 0 && !trim(st.mapEntryName[0]).empty();
    if (named || (e >= 1 && e <= st.mapEntryCount)) {
      std::string name = slotNameOf(mapFileName(st.mapEntryName[e]));
      int found = -1;
      for (int s = 0; s < 3 && found < 0; ++s)
        if (st.mapSlot[s].name == name && st.mapSlot[s].loadedScale == st.verticalScale) found = s;
      if (found >= 0) {
        st.currentSlot = found;
      } else {
        loadMap(st, e);
      }
    }
  }
  if ((st.currentSlot != before || st.mapSlot[st.currentSlot].name != beforeName) && !st.bordersOn)
    st.labelScale = st.mapRange;
}

}  // namespace tarvo
