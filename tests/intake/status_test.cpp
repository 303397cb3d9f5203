// Status texts, queries, CQ alerts, DX spots, net-minimize and raw weather
// packets, fed as monitor lines through the receive path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "decode/decoders.h"
#include "intake/radio_fixture.h"

namespace tarvo::testing {
namespace {

// Drives the receive path from outside: each test builds its own RadioStation, feeds it monitor
// lines through hear or operator keys through the display, and then reads what was left in State.
// The clock starts at day 01, 12:00, so a fresh station stamps its records 011200 and later stamps
// follow from the calls to wait, which count seconds. Status and traffic lines are read from slot
// 1 up, with trailing blanks cut off before they are compared. The on/off settings tested here use
// -1 for on and 0 for off.
std::string statusOf(RadioStation& s, int slot) { return trimRight(s.st.statusLine[slot].str()); }

// The status list holds the latest text of a station in one slot, while the traffic log gains a
// line only for a new text. The two counts therefore part company on a repeat: statusCount and
// trafficCount both stay at 1, and only the stamp in the status slot moves.
TEST(StatusTexts, UnchangedTextOnlyRefreshesItsStamp) {
  RadioStation s;
  s.hear("K1ABC>APRS:>On the air");
  ASSERT_EQ(s.st.statusCount, 1);
  EXPECT_EQ(statusOf(s, 1), "K1ABC     011200 >On the air");
  EXPECT_EQ(s.st.trafficCount, 1);
  EXPECT_EQ(s.st.traceWord, "New:");

  // 120 seconds turn 011200 into 011202. The stamp has whole minutes only, so a wait of a few
  // seconds could not show that the repeat refreshed it.
  s.wait(120);
  s.hear("K1ABC>APRS:>On the air");
  EXPECT_EQ(s.st.statusCount, 1);
  EXPECT_EQ(statusOf(s, 1), "K1ABC     011202 >On the air");
  EXPECT_EQ(s.st.trafficCount, 1) << "an unchanged text is not logged again";
  EXPECT_EQ(s.st.traceWord, "STA:");

  s.wait(120);
  s.hear("K1ABC>APRS:>QRT now");
  ASSERT_EQ(s.st.trafficCount, 2);
  EXPECT_EQ(trimRight(s.st.trafficLine[2].str()), "K1ABC     011204 >QRT now");
}

// A text is new unless it is the stored one but for trailing blanks.
TEST(StatusTexts, TrailingBlanksDoNotMakeANewText) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    // 1 means the second text was taken for a repeat, 2 that it was logged as new. The station is
    // the same in both packets, so nothing but the text decides.
    int logged;  // traffic-log lines after both
  };
  const Case cases[] = {
      {"the same text", ">On the air", ">On the air", 1},
      {"the same with trailing blanks", ">On the air", ">On the air    ", 1},
      {"the stored one had them", ">On the air   ", ">On the air", 1},
      {"a longer text", ">On the air", ">On the air again", 2},
      {"a shorter text", ">On the air again", ">On the air", 2},
      {"a blank inside", ">On the air", ">On the  air", 2},
      {"more text after many blanks", ">On the air            QRV", ">On the air", 2},
      {"more text at the end of the record",
       ">On the air                                                QRV", ">On the air", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioStation s;
    s.hear(std::string("K1ABC>APRS:") + c.first);
    s.wait(120);
    s.hear(std::string("K1ABC>APRS:") + c.second);
    EXPECT_EQ(s.st.trafficCount, c.logged);
  }
}

// The filter acts on the traffic log alone: a plain beacon still takes its status slot while the
// filter is on, which is why statusCount is 1 in every row. Telemetry starting with "T#" and texts
// starting with ">" pass as APRS.
TEST(StatusTexts, OnlyAprsTextsAreLoggedWhileTheFilterIsOn) {
  struct Case {
    const char* text;
    bool aprsOnly;
    bool logged;
  };
  const Case cases[] = {
      {"just a beacon", true, false},
      {"just a beacon", false, true},
      {"T#005,199,000,255,073,123,01101001", true, true},
      {">status text", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.aprsOnly ? " (APRS only)" : ""));
    RadioStation s;
    s.st.aprsOnlyFilter = c.aprsOnly ? -1 : 0;
    s.hear(std::string("K1ABC>APRS:") + c.text);
    ASSERT_EQ(s.st.statusCount, 1);
    EXPECT_EQ(statusOf(s, 1), std::string("K1ABC     011200 ") + c.text);
    EXPECT_EQ(s.st.trafficCount, c.logged ? 1 : 0);
  }
}

