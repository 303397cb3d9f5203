// Own objects made at the map cursor and the editor of their records.
#include "features/object_edit.h"

#include <cmath>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "features/df_phg.h"
#include "features/features.h"
#include "map/commit_station.h"
#include "map/geometry.h"
#include "map/symbols.h"
#include "platform/screen.h"
#include "transmit/own_reports.h"
#include "transmit/scheduler.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

constexpr int NameWidth = 9;
// Comments follow the fixed fields: column 46 comes after an eight-column extension at 38, column
// 54 after the DF block that EnterDfFields writes in columns 45 to 53.
constexpr int CommentColumn = 46, DfCommentColumn = 54, PhgColumn = 38;
constexpr int MaxExtentCode = 99;
constexpr int AskAgainLimit = 99;
constexpr int RecordViewColour = 11;

// The record under edit on the row above the prompt line, underlined, so
// each question can be answered with the record in view.
void showRecordView(State& st, const std::string& r) {
  if (st.textScreenMode) return;
  const int row = st.textRows - 1;
  const std::string text = " POS: " + left(r, 74);
  WriteArea(st, row, 1, Screen::Columns, text);
  // The last pixel line of the text row. Characters are 8 pixels wide, so a text of 20 characters
  // is underlined from pixel 0 to 159.
  const int y = st.cellHeight * row - 1;
  st.io.screen.line(0, y, 8 * int(trimRight(text).size()) - 1, y, RecordViewColour);
}

// The comment column of a record by its symbol code.
int commentColumn(const std::string& r) {
  char code = r[col::Symbol - 1];
  if (code == '\\') return DfCommentColumn;
  // With a PHG or Rng extension the comment is taken to start at the extension itself, so the
  // operator edits both as one text.
  if (std::string("PHG-Rng").find(mid(r, PhgColumn, 3)) != std::string::npos &&
      mid(r, PhgColumn, 3) != "   ")
    return PhgColumn;
  return CommentColumn;
}

// The area fields from the map centre to the cursor.
void editArea(State& st, std::string& r, std::string& corridor) {
  int latCode = AreaExtentCode(std::fabs(st.mapCenterLat - st.cursorLat));
  int lonCode = AreaExtentCode(std::fabs(st.mapCenterLong - st.cursorLong));
  if (latCode >= MaxExtentCode || lonCode >= MaxExtentCode) {
    ShowPrompt(st, "WARNING:  Size truncated to 400 miles. ", 14);
    st.io.speaker->beep();
    st.io.pause(2);  // long enough to be read before the next question
  }
  std::string type = AskKey(st, "Type of AREA:  Box, Circle, Line, or Triangle");
  bool line = type == "L";
  bool filled = false;
  // The shape is looked up here only to see whether the type is known, so an unknown key does not
  // lead to the fill question.
  if (!line && AreaShapeDigit(type, false, false) != '\0')
    filled = AskKey(st, "Fill it with color [N]") == "Y";
  if (line) {
    double half = 0;
    AskNumber(st, half, "Enter half-width if box either-side-of-line");
    if (half != 0) corridor = "{" + zeroFill(half, 3) + "}";
  }
  char shape = AreaShapeDigit(type, filled, st.cursorLong > st.mapCenterLong);
  if (shape == '\0') return;  // not an area type: the area data stays as it was
  double colour = 5;
  AskNumber(st, colour, "Select color.  (0 to 8 are dim, 9 to 15 are bright)");
  // One digit and three pairs: a filled box with latitude code 38, colour 5 and longitude code 20
  // gives "938/520".
  std::string field = std::string(1, shape) + zeroFill(latCode, 2) +
                      AreaColourField(int(colour)) + zeroFill(lonCode, 2);
  setMid(r, PhgColumn, field);
}

}  // namespace

// The square root gives small areas finer steps than large ones: 0 degrees gives 1, 1 degree gives
// 38, and from about 6.53 degrees on the code stays at 99. NaN gives 0.
int AreaExtentCode(double degrees) {
  if (!(degrees >= 0)) return 0;
  double code = std::sqrt(degrees * 1500 + 1);
  return code >= MaxExtentCode ? MaxExtentCode : int(code);
}

