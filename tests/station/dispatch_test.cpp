/*
 * Puts keys in the display's queue, runs the station's key dispatch on them and checks the state,
 * the screen text and the keys still unread. Menus take their answers from the same queue as the
 * command key, so a test queues the answers before it dispatches. A key left over is therefore
 * evidence that a question was never asked. A few tests call a menu or a lookup directly, to check
 * it apart from the dispatch. Elapsed time is made by advancing the station's clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "decode/decoders.h"
#include "intake/intake.h"
#include "station/command_menus.h"
#include "keys_fixture.h"
#include "platform/display.h"
#include "platform/serial.h"

namespace tarvo::testing {
namespace {

const std::string Enter = "\r";
const std::string Esc = "\x1b";

// The first command starts the guard. Three seconds later 8 - 3 = 5 are left, which is the number
// in the refusal; a further 5.5 make 8.5, past the limit.
TEST(XmtGuard, SecondCommandWithinEightSecondsIsRefusedWithTheSecondsLeft) {
  KeyStation s;
  s.command({"X", "L"});
  EXPECT_EQ(s.st.ackCountdown, 31);
  // Cleared by hand so that a later 31 can only come from a new L command, and a 0 shows that the
  // refused one did nothing.
  s.st.ackCountdown = 0;
  s.clock().advance(3);
  s.command({"X", "L"});
  EXPECT_EQ(s.promptLine(), padTo(" Transmitting too rapidly.  (Wait 5 secs)...", 80));
  EXPECT_EQ(s.st.ackCountdown, 0);
  EXPECT_EQ(s.keysLeft(), 1u) << "the menu was not asked";
  // The refused command left its L in the queue. Without this it would be read ahead of the next X
  // and taken as a command of its own.
  s.display().keys.clear();
  s.clock().advance(5.5);
  s.command({"X", "L"});
  EXPECT_EQ(s.st.ackCountdown, 31) << "8 s later the menu works again";
}

TEST(XmtGuard, PositionFiveSecondsAfterAnotherWaitsThreeMore) {
  KeyStation s;
  // A due time far ahead makes an unwanted rescheduling visible: sending by hand must leave this
  // exact value in place.
  const double due = s.st.now() + 400;
  s.st.positionNextDue = due;
  s.command({"X", "P"});
  EXPECT_EQ(s.st.lastPositPacket, "=4000.00N/08000.00W-") << "sent at once";
  EXPECT_EQ(s.st.positionNextDue, due) << "the schedule is left alone";
  s.st.lastPositPacket.clear();
  // The step is measured from the guard's own time stamp, so exactly 5 seconds have passed since
  // it was set even if the first command moved the clock. That leaves 8 - 5 = 3 in the notice.
  s.clock().advance(5 - (s.st.now() - s.st.xmtGuardTime));
  s.command({"X", "P"});
  EXPECT_EQ(s.promptLine(), padTo(" Transmitting too rapidly.  (Wait 3 secs)...", 80));
  EXPECT_EQ(s.st.lastPositPacket, "") << "nothing sent";
}

// Three answers that choose nothing: a letter, a bare Enter and a digit. The clock is not advanced
// between the two commands, so the 31 at the end shows that the guard was released at once and did
// not merely run out.
TEST(XmtGuard, AnAnswerThatSendsNothingFreesTheGuardAtOnce) {
  for (const std::string& nothing : {std::string("Z"), Enter, std::string("9")}) {
    SCOPED_TRACE(nothing);
    KeyStation s;
    s.command({"X", nothing});
    s.command({"X", "L"});
    EXPECT_EQ(s.st.ackCountdown, 31);
  }
}

TEST(XmtMenu, MsgsMakesTheNamedLineDueNow) {
  KeyStation s;
  s.st.outgoingCount = 2;
  s.st.outgoingLine[1] = "1  W1AW     :first{1";
  s.st.outgoingLine[2] = "2  W1AW     :second{2";
  s.st.outgoingNextDue[2] = s.st.now() + 600;
  s.st.outgoingInterval[2] = 480;
  s.display().pushKey("X");
  s.display().pushKey("M");
  s.typed("2\r");
  dispatchKey(s.st);
  EXPECT_EQ(s.st.outgoingInterval[2], 8);
  EXPECT_LE(s.st.outgoingNextDue[2], s.st.now());
  EXPECT_EQ(s.st.outgoingInterval[1], 0) << "the other line is left alone";
}

// With the Lock switch on, the commands that change data do nothing and
// their questions never appear: the keys meant for them stay unread.
TEST(LockOption, SilencesInputStatusAndErase) {
  struct Case {
    int lock;
    bool statusChanged;
  };
  for (const Case c : {Case{-1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.lock);
    KeyStation s;
    s.st.lockOption = c.lock;
    s.display().pushKey("I");
    s.display().pushKey("M");
    s.display().pushKey("S");
    s.typed("Net tonight\r");
    dispatchKey(s.st);
    // A status line holds the call in columns 1 to 10, a time from 11, the > in 18, a second time
    // in 19 to 25 and the text from 26. The comparison is itself compared with the expected flag,
    // so one line checks both the locked and the unlocked case.
    EXPECT_EQ(trimRight(s.st.statusLine[0].mid(26)) == "Net tonight", c.statusChanged);
    EXPECT_EQ(s.keysLeft() > 0, c.lock != 0);
    if (c.statusChanged) {
      EXPECT_EQ(s.st.statusLine[0].mid(1, 10), "N0CALL    ");
      EXPECT_EQ(s.st.statusLine[0].at(18), '>');
      EXPECT_EQ(s.st.trafficCount, 1) << "the new status is logged";
    }
  }
}

// Calls the entry without going through the INPUT menu, so the lock has to be honoured by the
// entry itself. The 12 keys left are the 11 characters of the text and its Enter.
TEST(LockOption, TheStatusEntryItselfAsksNothing) {
  KeyStation s;
  s.st.lockOption = -1;
  s.typed("Net tonight\r");
  OwnStatusEntry(s.st);
  EXPECT_EQ(s.keysLeft(), 12u);
  EXPECT_EQ(trim(s.st.statusLine[0]), "");
}

// A lock of -1 is on and 0 is off. Unlocked, E drops the line marked *ACK* and leaves the waiting
// one, so the count goes from 2 to 1, and K then empties the incoming list. Locked, both counts
// stay as they were.
TEST(LockOption, EraseAndKillKeepTheMessagesOnTheReadPage) {
  for (int lock : {-1, 0}) {
    SCOPED_TRACE(lock);
    KeyStation s;
    s.st.lockOption = lock;
    s.st.screenMode = "READ";
    s.st.outgoingCount = 2;
    s.st.outgoingLine[1] = "1  W1AW     :still waiting{1";
    s.st.outgoingLine[2] = "2  W1AW     *ACK* done{2";
    s.st.incomingCount = 1;
    s.st.incomingLine[1] = "W1AW     :hello{3";
    s.command({"E"});
    EXPECT_EQ(s.st.outgoingCount, lock ? 2 : 1);
    EXPECT_EQ(s.st.outgoingLine[1], "1  W1AW     :still waiting{1") << "only the acknowledged line goes";
    // Set again so that K is pressed on the read page whatever page E left behind.
    s.st.screenMode = "READ";
    s.command({"K"});
    EXPECT_EQ(s.st.incomingCount, lock ? 1 : 0);
  }
}

TEST(EraseOutgoing, AsksForTheLineWhenNoneIsAcknowledged) {
  KeyStation s;
  s.st.screenMode = "READ";
  s.st.outgoingCount = 3;
  // None of these lines carries *ACK*, so E has to ask which one to erase. Erasing 2 moves the
  // third line down into slot 2 with its text unchanged, its leading 3 included: slots close up,
  // but lines are not renumbered.
  for (int i = 1; i <= 3; ++i) s.st.outgoingLine[i] = numTextTrim(i) + "  W1AW     :line" + numTextTrim(i);
  s.display().pushKey("E");
  s.typed("2\r");
  dispatchKey(s.st);
  ASSERT_EQ(s.st.outgoingCount, 2);
  EXPECT_EQ(s.st.outgoingLine[2], "3  W1AW     :line3");
}

TEST(EraseOutgoing, OffTheReadPageOnlyTheMessageEntryErases) {
  KeyStation s;  // on the map
  s.st.outgoingCount = 1;
  s.st.outgoingLine[1] = "1  LOG      :kept";
  s.command({"E"});
  EXPECT_EQ(s.st.outgoingCount, 1);
  // The last command key tells EraseOutgoing who is asking. With S there it erases away from the
  // read page too, and since no answer is queued the LOG line has to go without a question.
  s.st.lastCommandKey = "S";
  EraseOutgoing(s.st);
  EXPECT_EQ(s.st.outgoingCount, 0) << "a LOG line goes when the message entry asks";
}

// C and D: the hooked station's commands, else CONTROLS and the digipeater
// page. The own station never counts as hooked for them.
TEST(HookedKeys, CAndDActOnAHookedStationOtherwiseTheirMenus) {
  {
    // With a station hooked, C acts on it: the mode letter in column 10 is blanked, and the hook
    // and the alarm are dropped. The M stays unread, which together with the unchanged metric
    // switch shows that CONTROLS never opened.
    KeyStation s;
    int slot = s.addHeard("W1AW", 'T');
    s.st.hookedStation = slot;
    s.st.alarmStation = slot;
    s.command({"C", "M"});
    EXPECT_EQ(s.st.stationLine[slot].at(10), ' ');
    EXPECT_EQ(s.st.hookedStation, -1);
    EXPECT_EQ(s.st.alarmStation, -1);
    EXPECT_EQ(s.st.metricUnits, 0) << "no CONTROLS menu";
    EXPECT_EQ(s.keysLeft(), 1u);
  }
  // -1 means nothing is hooked and 0 is the own station's slot. A test for "not -1" would wrongly
  // treat the own station as hooked, so both values have to lead to CONTROLS, where M turns metric
  // units on.
  for (int hooked : {-1, 0}) {
    SCOPED_TRACE(hooked);
    KeyStation s;
    s.addHeard("W1AW", 'T');
    s.st.hookedStation = hooked;
    s.command({"C", "M"});
    EXPECT_EQ(s.st.metricUnits, -1) << "CONTROLS Metric";
    EXPECT_EQ(s.st.stationLine[1].at(10), 'T');
  }
  {
    // The hooked record is the second one, so the surviving W1AW shows that D deleted by the hook
    // and not simply the first heard station.
    KeyStation s;
    s.addHeard("W1AW");
    int slot = s.addHeard("K2XYZ");
    s.st.hookedStation = slot;
    s.command({"D"});
    EXPECT_EQ(s.st.stationCount, 1);
    EXPECT_EQ(s.st.stationLine[1].mid(1, 9), "W1AW     ");
    EXPECT_EQ(s.st.hookedStation, -1);
    EXPECT_EQ(s.st.screenMode, " MP") << "the map is drawn again";
  }
  {
    KeyStation s;
    s.addHeard("W1AW");
    s.command({"D"});
    EXPECT_EQ(s.st.stationCount, 1);
    EXPECT_EQ(s.st.screenMode, "POD");
  }
}

TEST(HookedKeys, LeavingTheMapUnhooks) {
  KeyStation s;
  s.st.hookedStation = s.addHeard("W1AW");
  s.st.symbolFilter = "DoW";
  s.command({"P"});
  EXPECT_EQ(s.st.screenMode, "POS");
  EXPECT_EQ(s.st.hookedStation, -1);
  EXPECT_EQ(s.st.symbolFilter, "");
}

// Column 10 holds the mode letter and column 11 the uplink mark. The slot is passed in directly,
// so no hook is needed, and each call takes one queued key or does nothing when there is none. R
// sets its letter and ends the alarm, and a second R clears it; U sets + with an interval of 8,
// and a second U turns the mark to *.
TEST(HookedMenu, ModeLettersToggleAndUplinkMakesAnObject) {
  KeyStation s;
  int slot = s.addHeard("W1AW");
  s.st.alarmStation = slot;
  HookedStationMenu(s.st, slot);  // no key: nothing
  EXPECT_EQ(s.st.stationLine[slot].at(10), ' ');
  s.display().pushKey("R");
  HookedStationMenu(s.st, slot);
  EXPECT_EQ(s.st.stationLine[slot].at(10), 'R');
  EXPECT_EQ(s.st.alarmStation, -1);
  s.display().pushKey("R");
  HookedStationMenu(s.st, slot);
  EXPECT_EQ(s.st.stationLine[slot].at(10), ' ') << "the same letter again clears it";
  s.display().pushKey("U");
  HookedStationMenu(s.st, slot);
  EXPECT_EQ(s.st.stationLine[slot].at(11), '+');
  EXPECT_EQ(s.st.stationInterval[slot], 8);
  s.display().pushKey("U");
  HookedStationMenu(s.st, slot);
  EXPECT_EQ(s.st.stationLine[slot].at(11), '*');
}

TEST(StatusHookedMenu, CreatesAStationForAStatusWithoutOne) {
  KeyStation s;
  s.st.statusCount = 1;
  s.st.statusLine[1] = "K2XYZ     011200 >011700zOn the air";
  s.display().pushKey("C");
  StatusHookedMenu(s.st, 1);
  ASSERT_EQ(s.st.stationCount, 1);
  EXPECT_EQ(s.st.stationLine[1].mid(1, 9), "K2XYZ    ");
  EXPECT_EQ(s.st.hookedStation, 1);
  // The second C finds the record made by the first and adds no duplicate. D then removes the
  // status line.
  s.display().pushKey("C");
  StatusHookedMenu(s.st, 1);
  EXPECT_EQ(s.st.stationCount, 1) << "one record per call";
  s.display().pushKey("D");
  StatusHookedMenu(s.st, 1);
  EXPECT_EQ(s.st.statusCount, 0);
}

// The digits: a stored view is selected; 2, 4, 6 and 8 without one move
// the cursor; the others do nothing.
TEST(Digits, StoredViewOrCursorStep) {
  {
    KeyStation s;
    s.command({"5"});
    EXPECT_EQ(s.st.mapCenterLat, 40);
    EXPECT_EQ(s.st.mapRange, 16);
    EXPECT_EQ(s.st.cursorLat, 40);
  }
  {
    KeyStation s;
    // A preset holds latitude, longitude and range in that order. The first block leaves it unset,
    // so 5 changes nothing there.
    s.st.viewPreset[5] = {35, 90, 64};
    s.command({"5"});
    EXPECT_EQ(s.st.mapCenterLat, 35);
    EXPECT_EQ(s.st.mapCenterLong, 90);
    EXPECT_EQ(s.st.mapRange, 64);
  }
  {
    KeyStation s;
    s.command({"2"});
    EXPECT_LT(s.st.cursorLat, 40);
    // Kept to show that selecting the view moves the cursor as well as the map: after the second 2
    // the cursor no longer stands where the first one put it.
    const double moved = s.st.cursorLat;
    s.st.viewPreset[2] = {35, 90, 64};
    s.command({"2"});
    EXPECT_EQ(s.st.mapCenterLat, 35) << "a stored view wins over the cursor step";
    EXPECT_NE(s.st.cursorLat, moved);
  }
}

TEST(Quit, EscEndsAtOnceQAndXHandTheTncBackAnyOtherKeyResumes) {
  struct Case {
    std::string answer;
    bool restoreFile;
    bool quits;
    bool missingNotice;
  };
  // Each row gives the answer, whether RESTORE.TNC exists, whether the station ends, and whether
  // the missing file is reported. Esc ends without looking for the file, so it gives no notice
  // even though none exists. X and Q do look for it, and X with the file present is silent. N and
  // Enter resume.
  const Case cases[] = {
      {Esc, false, true, false},  {"X", false, true, true}, {"X", true, true, false},
      {"Q", false, true, true},   {"N", false, false, false}, {Enter, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer + (c.restoreFile ? " with RESTORE.TNC" : ""));
    KeyStation s;
    if (c.restoreFile) s.home.write("SYSTEM/RESTORE.TNC", "ECHO ON\r\n");
    s.command({"Q", c.answer});
    EXPECT_EQ(s.st.quitRequested != 0, c.quits);
    EXPECT_EQ(s.promptLine() == padTo("File SYSTEM\\RESTORE.TNC not found!...", 80), c.missingNotice);
  }
}

// On the plain text screen prompts draw nothing; the quit question, whose Esc
// ends without saving, brings the map back first so it is seen.
TEST(Quit, FromThePlainTextScreenTheQuestionIsShownOnTheMap) {
  KeyStation s;
  s.st.textScreenMode = -1;
  s.st.screenMode = "HELP";
  // Enter declines to quit, so the station is still running and the restored map can be checked.
  s.command({"Q", Enter});
  EXPECT_EQ(s.st.quitRequested, 0);
  EXPECT_EQ(s.st.textScreenMode, 0);
  EXPECT_EQ(s.st.screenMode, " MP");
}

TEST(Quit, TheMainLoopEndsAfterTheQuitKey) {
  KeyStation s;
  s.display().pushKey("Q");
  s.display().pushKey(Esc);
  s.display().pushKey("X");  // never read
  // Q and its answer are both taken inside the loop, which must then return by itself. The one key
  // left shows that no further key was fetched after the quit.
  RunMainLoop(s.st);
  EXPECT_EQ(s.keysLeft(), 1u);
}

TEST(AfterKey, ALongIdleBringsThePositionForwardAndNetconIsWarned) {
  KeyStation s;
  s.st.positionInterval = 1200;
  // After 1801 idle seconds a single key, even one that is no menu, cuts the position interval
  // from 1200 to 120 and makes the report due now.
  s.clock().advance(1801);
  s.command({"]"});
  EXPECT_EQ(s.st.positionInterval, 120);
  EXPECT_EQ(s.st.positionNextDue, s.st.now());
  EXPECT_EQ(s.st.lastKeyTime, s.st.now());
  EXPECT_EQ(s.st.lastCommandKey, "");
  // Control-N works as a switch: the first press asks for the period in seconds, the second
  // cancels the cycle without a question.
  s.display().pushKey("\x0e");
  s.typed("300\r");
  dispatchKey(s.st);
  EXPECT_EQ(s.st.netconPeriod, 300);
  EXPECT_NE(s.st.netconSlot, 0);
  EXPECT_EQ(trimRight(s.promptLine()),
            " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  s.command({"\x0e"});
  EXPECT_EQ(s.st.netconSlot, 0);
  EXPECT_EQ(s.promptLine(), std::string(80, ' ')) << "the caution goes with the cycle";
}

TEST(AfterKey, NetconCautionLeavesTheMapPageWhenSwitchedOffOnATextPage) {
  KeyStation s;
  s.display().pushKey("\x0e");
  s.typed("300\r");
  dispatchKey(s.st);
  ASSERT_NE(instr(s.promptLine(), "NETCON is enabled"), 0);
  s.command({"P"});  // the positions page
  s.command({"\x0e"});
  EXPECT_EQ(s.st.netconSlot, 0);
  // The caution was drawn on the map and cancelled from another page, so both screen pages are
  // read by number. Looking at the active page alone would miss text left on the hidden one.
  for (int page = 0; page < 2; ++page)
    EXPECT_EQ(instr(s.st.io.screen.textRow(page, PromptRow(s.st)), "NETCON"), 0) << "page " << page;
}

TEST(MapFoot, TheScaleLegendStaysBesideTheReceivedLines) {
  KeyStation s;
  auto dev = std::make_unique<LoopbackDevice>();
  // The reference is taken before the device is moved into the serial port, which owns it from
  // then on. It stays usable for feeding lines as long as the port keeps the device.
  LoopbackDevice& tnc = *dev;
  s.st.io.serial.attach(1, std::move(dev), 1);
  ASSERT_EQ(s.st.screenMode, " MP");
  const Screen& sc = s.st.io.screen;
  for (const char* line : {"K3ABC>APRS,WIDE1-1*:!4000.50N/08000.50W-first", "W3XYZ>APRS:!4000.20N/07959.80W>second"}) {
    tnc.feed(std::string(line) + "\r");
    PollTnc(s.st);
    EXPECT_EQ(mid(sc.textRow(sc.activePage(), 2), 12, 24), " <--- 16 Statute Mi --->") << line;
    EXPECT_NE(instr(s.promptLine(), line), 0) << "the received line at the foot";
  }
}

TEST(TextScreen, EscLeavesTheHelpPageForTheMap) {
  KeyStation s;
  s.home.write("SYSTEM/TARVOHLP.sys", "about keys\r\n");
  s.command({"?", "H"});
  EXPECT_EQ(s.st.screenMode, "HELP");
  EXPECT_NE(s.st.textScreenMode, 0);
  s.command({Esc});
  EXPECT_EQ(s.st.textScreenMode, 0);
  EXPECT_EQ(s.st.screenMode, " MP");
  s.command({"P"});
  EXPECT_EQ(s.st.screenMode, "POS");
  s.command({Esc});
  EXPECT_EQ(s.st.screenMode, " MP") << "a list page too";
}

// The symbol chart is a page of its own: a station heard while it shows is
// not plotted over it, and Esc or Space give the map back.
TEST(TextScreen, TheSymbolChartStaysCleanAndGivesTheMapBack) {
  for (const std::string& back : {Esc, std::string(" ")}) {
    SCOPED_TRACE(back == Esc ? "Esc" : "Space");
    KeyStation s;
    InstallStationJobs(s.st);
    s.command({"?", "S"});
    Screen& sc = s.st.io.screen;
    // The chart is copied before the packet is decoded, so any symbol or text that the decoder
    // puts on the page shows as a difference.
    const std::string chart = sc.textDump(sc.activePage());
    DecodeLine(s.st, "W1AW>APRS,WIDE1-1:!4000.50N/08000.50W-heard meanwhile");
    EXPECT_EQ(sc.textDump(sc.activePage()), chart) << "nothing drawn over the chart";
    // Drawing and display still use the same page: the decode has not left output going to a
    // hidden one.
    EXPECT_EQ(sc.activePage(), sc.visiblePage());
    s.command({back});
    EXPECT_EQ(s.st.screenMode, " MP");
    EXPECT_NE(sc.textDump(sc.activePage()).find("<--- 16 Statute Mi --->"), std::string::npos)
        << "the map is drawn again";
    EXPECT_EQ(s.st.stationCount, 1) << "the station heard meanwhile was taken";
  }
}

TEST(TextScreen, F10DozesAndSpaceBringsTheMapBack) {
  KeyStation s;
  s.command({extendedKey(scan::F10)});
  EXPECT_NE(s.st.textScreenMode, 0);
  EXPECT_EQ(s.st.screenMode, "DOZ");
  EXPECT_EQ(mid(s.st.io.screen.textRow(s.st.io.screen.activePage(), 2), 4, 20), " SCREEN is DOZing...");
  s.command({"\t"});
  EXPECT_EQ(s.st.screenSaverOn, 0) << "no screen saver on the text screen";
  s.command({" "});
  EXPECT_EQ(s.st.textScreenMode, 0);
  EXPECT_EQ(s.st.screenMode, " MP");
}

// Fields are road, direction, first mile and its coordinate, last mile and its coordinate. Mile
// 150 uses the second I95 record: 26 + 50/100 * 2 = 27. Mile 25 of I10 gives 87 - 25/50 = 86.5,
// through quotes and spaces. The record after END would give 99, so reading must stop at END. Mile
// 0 is not found because no record starts below it. Road names match in either case.
TEST(MileMarker, InterpolatesOnTheLastRecordBelowTheMile) {
  const std::vector<std::string> lines = {
      "I95,NS,0,25.0,100,26.0",      "I95,NS,100,26.0,200,28.0",
      "\"I10\", EW , 0, 87.0, 50, 86.0", "END,NS,0,0,1,1",
      "I10,EW,0,99,50,99",
  };
  struct Case {
    std::string road;
    double mile;
    bool found;
    double coordinate;
    bool northSouth;
  };
  const Case cases[] = {
      {"I95", 50, true, 25.5, true},   {"I95", 150, true, 27.0, true},
      {"i95", 100, true, 26.0, true},  {"I10", 25, true, 86.5, false},
      {"I95", 0, false, 0, false},     {"US1", 10, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road + " " + numText(c.mile));
    double coordinate = 0;
    bool ns = false;
    EXPECT_EQ(MileMarkerCoordinate(lines, c.road, c.mile, coordinate, ns), c.found);
    // The outputs are compared only for a mile that was found.
    if (!c.found) continue;
    EXPECT_DOUBLE_EQ(coordinate, c.coordinate);
    EXPECT_EQ(ns, c.northSouth);
  }
}

TEST(MapsMenu, MileMarkerDrawsAWhiteLineAcrossTheMap) {
  KeyStation s;
  // Mile 50 lies halfway between 39 and 41, so the marker falls on latitude 40, the map's centre.
  // A north-south road gives a latitude, hence a line across the map.
  s.home.write("SYSTEM/MILEMARK.DAT", "I95,NS,0,39.0,100,41.0\r\nEND\r\n");
  s.display().pushKey("M");
  s.display().pushKey("M");
  s.typed("I95\r50\r");
  dispatchKey(s.st);
  const Screen& sc = s.st.io.screen;
  const int y = roundEven(s.st.centreRow);  // latitude 40 is the centre row
  EXPECT_EQ(sc.pixel(sc.activePage(), 320, y), 15);
  EXPECT_EQ(s.st.mileMarkRoad, "I95");
}

TEST(InputMenu, MyHeadingSetsTheRecordAndTheCourseBearingsUse) {
  KeyStation s;
  for (const char* k : {"I", "M", "H"}) s.display().pushKey(k);
  s.typed("300\r");
  dispatchKey(s.st);
  // Columns 38 to 44 hold course and speed, so the heading is stored with a speed of 000. The
  // separate ownCourse field must follow it.
  EXPECT_EQ(s.st.stationLine[0].mid(38, 7), "300/000");
  EXPECT_EQ(s.st.ownCourse, 300);
}

TEST(ControlsMenu, FiltersAndSwitches) {
  struct Case {
    std::vector<std::string> keys;
    // A pointer to member lets one loop check a different switch in each row. On is -1 and off is
    // 0, so the rows expecting 0 start from a switch that is on.
    int State::*flag;
    int expected;
  };
  const Case cases[] = {
      {{"C", "X"}, &State::transmitEnabled, 0},
      {{"C", "F", "J"}, &State::junkFilter, -1},
      {{"C", "F", "A"}, &State::aprsOnlyFilter, -1},
      {{"C", "F", "W"}, &State::waypointsOn, 0},
      {{"C", "U"}, &State::uplinksOn, -1},
      {{"C", "C", "E"}, &State::cwEnabled, -1},
      {{"C", "B", "2"}, &State::twoPortSwitch, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys[1] + (c.keys.size() > 2 ? c.keys[2] : ""));
    KeyStation s;
    for (const std::string& k : c.keys) s.display().pushKey(k);
    dispatchKey(s.st);
    EXPECT_EQ(s.st.*c.flag, c.expected);
  }
  KeyStation s;
  // Starts with the transmitter off and a net-minimize time set, since only the step from off to
  // on is meant to clear that time.
  s.st.netMinimizeTime = 100;
  s.st.transmitEnabled = 0;
  s.command({"C", "X"});
  EXPECT_EQ(s.st.transmitEnabled, -1);
  EXPECT_EQ(s.st.netMinimizeTime, 0) << "switching on ends a net-minimize";
}

TEST(NextWeather, HooksEachWeatherStationInTurnAndWraps) {
  KeyStation s;
  int wx1 = s.addHeard("WX1");
  // Column 37 holds the symbol, and both _ and W count as weather. CAR stands between the two and
  // is passed over; the third N goes back to the first.
  s.st.stationLine[wx1].setAt(37, '_');
  s.addHeard("CAR");
  int wx2 = s.addHeard("WX2");
  s.st.stationLine[wx2].setAt(37, 'W');
  for (int expected : {wx1, wx2, wx1}) {
    s.command({"N"});
    EXPECT_EQ(s.st.weatherWatchStation, expected);
    EXPECT_EQ(s.st.hookedStation, expected);
  }
}

// FILE "DOS" hands the terminal to the host's shell; a headless station has
// none, says so and runs on. Nothing typed at a prompt goes to a shell.
TEST(FileMenu, DosWithoutATerminalAndNewEmptiesTheTables) {
  KeyStation s;
  s.addHeard("W1AW");
  s.command({"F", "D"});
  EXPECT_EQ(trimRight(s.promptLine()), " No command interpreter: TARVO was not started from a terminal");
  EXPECT_EQ(s.st.stationCount, 1);
  s.command({"F", "N"});
  EXPECT_EQ(s.st.stationCount, 0);
  EXPECT_EQ(s.st.screenMode, "LSL");
}

TEST(EventPage, OldestFirstAndEmptySlotsByNumber) {
  KeyStation s;
  // The index names the newest slot, so the page starts with the slot after it and wraps round: 3
  // first, then on through the empty slots to 1 and 2.
  s.st.eventIndex = 2;
  s.st.eventLine[1] = "older event";
  s.st.eventLine[2] = "newest event";
  s.st.eventLine[3] = "oldest event";
  s.command({"T"});
  EXPECT_EQ(s.st.screenMode, "TRAF");
  const std::string text = s.st.io.screen.textDump(s.st.io.screen.activePage());
  const size_t oldest = text.find("oldest event"), older = text.find("older event"),
               newest = text.find("newest event");
  ASSERT_NE(newest, std::string::npos);
  EXPECT_LT(oldest, older);
  EXPECT_LT(older, newest);
  EXPECT_NE(text.find("\n 40\n"), std::string::npos) << "an empty slot shows its number";
}

// W on the message window tells when each outgoing line goes next instead
// of opening the WX menu; N on the radiogram form goes on to the next
// station's radiogram; OPS Digipath opens the path book.
TEST(MessageKeys, WOnTheWindowNOnTheFormAndThePathBook) {
  {
    KeyStation s;
    s.st.outgoingCount = 1;
    s.st.outgoingLine[1] = "To W1AW     :hello    {10}";
    // 45 seconds ahead, so the same number must appear in the first two columns of the window's
    // bottom row.
    s.st.outgoingNextDue[1] = s.st.now() + 45;
    s.st.screenMode = "OTHRREAD";  // the window has been drawn
    s.command({"W"});
    EXPECT_EQ(mid(s.st.io.screen.textRow(s.st.io.screen.activePage(), s.st.textRows - 3), 1, 2), "45");
    EXPECT_EQ(trimRight(s.promptLine()), "") << "no WX menu";
  }
  {
    KeyStation s;
    s.st.incomingCount = 2;
    s.st.incomingLine[1] = "K1ABC    :NT\\FIRST STATION\\{01}";
    s.st.incomingLine[2] = "W2XYZ    :NT\\SECOND STATION\\{02}";
    s.st.screenMode = "READ";
    s.command({"N"});
    EXPECT_EQ(s.st.screenMode, "NTS");
    EXPECT_EQ(s.st.ntsShownSlot, 1);
    s.command({"N"});
    EXPECT_EQ(s.st.ntsShownSlot, 2) << "the next station, from the form";
  }
  {
    KeyStation s;
    s.display().pushKey("O");
    s.display().pushKey("D");
    s.typed("L" + Enter);
    dispatchKey(s.st);
    EXPECT_EQ(s.st.screenMode, "DigiP");
  }
}

// A message given up at the composer leaves no copy of a line above the
// window it had grown, wherever the window stands.
TEST(MessageKeys, AComposedLineGivenUpLeavesNoTrace) {
  struct Case {
    const char* name;
    const char* page;  // "" for the map
    int outgoing;
  } cases[] = {
      {"on the map, after an outgoing line", "", 1},
      {"on the read page, after an outgoing line", "R", 1},
      {"on the map, with incoming lines only", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStation s;
    InstallStationJobs(s.st);
    s.st.incomingCount = 2;
    s.st.incomingLine[1] = "K1ABC    :first";
    s.st.incomingLine[2] = "W2XYZ    :second";
    s.st.outgoingCount = c.outgoing;
    // Filled in even when the count is 0, so the last case also shows that the window goes by the
    // count and not by what a slot holds.
    s.st.outgoingLine[1] = "To K1ABC    :hello    {10}";
    s.st.outgoingNextDue[1] = s.st.now() + 600;
    if (*c.page) s.command({c.page});
    DrawMessageWindow(s.st);
    // The window's bottom row is rows - 3, so its top is rows - 2 - lines and the composer's extra
    // row is rows - 3 - lines. With one outgoing line that is 3 lines, the top at rows - 5 and the
    // extra row at rows - 6. Outgoing lines stand above incoming ones.
    const int rows = s.st.textRows, lines = 2 + c.outgoing;
    s.display().pushKey("S");
    s.typed("W1AW" + Enter + Enter);  // a call, then no text
    dispatchKey(s.st);
    EXPECT_EQ(s.st.outgoingCount, c.outgoing);
    Screen& sc = s.st.io.screen;
    const int page = sc.activePage();
    EXPECT_EQ(trimRight(sc.textRow(page, rows - 3 - lines)), "") << "the row the composer took";
    EXPECT_EQ(trimRight(sc.textRow(page, rows - 2 - lines)),
              c.outgoing ? "To K1ABC    :hello" : "Fm K1ABC    :first");
    EXPECT_EQ(trimRight(sc.textRow(page, rows - 3)), "Fm W2XYZ    :second");
  }
}

// INPUT AddOBJ works on the map whether or not the message window stands at
// its foot, and nowhere else.
TEST(InputMenu, AddObjectOnTheMapWithOrWithoutTheMessageWindow) {
  struct Case {
    const char* name;
    bool messageWindow;
    const char* page;  // a page key pressed first, "" for the map
    int stations;
  } cases[] = {
      {"the map", false, "", 1},
      {"the map with the message window", true, "", 1},
      {"the positions page", false, "P", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStation s;
    InstallStationJobs(s.st);
    if (c.messageWindow) {
      s.st.incomingCount = 1;
      s.st.incomingLine[1] = "K1ABC    :hello";
      DrawMessageWindow(s.st);
    }
    if (*c.page) s.command({c.page});
    s.display().pushKey("I");
    s.display().pushKey("A");
    // The answers run in the order the entry asks: two defaults taken with Enter, the name, four
    // more defaults, then Y to confirm. Off the map no object may come of them.
    s.typed(Enter + Enter + "SHELTER" + Enter + Enter + Enter + Enter + Enter + "Y");
    dispatchKey(s.st);
    EXPECT_EQ(s.st.stationCount, c.stations);
    if (c.stations) {
      // The name is padded to 10 columns, and the + in column 11 is the same mark an uplink sets
      // on a hooked station.
      EXPECT_EQ(s.st.stationLine[1].mid(1, 11), "SHELTER   +");
    }
  }
}

// Enter on the map hooks the station nearest the cursor and reads out its
// distance and bearing, whether or not the message window stands at the
// map's foot.
TEST(HookedKeys, EnterOnTheMapReadsOutTheDistanceUnderTheMessageWindowToo) {
  for (bool window : {false, true}) {
    SCOPED_TRACE(window ? "with the message window" : "the bare map");
    KeyStation s;
    InstallStationJobs(s.st);
    if (window) {
      s.st.incomingCount = 1;
      s.st.incomingLine[1] = "K1ABC    :hello";
      DrawMessageWindow(s.st);
    }
    s.command({Enter});
    ASSERT_EQ(s.st.hookedStation, 0) << "the own station, under the cursor";
    // At the map's centre: north, no distance.
    const std::string notice = mid(s.st.io.screen.textRow(s.st.io.screen.activePage(), 1), 12, 10);
    // Character 248 is the degree sign in the PC character set. Bearing, sign and distance take 7
    // columns, and the blanks fill the 10 compared here, so leftovers of a longer readout would
    // fail.
    EXPECT_EQ(notice, std::string("000") + char(248) + "0ft   ");
  }
}

}  // namespace
}  // namespace tarvo::testing