TEST(StatusTexts, TncIdBeaconsAreCountedAndKeptOnlyAsTheFirstText) {
  RadioStation s;
  s.hear("K1ABC>ID:K1ABC/R RELAY/D");
  EXPECT_EQ(s.st.idBeaconCount, 1);
  ASSERT_EQ(s.st.statusCount, 1);
  EXPECT_EQ(statusOf(s, 1), "K1ABC     011200 .TNC ID:K1ABC/R RELAY/D");
  // Ten seconds stay inside the same minute, so the stamp would read 011200 either way. The
  // differing paths, RELAY and then WIDE, are what prove that the second beacon did not replace
  // the first.
  s.wait(10);
  s.hear("K1ABC>ID:K1ABC/R WIDE/D");
  EXPECT_EQ(s.st.idBeaconCount, 2);
  EXPECT_EQ(statusOf(s, 1), "K1ABC     011200 .TNC ID:K1ABC/R RELAY/D");
  EXPECT_EQ(s.st.trafficCount, 0);
}

// The query sends nothing itself; it pulls due times forward, and the other times are chained to
// the new position time. If the position falls due 20 s from now on HF, the status follows at 24,
// the late object at 20 + 3 * 2 = 26 and the message at 26 + 3 = 29. On VHF the same start gives
// 24, 23 and 26.
TEST(Queries, GeneralQueryBringsPositionObjectsAndMessagesForward) {
  struct Case {
    bool hf;
    double window;  // the position goes out within this many seconds
  };
  for (const Case& c : {Case{false, 60}, Case{true, 120}}) {
    SCOPED_TRACE(c.hf ? "HF" : "VHF");
    RadioStation s;
    State& st = s.st;
    st.hfBand = c.hf ? -1 : 0;
    const double now = st.now();
    const double factor = c.hf ? 2 : 1;
    addStation(st, call9("EVENT"));
    const int late = st.currentStation;
    // 900 seconds lie well beyond either window, so a due time found near the position time can
    // only have been moved there by the query. The second object, due in one second, covers the
    // opposite case: a query may bring a time forward but must not delay it.
    st.stationNextDue[late] = now + 900;
    addStation(st, call9("SHELTER"));
    const int soon = st.currentStation;
    st.stationNextDue[soon] = now + 1;
    st.outgoingCount = 1;
    st.outgoingLine[1] = "To K2DEF    :See you{10}";
    st.outgoingNextDue[1] = now + 900;
    st.positionNextDue = st.statusNextDue = now + 900;

    s.hear("K1ABC>APRS:?APRS?");
    const double d = st.positionNextDue - now;
    EXPECT_GE(d, 0);
    EXPECT_LT(d, c.window);
    EXPECT_DOUBLE_EQ(st.statusNextDue, st.positionNextDue + 4);
    // The band factor doubles the spacing of the objects, but not the 4 seconds between position
    // and status checked above.
    EXPECT_NEAR(st.stationNextDue[late], st.positionNextDue + 3 * factor, 0.5);
    EXPECT_DOUBLE_EQ(st.stationNextDue[soon], now + 1) << "an earlier due time stays";
    EXPECT_NEAR(st.outgoingNextDue[1], st.stationNextDue[late] + 2 + 1, 0.5);
    EXPECT_EQ(st.statusCount, 0) << "a query is not a status text";
    EXPECT_TRUE(s.sent().empty());
  }
}

TEST(Queries, AreaQueriesAnswerOnlyInsideTheirArea) {
  struct Case {
    const char* query;
    // The due time starts at 900 seconds, so a row expecting exactly 900 to 900 asserts that the
    // query left it untouched.
    double earliest, latest;  // seconds from now of the position report
  };
  const Case cases[] = {
      {"?APRS? 49.05,-72.029, 5", 0, 0.5},     // a radius below 8 miles: at once
      {"?APRS? 49.05,-72.029, 64", 0, 60},     // inside: within the minute
      {"?APRS? 10.00,-100.00, 50", 900, 900},  // far away: no answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    RadioStation s;
    const double now = s.st.now();
    s.st.positionNextDue = now + 900;
    s.hear(std::string("K1ABC>APRS:") + c.query);
    EXPECT_GE(s.st.positionNextDue - now, c.earliest);
    EXPECT_LE(s.st.positionNextDue - now, c.latest);
  }
}

TEST(Queries, TheQueryMenuAreaFormIsTheOneAnswered) {
  RadioStation s;
  s.display().pushKey("R");
  // Only the radius is typed; the menu fills in the coordinates. The resulting text equals the
  // first row of the area query test, which ties the form sent to the form understood.
  s.display().pushText("5\r");
  QueryMenu(s.st);
  EXPECT_EQ(s.st.pendingQuery, "?APRS? 49.05,-72.029, 5");
  // The query count is kept as a character code above 32, the code of a blank, so a blank column
  // reads as zero and "!" as one.
  EXPECT_EQ(codeAt(s.st.stationHourly[206], 1) - 32, 1);

  s.display().pushKey("H");
  // Calls typed in lower case come out in capitals. Both are padded to nine columns, the addressee
  // between its colons and N0CALL before the closing brace.
  s.display().pushText("k1abc\rn0call\r");
  QueryMenu(s.st);
  EXPECT_EQ(s.st.pendingQuery, ":K1ABC    :?APRSH N0CALL   }");
  s.display().pushKey("D");
  s.display().pushText("\r");  // the previous station is offered
  QueryMenu(s.st);
  EXPECT_EQ(s.st.pendingQuery, ":K1ABC    :?APRSD}");
}

