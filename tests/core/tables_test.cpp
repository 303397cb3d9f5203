/*
 * Exercises the fixed-size tables of station, status, traffic and outgoing message records, and
 * the local and UTC time stamps. Each test or case works on a Station of its own, so no rows carry
 * over between them. Slot 0 of the station and status tables holds the own record; heard ones
 * start at slot 1. Additions and lookups leave their answer in currentStation or currentStatus, so
 * a check has to read it before the next call. In a full table the oldest row goes and the rest
 * move down one slot, which gives the expected slot numbers after long runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tables.h"
#include "core/text.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

using testing::Station;

// The call of the i-th station in the nine-column form that starts a record, so it compares equal
// to mid(1, 9) of a row. Numbers rise in the order of adding, so a test can work out which station
// belongs in a slot.
std::string nameOf(int i) { return call9("ST" + std::to_string(i)); }

// A new record is nine columns of call, a blank, '@' in column 11, the UTC stamp and a zero
// position, blank-filled to 80 columns.
TEST(StationTable, NewRecordLayout) {
  Station s;
  s.st.zuluStamp = "011200z";
  addStation(s.st, call9("W1AW-9"));
  EXPECT_EQ(s.st.currentStation, 1);
  EXPECT_EQ(s.st.stationLine[1].str(), padTo("W1AW-9    @011200z0000.00N/00000.00W/", 80));
  EXPECT_EQ(s.st.stationInterval[1], 8);
  EXPECT_EQ(s.st.stationHourly[1].str(), std::string(23, ' '));
  EXPECT_EQ(s.st.newStationFlag, -1);
}

// The table holds 203 stations besides slot 0. Filling it leaves pathLimit alone; the 204th pushes
// out ST1 and lowers the limit from 40 to 38.8.
TEST(StationTable, FullTableEvictsOldest) {
  Station s;
  s.st.pathLimit = 40;
  for (int i = 1; i <= 203; ++i) addStation(s.st, nameOf(i));
  ASSERT_EQ(s.st.stationCount, 203);
  EXPECT_DOUBLE_EQ(s.st.pathLimit, 40);
  addStation(s.st, nameOf(204));
  EXPECT_EQ(s.st.stationCount, 203);
  EXPECT_EQ(s.st.stationLine[1].mid(1, 9), nameOf(2));
  EXPECT_EQ(s.st.stationLine[203].mid(1, 9), nameOf(204));
  EXPECT_EQ(s.st.currentStation, 203);
  EXPECT_NEAR(s.st.pathLimit, 40 * 0.97, 1e-9);  // the full table tightens the path filter
}

TEST(StationTable, ChurnKeepsTheFiveArraysTogether) {
  // Hundreds of stations through the full table, then a removal from the
  // middle: every slot's header, hour marks, due time and interval still
  // belong to the station of its record, in the order heard.
  Station s;
  // Fills the four companion arrays from the station number, not the slot: ST600 gets "h600",
  // "m600", 1600 and 610. A row that moves without its companions then shows as a mismatch.
  auto mark = [&](int slot, int i) {
    s.st.stationHeader[slot] = "h" + std::to_string(i);
    s.st.stationHourly[slot] = "m" + std::to_string(i);
    s.st.stationNextDue[slot] = 1000 + i;
    s.st.stationInterval[slot] = 10 + i;
  };
  // Slot 0 must stay out of all the shifting; its text is kept for comparison at the end.
  const std::string own = s.st.stationLine[0].str();
  for (int i = 1; i <= 650; ++i) {
    addStation(s.st, nameOf(i));
    // Has to follow the addition at once, while currentStation still names the new station's slot.
    mark(s.st.currentStation, i);
  }
  removeStation(s.st, 50);  // ST497 goes; ST498.. move down one slot
  ASSERT_EQ(s.st.stationCount, 202);
  for (int slot = 1; slot <= 202; ++slot) {
    // After 650 additions slot s holds ST(447 + s), as 650 - 203 = 447. The removal adds one from
    // slot 50 on: slot 49 is still ST496, slot 50 is ST498 and slot 202 is ST650.
    int i = 447 + slot + (slot >= 50 ? 1 : 0);
    EXPECT_EQ(s.st.stationLine[slot].mid(1, 9), nameOf(i)) << slot;
    EXPECT_EQ(trim(s.st.stationHeader[slot].str()), "h" + std::to_string(i)) << slot;
    EXPECT_EQ(trim(s.st.stationHourly[slot].str()), "m" + std::to_string(i)) << slot;
    EXPECT_EQ(s.st.stationNextDue[slot], 1000 + i) << slot;
    EXPECT_EQ(s.st.stationInterval[slot], 10 + i) << slot;
    findStation(s.st, nameOf(i));
    EXPECT_EQ(s.st.currentStation, slot);
  }
  EXPECT_EQ(s.st.stationLine[0].str(), own);
  // ST497 was removed, and ST447 was the last one pushed out, by ST650; neither may still be
  // found.
  findStation(s.st, nameOf(497));
  EXPECT_EQ(s.st.currentStation, -1);
  findStation(s.st, nameOf(447));
  EXPECT_EQ(s.st.currentStation, -1);
}

// Slot 0 wins over a later row with the same call, and a call in no row gives -1.
TEST(StationTable, FindPrefersOwnSlot) {
  Station s;
  addStation(s.st, call9("N0CALL"));  // a duplicate of the own call in slot 1
  findStation(s.st, call9("N0CALL"));
  EXPECT_EQ(s.st.currentStation, 0);
  findStation(s.st, call9("NOBODY"));
  EXPECT_EQ(s.st.currentStation, -1);
}

// Records renamed together before one lookup, wherever they lie among the
// table's places (the first and last of a group of eight, neighbours across
// groups, the far end, a turned table): the lookup sees every one.
TEST(StationTable, LookupsSeeRecordsRenamedTogether) {
  // An empty slots list stands for every slot, 0 to 203. In the turned table 450 additions leave
  // ST(247 + s) in slot s.
  const struct {
    const char* name;
    int added;  // stations heard; more than 203 turns the table
    std::vector<int> slots;
  } cases[] = {
      {"one record", 203, {5}},
      {"own slot and the first heard", 203, {0, 1}},
      {"last of a group and first of the next", 203, {7, 8}},
      {"a whole group", 203, {8, 9, 10, 11, 12, 13, 14, 15}},
      {"scattered over many groups", 203, {3, 64, 65, 127, 128, 191}},
      {"the far end", 203, {199, 200, 201, 202, 203}},
      {"every slot", 203, {}},
      {"a turned table", 450, {1, 2, 7, 8, 100, 203}},
  };
  for (const auto& c : cases) {
    Station s;
    for (int i = 1; i <= c.added; ++i) addStation(s.st, nameOf(i));
    ASSERT_EQ(s.st.stationCount, 203) << c.name;
    std::vector<int> slots = c.slots;
    if (slots.empty())
      for (int slot = 0; slot <= 203; ++slot) slots.push_back(slot);
    // The old calls must be read before the renames; they are looked up afterwards to show that no
    // row answers to them any more.
    std::vector<std::string> before;
    for (int slot : slots) before.push_back(s.st.stationLine[slot].mid(1, 9));
    findStation(s.st, nameOf(1));  // the index is up to date before the renames
    // No lookup may come between these writes, since the first findStation after them has to take
    // in all the renames at one go.
    for (int slot : slots) s.st.stationLine[slot].setMid(1, call9("NEW" + std::to_string(slot)));
    for (size_t k = 0; k < slots.size(); ++k) {
      findStation(s.st, call9("NEW" + std::to_string(slots[k])));
      EXPECT_EQ(s.st.currentStation, slots[k]) << c.name << ", slot " << slots[k];
      findStation(s.st, before[k]);
      EXPECT_EQ(s.st.currentStation, -1) << c.name << ", old call of slot " << slots[k];
    }
    // Only the "every slot" case renames slot 150, and there the key read here is already the new
    // call, so the check holds for it too.
    findStation(s.st, s.st.stationLine[150].mid(1, 9));
    EXPECT_EQ(s.st.currentStation, 150) << c.name << ", a record left as it was";
  }
}

// Lookups go through a copy of the call-sign columns; whichever way a record
// is written, the next lookup must see it.
TEST(StationTable, LookupsSeeEveryWayARecordIsWritten) {
  // Each row makes one change and names a call to look up afterwards. The lambdas capture nothing,
  // so they convert to plain function pointers. Where a call ends up in several rows the lowest
  // slot is the answer: copying slot 1 over slot 4 gives 1 for ST1, and filling the whole table
  // gives 0.
  const struct {
    const char* name;
    void (*write)(State& st);  // on a table of ST1..ST5 in slots 1-5
    const char* call;
    int slot;  // what findStation then gives
  } cases[] = {
      {"whole record assigned", [](State& st) { st.stationLine[3] = padTo("NEW1", 80); }, "NEW1", 3},
      {"old call gone after assignment",
       [](State& st) { st.stationLine[3] = padTo("NEW1", 80); }, "ST3", -1},
      {"call columns overwritten", [](State& st) { st.stationLine[2].setMid(1, "K9XYZ-1  "); },
       "K9XYZ-1", 2},
      {"ninth column changed", [](State& st) { st.stationLine[4].setAt(9, '7'); }, "ST4     7", 4},
      {"record cleared", [](State& st) { st.stationLine[5].clear(); }, "ST5", -1},
      {"columns past the call written",
       [](State& st) {
         // Columns 20 and 10 both lie outside the call in columns 1 to 9; column 10 would show a
         // key taken one column too wide.
         st.stationLine[3].setMid(20, "4012.34N");
         findStation(st, call9("ST1"));
         st.stationLine[3].setAt(10, '*');
       },
       "ST3", 3},
      {"call changed and changed back",
       [](State& st) {
         // The lookup between the two writes takes in OTHER, so the second write has to bring ST3
         // back.
         st.stationLine[3].setMid(1, "OTHER    ");
         findStation(st, call9("ST1"));
         st.stationLine[3].setMid(1, "ST3      ");
       },
       "ST3", 3},
      {"call changed, looked up, then the rest written",
       [](State& st) {
         st.stationLine[3].setMid(1, "OTHER    ");
         findStation(st, call9("ST1"));
         // The lookup above has already taken in OTHER; a write past the call must not revive ST3.
         st.stationLine[3].setAt(10, '*');
       },
       "ST3", -1},
      {"slot copied over another", [](State& st) { copyStationSlot(st, 1, 4); }, "ST1", 1},
      {"copy leaves the old call nowhere", [](State& st) { copyStationSlot(st, 1, 4); }, "ST4", -1},
      {"moved into from a temporary",
       [](State& st) { st.stationLine[2] = Record80(std::string("MOVED")); }, "MOVED", 2},
      {"moved from a slot",
       [](State& st) { st.stationLine[1] = std::move(st.stationLine[5]); }, "ST5", 1},
      {"written through a reference held across a lookup",
       [](State& st) {
         // The reference is taken before the lookup and written after it. A table that noted
         // changes only when a slot is fetched would miss LATE.
         Record80& r = st.stationLine[3];
         findStation(st, call9("ST1"));
         r.setMid(1, "LATE     ");
       },
       "LATE", 3},
      {"removed from the middle", [](State& st) { removeStation(st, 2); }, "ST3", 2},
      {"whole table filled", [](State& st) { st.stationLine.fill(Record80(std::string("ALL"))); },
       "ALL", 0},
      {"same call written, filed at once",
       [](State& st) {
         // Columns 1 to 9 stay the same and only the text after them differs, so filing slot 3
         // must leave ST3 where it was.
         st.stationLine[3] = padTo("ST3       >new report", 80);
         st.stationLine.fileNow(3);
       },
       "ST3", 3},
      {"another call written, filed at once",
       [](State& st) {
         st.stationLine[3] = padTo("NEW3", 80);
         st.stationLine.fileNow(3);
       },
       "NEW3", 3},
      {"old call gone when filed at once",
       [](State& st) {
         st.stationLine[3] = padTo("NEW3", 80);
         st.stationLine.fileNow(3);
       },
       "ST3", -1},
      {"neighbour renamed, then one filed at once",
       [](State& st) {
         // Two rows change but only slot 3 is filed. That must not count the whole table as up to
         // date, or NEW2 would be missed.
         st.stationLine[2] = padTo("NEW2", 80);
         st.stationLine[3] = padTo("ST3       >new report", 80);
         st.stationLine.fileNow(3);
       },
       "NEW2", 2},
      {"call changed and back, filed at once",
       [](State& st) {
         // No lookup comes between these two writes, unlike the earlier case of a call changed and
         // changed back.
         st.stationLine[4].setMid(1, "OTHER    ");
         st.stationLine[4].setMid(1, "ST4      ");
         st.stationLine.fileNow(4);
       },
       "ST4", 4},
  };
  for (const auto& c : cases) {
    Station s;
    for (int i = 1; i <= 5; ++i) addStation(s.st, nameOf(i));
    findStation(s.st, nameOf(1));  // the key copy is up to date before the write
    c.write(s.st);
    findStation(s.st, call9(c.call));
    EXPECT_EQ(s.st.currentStation, c.slot) << c.name;
  }
}

TEST(StationTable, LookupsFollowTheTurningTable) {
  // Past the full table the slots turn; a call written twice gives its first slot.
  Station s;
  // Slot s now holds ST(47 + s): ST48 is in slot 1, ST250 in slot 203, and ST47 was the last one
  // pushed out.
  for (int i = 1; i <= 250; ++i) addStation(s.st, nameOf(i));
  findStation(s.st, nameOf(48));
  EXPECT_EQ(s.st.currentStation, 1);
  findStation(s.st, nameOf(47));
  EXPECT_EQ(s.st.currentStation, -1);
  findStation(s.st, nameOf(250));
  EXPECT_EQ(s.st.currentStation, 203);
  // Makes a second ST60 in the last slot; the first is in slot 13, as 60 - 47 = 13.
  s.st.stationLine[203].setMid(1, nameOf(60));
  EXPECT_EQ(stationSlotOf(s.st, nameOf(60), 1), 13);
  // The last argument is the slot the search starts from, so 14 passes over the first ST60.
  EXPECT_EQ(stationSlotOf(s.st, nameOf(60), 14), 203);
  EXPECT_EQ(stationSlotOf(s.st, "ST60", 1), 0);  // not a 9-character key
}

// Both fields hold slot numbers, so a removal has to correct them: one lower above the removed
// slot, -1 at it, unchanged below it.
TEST(StationTable, RemoveReaimsIndices) {
  struct Case {
    int watch, cont, removed;
    int watchAfter, contAfter;
  };
  const Case cases[] = {
      {5, 5, 2, 4, 4},    // above the removed slot: one lower
      {2, 1, 2, -1, 1},   // the removed slot itself: watch forgotten
      {1, 2, 1, -1, 1},   // both above or at the removed slot
      {3, 4, 4, 3, -1},   // a continuation of the removed station is dropped
      {1, 3, 4, 1, 3},    // below: unchanged
  };
  for (const Case& c : cases) {
    Station s;
    for (int i = 1; i <= 6; ++i) addStation(s.st, nameOf(i));
    s.st.weatherWatchStation = c.watch;
    s.st.continuationStation = c.cont;
    // Read before the removal, so the check below can tell that the corrected index still names
    // the same station.
    std::string watched = s.st.stationLine[c.watch].mid(1, 9);
    removeStation(s.st, c.removed);
    EXPECT_EQ(s.st.stationCount, 5);
    EXPECT_EQ(s.st.weatherWatchStation, c.watchAfter) << c.removed;
    EXPECT_EQ(s.st.continuationStation, c.contAfter) << c.removed;
    if (c.watchAfter > 0) {
      EXPECT_EQ(s.st.stationLine[c.watchAfter].mid(1, 9), watched);
    }
  }
}

// Only slot 3 gets values here. An array left out of the move would still show ST2's value in slot
// 2.
TEST(StationTable, RemoveMovesAllFiveArrays) {
  Station s;
  for (int i = 1; i <= 3; ++i) addStation(s.st, nameOf(i));
  s.st.stationHeader[3] = "*hdr";
  s.st.stationHourly[3] = "!";
  s.st.stationNextDue[3] = 77;
  s.st.stationInterval[3] = 99;
  removeStation(s.st, 1);
  EXPECT_EQ(s.st.stationLine[2].mid(1, 9), nameOf(3));
  EXPECT_EQ(s.st.stationHeader[2].mid(1, 4), "*hdr");
  EXPECT_EQ(s.st.stationHourly[2].at(1), '!');
  EXPECT_EQ(s.st.stationNextDue[2], 77);
  EXPECT_EQ(s.st.stationInterval[2], 99);
}

TEST(StationTable, RemoveOutOfRangeDoesNothing) {
  Station s;
  addStation(s.st, nameOf(1));
  // With one station only slot 1 can be removed: 0 is the own record, 2 is just past the last row
  // and 500 is past the table itself.
  for (int bad : {-1, 0, 2, 500}) removeStation(s.st, bad);
  EXPECT_EQ(s.st.stationCount, 1);
}

// The status table holds 129 rows besides slot 0, so the 130th addition pushes out ST1.
TEST(StatusTable, OneHundredThirtiethEvictsOldest) {
  Station s;
  for (int i = 1; i <= 130; ++i) addStatus(s.st, nameOf(i));
  EXPECT_EQ(s.st.statusCount, 129);
  EXPECT_EQ(s.st.statusLine[1].mid(1, 9), nameOf(2));
  EXPECT_EQ(s.st.statusLine[129].mid(1, 9), nameOf(130));
  EXPECT_EQ(s.st.currentStatus, 129);
  EXPECT_EQ(s.st.traceWord, "Add:");
  findStatus(s.st, nameOf(1));
  EXPECT_EQ(s.st.currentStatus, -1);
}

// As 400 - 129 = 271, slot 1 must hold ST272 and slot 129 ST400.
TEST(StatusTable, ManyEvictionsKeepTheNewestInOrder) {
  Station s;
  for (int i = 1; i <= 400; ++i) addStatus(s.st, nameOf(i));
  ASSERT_EQ(s.st.statusCount, 129);
  for (int slot = 1; slot <= 129; ++slot) {
    EXPECT_EQ(s.st.statusLine[slot].mid(1, 9), nameOf(271 + slot)) << slot;
    findStatus(s.st, nameOf(271 + slot));
    EXPECT_EQ(s.st.currentStatus, slot);
  }
}

// The log keeps 129 lines. Filling it leaves the write flag down; the 130th line scrolls the first
// one out and raises it.
TEST(TrafficLog, ScrollsAndRaisesWriteFlag) {
  Station s;
  for (int i = 1; i <= 129; ++i) appendTraffic(s.st, nameOf(i) + " 011200 >status");
  EXPECT_FALSE(s.st.trafficWriteFlag);
  appendTraffic(s.st, nameOf(130) + " 011200 >status");
  EXPECT_EQ(s.st.trafficCount, 129);
  EXPECT_TRUE(s.st.trafficWriteFlag);  // nothing logged yet
  EXPECT_EQ(s.st.trafficLine[1].mid(1, 9), nameOf(2));
  EXPECT_EQ(s.st.trafficLine[129].mid(1, 9), nameOf(130));
}

// Option 2 sounds for a message to N0CALL, unless a bulletin mark silences it; option 8 sounds for
// the ">on the air" line, on which option 2 stays quiet.
TEST(TrafficLog, BeepsByOptionBits) {
  struct Case {
    int option;
    std::string line;
    bool beep;
  };
  // In "W1A BC" the blank is in column 4, too early to count, so the line beeps; in "W1AW BC" it
  // is in column 5 and marks a bulletin. In the last two rows B falls in column 80, where it
  // counts, and in column 81, where it is cut off.
  const Case cases[] = {
      {2, "W1AW      011200 :N0CALL   :hello", true},
      {2, "W1AW      011200 :BLN1     :news >B", false},
      {0, "W1AW      011200 :N0CALL   :hello", false},
      {8, "W1AW      011200 >on the air", true},
      {2, "W1AW      011200 >on the air", false},
      // A bulletin is ">B" or " B" starting at column 5 or later.
      {2, "W1A BC    011200 :N0CALL   :hello", true},
      {2, "W1AW BC   011200 :N0CALL   :hello", false},
      {2, "W1AW      011200 :N0CALL   :x>BLN", false},
      {2, padTo("W1AW      011200 :N0CALL   :hello", 79) + "B", false},
      {2, padTo("W1AW      011200 :N0CALL   :hello", 80) + "B", true},  // past the 80 columns kept
  };
  for (const Case& c : cases) {
    Station s;
    s.st.beepOption = c.option;
    appendTraffic(s.st, c.line);
    EXPECT_EQ(!s.speaker().tones.empty(), c.beep) << c.line;
  }
}

// The blank before '%' must be in column 19 or later. In "> %XY" it is in column 19; with two
// blanks after the time it is in column 18 and nothing goes out. In the cut case '%' is in column
// 78, which leaves room for A and B only.
TEST(TrafficLog, SendsTheWordAfterBlankPercentInMorse) {
  struct Case {
    const char* name;
    std::string line;
    std::string sent;  // "" when nothing goes out
  };
  const Case cases[] = {
      {"word", "W1AW      011200 >QRV %CQ now", "CQ"},
      {"starting at column 19", "W1AW      011200 > %XY", "XY"},
      {"starting at column 18", "W1AW      011200  %XY", ""},
      {"first of two", "W1AW      011200 >a %ONE %TWO", "ONE"},
      {"nothing after it", padTo("W1AW      011200 >a", 78) + " %", ""},
      {"cut at column 80", padTo("W1AW      011200 >a", 76) + " %ABCDE", "AB"},
      {"none", "W1AW      011200 >100%", ""},
  };
  // Static, so the lambda can reach it without a capture; it therefore outlives each case and has
  // to be emptied every time.
  static std::string sent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    sent = "";
    // Appends rather than assigns, so a second word sent would show as "ONETWO".
    s.st.jobs.sendMorse = [](State&, const std::string& word) { sent += word; };
    appendTraffic(s.st, c.line);
    EXPECT_EQ(sent, c.sent);
  }
}

// Due times move with the texts: row 3's 30 ends up in row 2. The row freed at the end is emptied.
TEST(MessageRows, RemoveShiftsCompanions) {
  Station s;
  for (int i = 1; i <= 3; ++i) {
    s.st.outgoingLine[i] = "line" + std::to_string(i);
    s.st.outgoingNextDue[i] = i * 10;
    s.st.outgoingInterval[i] = i;
  }
  s.st.outgoingCount = 3;
  removeOutgoing(s.st, 1);
  EXPECT_EQ(s.st.outgoingCount, 2);
  EXPECT_EQ(s.st.outgoingLine[1], "line2");
  EXPECT_EQ(s.st.outgoingNextDue[2], 30);
  EXPECT_EQ(s.st.outgoingLine[3], "");
  // Only two rows are left, so 7 is out of range and must change nothing.
  removeOutgoing(s.st, 7);
  EXPECT_EQ(s.st.outgoingCount, 2);
}

// Rows from slot 1 up are dropped while slot 0 of both tables keeps its record. The event list is
// blanked too, and lastCommandKey goes to "L".
TEST(ClearAll, EmptiesTablesKeepsOwnRecords) {
  Station s;
  s.st.statusLine[0] = "N0CALL    own status";
  for (int i = 1; i <= 5; ++i) {
    addStation(s.st, nameOf(i));
    addStatus(s.st, nameOf(i));
  }
  s.st.eventIndex = 3;
  s.st.eventLine[3] = "TIME * TICK";
  clearAll(s.st);
  EXPECT_EQ(s.st.stationCount, 0);
  EXPECT_EQ(s.st.statusCount, 0);
  EXPECT_EQ(s.st.eventIndex, 0);
  EXPECT_EQ(trimRight(s.st.eventLine[3]), "");
  EXPECT_EQ(s.st.lastCommandKey, "L");
  EXPECT_EQ(s.st.stationLine[0].mid(1, 6), "N0CALL");
  EXPECT_EQ(s.st.statusLine[0].mid(1, 6), "N0CALL");
}

// UTC is local time less the zone, which is one hour more under daylight saving: 20:15 on the 4th
// at zone -5 becomes 20:15 plus four hours, 00:15 on the 5th. With pcClockUtc at -1 no zone is
// applied.
TEST(Stamps, ZuluRollsTheDate) {
  struct Case {
    DateTime local;
    double zone;
    int dst, utcClock;
    std::string localStamp, zulu;
  };
  // The simulated clock shows station time, as --clock gives it.
  const Case cases[] = {
      {{2026, 3, 1, 20, 15, 0}, -5, 0, 0, "012015", "020115z"},  // evening west of Greenwich
      {{2026, 1, 1, 2, 30, 0}, 3, 0, 0, "010230", "312330z"},    // back over the year end
      {{2026, 6, 30, 12, 0, 0}, 0, 0, 0, "301200", "301200z"},
      {{2026, 7, 4, 20, 15, 0}, -5, -1, 0, "042015", "050015z"},  // daylight saving: four hours
      {{2026, 7, 4, 20, 15, 0}, -5, -1, -1, "042015", "042015z"}, // the clock kept on UTC
  };
  for (const Case& c : cases) {
    Station s(c.local);
    s.st.zoneOffsetHours = c.zone;
    s.st.daylightSaving = c.dst;
    s.st.pcClockUtc = c.utcClock;
    refreshStamps(s.st);
    EXPECT_EQ(s.st.localStamp, c.localStamp);
    EXPECT_EQ(s.st.zuluStamp, c.zulu);
  }
}

// The stamps are built again only when the minute or the zone changes; a
// zone of odd seconds turns UTC's minute within the local one.
TEST(Stamps, BuiltAgainWhenTheMinuteOrTheZoneChanges) {
  // The steps run in order on one Station, so advance counts seconds from the step before, not
  // from the start.
  struct Step {
    const char* name;
    double advance, zone;
    bool overwritten;  // someone else wrote the stamps first
    std::string localStamp, zulu;
  };
  // A zone of 0.01 hours is 36 seconds. Counted from 12:00:00, the sixth step is at 12:01:20 local
  // and 12:00:44 UTC; 20 seconds later UTC is 12:01:04 while the local minute is unchanged. The
  // local minute alone therefore cannot decide whether to build again.
  const Step steps[] = {
      {"first build", 0, 0, false, "011200", "011200z"},
      {"half a minute on", 30, 0, false, "011200", "011200z"},
      {"the next minute", 30, 0, false, "011201", "011201z"},
      {"written by someone else", 0, 0, true, "011201", "011201z"},
      {"the zone moves", 0, -5, false, "011201", "011701z"},
      {"a zone of 36 seconds", 20, 0.01, false, "011201", "011200z"},
      {"its UTC minute turns", 20, 0.01, false, "011201", "011201z"},
  };
  Station s;
  for (const Step& step : steps) {
    s.clock().advance(step.advance);
    s.st.zoneOffsetHours = step.zone;
    if (step.overwritten) {
      // Neither minute nor zone changes in this step, so a rebuild decided by those two alone
      // would leave the nines standing.
      s.st.localStamp = "999999";
      s.st.zuluStamp = "999999z";
    }
    refreshStamps(s.st);
    EXPECT_EQ(s.st.localStamp, step.localStamp) << step.name;
    EXPECT_EQ(s.st.zuluStamp, step.zulu) << step.name;
  }
}

// The host clock of a Linux machine keeps UTC; the station shows its own zone.
class HostAtUtc : public SystemClock {
 public:
  explicit HostAtUtc(double utcSeconds) : utc_(utcSeconds) {}

 protected:
  // Gives the same reading at every call, so the stamps vary with the zone and the flags alone.
  double hostSeconds() const override { return utc_; }

 private:
  double utc_;
};

// Here the clock gives UTC, so the zulu stamp is the same in every row and the local one moves:
// 08:15 becomes 03:15 at zone -5, 04:15 with daylight saving, and 22:15 on the 9th at zone -10.
TEST(Stamps, HostClockGivesTrueUtc) {
  struct Case {
    const char* name;
    double zone;
    int dst, utcClock;
    std::string localStamp, zulu;
  };
  // The host reads 2026-03-10 08:15 UTC.
  const Case cases[] = {
      {"eastern standard", -5, 0, 0, "100315", "100815z"},
      {"eastern daylight", -5, -1, 0, "100415", "100815z"},
      {"clock kept on UTC", -5, 0, -1, "100815", "100815z"},
      {"east of Greenwich", 2, 0, 0, "101015", "100815z"},
      {"far west, the day before", -10, 0, 0, "092215", "100815z"},
  };
  for (const Case& c : cases) {
    Station s;
    // Takes the place of the Station's own clock before refreshStamps reads it; 8 * 3600 + 15 * 60
    // is 08:15 in seconds.
    s.platform->clock =
        std::make_unique<HostAtUtc>(static_cast<double>(daysFromCivil(2026, 3, 10)) * 86400.0 + 8 * 3600 + 15 * 60);
    s.st.zoneOffsetHours = c.zone;
    s.st.daylightSaving = c.dst;
    s.st.pcClockUtc = c.utcClock;
    refreshStamps(s.st);
    EXPECT_EQ(s.st.localStamp, c.localStamp) << c.name;
    EXPECT_EQ(s.st.zuluStamp, c.zulu) << c.name;
  }
}

}  // namespace
}  // namespace tarvo
