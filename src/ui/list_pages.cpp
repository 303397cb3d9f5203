// The list pages of the station tables: positions, the stations of one
// symbol class (JUST), stations heard per hour, status texts and bulletins;
// and the refresh of one row when a record changes.
#include "ui/list_pages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/list_output.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

const char* const PositionsHeader = "  LAT      LONG    CSE SPD Comments ";
const char* const PositionsRuler =
    "--------- -------z--------T---------$--- --- -----------------------------------";
const char* const PositionsLegend =
    " =@ APRS,  /! TNC's,  *+ OBJ's,  -_ Killd,  R Radar, S Spcl, A Alarm,  T Track ";
constexpr int TrackMemCol = 65;

// The positions frame: title band, column header and ruler, footer.
void positionsFrame(State& st, const std::string& name, int inner, const std::string& title) {
  // OpenPage leaves the cursor at row 2, column 3, so the title printed next lands inside the
  // band. Cutting it two short of the full width keeps it on that row.
  OpenPage(st, name, 11, inner);
  st.io.screen.print(left(title, Screen::Columns - 2), false);
  WriteAt(st, 4, 1, "CALL/NAME @" + st.zuluStamp + PositionsHeader);
  WriteAt(st, 5, 1, PositionsRuler);
  PageFooter(st, inner);
}

// Table and symbol characters of a station record (columns 27 and 37).
std::string recordSymbol(const std::string& record) {
  // Both padTo calls keep the result at two characters even for a record too short to hold either
  // column, so the symbol character stays in second place.
  return padTo(mid(record, col::Table, 1), 1) + padTo(mid(record, col::Symbol, 1), 1);
}

bool rowLeft(State& st) { return st.io.screen.cursorRow() <= LastListRow(st); }

}  // namespace

// Each character holds one hour's count as its code less 32: a blank is 0 and "%" (code 37) is 5.
// Only the last two characters of the number are kept so that a count cannot widen its column; 123
// shows as 23.
std::string hourlyCounts(const std::string& hourly, int hours) {
  std::string out;
  for (int i = 1; i <= hours; ++i) {
    const int n = codeAt(hourly, i) - 32;
    out += (n > 0 ? right(numText(n), 2) : " .") + " ";
  }
  return out;
}

// Draws the frame first, since PageWindow writes its counter on the ruler's row and then leaves
// the cursor on the first list row.
void ShowPositionsPage(State& st) {
  Screen& sc = st.io.screen;
  const int inner = st.positionFilter ? 4 : 3;
  positionsFrame(st, "POS", inner,
                 st.positionFilter ? " PFilter=30 ft and all WX data will be saved. "
                                   : " POSITIONS  (80 yard Pos filter is on)  ");
  WriteAt(st, 2, 52, "Use J cmd for symbol groups");
  int start = st.positionPageStart;
  const int end = PageWindow(st, start, st.stationCount);
  // The corrected start is stored because PageDown and PageUp count on from it, and MarkedSlot
  // turns a screen row back into a slot with it.
  st.positionPageStart = start;
  st.positionPageEnd = end;
  for (int slot = start; slot <= end && rowLeft(st); ++slot) {
    const std::string& rec = st.stationLine[slot];
    ShowRecordLine(st, rec, typeColour(rec));
  }
  // Only the last page gets a blank row under its last record, and only while the cursor is still
  // above the foot row.
  if (end == st.stationCount && sc.cursorRow() < st.textRows - 1) sc.print("");
  // 160 history entries make 100 percent: 40 entries give 40 / 1.6 = 25.
  const std::string memory =
      " Track Mem" + numText(std::floor(st.historyCount / 1.6)) + "% ";
  // This must follow positionsFrame, whose PageFooter fills the whole of the same row and would
  // overwrite the figure.
  WriteArea(st, st.textRows - 1, TrackMemCol, static_cast<int>(memory.size()), memory);
  BoxCells(st, st.textRows - 1, TrackMemCol, static_cast<int>(memory.size()), 11);
  WriteArea(st, st.textRows - 2, 1, Screen::Columns, PositionsLegend);
  FrameArea(st, 0, st.statusRow1Y1, Screen::Width - 1, st.statusRow1Y2, 11);
}