TEST(Queries, DirectedQueriesAreAnsweredAtOnce) {
  RadioStation s;
  // Three stations with different paths set up the answers below. Only N0CALL comes without a used
  // digipeater, marked by "*", so it alone may appear in the "Dir=" list.
  s.hear("N0CALL>APRS:>heard direct");
  s.hear("K2DEF>APRS,WIDE*:>relayed");
  s.hear("K1ABC>APRS,RELAY*:>asking");
  struct Case {
    const char* query;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"?APRSD", {":K1ABC    :Dir= N0CALL }"}},
      {"?APRST", {":K1ABC    :PATH= K1ABC>APRS,RELAY*:}"}},
      {"?APRSH N0CALL",
       {";N0CALL   *011200z0000.00N/00000.00W/",
        ":K1ABC    :Hrd N0CALL  1  .  .  .  .  .  .  .  .  .  .  . }"}},
      {"?APRSH NOBODY", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // The list of sent packets keeps growing over the loop, so only those added after this point
    // belong to the current query.
    const size_t before = s.sent().size();
    s.hear(std::string("K1ABC>APRS,RELAY*::W1AW     :") + c.query);
    const std::vector<std::string> all = s.sent();
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.answers);
  }
  EXPECT_EQ(s.st.incomingCount, 0) << "a query is not a message";
  // All four queries are counted, the one about NOBODY included, although it brought no answer.
  EXPECT_EQ(codeAt(s.st.stationHourly[206], 1) - 32, 4);
}

TEST(CqAlerts, ASecondCqWithinTenSecondsIsKeptAsText) {
  RadioStation s;
  s.hear("K1ABC>APRS:?CQ? anyone");
  EXPECT_EQ(s.st.statusCount, 0);
  s.wait(5);
  s.hear("K2DEF>APRS:?CQ? here too");
  ASSERT_EQ(s.st.statusCount, 1);
  EXPECT_EQ(statusOf(s, 1), "K2DEF     011200 ?CQ? here too");
  // The third call comes 16 seconds after the first and 11 after the second, so the 10 seconds
  // have passed whichever of the two they are measured from. "Ping!" is handled as a CQ here.
  s.wait(11);
  s.hear("N0CALL>APRS:Ping! hello");
  EXPECT_EQ(s.st.statusCount, 1) << "more than 10 s later it sounds again";
}

// Spots go round slots 1 to 9: spot 10 returns to slot 1 and spot 11 to slot 2, where it replaces
// spot 2, while spot 3 is still in slot 3. The leading "DX de " is not stored.
TEST(DxSpots, TheEleventhSpotGoesToSlotTwo) {
  RadioStation s;
  for (int n = 1; n <= 11; ++n) {
    s.hear("K1ABC>APRS:DX de W3LPL:     14025.0  JA1XYZ  spot " + std::to_string(n));
    s.wait(9);  // the same source and type within 8 s would be a duplicate
  }
  EXPECT_EQ(trimRight(s.st.dxLine[2].str()), "W3LPL:     14025.0  JA1XYZ  spot 11");
  EXPECT_EQ(trimRight(s.st.dxLine[1].str()), "W3LPL:     14025.0  JA1XYZ  spot 10");
  EXPECT_EQ(trimRight(s.st.dxLine[3].str()), "W3LPL:     14025.0  JA1XYZ  spot 3");
  EXPECT_EQ(trimRight(s.st.dxLine[0].str()), "") << "slot 0 is the own resource line";
  EXPECT_EQ(s.st.statusCount, 0);
}

