/*
 * Draws the list pages on a headless screen and compares text rows, colours and single pixels. A
 * test fills the tables of a ListStation, calls a page function and reads the screen back. The
 * page function leaves its name in screenMode and its position in a start field, and the paging
 * keys and RefreshListRow go by these, so a page has to be shown before a key or a refresh can act
 * on it. The JUST tests also read the files the list is written to, and the ordering test checks
 * that the parallel station tables move together.
 */
#include "ui/list_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/record.h"
#include "core/text.h"
#include "ui/list_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo {
namespace {

using testing::ListStation;
using testing::pixel;
using testing::row;
using testing::stationRecord;

// Foreground colour of one cell on screen page 0. Row and column count from 1, as they do for
// locate.
int fg(ListStation& s, int r, int c) { return s.platform->screen.cell(0, r, c).fg; }

// A missing file reads as an empty string, so the comparison fails instead of the test stopping.
// Binary mode keeps the CR LF line ends that the list tests expect.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The call is padded to 10 columns, so the stamp starts in column 11, one to the left of where a
// station record has it. The full 80 columns let a test compare a whole screen row.
std::string statusRecord(int i) { return padTo(padTo("ST" + std::to_string(i), 10) + "231200 text", 80); }

// ---- Paging ----

TEST(PageWindow, StartEndAndCounterOfFortyStationsAtTwentyFiveRows) {
  // At 25 rows a page advances by 16, so 40 stations start pages at 0, 16 and 32. The start is
  // passed by reference and corrected in place: -16 becomes 32, and 48 becomes 0. The end is the
  // last slot to show, cut to the total on the last page.
  struct Case {
    int start;
    int wantStart, wantEnd;
    const char* counter;
  } cases[] = {
      {0, 0, 16, "Pg 1 of 3 "},   {16, 16, 32, "Pg 2 of 3 "}, {32, 32, 40, "Pg 3 of 3 "},
      {-16, 32, 40, "Pg 3 of 3 "},  // back from the first page: the last
      {48, 0, 16, "Pg 1 of 3 "},    // on past the last: the first
  };
  for (const Case& c : cases) {
    ListStation s;
    int start = c.start;
    const int end = PageWindow(s.st, start, 40);
    SCOPED_TRACE(c.start);
    EXPECT_EQ(start, c.wantStart);
    EXPECT_EQ(end, c.wantEnd);
    EXPECT_EQ(mid(row(s, 5), 70, 10), c.counter);
    EXPECT_EQ(s.platform->screen.cursorRow(), 6);
    EXPECT_EQ(s.platform->screen.cursorCol(), 1);
  }
}

TEST(PageWindow, NoCounterWhenTheListFitsOnePage) {
  // Up to 16 stations the end is the total itself and row 5 is left blank. The step is the screen
  // height less nine: 16 at 25 rows, 34 at 43.
  for (int total : {0, 1, 16}) {
    ListStation s;
    int start = 0;
    EXPECT_EQ(PageWindow(s.st, start, total), total);
    EXPECT_EQ(trimRight(row(s, 5)), "") << total;
  }
  ListStation tall(43);  // 34 rows a page
  int start = 34;
  EXPECT_EQ(PageWindow(tall.st, start, 40), 40);
  EXPECT_EQ(mid(row(tall, 5), 70, 10), "Pg 2 of 2 ");
}

TEST(PositionsPage, PagesThroughFortyStationsAndBackFromTheFirst) {
  ListStation s;
  s.fill(40);
  ShowPositionsPage(s.st);
  EXPECT_EQ(s.st.screenMode, "POS");
  EXPECT_EQ(left(row(s, 6), 9), "N0CALL   ") << "the first page starts with the own station";
  // Slots 0 to 16 fill rows 6 to 22, which is 17 rows. ST16 therefore closes this page and opens
  // the next one.
  EXPECT_EQ(left(row(s, 22), 9), "ST16     ");
  struct Step {
    bool (*key)(State&);
    int start;
    const char* firstRow;
    const char* counter;
  } steps[] = {
      {PageDown, 16, "ST16", "Pg 2 of 3"}, {PageDown, 32, "ST32", "Pg 3 of 3"},
      {PageDown, 0, "N0CALL", "Pg 1 of 3"}, {PageUp, 32, "ST32", "Pg 3 of 3"},
      {PageUp, 16, "ST16", "Pg 2 of 3"},    {PageHome, 0, "N0CALL", "Pg 1 of 3"},
  };
  // The steps share one station, so each key starts from the page the step before it left; their
  // order matters.
  for (const Step& step : steps) {
    ASSERT_TRUE(step.key(s.st));
    EXPECT_EQ(s.st.positionPageStart, step.start);
    EXPECT_EQ(trimRight(left(row(s, 6), 9)), step.firstRow);
    EXPECT_EQ(mid(row(s, 5), 70, 9), step.counter);
  }
  PageUp(s.st);  // from the first page to the last: stations 32..40, then the blank line
  EXPECT_EQ(trimRight(left(row(s, 14), 9)), "ST40");
  EXPECT_EQ(trimRight(row(s, 15)), "");
  s.st.screenMode = "OTHR";
  EXPECT_FALSE(PageDown(s.st)) << "no list page showing";
}

// ---- The positions page ----

TEST(PositionsPage, FrameHeaderRulerLegendAndTrackMemory) {
  ListStation s;
  s.fill(3);
  // 80 stored history entries read as 50% in the Track Mem box below.
  s.st.historyCount = 80;
  ShowPositionsPage(s.st);
  // Text row r begins at pixel line h * (r - 1), so h * (n - 2) + 5 lies inside row 24, and 8 * 64
  // is the left edge of column 65, where the Track Mem text begins.
  const int n = 25, h = 14;
  EXPECT_EQ(mid(row(s, 2), 3, 40), padTo(" POSITIONS  (80 yard Pos filter is on)  ", 40));
  EXPECT_EQ(mid(row(s, 2), 52, 27), "Use J cmd for symbol groups");
  EXPECT_EQ(trimRight(row(s, 4)), "CALL/NAME @231215z  LAT      LONG    CSE SPD Comments");
  EXPECT_EQ(row(s, 5), "--------- -------z--------T---------$--- --- -----------------------------------");
  EXPECT_EQ(mid(row(s, n - 2), 1, 79),
            " =@ APRS,  /! TNC's,  *+ OBJ's,  -_ Killd,  R Radar, S Spcl, A Alarm,  T Track ");
  EXPECT_EQ(mid(row(s, n - 1), 1, 50), " Move cursor down and hit ENTER for more options. ");
  EXPECT_EQ(mid(row(s, n - 1), 65, 15), " Track Mem 50% ");
  EXPECT_EQ(left(row(s, n), 35), " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  |");
  // Title band: outer 11 round inner 3.
  EXPECT_EQ(pixel(s, 2, 2), 11);
  EXPECT_EQ(pixel(s, 320, 6), 3);
  EXPECT_EQ(pixel(s, 320, 31), 11);
  EXPECT_EQ(pixel(s, 320, 34), 0) << "the band ends at 2.3 rows";
  EXPECT_EQ(pixel(s, 8 * 64, h * (n - 2) + 5), 11) << "Track Mem box";
  EXPECT_EQ(pixel(s, 0, h * (n - 1)), 12) << "the keys line is boxed in 12";
  // The fine filter and its colours.
  s.st.positionFilter = -1;
  ShowPositionsPage(s.st);
  EXPECT_EQ(mid(row(s, 2), 3, 46), " PFilter=30 ft and all WX data will be saved. ");
  EXPECT_EQ(pixel(s, 320, 6), 4);
  EXPECT_EQ(pixel(s, 0, h * (n - 2) + 5), 4) << "footer in the inner colour";
}

TEST(OpenPage, StoresThePageNameUnlessItIsTheReservedOne) {
  ListStation s;
  OpenPage(s.st, "ALL", 2, 4);
  EXPECT_EQ(s.st.screenMode, "ALL");
  // The reserved name leaves screenMode as it was, and with it the list that the paging keys act
  // on, while the cursor is still placed.
  OpenPage(s.st, std::string(State::KeepPageName), 2, 4);
  EXPECT_EQ(s.st.screenMode, "ALL");
  EXPECT_EQ(s.platform->screen.cursorRow(), 2);
  EXPECT_EQ(s.platform->screen.cursorCol(), 3);
}

TEST(PositionsPage, ColumnsOfARecordStandUnderTheRuler) {
  ListStation s;
  s.fill(1);
  s.st.stationLine[1] = stationRecord("W1AW-9", ' ', '@', "231210z", '\\', 'k', "045/012Mobile");
  ShowPositionsPage(s.st);
  // Slot 0 is on row 6, so this record is on row 7. Call, mode and type fill columns 1 to 11, the
  // stamp 12 to 18, the latitude 19 to 26, the symbol table is 27, the longitude 28 to 36 and the
  // symbol character 37.
  const std::string ruler = row(s, 5), line = row(s, 7);
  EXPECT_EQ(mid(ruler, 18, 1), "z");
  EXPECT_EQ(mid(line, 18, 1), "z");
  EXPECT_EQ(mid(ruler, 27, 1), "T");
  EXPECT_EQ(mid(line, 27, 1), "\\");
  EXPECT_EQ(mid(ruler, 37, 1), "$");
  EXPECT_EQ(mid(line, 37, 1), "k");
  EXPECT_EQ(mid(row(s, 4), 12, 7), "231215z") << "the stamp stands over the records' stamps";
}

TEST(ShowRecordLine, ModeLetterColoursWinOverTheListColour) {
  struct Case {
    char mode;
    bool longRecord;
    int colour;
  } cases[] = {
      {'W', true, 10}, {'T', true, 11}, {'A', true, 12}, {'S', true, 13}, {'R', true, 14},
      {' ', true, 15}, {'X', true, 15}, {'S', false, 15},  // 36 characters or fewer: no mode colour
  };
  for (const Case& c : cases) {
    ListStation s;
    std::string rec = stationRecord("K1ABC", c.mode);
    // 36 characters end with the longitude, just before the symbol character in column 37, so such
    // a record has no symbol.
    if (!c.longRecord) rec = left(rec, 36);
    // ShowRecordLine writes at the cursor and moves it down one row, so the caller has to place it
    // first.
    s.platform->screen.locate(6, 1);
    ShowRecordLine(s.st, rec, 15);
    SCOPED_TRACE(std::string(1, c.mode));
    EXPECT_EQ(fg(s, 6, 1), c.colour);
    EXPECT_EQ(row(s, 6), padTo(rec, 80));
    EXPECT_EQ(s.platform->screen.cursorRow(), 7) << "one row per record";
    EXPECT_EQ(s.platform->screen.foreground(), 7) << "text colour restored";
  }
}

TEST(PositionsPage, RowsInTheColourOfTheirType) {
  ListStation s;
  s.fill(3);
  // Colour 13 is reached in two ways: here by the type character * in column 11, in the next
  // record by the mode letter S in column 10. The third has neither and keeps 7.
  s.st.stationLine[1] = stationRecord("OBJ1", ' ', '*');
  s.st.stationLine[2] = stationRecord("SPCL1", 'S', '@');
  s.st.stationLine[3] = stationRecord("TNC1", ' ', '!');
  ShowPositionsPage(s.st);
  EXPECT_EQ(fg(s, 7, 1), 13) << "an object is listed in 13";
  EXPECT_EQ(fg(s, 8, 1), 13) << "an S record is listed in 13";
  EXPECT_EQ(fg(s, 9, 1), 7);
}

// ---- The JUST page ----

struct JustStation : ListStation {
  // 40 stations; every other one (slots 2, 4, .. 40) a weather station.
  JustStation() {
    fill(40);
    for (int i = 2; i <= 40; i += 2) st.stationLine[i] = stationRecord("WX" + std::to_string(i), ' ', '@', "231200z", '/', '_');
    st.fileName = "O";
  }
  int listed() {
    int n = 0;
    // Rows below the list are counted as well, so a match drawn over the status lines would raise
    // the total.
    for (int r = 6; r <= 25; ++r) n += left(row(*this, r), 2) == "WX";
    return n;
  }
};

TEST(JustPage, ShowsOneMoreThanAPageAndResumesFromTheLastShown) {
  JustStation s;
  ShowJustPage(s.st, "DoW");
  EXPECT_EQ(s.st.screenMode, "POS-J");
  EXPECT_EQ(s.st.lastCommandKey, "J");
  EXPECT_EQ(s.listed(), 17);
  EXPECT_EQ(trimRight(left(row(s, 22), 9)), "WX34") << "the 17th match";
  // The resume slot is the last station shown, not the one after it. The next page therefore opens
  // with WX34 again and lists slots 34, 36, 38 and 40, the 4 counted below.
  EXPECT_EQ(s.st.justResumeSlot, 34);
  EXPECT_EQ(mid(row(s, 2), 3, 75),
            " JUST SELECTED STATIONS through page 1.  Hit JUST command again for more...");
  EXPECT_EQ(fg(s, 6, 1), 15);
  EXPECT_EQ(pixel(s, 320, 6), 14) << "inner colour 14";
  // PageDown is given the state and nothing else, so the class passed to ShowJustPage above has to
  // be stored there too.
  s.st.symbolFilter = "DoW";
  s.st.fileName = "COMM";  // left there by other work since
  ASSERT_TRUE(PageDown(s.st));  // the next page of the class, on the screen only
  EXPECT_FALSE(std::filesystem::exists(s.home.str() + "/COMM"));
  EXPECT_EQ(trimRight(left(row(s, 6), 9)), "WX34");
  EXPECT_EQ(s.listed(), 4);
  EXPECT_EQ(mid(row(s, 2), 39, 2), " 3") << "page by the resume slot: int(34 / 16) + 1";
  EXPECT_EQ(s.st.justResumeSlot, 0) << "the scan ran to the end";
  // With the resume slot back at 0 the same call starts over from the top, and slot 2 is the first
  // match.
  ShowJustPage(s.st, "DoW");
  EXPECT_EQ(trimRight(left(row(s, 6), 9)), "WX2");
}

TEST(JustPage, WritesTheListToTheNamedFileWithoutTrailingBlanks) {
  JustStation s;
  // Six stations leave the weather slots 2, 4 and 6, few enough for one page, so a single call
  // writes the whole list.
  s.st.stationCount = 6;
  s.st.fileName = "wxlist.txt";
  ShowJustPage(s.st, "DoW");
  const std::string want = trimRight(s.st.stationLine[2]) + "\r\n" + trimRight(s.st.stationLine[4]) +
                           "\r\n" + trimRight(s.st.stationLine[6]) + "\r\n";
  EXPECT_EQ(readFile(s.home.str() + "/wxlist.txt"), want);
  EXPECT_EQ(trimRight(row(s, 25)), " List written to wxlist.txt");
  // A full path is taken as typed, outside the program directory too.
  const std::string outside = s.home.str() + "-out";
  std::filesystem::create_directories(outside);
  const std::string full = outside + "/Mixed.Case";
  s.st.fileName = full;
  // The call before ran to the end of the table and so reset the resume slot, which is why this
  // one writes the same three lines.
  ShowJustPage(s.st, "DoW");
  EXPECT_EQ(readFile(full), want);
  std::filesystem::remove_all(outside);
}

TEST(JustPage, PrinterNameGoesToTheHostPrinterOrToAFile) {
  JustStation s;
  s.st.stationCount = 2;
  s.st.fileName = "LPT1";
  // A print command that does not exist stands for a host without a printer. The list then goes to
  // a file named after the device, with .TXT added, in the home directory.
  s.st.printCommand = s.home.str() + "/no-such-lp";
  ShowJustPage(s.st, "DoW");
  EXPECT_EQ(readFile(s.home.str() + "/LPT1.TXT"), trimRight(s.st.stationLine[2]) + "\r\n");
  EXPECT_EQ(trimRight(row(s, 25)), " No printer on this host: list written to LPT1.TXT");
  // A print command that copies the file it is given where the test sees it.
  const std::string lp = s.home.str() + "/fake-lp";
  {
    // The block closes the stream before the script is used, so the whole script is on disk when
    // it runs. It still needs the execute permission set after the block.
    std::ofstream script(lp);
    script << "#!/bin/sh\ncp \"$1\" \"" << s.home.str() << "/printed\"\n";
  }
  std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  s.st.printCommand = lp;
  ShowJustPage(s.st, "DoW");
  EXPECT_EQ(readFile(s.home.str() + "/printed"), trimRight(s.st.stationLine[2]) + "\r\n");
  // The message names the last part of the command's path, not the full path.
  EXPECT_EQ(trimRight(row(s, 25)), " List sent to the host printer (fake-lp)");
}

// ---- Symbol classes ----

TEST(InSymbolClass, EveryClassOfTheTable) {
  // The class decides what is looked at: the heard flag at the front of the header for DoH and
  // DoV, the mode letter for spcl, the type character for obj, and the symbol pair for DoD, DoW,
  // DoM and DoN. The table character counts there: \( is in DoW but /( is not. A class that is
  // itself a pair, such as /-, takes that pair and refuses \-, and an empty class lets the station
  // in.
  struct Case {
    const char* cls;
    char heard;       // how-heard flag
    char mode, type;  // columns 10 and 11
    const char* symbol;
    bool in;
  } cases[] = {
      {"DoH", 'h', ' ', '@', "/>", true},   {"DoH", 'g', ' ', '@', "/>", true},
      {"DoH", '1', ' ', '@', "/>", true},   {"DoH", '*', ' ', '@', "/>", false},
      {"DoV", '*', ' ', '@', "/>", true},   {"DoV", 'h', ' ', '@', "/>", false},
      {"DoD", ' ', ' ', '@', "/#", true},   {"DoD", ' ', ' ', '@', "\\&", true},
      {"DoD", ' ', ' ', '@', "/I", true},   {"DoD", ' ', ' ', '@', "\\_", true},
      {"DoD", ' ', ' ', '@', "/_", false},  {"DoW", ' ', ' ', '@', "/_", true},
      {"DoW", ' ', ' ', '@', "/W", true},   {"DoW", ' ', ' ', '@', "/(", false},
      {"DoW", ' ', ' ', '@', "\\(", true},  {"DoW", ' ', ' ', '@', "\\{", true},
      {"DoM", ' ', ' ', '@', "/>", true},   {"DoM", ' ', ' ', '@', "/A", false},
      {"DoM", ' ', ' ', '@', "\\A", true},  {"DoM", ' ', ' ', '@', "\\'", false},
      {"DoN", ' ', ' ', '@', "/_", true},   {"DoN", ' ', ' ', '@', "/k", true},
      {"DoN", ' ', ' ', '@', "/-", false},  {"spcl", ' ', 'S', '@', "/-", true},
      {"spcl", ' ', 'T', '@', "/-", true},  {"spcl", ' ', 'W', '@', "/-", false},
      {"obj", ' ', ' ', '*', "/-", true},   {"obj", ' ', ' ', '+', "/-", true},
      {"obj", ' ', ' ', '@', "/-", false},  {"DoT", ' ', ' ', '@', "/-", true},
      {"", ' ', ' ', '@', "/-", true},      {"/-", ' ', ' ', '@', "/-", true},
      {"/-", ' ', ' ', '@', "\\-", false},
  };
  for (const Case& c : cases) {
    ListStation s;
    s.fill(1);
    s.st.stationLine[1] = stationRecord("K1ABC", c.mode, c.type, "231200z", c.symbol[0], c.symbol[1]);
    s.st.stationHeader[1] = std::string(1, c.heard) + "K1ABC>APRS,WIDE:";
    EXPECT_EQ(InSymbolClass(s.st, 1, c.symbol, c.cls), c.in) << c.cls << " " << c.symbol << " " << c.heard;
  }
}

// ---- Ordering ----

TEST(OrderByTime, OldestFirstWithinAMonthAndTheHookFollows) {
  ListStation s;
  // Stamps are day, hour and minute, so 010500 comes before 230900 and 231200, giving ST2, ST3,
  // ST1.
  const char* stamps[] = {"231200", "010500", "230900"};
  s.st.stationCount = 3;
  // Each parallel table gets a value that tells the station's original slot, so a table left
  // behind by the sort shows up in the checks below.
  for (int i = 1; i <= 3; ++i) {
    s.st.stationLine[i] = stationRecord("ST" + std::to_string(i), ' ', '@', std::string(stamps[i - 1]) + "z");
    s.st.stationHeader[i] = "*ST" + std::to_string(i) + ">APRS";
    s.st.stationHourly[i] = std::string(1, char(32 + i));
    s.st.stationNextDue[i] = 100 * i;
    s.st.stationInterval[i] = i;
  }
  // The hook is a slot number, not a call, so it has to change from 1 to 3 when ST1 moves to the
  // end.
  s.st.hookedStation = 1;  // ST1, stamped 231200
  s.st.statusCount = 3;
  s.st.statusLine[1] = "ST1       231200 late";
  s.st.statusLine[2] = "ST2       010500 early";
  s.st.statusLine[3] = "ST3       230900 middle";
  OrderByTime(s.st);
  const char* order[] = {"ST2", "ST3", "ST1"};
  for (int i = 1; i <= 3; ++i) {
    const std::string call = order[i - 1];
    const int was = call[2] - '0';
    SCOPED_TRACE(i);
    EXPECT_EQ(trimRight(s.st.stationLine[i].mid(1, 9)), call);
    EXPECT_EQ(s.st.stationHeader[i].mid(2, 3), call);
    EXPECT_EQ(codeAt(s.st.stationHourly[i], 1), 32 + was);
    EXPECT_EQ(s.st.stationNextDue[i], 100 * was);
    EXPECT_EQ(s.st.stationInterval[i], was);
    EXPECT_EQ(trimRight(s.st.statusLine[i].mid(1, 9)), call);
  }
  EXPECT_EQ(s.st.hookedStation, 3);
  EXPECT_EQ(left(row(s, 23), 3), "| T") << "the status rows are redrawn";
}

// ---- Refreshing a row ----

TEST(RefreshListRow, RowOnItsPageElseStatusRowTwoElseTheViewMarker) {
  ListStation s;
  s.fill(40);
  s.st.positionPageStart = 16;
  ShowPositionsPage(s.st);
  const std::string fresh = stationRecord("ST20", ' ', '@', "231214z", '/', '>', "fresh");
  // The row is 6 plus the slot less the page start: 6 + 20 - 16 = 10. By the same sum slot 36
  // would fall on row 26, below the screen, and slot 30 on row 20.
  s.st.currentStation = 20;
  RefreshListRow(s.st, fresh, " Pos", 16);
  EXPECT_EQ(row(s, 10), fresh);
  EXPECT_EQ(fg(s, 10, 1), 11);
  // A slot off this page, or down among the message lines, leaves the page alone.
  const std::string before = s.platform->screen.textDump(0);
  s.st.currentStation = 3;
  RefreshListRow(s.st, fresh, " Pos", 16);
  s.st.currentStation = 36;
  RefreshListRow(s.st, fresh, " Pos", 16);
  s.st.currentStation = 30;
  s.st.incomingCount = 4;
  RefreshListRow(s.st, fresh, " Pos", 16);  // row 20 is not above 25 - 1 - 4
  EXPECT_EQ(s.platform->screen.textDump(0), before);
  // A status record while the positions page shows goes to status row 2.
  s.st.currentStatus = 1;
  const std::string status = padTo("ST5       231210 Status text", 80);
  // The label Bcn goes with a status record, which has no row on the positions page. Label and
  // colon take 5 columns and the text 74, so column 80 stays blank.
  RefreshListRow(s.st, status, " Bcn", 0);
  EXPECT_EQ(row(s, 24), padTo(" Bcn:" + left(status, 74), 80));
  EXPECT_EQ(pixel(s, 0, 14 * 23), 10);
  // On the VIEW page only the marker.
  s.st.screenMode = "VIEW";
  // The screen is cleared so that an empty row 24 proves nothing was written there. The marker
  // pixel checked below lies in row 9, one above the cursor row set here.
  s.platform->screen.clear();
  s.platform->screen.locate(10, 1);
  RefreshListRow(s.st, fresh, " Pos", 0);
  EXPECT_EQ(trimRight(row(s, 24)), "");
  EXPECT_EQ(pixel(s, 3, 14 * 8 + 7), 11);
  // Nothing on the plain text screen.
  s.st.textScreenMode = -1;
  s.st.screenMode = "OTHR";
  RefreshListRow(s.st, fresh, " Pos", 0);
  EXPECT_EQ(trimRight(row(s, 24)), "");
}

TEST(RefreshListRow, StatusPageRow) {
  ListStation s;
  s.st.statusCount = 5;
  for (int i = 1; i <= 5; ++i) s.st.statusLine[i] = statusRecord(i);
  ShowStatusPage(s.st);
  // Slot 4 lands on row 10 because row 6 belongs to slot 0 here too. A refreshed status row is
  // drawn in 10, a position row in 11.
  s.st.currentStatus = 4;
  RefreshListRow(s.st, "ST4       231215 new text", " Bcn", 0);
  EXPECT_EQ(trimRight(row(s, 10)), "ST4       231215 new text");
  EXPECT_EQ(fg(s, 10, 1), 10);
}

// ---- Heard, status and bulletins pages ----

TEST(HeardPage, HourlyCountsQueriesAndTheHfClass) {
  ListStation s;
  s.fill(3);
  // An hourly count is stored as one character, 32 plus the count, so char(127) reads as 95 and a
  // plain blank as 0, which is shown as a dot. Slot 0 fills the Time row and slot 206 the QUERIES
  // row.
  s.st.stationHourly[0] = std::string(1, char(32 + 14)) + char(32 + 13) + char(32 + 0);
  s.st.stationHourly[206] = std::string(1, char(32 + 2));
  s.st.stationHourly[1] = std::string(1, char(32 + 5)) + char(32) + char(127);
  s.st.stationHeader[2] = "hST2>APRS";
  s.st.idBeaconCount = 4;
  ShowHeardPage(s.st, "");
  EXPECT_EQ(s.st.screenMode, "POH");
  EXPECT_EQ(mid(row(s, 2), 3, 41), " HEARD @231215z (per hr for last 23 hrs) ");
  EXPECT_EQ(mid(row(s, 2), 60, 17), " Use F1 for HELP ");
  EXPECT_EQ(left(row(s, 4), 19), "Time(Hrs) 14 13  . ");
  EXPECT_EQ(row(s, 5), "--------- ----------------------------------------------------------------------");
  EXPECT_EQ(left(row(s, 6), 16), "QUERIES    2  . ");
  EXPECT_EQ(left(row(s, 7), 19), "ST1        5  . 95 ");
  // Ten columns for the call and 23 cells of 3, less the last blank. Three counts are stored, so
  // the hours without one must be drawn as well.
  EXPECT_EQ(trimRight(row(s, 7)).size(), 10u + 23 * 3 - 1);
  EXPECT_EQ(mid(row(s, 23), 61, 17), "ID's this Hour: 4");
  EXPECT_EQ(pixel(s, 320, 6), 4);
  ShowHeardPage(s.st, "DoH");
  EXPECT_EQ(left(row(s, 6), 3), "ST2");
  EXPECT_EQ(trimRight(row(s, 7)), "");
  ShowHeardPage(s.st, "DoW");  // any other class: every station
  EXPECT_EQ(left(row(s, 8), 3), "ST3");
}

TEST(StatusPage, HeaderRulerAndPagedRecords) {
  ListStation s;
  s.st.statusCount = 20;
  for (int i = 1; i <= 20; ++i) s.st.statusLine[i] = statusRecord(i);
  ShowStatusPage(s.st);
  EXPECT_EQ(s.st.screenMode, "LSL");
  EXPECT_EQ(mid(row(s, 2), 3, 33), " STATUS PACKET from each station ");
  EXPECT_EQ(trimRight(row(s, 4)), "CALL/NAME RECVED @231215zSTATUS TEXT");
  EXPECT_EQ(mid(row(s, 5), 1, 17), "--------- ------ ");
  EXPECT_EQ(mid(row(s, 5), 70, 9), "Pg 1 of 2");
  EXPECT_EQ(row(s, 7), statusRecord(1));
  ASSERT_TRUE(PageDown(s.st));
  // 20 records need two pages. The second starts at 16, so record 16 is on row 6 and record 20 on
  // row 10.
  EXPECT_EQ(s.st.statusPagePosition, 16);
  EXPECT_EQ(row(s, 6), statusRecord(16));
  EXPECT_EQ(row(s, 10), statusRecord(20));
}

TEST(BulletinsPage, SeparatorsBetweenSendersWhileTheyFit) {
  ListStation s;
  const char* lines[] = {"BLN1ARES  first", "BLN2ARES  second", "BLN1WX    storm", "BLNAWX    more"};
  s.st.bulletinCount = 4;
  for (int i = 1; i <= 4; ++i) s.st.bulletinLine[i] = lines[i - 1];
  ShowBulletinsPage(s.st);
  EXPECT_EQ(s.st.screenMode, "BLTN");
  EXPECT_EQ(mid(row(s, 2), 3, 32), " BULLETINS OF GENERAL INTEREST  ");
  EXPECT_EQ(mid(row(s, 2), 47, 27), " alt-E to ERASE, N for NTS ");
  EXPECT_EQ(pixel(s, 320, 6), 2);
  // A blank row parts each pair of neighbours here, even BLN1ARES and BLN2ARES, so four bulletins
  // take seven rows and three separators.
  const char* want[] = {"BLN1ARES  first", "", "BLN2ARES  second", "", "BLN1WX    storm", "", "BLNAWX    more"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(trimRight(row(s, 4 + i)), want[i]) << i;
  EXPECT_EQ(s.st.bulletinSeparators, 3);
  EXPECT_EQ(trimRight(row(s, 24)), "Use INPUT-MY-BLNgrps to enter what Bulletin Groups you want to receive");
  // 20 bulletins and the 3 separators of last time no longer fit: none.
  s.st.bulletinCount = 20;
  for (int i = 5; i <= 20; ++i) s.st.bulletinLine[i] = "BLN" + std::to_string(i % 10) + "X" + std::to_string(i);
  s.st.bulletinGroups = "ARES";
  // The fit is judged with the separator count left by the draw before, so this call depends on
  // the first one. A group setting also changes the title and turns the inner colour from 2 to 6.
  ShowBulletinsPage(s.st);
  EXPECT_EQ(trimRight(row(s, 5)), "BLN2ARES  second");
  EXPECT_EQ(mid(row(s, 2), 3, 22), "BULLETINS ONLY TO ARES");
  EXPECT_EQ(pixel(s, 320, 6), 6);
}

TEST(RowMarker, MovesWithinTheRowsShownAndNamesTheSlot) {
  ListStation s;
  s.fill(3);
  ShowPositionsPage(s.st);
  // No row is marked until the first move, which puts the marker on row 6, slot 0, instead of
  // stepping past it.
  EXPECT_EQ(MarkedSlot(s.st), -1);
  MoveRowMarker(s.st, 1);
  EXPECT_EQ(s.st.rowMarker, 6);
  EXPECT_EQ(MarkedSlot(s.st), 0);
  EXPECT_EQ(pixel(s, 639, 14 * 5), 15);
  MoveRowMarker(s.st, 10);
  EXPECT_EQ(MarkedSlot(s.st), 3) << "stops on the last station";
  EXPECT_EQ(pixel(s, 639, 14 * 5), 0) << "the old marker is gone";
  MoveRowMarker(s.st, -10);
  EXPECT_EQ(MarkedSlot(s.st), 0);
}

}  // namespace
}  // namespace tarvo