// Scans the station table from the resume slot and stops once one match more than pageRows has
// been listed. That last match becomes the next resume slot, so it appears again at the top of the
// next page.
void ShowJustPage(State& st, const std::string& className) {
  st.lastCommandKey = "J";
  // The station count may have dropped since the last JUST page, so a resume slot outside the
  // table starts the list over.
  if (st.justResumeSlot < 0 || st.justResumeSlot > st.stationCount) st.justResumeSlot = 0;
  const int rows = std::max(1, st.pageRows);
  const int first = st.justResumeSlot;
  // The page number comes from the slot where the scan starts, counted in pages of the whole table
  // and not of the selection: with 15 rows, slot 32 gives 32 / 15 + 1 = 3.
  positionsFrame(st, "POS-J", 14,
                 " JUST SELECTED STATIONS through page" + numText(first / rows + 1) +
                     ".  Hit JUST command again for more...");
  // Drawing the frame and footer moved the cursor, and no PageWindow call puts it back here.
  st.io.screen.locate(FirstListRow, 1);
  const bool toFile = ListGoesToFile(st);
  std::string listed;
  int shown = 0;
  bool stopped = false;
  for (int slot = first; slot <= st.stationCount; ++slot) {
    const std::string& rec = st.stationLine[slot];
    if (!InSymbolClass(st, slot, recordSymbol(rec), className)) continue;
    ++shown;
    if (rowLeft(st)) ShowRecordLine(st, rec, 15);
    // The file receives the matches of this page only, as the loop ends with the page.
    if (toFile) listed += trimRight(rec) + "\r\n";
    if (shown > rows) {
      st.justResumeSlot = slot;
      stopped = true;
      break;
    }
  }
  // The scan reached the end of the table, so the next JUST command begins at slot 0 again.
  if (!stopped) st.justResumeSlot = 0;
  if (toFile) DeliverList(st, listed);
}

void ShowHeardPage(State& st, const std::string& className) {
  Screen& sc = st.io.screen;
  OpenPage(st, "POH", 4, 4);
  sc.print(" HEARD @" + st.zuluStamp + " (per hr for last 23 hrs) ", false);
  WriteAt(st, 2, 60, " Use F1 for HELP ");
  // The heading is decoded from slot 0's hourly record just as a station's counts are, so its
  // numbers stand over the three-column cells below.
  WriteAt(st, 4, 1, "Time(Hrs) " + hourlyCounts(st.stationHourly[0]));
  WriteAt(st, 5, 1, "--------- ----------------------------------------------------------------------");
  auto row = [&](int slot) {
    // Slot 0 (the own station, never counted) carries the queries on the list.
    const std::string head = slot == 0 ? std::string("QUERIES   ") : left(st.stationLine[slot], 10);
    // Ten characters of name and 23 cells of three make 79 columns, which fits one row.
    sc.print(head + hourlyCounts(st.stationHourly[slot == 0 ? QuerySlot : slot]));
  };
  if (className.empty()) {
    // This window is shared with the positions page, so paging here moves that page too.
    int start = st.positionPageStart;
    const int end = PageWindow(st, start, st.stationCount);
    st.positionPageStart = start;
    st.positionPageEnd = end;
    for (int slot = start; slot <= end && rowLeft(st); ++slot) row(slot);
  } else {
    // A class list shows one screenful from slot 1 and leaves the stored window alone. A page key
    // afterwards redraws through ShowListPageAgain with an empty class, which gives the paged
    // list.
    sc.locate(FirstListRow, 1);
    for (int slot = 1; slot <= st.stationCount && rowLeft(st); ++slot) {
      if (className != "DoH" || InSymbolClass(st, slot, "", "DoH")) row(slot);
    }
  }
  PageFooter(st, 4);
  WriteAt(st, st.textRows - 2, 61, "ID's this Hour:" + numText(st.idBeaconCount));
}

void ShowStatusPage(State& st) {
  Screen& sc = st.io.screen;
  OpenPage(st, "LSL", 2, 2);
  sc.print(" STATUS PACKET from each station ", false);
  WriteAt(st, 4, 1, "CALL/NAME RECVED @" + st.zuluStamp + "STATUS TEXT ");
  WriteAt(st, 5, 1, "--------- ------ ---------------------------------------------------------------");
  int start = st.statusPagePosition;
  const int end = PageWindow(st, start, st.statusCount);
  st.statusPagePosition = start;
  st.statusPageEnd = end;
  for (int slot = start; slot <= end && rowLeft(st); ++slot) sc.print(st.statusLine[slot]);
  PageFooter(st, 2);
}