// The result has two characters for every input, which keeps the longitude code in its column: 5
// gives "/5", 12 gives "12", and a value outside 0 to 15 counts as 5.
std::string AreaColourField(int colour) {
  if (colour < 0 || colour > 15) colour = 5;
  if (colour < 10) return "/" + std::to_string(colour);
  return std::to_string(colour);
}

char AreaShapeDigit(const std::string& answer, bool filled, bool westward) {
  // Four letters followed by their digits in the same order, so the digit lies four places after
  // its letter. A match beyond index 3 is a typed digit, not a letter, and is refused.
  static const std::string Letters = "BCLT4013";
  if (answer.size() != 1) return '\0';
  std::size_t at = Letters.find(answer[0]);
  if (at == std::string::npos || at > 3) return '\0';
  char shape = Letters[at + 4];
  // A line cannot be filled; its second digit tells the direction instead. For the other shapes
  // filling adds 5: box 4 or 9, circle 0 or 5, triangle 3 or 8.
  if (shape == '1') return westward ? '6' : '1';
  return filled ? char(shape + 5) : shape;
}

// Works on a padded copy and returns it only when answer comes back as "Y"; otherwise the caller
// gets the record it passed in, padded to full width.
std::string EditObjectRecord(State& st, const std::string& record, std::string& answer) {
  std::string r = padTo(record, Record80::width);
  showRecordView(st, r);
  const std::string symbol = PickSymbol(st);
  if (symbol.size() == 2) {
    r[col::Table - 1] = symbol[0];
    r[col::Symbol - 1] = symbol[1];
  }
  showRecordView(st, r);
  std::string corridor;
  // Read after the symbol choice, because the new symbol decides which questions follow and where
  // the comment starts.
  char code = r[col::Symbol - 1];
  if (code == 'l') {
    editArea(st, r, corridor);
  } else if (code == '\\') {
    EnterDfFields(st, r);
  } else {
    AskCourseSpeed(st, r, st.currentStation == 0);
  }
  showRecordView(st, r);
  // An area keeps its data at column 38, so its comment column is fixed and does not depend on
  // what commentColumn would find there.
  int from = code == 'l' ? CommentColumn : commentColumn(r);
  std::string typed;
  const std::string old = trim(mid(r, from));
  AskText(st, old, "Enter Comments", false, &typed);
  std::string comment = typed.empty() ? old : typed;
  // A comment typed as "PHG5130/net" is placed at column 38, so that its extension lands in the
  // extension columns and "net" at column 46.
  if (code != 'l' && code != '\\' && !comment.empty() &&
      std::string("PHG-Rng").starts_with(left(comment, 3)))
    from = PhgColumn;
  // The padding wipes what is left of a longer old comment.
  setMid(r, from, padTo(corridor + comment, Record80::width));
  r[col::Flag - 1] = '%';
  showRecordView(st, r);
  std::string stamp = AskText(st, st.zuluStamp, "Enter DATE-TIME. (Use S if SAME)");
  if (stamp != "S") setMid(r, col::Stamp, left(stamp, 7));
  r = padTo(r, Record80::width);
  showRecordView(st, r);
  // Stays "N" if the question runs out of tries without a Y or N, so an unconfirmed edit is
  // dropped.
  answer = "N";
  for (int i = 0; i < AskAgainLimit; ++i) {
    const std::string a = AskKey(st, "New position report correct and accurate (y/n)");
    if (a == "Y" || a == "N") {
      answer = a;
      break;
    }
    st.io.speaker->beep();
  }
  RefreshStatusRows(st);  // the record view leaves the status row
  return answer == "Y" ? r : padTo(record, Record80::width);
}

