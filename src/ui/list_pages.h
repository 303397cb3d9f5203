// The full-screen list pages: their common frame (title band, header, page
// counter, footer), the paging of a list, and the pages of the station and
// status tables.
#pragma once

#include <string>

namespace tarvo {

struct State;

// ---- The frame ----
// Clears the page, stores name in screenMode (State::KeepPageName keeps the
// one in force), draws the title band and puts the cursor at row 2, column 3.
void OpenPage(State& st, const std::string& name, int outer, int inner);
// The foot of a page: the ENTER hint in a box of colour (none for 0) and the
// display and menu keys on the prompt line.
void PageFooter(State& st, int colour);
// Normalises start for a list of total records (past the end: the first
// page; below 0: the last page), writes the page counter when there is more
// than one page, puts the cursor on the first list row and returns the end.
int PageWindow(State& st, int& start, int total);
// Writes one record on the cursor's row in colour, or in the colour of its
// mode letter ("W", "T", "A", "S", "R").
void ShowRecordLine(State& st, const std::string& record, int colour);
// Text rows of the list: the first and the last a page fills.
constexpr int FirstListRow = 6;
int LastListRow(const State& st);
// The configured text colours (7 on 0 when they are unusable).
void UseTextColour(State& st);
// Text pages are drawn and shown on display page 0, so a map held on page 1
// stays intact (with only one page there is nothing to choose).
void UseTextPage(State& st);
// Text at row, col, cut at the row's end; the cursor stays after it.
void WriteAt(State& st, int row, int col, const std::string& text);
// An outline box in colour round width cells of a row.
void BoxCells(State& st, int row, int col, int width, int colour);
// The first hours counts of an hourly record as the heard page shows them,
// three columns each: the count, or " ." for none.
std::string hourlyCounts(const std::string& hourly, int hours = 23);
// Prints the names of the files matching pattern ("README\*.*") at the text
// cursor, five to a row.
void PrintDirectory(State& st, const std::string& pattern);

// ---- The pages ----
// The stations of one symbol class, a page at a time from the JUST resume
// slot; also written to fileName unless it is "O".
void ShowJustPage(State& st, const std::string& className);
// Packets per hour of every station; className "" pages the list, "DoH"
// lists the stations heard on HF, anything else every station.
void ShowHeardPage(State& st, const std::string& className);
void ShowStatusPage(State& st);
void ShowBulletinsPage(State& st);
// Shows again the list page in screenMode; false when none of these is.
bool ShowListPageAgain(State& st);

// ---- Keys on a list page ----
// The next, the previous and the first page of the list showing; false when
// no paged list is showing.
bool PageDown(State& st);
bool PageUp(State& st);
bool PageHome(State& st);
// Moves the row marker by rows (within the rows shown) and draws it; the
// first move puts it on the first list row.
void MoveRowMarker(State& st, int rows);
// The table slot under the row marker, -1 when it stands on no record.
int MarkedSlot(const State& st);

void ShowPositionsPage(State& st);
void OrderByTime(State& st);  // re-order the lists, latest last
// Rewrites a record's row on its list page (kind " Pos" or " Bcn", start the
// offset of that list's window), else shows it on status row 2.
void RefreshListRow(State& st, const std::string& record, const std::string& kind, int start);
void PrintMenu(State& st);          // FILE "Print>"

}  // namespace tarvo
