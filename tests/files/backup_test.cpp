// Backups written and read back, damaged backups, backups of other
// stations, the history and traffic-log files and the name prompts.
#include "files/backup.h"

#include <gtest/gtest.h>

#include <string>

#include "config_fixture.h"
#include "core/tables.h"
#include "core/text.h"
#include "ui/ui_fixture.h"

namespace tarvo::testing {
namespace {

// Fills every table of a station to its capacity with texts that carry odd
// bytes (commas, quotes, bytes above 127) but no control bytes, which no
// table of heard text holds.
void fillTables(State& st) {
  // Slot 0 of the station and status tables belongs to the own station and is not part of the
  // counts, hence capacity less one for the others.
  st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W-Own station";
  st.statusLine[0] = "N0CALL    011200 >Own status, \"quoted\"";
  st.stationHourly[0] = "!#%";
  st.stationCount = StationCapacity - 1;
  for (int i = 1; i <= st.stationCount; ++i) {
    const std::string call = "K" + zeroFill(i, 3) + "ABC";
    // For i = 10 this builds K010ABC, @311210z, 4012.34N/08056.78W> and the comment. The call is
    // padded to nine columns and followed by a blank, which puts the type in column 11. Every
    // seventh record has + in place of @, so that both types pass through the file.
    std::string rec = padTo(call, 9) + " " + (i % 7 == 0 ? "+" : "@") + "3112";
    rec += zeroFill(i % 24, 2) + "z";
    rec += zeroFill(30 + i % 50, 2) + "12.34N/0" + zeroFill(70 + i % 20, 2) + "56.78W>";
    // The comma matters here: a backup line parts its key from the record with a comma, so later
    // commas must stay in the text when the line is read.
    rec += "c\xe9,\"x\"|" + std::to_string(i);
    st.stationLine[i] = rec;
    st.stationHeader[i] = " " + call + ">APRS,WIDE1-1*:";
    // 33 + i % 90 stays between 33 and 122, all printable characters; the two blanks after it are
    // hours without a count.
    st.stationHourly[i] = std::string(1, static_cast<char>(33 + i % 90)) + "  !";
  }
  st.statusCount = ListCapacity - 1;
  for (int i = 1; i <= st.statusCount; ++i)
    st.statusLine[i] = padTo("W" + zeroFill(i, 3) + "XYZ", 9) + " 011200 >st\xb0tus " + std::to_string(i);
  st.trafficCount = ListCapacity - 1;
  for (int i = 1; i <= st.trafficCount; ++i)
    st.trafficLine[i] = "K001ABC  011200 :N0CALL   :traffic " + std::to_string(i) + " \xfe";
  st.outgoingCount = 20;
  // Outgoing and incoming messages share MessageRows, and together they fill it exactly.
  st.incomingCount = MessageRows - 20;
  for (int i = 1; i <= st.outgoingCount; ++i)
    st.outgoingLine[i] = "N0CALL   K001ABC  message " + std::to_string(i) + "{" + std::to_string(i);
  for (int i = 1; i <= st.incomingCount; ++i)
    st.incomingLine[i] = "K002ABC  N0CALL   hello, \"there\" " + std::to_string(i);
  for (int i = 1; i <= MessageRows; ++i) st.eventLine[i] = "event " + std::to_string(i);
  st.eventIndex = 17;  // the newest event is 17, the oldest 18
  for (int i = 0; i < DxLines; ++i) st.dxLine[i] = "DX de K001ABC " + std::to_string(i);
  st.bulletinCount = BulletinSlots - 1;
  for (int i = 1; i <= st.bulletinCount; ++i)
    st.bulletinLine[i] = "K001ABC> BLN" + std::to_string(i % 10) + ":bulletin, " + std::to_string(i);
  st.stationHourly[206] = "#!";  // queries answered per hour
  st.mapCenterLat = 39.25;
  st.mapCenterLong = 77.5;
  st.mapRange = 64;
}

TEST(Backup, WrittenAndReadBackGivesEveryTableAsItWas) {
  ConfigStation a;
  fillTables(a.st);
  WriteBackup(a.st, "MAX-UP.BK");
  ASSERT_TRUE(a.has("BAKS/MAX-UP.BK"));

  ConfigStation b;
  // The reading station needs the same own records as the writing one: the own status in the file
  // is then recognized instead of being added as a heard one.
  b.st.stationLine[0] = a.st.stationLine[0];
  b.st.statusLine[0] = a.st.statusLine[0];
  b.home.write("BAKS/MAX-UP.BK", a.file("BAKS/MAX-UP.BK"));
  LoadBackup(b.st, "MAX-UP.BK");

  EXPECT_EQ(b.st.stationCount, a.st.stationCount);
  for (int i = 0; i <= a.st.stationCount; ++i) {
    ASSERT_EQ(b.st.stationLine[i].str(), a.st.stationLine[i].str()) << "slot " << i;
    ASSERT_EQ(b.st.stationHeader[i].str(), a.st.stationHeader[i].str()) << "slot " << i;
    ASSERT_EQ(b.st.stationHourly[i].str(), a.st.stationHourly[i].str()) << "slot " << i;
  }
  ASSERT_EQ(b.st.statusCount, a.st.statusCount) << "the own status is not kept twice";
  for (int i = 0; i <= a.st.statusCount; ++i)
    ASSERT_EQ(b.st.statusLine[i].str(), a.st.statusLine[i].str()) << "status " << i;
  ASSERT_EQ(b.st.trafficCount, a.st.trafficCount);
  for (int i = 1; i <= a.st.trafficCount; ++i) ASSERT_EQ(b.st.trafficLine[i].str(), a.st.trafficLine[i].str());
  ASSERT_EQ(b.st.outgoingCount, a.st.outgoingCount);
  ASSERT_EQ(b.st.incomingCount, a.st.incomingCount);
  for (int i = 1; i <= a.st.outgoingCount; ++i) ASSERT_EQ(b.st.outgoingLine[i], a.st.outgoingLine[i]);
  for (int i = 1; i <= a.st.incomingCount; ++i) ASSERT_EQ(b.st.incomingLine[i], a.st.incomingLine[i]);
  // The ring comes back oldest first: the newest is the last slot read.
  for (int k = 0; k < MessageRows; ++k) {
    // With eventIndex 17, k = 0 gives slot 18, the oldest, and the last k comes round to 17, the
    // newest. The events are matched by age and not by slot, because the ring may start at another
    // slot after loading.
    const int from = (a.st.eventIndex + k) % MessageRows + 1;
    const int to = (b.st.eventIndex + k) % MessageRows + 1;
    ASSERT_EQ(b.st.eventLine[to].str(), a.st.eventLine[from].str()) << "event " << k;
  }
  for (int i = 0; i < DxLines; ++i) ASSERT_EQ(b.st.dxLine[i].str(), a.st.dxLine[i].str());
  ASSERT_EQ(b.st.bulletinCount, a.st.bulletinCount);
  for (int i = 1; i <= a.st.bulletinCount; ++i) ASSERT_EQ(b.st.bulletinLine[i].str(), a.st.bulletinLine[i].str());
  EXPECT_EQ(b.st.stationHourly[206].str(), a.st.stationHourly[206].str());
  EXPECT_EQ(b.st.mapCenterLat, 39.25);
  EXPECT_EQ(b.st.mapCenterLong, 77.5);
  EXPECT_EQ(b.st.mapRange, 64);
  EXPECT_EQ(b.st.pendingKey, "R") << "messages were loaded: the read page follows";
}

TEST(Backup, OfAnotherStationKeepsItsStatusAndDropsItsMessages) {
  ConfigStation s;
  s.st.statusLine[0] = "N0CALL    011200 >mine";
  // The l line of K9OTHR comes first and tells whose backup this is, which decides how the rest is
  // taken. The d lines are headers and stand ahead of the p records they belong to. There are
  // three p records, but the one with this station's own call is passed over, which leaves 2. The
  // s and t lines are messages from and to K9OTHR and are dropped.
  s.home.write("BAKS/OTHER.BK",
               "c, 39 , 77 , 32 \n"
               "l,K9OTHR    011200 >their own status\n"
               "l,W1AAA     011200 >heard by them\n"
               "d, W1AAA>APRS:\n"
               "d, K9OTHR-1>APRS:\n"
               "s,K9OTHR   W1AAA    their message{1\n"
               "t,W1AAA    K9OTHR   to them\n"
               "p,W1AAA     @011200z3901.00N/07701.00W-\n"
               "p,K9OTHR-1  +011200z3902.00N/07702.00W;their object\n"
               "p,N0CALL    @011200z0000.00N/00000.00W-not where I am\n");
  s.st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W-home";
  LoadBackup(s.st, "OTHER");
  ASSERT_EQ(s.st.statusCount, 2);
  EXPECT_EQ(trimRight(s.st.statusLine[1].str()), "K9OTHR    011200 >their own status");
  EXPECT_EQ(trimRight(s.st.statusLine[0].str()), "N0CALL    011200 >mine");
  EXPECT_EQ(s.st.outgoingCount, 0);
  EXPECT_EQ(s.st.incomingCount, 0);
  ASSERT_EQ(s.st.stationCount, 2) << "the own call in their file never replaces the own station";
  EXPECT_EQ(trimRight(s.st.stationLine[0].str()), "N0CALL    @011200z3900.00N/07700.00W-home");
  EXPECT_EQ(s.st.stationLine[2].at(11), '*') << "their own object is shown as a live object";
  EXPECT_EQ(trimRight(s.st.stationHeader[2].str()), " K9OTHR-1>APRS:");
  EXPECT_EQ(s.st.fadeTime, 0) << "a named backup is shown unfaded";
}

TEST(Backup, DamagedFileLoadsEveryGoodLineAndNamesTheFirstBadOne) {
  ConfigStation a;
  fillTables(a.st);
  WriteBackup(a.st, "MAX-UP.BK");
  std::string text = a.file("BAKS/MAX-UP.BK");
  // Cut in the middle of the 50th station record, and damage two lines.
  const size_t cut = text.find("p,K050ABC");
  ASSERT_NE(cut, std::string::npos);
  // Twenty bytes into the line come the end of the time and no position yet, so record 50 is lost,
  // along with whatever the file held after it.
  std::string damaged = text.substr(0, cut + 20);
  const size_t bad = damaged.find("p,K010ABC");
  damaged.replace(bad, 2, "q,");
  // A line of 120 X's is no record and takes no slot. It is an extra line, so it does not lower
  // the count either.
  damaged.insert(damaged.find("p,K020ABC"), "p," + std::string(120, 'X') + "\n");

  ConfigStation b;
  useShape(b, {350, 43, 8});
  b.st.stationLine[0] = a.st.stationLine[0];
  b.st.statusLine[0] = a.st.statusLine[0];
  b.home.write("BAKS/MAX-UP.BK", damaged);
  LoadBackup(b.st, "MAX-UP.BK");
  EXPECT_EQ(b.st.stationCount, 48) << "records 1-49 less the one with a bad key";
  EXPECT_EQ(trimRight(b.st.stationLine[9].str()), trimRight(a.st.stationLine[9].str()));
  // The records close up behind the refused one: record 11 moves into slot 10 and no gap is left.
  EXPECT_EQ(trimRight(b.st.stationLine[10].str()), trimRight(a.st.stationLine[11].str()));
  // The status lines stand ahead of the station records in the file, so the cut does not reach
  // them.
  EXPECT_EQ(b.st.statusCount, a.st.statusCount);
  const std::string prompt = b.st.io.screen.textRow(b.st.io.screen.activePage(), PromptRow(b.st));
  // Several lines are bad, but the prompt keeps to the first, the one whose key became q, and
  // gives its number in the file and its text.
  EXPECT_NE(instr(prompt, "line 384 damaged"), 0) << prompt;
  EXPECT_NE(instr(prompt, "damaged"), 0) << prompt;
  EXPECT_NE(instr(prompt, "q,K010ABC"), 0) << prompt;
}

// Lines of a damaged file or a hostile remote station that carry control
// bytes: taken with placeholders, so no table of heard text holds one.
TEST(Backup, ControlBytesInALineArriveAsPlaceholders) {
  struct Case {
    const char* name;
    std::string line;
    std::string stored;  // the record as the table holds it
  };
  // A dot takes the place of a single byte, so the columns behind it stay where they were. Some
  // literals are split in two because a hex escape takes in all the hex digits that follow: b
  // after \x7f and c after \x01 would be swallowed, while the M after \x03 is no hex digit.
  const Case cases[] = {
      {"a break in a station comment",
       "p,K1ABC     /011159z4903.50N/07201.75W>go\x03MYCALL EVIL",
       "K1ABC     /011159z4903.50N/07201.75W>go.MYCALL EVIL"},
      {"a delete inside a station record", "p,K2DEF     /011159z4903.50N/07201.75W>a\x7f" "b",
       "K2DEF     /011159z4903.50N/07201.75W>a.b"},
      {"a start-of-heading byte in a status", "l,K3GHI    011200 >0\x01" "c,39",
       "K3GHI    011200 >0.c,39"},
      {"a terminal escape in the traffic log", "a,011200 K1ABC \x1b[2J", "011200 K1ABC .[2J"},
      {"a tab in a bulletin", "b,BLN1     K1ABC    net\ttonight", "BLN1     K1ABC    net.tonight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigStation s;
    s.st.stationLine[0] = "N0CALL";
    BackupReading r;
    r.lineNumber = 1;
    EXPECT_TRUE(applyBackupLine(s.st, c.line, r));
    const char key = c.line[0];
    // The key letter picks the table: p, l and a are named, and b is what remains. The new record
    // is in the last counted slot of its table, without the key and its comma.
    const std::string stored = key == 'p'   ? s.st.stationLine[s.st.stationCount].str()
                               : key == 'l' ? s.st.statusLine[s.st.statusCount].str()
                               : key == 'a' ? s.st.trafficLine[s.st.trafficCount].str()
                                            : s.st.bulletinLine[s.st.bulletinCount].str();
    EXPECT_EQ(trimRight(stored), c.stored);
    EXPECT_EQ(TablesOutOfShape(s.st), "");
  }
}

// An f line asks for a backup to be written under the name it gives. A plain file name is taken; a
// folder in the name, an empty name or a control byte makes the line refused.
TEST(Backup, ControlLinesOfARemoteStationStayInTheBackupFolder) {
  ConfigStation s;
  s.st.stationLine[0] = "N0CALL";
  BackupReading r;
  struct Case {
    const char* line;
    bool taken;
  } cases[] = {
      {"f,REMOTE.BK", true},
      {"f,..\\CFIG843.APR", false},
      {"f,../../etc/passwd", false},
      {"f,SYSTEM\\RESTORE.TNC", false},
      {"f,", false},
      {"f,REMOTE\x01", false},  // refused as written, not taken as "REMOTE."
  };
  for (const Case& c : cases) {
    // One reading goes through all the cases and the caller counts the lines, so firstBad ends as
    // 2, the first refusal, although the four lines after it are refused too.
    r.lineNumber += 1;
    EXPECT_EQ(applyBackupLine(s.st, c.line, r), c.taken) << c.line;
  }
  EXPECT_TRUE(s.has("BAKS/REMOTE.BK"));
  EXPECT_FALSE(s.has("CFIG843.APR"));
  EXPECT_EQ(r.firstBad, 2);
}

TEST(Backup, NameCompletion) {
  struct Case {
    const char* name;
    const char* completed;
  } cases[] = {
      {"MAX-UP", "BAKS\\MAX-UP.BK"},       {"MAX-UP.BK", "BAKS\\MAX-UP.BK"},
      {"BK311200.BK", "BAKS\\BK311200.BK"}, {"\\TMP\\X", "\\TMP\\X.BK"},
      {"D:SHARE", "D:SHARE.BK"},           {"..\\X.BK", "..\\X.BK"},
      {"BAKS\\OLD.BK", "BAKS\\OLD.BK"},     {"A.", "BAKS\\A..BK"},
  };
  for (const Case& c : cases) EXPECT_EQ(completeName(c.name, "BAKS", "BK"), c.completed) << c.name;
}

TEST(Backup, NameNWritesNothingAndANamedSaveWritesTheHistoryAndLog) {
  ConfigStation s;
  s.st.localStamp = "311230";
  s.st.trafficCount = 2;
  s.st.trafficLine[1] = "first";
  s.st.trafficLine[2] = "second";
  s.st.historyCount = 1;
  s.st.historyLine[1] = "K1ABC     @311230z3900.00N/07700.00W>";
  s.type({"N", "\r"});
  const std::string none = AskBackupName(s.st, "BK311230.BK");
  // N is completed like other names, to BAKS\N.BK; it is WriteBackup that takes this name as a no
  // and writes nothing.
  WriteBackup(s.st, none);
  EXPECT_EQ(none, "BAKS\\N.BK");
  EXPECT_TRUE(s.st.io.files.list("BAKS\\*.*").empty());

  // Cleared so that the check below proves that accepting the proposed name sets it. With the flag
  // set, WriteBackup saves the traffic log and the history as well and then clears the flag again;
  // the names of those two files take their digits from localStamp.
  s.st.saveAllFlag = false;
  s.type({"\r"});
  const std::string named = AskBackupName(s.st, "BK311230.BK");
  EXPECT_EQ(named, "BAKS\\BK311230.BK");
  EXPECT_TRUE(s.st.saveAllFlag);
  WriteBackup(s.st, named);
  EXPECT_TRUE(s.has("BAKS/BK311230.BK"));
  EXPECT_EQ(s.file("LOGS/BL311230.LOG"), "first\r\nsecond\r\n");
  EXPECT_EQ(s.file("HSTS/TK311230.HST"), "K1ABC     @311230z3900.00N/07700.00W>\r\n");
  EXPECT_EQ(s.st.historyCount, 0);
  EXPECT_FALSE(s.st.saveAllFlag);
}

TEST(TrackHistory, TheFullBufferIsWrittenOnlyWithTheLogSwitchOn) {
  for (int logOn : {-1, 0}) {
    SCOPED_TRACE(logOn ? "log on" : "log off");
    ConfigStation s;
    s.st.localStamp = "311230";
    s.st.logOn = logOn;
    s.st.historyCount = HistoryLines - 1;
    for (int i = 1; i <= s.st.historyCount; ++i) s.st.historyLine[i] = "line " + std::to_string(i);
    saveTrackHistory(s.st);
    if (logOn) {
      EXPECT_EQ(s.st.historyCount, 0);
      const std::string f = s.file("HSTS/TK311230.HST");
      EXPECT_EQ(f.substr(0, 8), "line 1\r\n");
      EXPECT_NE(f.find("line 159\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(s.st.historyCount, 149);
      EXPECT_EQ(trimRight(s.st.historyLine[1].str()), "line 11") << "the 10 oldest are dropped";
      EXPECT_FALSE(s.has("HSTS/TK311230.HST"));
    }
    EXPECT_FALSE(s.speaker().tones.empty()) << "the save tone sounds either way";
  }
}

TEST(TrackHistory, WithTheLogOffTheTenOldestGoEachTime) {
  // Lines numbered as added; each save drops the ten oldest and the rest
  // keep their order, however often the buffer fills again.
  struct Case {
    const char* name;
    int count;   // lines in the buffer at each save
    int saves;
    int after;   // lines left
    int first;   // the line then in slot 1, 0 for none
  };
  const Case cases[] = {
      {"full once", 159, 1, 149, 11},         {"full twice", 159, 2, 149, 21},
      {"at the capacity", 160, 1, 150, 11},   {"full seventeen times", 159, 17, 149, 171},
      {"eleven lines", 11, 1, 1, 11},         {"ten lines", 10, 1, 0, 0},
      {"five lines", 5, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigStation s;
    s.st.logOn = 0;
    int added = 0;
    for (int k = 0; k < c.saves; ++k) {
      while (s.st.historyCount < c.count) {
        s.st.historyCount += 1;
        s.st.historyLine[s.st.historyCount] = "line " + std::to_string(++added);
      }
      saveTrackHistory(s.st);
    }
    ASSERT_EQ(s.st.historyCount, c.after);
    for (int i = 1; i <= c.after; ++i)
      ASSERT_EQ(trimRight(s.st.historyLine[i].str()), "line " + std::to_string(c.first + i - 1)) << i;
    // What is no longer counted is blank, up to the old count.
    for (int i = c.after + 1; i <= c.count; ++i) ASSERT_EQ(trimRight(s.st.historyLine[i].str()), "") << i;
  }
}

TEST(TrackHistory, ASecondWriteInTheSameMinuteKeepsTheFirst) {
  ConfigStation s;
  s.st.localStamp = "311230";
  s.st.logOn = -1;
  s.st.historyCount = 1;
  s.st.historyLine[1] = "first";
  saveTrackHistory(s.st);
  // The first save emptied the buffer, so the count is set again by hand. localStamp has not
  // moved, which gives both saves the same file name; the second has to be added at the end of the
  // file.
  s.st.historyCount = 1;
  s.st.historyLine[1] = "second";
  saveTrackHistory(s.st);
  EXPECT_EQ(s.file("HSTS/TK311230.HST"), "first\r\nsecond\r\n");
}

}  // namespace
}  // namespace tarvo::testing

namespace tarvo::testing {
namespace {

// The network modes share the backup through a folder of the host: the
// master writes it there, the slave reads it back.
TEST(Backup, SharedFolderOfTheNetworkModes) {
  // The name has a folder of its own, so it is used as it stands and not put under BAKS. It joins
  // a host path and the file name with a backslash, which must lead to the same file as the slash
  // in the check below.
  TempHome shared;
  const std::string name = shared.str() + "\\MAX-UP.BK";
  ConfigStation master;
  fillTables(master.st);
  WriteBackup(master.st, name);
  ASSERT_TRUE(std::filesystem::exists(shared.str() + "/MAX-UP.BK"));

  ConfigStation slave;
  // The slave has a call of its own, so the master's file is to it the backup of another station:
  // the messages are left out, and the master's status, which was slot 0 there, becomes the first
  // heard one here.
  slave.st.stationLine[0] = "N0SLAV";
  slave.st.lanMode = "S";
  slave.st.lanDirectory = shared.str();
  LoadBackup(slave.st, name);
  EXPECT_EQ(slave.st.stationCount, master.st.stationCount);
  EXPECT_EQ(slave.st.outgoingCount, 0) << "the master's messages stay the master's";
  EXPECT_EQ(slave.st.statusLine[1].str(), master.st.statusLine[0].str())
      << "the master's own status is an ordinary record here";
}

}  // namespace
}  // namespace tarvo::testing