void PositionObject(State& st, const std::string& key) {
  if (st.lockOption) return;
  const Record80& own = st.stationLine[0];
  // Zeros or blanks in the latitude mean that no own position has been entered yet.
  if (own.mid(col::Lat, 4) == "0000" || own.mid(col::Lat, 4) == "    ") {
    ShowPrompt(st, " No own position to save", 12);
    return;
  }
  const bool update = key == "U";
  std::string typed;
  AskText(st, st.savedPositionName,
          update ? "Update which position object" : "Save own position as object named", false,
          &typed);
  // An empty answer takes the name used last time, so repeated saves go to the same object.
  typed = trimRight(typed.empty() ? st.savedPositionName : typed);
  if (typed.empty()) return;
  if (int(typed.size()) > NameWidth) {
    ShowPrompt(st, " Object names have at most 9 characters", 12);
    return;
  }
  const std::string name = padTo(typed, NameWidth);
  // The result comes back in st.currentStation: 0 is the own record and a negative value means no
  // match. The name is padded to nine characters first, the form in which records begin.
  findStation(st, name);
  if (st.currentStation == 0) return;  // the own call is no object
  const bool fresh = st.currentStation < 0;
  if (fresh) {
    if (update) {
      ShowPrompt(st, " No object " + trimRight(name) + " to update", 12);
      return;
    }
    addStation(st, name);
  }
  const int slot = st.currentStation;
  // addStation may not have provided a slot, and slot 0 must not be overwritten with an object.
  if (slot < 1) return;
  // Position and symbol of the own record; an object kept before keeps its
  // comment.
  std::string r = padTo(fresh ? "" : st.stationLine[slot].str(), Record80::width);
  if (fresh) setMid(r, col::Extension, padTo("Saved position", 43));
  setMid(r, 1, name + " +" + st.zuluStamp);
  // Copies the whole run from latitude to symbol, so the object also takes over the own station's
  // symbol.
  setMid(r, col::Lat, own.mid(col::Lat, col::Symbol - col::Lat + 1));
  // CommitStation gets the record and its slot through the state, so both are set just before the
  // call.
  st.workLine = r;
  st.currentStation = slot;
  CommitStation(st);
  // Makes the object due at once, as AddObjectAtCursor does for a new one.
  st.stationInterval[slot] = 5;
  st.stationNextDue[slot] = st.now();
  st.savedPositionName = trimRight(name);
}

void SendObjectOnce(State& st, int slot) {
  // Slot 0 is the own station and not an object. A record too short to reach the symbol column is
  // also passed over.
  if (!st.objectsEnabled || slot < 1 || slot > st.stationCount) return;
  const std::string r = st.stationLine[slot].str();
  if (r.size() < size_t(col::Symbol)) return;
  SendObjectReport(st, slot);
}

void AddObjectAtCursor(State& st) {
  // Only on the map, with or without the message window at its foot.
  if (left(st.screenMode, 3) != " MP" || st.textScreenMode) return;
  const std::string pos = askPosition(st, st.cursorLat, st.cursorLong, "/");
  if (pos.size() != 18) return;
  std::string typed;
  AskText(st, "", "Enter callsign or object name to add", false, &typed);
  typed = trimRight(typed);
  if (typed.empty()) return;
  if (int(typed.size()) > NameWidth) {
    ShowPrompt(st, " Object names have at most 9 characters", 12);
    return;
  }
  std::string name = padTo(typed, NameWidth);
  // With a seven-character stamp, name, " +", stamp and position take 9 + 2 + 7 + 18 = 36 columns.
  // The "/" then falls in column 37 and "object" starts at 38.
  std::string r = name + " +" + st.zuluStamp + pos + "/object" + std::string(30, ' ');
  // No slot belongs to the new object yet. A leftover 0 would make EditObjectRecord treat it as
  // the own station when it asks for course and speed.
  st.currentStation = -1;
  std::string answer;
  r = EditObjectRecord(st, r, answer);
  if (answer != "Y") return;
  // The slot is taken only after the operator has confirmed, so a rejected edit adds nothing to
  // the station table.
  addStation(st, name);
  int slot = st.currentStation;
  if (slot < 0) return;
  st.workLine = r;
  CommitStation(st);
  st.stationInterval[slot] = 5;
  st.stationNextDue[slot] = st.now();
  st.hookedStation = -1;
}

}  // namespace tarvo