void ShowBulletinsPage(State& st) {
  Screen& sc = st.io.screen;
  ShowTopNotice(st, "", 0);
  const bool groups = !trim(st.bulletinGroups).empty();
  OpenPage(st, "BLTN", 5, groups ? 6 : 2);
  sc.print(left(groups ? "BULLETINS ONLY TO " + st.bulletinGroups : " BULLETINS OF GENERAL INTEREST  ",
                Screen::Columns - 2),
           false);
  WriteAt(st, 2, 47, " alt-E to ERASE, N for NTS ");
  sc.locate(4, 1);
  const int count = std::clamp(st.bulletinCount, 0, BulletinSlots);
  // The separators drawn last time serve as the estimate for this drawing. With 3 of them, 19
  // bulletins still fit the limit of 22, but 20 are listed without gaps, and the old figure is
  // then kept for the next try.
  const bool separators = st.textRows == 43 || st.bulletinSeparators + count <= 22;
  if (separators) st.bulletinSeparators = 0;
  // The rows above the notice at the foot.
  const int lastRow = st.textRows - 2;
  std::string previous;
  for (int i = 1; i <= count; ++i) {
    const std::string line = left(st.bulletinLine[i], Screen::Columns);
    // A blank row goes in where the first four characters differ from those of the line before.
    if (separators && i > 1 && left(line, 4) != left(previous, 4) && sc.cursorRow() <= lastRow) {
      sc.print("");
      ++st.bulletinSeparators;
    }
    // Tested after the separator, which may itself have used the last free row.
    if (sc.cursorRow() > lastRow) break;
    sc.print(line);
    previous = line;
  }
  WriteArea(st, st.textRows - 1, 1, Screen::Columns,
            "Use INPUT-MY-BLNgrps to enter what Bulletin Groups you want to receive");
  FrameArea(st, 0, st.statusRow2Y1, Screen::Width - 1, st.statusRow2Y2, 6);
}

void RefreshListRow(State& st, const std::string& record, const std::string& kind, int start) {
  if (st.textScreenMode) return;
  Screen& sc = st.io.screen;
  const int colour = kind == " Pos" ? 11 : 10;
  // The list of the kind showing: the row of the record just stored.
  const bool hasRow = (kind == " Pos" && st.screenMode == "POS") || (kind == " Bcn" && st.screenMode == "LSL");
  if (hasRow) {
    // The slot just stored must already be in currentStation or currentStatus; a negative one
    // means there is no row to rewrite.
    const int slot = kind == " Pos" ? st.currentStation : st.currentStatus;
    if (slot < 0) return;
    // The reverse of the sum in MarkedSlot: slot 20 in a window starting at 15 stands on row 20 -
    // 15 + 6 = 11.
    const int r = slot - start + FirstListRow;
    if (r > 0 && r < st.textRows - 2) {
      sc.locate(r, 1);
      // Rows at the foot are held back for the incoming and outgoing counts: on 25 rows with 2 and
      // 1 of them, only rows above 21 are rewritten.
      if (r < st.textRows - 1 - st.incomingCount - st.outgoingCount) {
        if (sc.colours() == 16) sc.color(colour);
        // Padding wipes what a longer old record left behind, and printing without a line end
        // keeps the list from moving.
        sc.print(padTo(record, Screen::Columns), false);
        UseTextColour(st);
        sc.locate(r, 1);
      }
    }
    return;
  }
  if (st.screenMode != "VIEW") {
    // A four-character kind, the colon and 74 characters of record make 79, within the 80 of the
    // row.
    WriteArea(st, StatusRow2(st), 1, Screen::Columns, padTo(kind + ":" + left(record, 74), 80));
    FrameArea(st, 0, st.statusRow2Y1, Screen::Width - 1, st.statusRow2Y2, colour);
  } else {
    ShowViewMarker(st, colour);
  }
}

}  // namespace tarvo