// A command is obeyed when the product of its two numbers equals the check value and its hour and
// day match the clock. With 010 and 100 the product is 10 * 100 = 1000, which fits a key of 1000.
// The other rows each spoil one condition: the second number, the day, the hour or the key.
TEST(NetMinimize, OnlyAValidCommandSuspendsTransmitting) {
  struct Case {
    const char *first, *second, *hour, *day;
    double key;  // the operator's check value
    bool suspended;
  };
  // Read from a separate station so that the table follows the built-in key instead of repeating
  // it.
  RadioStation probe;
  const double Default = probe.st.netMinimizeKey;
  const Case cases[] = {
      {"192", "643", "12", "01", Default, true},
      {"192", "644", "12", "01", Default, false},
      {"192", "643", "12", "02", Default, false},
      {"192", "643", "13", "01", Default, false},
      {"010", "100", "12", "01", 1000, true},
      {"192", "643", "12", "01", 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "*" + c.second + " at " + c.hour + "h on " + c.day);
    RadioStation s;
    s.st.netMinimizeKey = c.key;
    // The fields sit at fixed columns counted from 1, with dots as filler between them. 33
    // characters are just enough for the two-digit day in columns 32 and 33.
    std::string info(33, '.');
    setMid(info, 1, "NAPRSM>");
    setMid(info, 12, c.first);
    setMid(info, 19, c.hour);
    setMid(info, 25, c.second);
    setMid(info, 32, c.day);
    s.hear("N0NET>APRS:" + info);
    EXPECT_EQ(s.st.transmitEnabled, c.suspended ? 0 : -1);
    EXPECT_EQ(s.st.netMinimizeTime != 0, c.suspended);
    EXPECT_EQ(s.st.statusCount, c.suspended ? 0 : 1) << "a failed command is an ordinary text";
  }
}

TEST(NetMinimize, TheOperatorSetsTheCheckValue) {
  RadioStation s;
  const double before = s.st.netMinimizeKey;
  // Zero, a fraction and an empty entry must each leave the old value in place. They run on one
  // station, so a value wrongly accepted would also show in the rows after it.
  for (const char* typed : {"0\r", "12.5\r", "\r"}) {
    s.display().pushText(typed);
    AskNetMinimizeKey(s.st);
    EXPECT_EQ(s.st.netMinimizeKey, before) << "no usable value typed: " << typed;
  }
  s.display().pushText("1000\r");
  AskNetMinimizeKey(s.st);
  EXPECT_EQ(s.st.netMinimizeKey, 1000);
}

TEST(RawWeather, StationDataBecomesAWeatherReportNotAText) {
  RadioStation s;
  s.hear("K1ABC>APRS:!!" + std::string(40, '0'));
  const int slot = s.slotOf("K1ABC");
  ASSERT_GE(slot, 1);
  // The weather symbol stands in column 37 of the station record, and columns 11 to 18 hold the
  // report type and the time of reception.
  EXPECT_EQ(s.st.stationLine[slot].at(37), '_');
  EXPECT_EQ(s.st.stationLine[slot].mid(11, 8), "@011200z");
  EXPECT_EQ(s.st.traceWord, "WX:");
  EXPECT_EQ(s.st.statusCount, 0);
}

TEST(AnswerTrigger, ListedCallsBringTheOwnStatusForward) {
  struct Case {
    int autoAnswer;
    const char* source;
    bool triggered;
  };
  // K1ABC-9 matches the listed K1ABC, so a suffix does not keep a station from triggering. The
  // last row shows that a listed call does nothing while the switch is off.
  const Case cases[] = {
      {-1, "K1ABC", true}, {-1, "K1ABC-9", true}, {-1, "K2DEF", false}, {0, "K1ABC", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    RadioStation s;
    s.st.autoAnswerOn = c.autoAnswer;
    s.st.answerCalls = "K1ABC,N0CALL";
    s.hear(std::string(c.source) + ">APRS:>hello");
    EXPECT_EQ(s.st.answerTriggerTime != 0, c.triggered);
  }
}

TEST(TrafficLogPage, ListsTheLogOldestFirstAndOneStationWhenHooked) {
  RadioStation s;
  s.hear("K1ABC>APRS:>first");
  s.hear("K2DEF>APRS:>second");
  ShowTrafficLog(s.st);
  EXPECT_EQ(s.st.screenMode, "ALL");
  EXPECT_EQ(trimRight(row(s, 2)), "   LOG of new STATUS, MSGS and BLTNS Chronologically");
  EXPECT_EQ(mid(row(s, 4), 33, 47), "[ LOG is off.  This will NOT be saved to disk ]");
  EXPECT_EQ(trimRight(row(s, 6)), "K1ABC     011200 >first");
  EXPECT_EQ(trimRight(row(s, 7)), "K2DEF     011200 >second");

  // With logging on, row 4 changes from the notice to the column headings. With a station hooked,
  // its lines move up to row 6, and the blank row 7 shows that nothing of the first page remains.
  s.st.logOn = -1;
  s.st.hookedStation = s.slotOf("K2DEF");
  ShowTrafficLog(s.st);
  EXPECT_EQ(trimRight(row(s, 4)), "CALL/NAME RECVED @011200zSTATUS TEXT");
  EXPECT_EQ(trimRight(row(s, 6)), "K2DEF     011200 >second");
  EXPECT_EQ(trimRight(row(s, 7)), "");
}

}  // namespace
}  // namespace tarvo::testing
