/*
 * Drives RefreshStatusRows and RefreshTopLine, which draw the two status rows above the prompt
 * line and the clock, countdowns, notice and mode box at the top of the screen. Both work from the
 * State alone, including the serial devices under st.io, so a test sets fields on s.st, calls the
 * refresh and compares fixed columns of a row and single pixels of its frame. A changed setting
 * shows after the next refresh, which is why some tests call it several times. The last test goes
 * through PrintMenu instead, which changes printMode by key and brings the mode box up to date
 * itself.
 */
#include "ui/status_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/text.h"
#include "ui/list_pages.h"
#include "ui/ui_fixture.h"

namespace tarvo {
namespace {

using testing::pixel;
using testing::row;
using testing::Shapes;
using testing::Station;
using testing::useShape;

// Row 1 of a station on which no setting has been touched. Fields sit at fixed columns, such as 1,
// 7, 17, 21 and 25, and the tests below cut them out by those numbers.
const std::string DefaultRow1 =
    "| TNC | 1200 0  | 20|   |filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0      |APR";
const std::string DefaultRow2 =
    " xmt | log |up|...|dr| cw |PFL| OTHR |   VHF |FADE|VIA WIDE";

TEST(StatusRows, WrittenAndBoxedAboveThePromptLineAtEveryShape) {
  for (const auto& shape : Shapes) {
    Station s;
    useShape(s, shape);
    const int n = shape.rows, h = shape.cell;
    SCOPED_TRACE(std::to_string(n) + " rows of " + std::to_string(h));
    RefreshStatusRows(s.st);
    EXPECT_EQ(row(s, n - 2), padTo(DefaultRow1, 80));
    EXPECT_EQ(row(s, n - 1), padTo(DefaultRow2, 80));
    EXPECT_EQ(row(s, n), std::string(80, ' '));
    // With 43 rows of 8 the frame's top is y 319, one pixel above row 41. The shared edge is y
    // 328, the first pixel row of row 42, and the bottom is y 335, the last one of row 42. It has
    // to end there because the prompt line's own box begins at 336.
    for (int x : {0, 200, 639}) {
      EXPECT_EQ(pixel(s, x, h * (n - 3) - 1), 12) << "row 1 top at x " << x;
      EXPECT_EQ(pixel(s, x, h * (n - 2)), 12) << "rows 1/2 shared edge at x " << x;
      EXPECT_EQ(pixel(s, x, h * (n - 1) - 1), 12) << "row 2 bottom at x " << x;
    }
    EXPECT_EQ(pixel(s, 0, h * (n - 3) + h / 2), 12);
    EXPECT_EQ(pixel(s, 639, h * (n - 2) + h / 2), 12);
    EXPECT_EQ(pixel(s, 200, h * (n - 3) - 2), 0) << "nothing above the frame";
    EXPECT_EQ(pixel(s, 200, h * (n - 1)), 0) << "the prompt line stays clear";
  }
}

TEST(StatusRows, LaidOutAgainWhenTheRowsChange) {
  Station s;
  useShape(s, Shapes[0]);
  EXPECT_EQ(s.st.pageRows, 34);
  useShape(s, Shapes[1]);  // F7 to 25 rows of 14
  EXPECT_EQ(s.st.pageRows, 16);
  // The rows must be placed by the new shape: row 1 goes to 25 - 2 = 23, and the frame runs from y
  // 14 * 22 - 1 = 307 to 14 * 24 - 1 = 335.
  RefreshStatusRows(s.st);
  EXPECT_EQ(row(s, 23), padTo(DefaultRow1, 80));
  EXPECT_EQ(pixel(s, 320, 14 * 22 - 1), 12);
  EXPECT_EQ(pixel(s, 320, 14 * 24 - 1), 12);
}

// Cases that change two settings tell which one wins the field: a GPS as second device hides AEA,
// LOCKED is shown although the screen saver is on, and QRT takes the log's place. Capital XMT
// needs both a TNC port and transmitEnabled.
TEST(StatusRows, FieldsFollowTheSettings) {
  struct Case {
    const char* name;
    std::function<void(State&)> set;
    int statusRow;  // 1 or 2
    int col;
    // Each alternate path takes five columns: a bar, the name and the percentage in two places.
    // "W2" with 20 gives "|W220" and "RR" with 5 gives "|RR 5". Entry 0 stays empty because the
    // paths count from 1.
    std::string text;
  } cases[] = {
      {"no TNC", [](State& st) { st.tncPort = 0; }, 2, 1, " xmt "},
      {"TNC, transmitting", [](State& st) { st.tncPort = 1; }, 2, 1, " XMT "},
      {"TNC, transmit off", [](State& st) { st.tncPort = 1; st.transmitEnabled = 0; }, 2, 1,
       " xmt "},
      {"AEA", [](State& st) { st.tncType = -1; }, 1, 1, "| AEA "},
      {"AEA with a GPS", [](State& st) { st.tncType = -1; st.secondDevice = "GPS"; }, 1, 1,
       "| GPS "},
      {"TH-D7", [](State& st) { st.tncType = 4; }, 1, 1, "|THD7 "},
      {"Davis", [](State& st) { st.weatherStationType = -4; }, 1, 1, "| DVS "},
      {"Ultimeter", [](State& st) { st.weatherStationType = -1; }, 1, 1, "| WX  "},
      {"My$ mode", [](State& st) { st.gpsMode = 99; }, 1, 1, "| my$ "},
      {"ESP", [](State& st) { st.hspMode = -2; }, 1, 1, "| esp "},
      {"modem", [](State& st) { st.modemPresent = -1; }, 1, 1, "|MODEM"},
      {"GPS off", [](State& st) { st.secondDevice = "GPS"; st.gpsOff = -1; }, 1, 1, "| OFF "},
      {"zone and DST", [](State& st) { st.tncBaud = 9600; st.zoneOffsetHours = -5;
                                        st.daylightSaving = -1; }, 1, 7, "| 9600-5D "},
      {"locked wins", [](State& st) { st.screenSaverOn = -1; st.lockOption = -1; }, 1, 7,
       "| LOCKED  "},
      {"ground level", [](State& st) { st.groundAltitude = 350; }, 1, 7, "| AGL= 350"},
      {"GGA with a GPS", [](State& st) { st.secondDevice = "GPS"; st.gpsFixMode = 7; }, 1, 21,
       "|GGA"},
      {"junk filter", [](State& st) { st.junkFilter = -1; }, 1, 25, "| JUNK "},
      {"HF alias", [](State& st) { st.hfBand = -1; }, 1, 45, "|MYA ECHO "},
      {"alternate paths", [](State& st) {
         st.altPathName = {"", "W2", "RR", "T3"};
         st.altPathPercent = {0, 20, 5, 50};
       }, 1, 55, "|W220|RR 5|T350"},
      {"QRT", [](State& st) { st.qrtMode = -1; st.logOn = -1; }, 2, 6, "| QRT "},
      {"special", [](State& st) { st.specialMode = -1; }, 2, 31, "|*SPCL*"},
      {"APRS only, two ports, HF", [](State& st) {
         st.aprsOnlyFilter = -1; st.twoPortSwitch = -1; st.hfBand = -1;
       }, 2, 31, "| APRS | 2*HF  |FADE"},
      {"ZipLan", [](State& st) { st.zipLanMode = -1; }, 2, 51, padTo("|ON ZIPLAN", 29)},
      {"path", [](State& st) { st.unprotoPath = " VIA RELAY,WIDE2-2"; }, 2, 51,
       padTo("|VIA RELAY,WIDE2-2", 29)},
  };
  for (const auto& shape : {Shapes[0], Shapes[1]}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(shape.rows) + " rows");
      Station s;
      useShape(s, shape);
      c.set(s.st);
      RefreshStatusRows(s.st);
      // On 43 rows, status rows 1 and 2 are screen rows 41 and 42.
      const int r = shape.rows - 3 + c.statusRow;
      EXPECT_EQ(mid(row(s, r), c.col, static_cast<int>(c.text.size())), c.text)
          << "row: " << row(s, r);
    }
  }
}

TEST(StatusRows, APortWithoutAWorkingDeviceIsMarkedUntilItWorks) {
  // The fault text and its two blanks fill 16 columns, exactly the first two fields, so everything
  // from column 17 on keeps its place.
  const std::string faultRow1 =
      "*DEVICE FAULT*  | 20|   |filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0      |APR";
  // A port is at fault when its number is set but no working device is there, whether it was never
  // attached or has gone away. Port 0 asks for no device, and a second port counts once
  // secondDevice names a kind.
  struct Case {
    const char* name;
    int tncPort;
    int secondPort;
    std::string secondDevice;
    bool attachTnc, tncGone, attachSecond;
    std::string row1;
  };
  const Case cases[] = {
      {"no port configured", 0, 0, "", false, false, false, DefaultRow1},
      {"the TNC port works", 1, 0, "", true, false, false, DefaultRow1},
      {"the TNC port could not be opened", 1, 0, "", false, false, false, faultRow1},
      {"the TNC device went away", 1, 0, "", true, true, false, faultRow1},
      {"the second device's port could not be opened", 1, 2, "WX", true, false, false, faultRow1},
      {"a second port without a device kind is not used", 1, 2, "", true, false, false, DefaultRow1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    useShape(s, Shapes[0]);
    s.st.tncPort = c.tncPort;
    s.st.secondPort = c.secondPort;
    s.st.secondDevice = c.secondDevice;
    LoopbackDevice* tnc = nullptr;
    if (c.attachTnc) {
      auto dev = std::make_unique<LoopbackDevice>();
      // The pointer has to be taken before the move below hands the device to the serial side. It
      // is used later to bring the device back.
      tnc = dev.get();
      tnc->gone = c.tncGone;
      s.st.io.serial.attach(1, std::move(dev), 1);
    }
    RefreshStatusRows(s.st);
    const int n = Shapes[0].rows;
    EXPECT_EQ(row(s, n - 2), padTo(c.row1, 80));
    if (tnc && c.tncGone) {
      // Nothing is attached again: the next refresh looks at the same device anew and puts the two
      // fields back.
      tnc->gone = false;  // the device is back
      RefreshStatusRows(s.st);
      EXPECT_EQ(row(s, n - 2), padTo(DefaultRow1, 80));
    }
  }
}

// A TNC link whose lines come from the internet, as an APRS-IS port's do.
class InternetLink : public LoopbackDevice {
 public:
  bool fromTheInternet() const override { return true; }
};

TEST(StatusRows, AnAprsIsLinkShowsNoBaudRate) {
  struct Case {
    const char* name;
    bool internet;
    // INET replaces just the rate; the zone and the D for daylight saving still follow it.
    std::string field;  // row 1 from column 7
  } cases[] = {
      {"a TNC on a serial line", false, "| 9600-5D "},
      {"an APRS-IS link", true, "| INET-5D "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    useShape(s, Shapes[0]);
    s.st.tncPort = 1;
    s.st.tncBaud = 9600;
    s.st.zoneOffsetHours = -5;
    s.st.daylightSaving = -1;
    // Both cases need an attached device, or the fault text would cover columns 7 to 16.
    if (c.internet) {
      s.st.io.serial.attach(1, std::make_unique<InternetLink>(), 1);
    } else {
      s.st.io.serial.attach(1, std::make_unique<LoopbackDevice>(), 1);
    }
    RefreshStatusRows(s.st);
    EXPECT_EQ(mid(row(s, Shapes[0].rows - 2), 7, 10), c.field);
  }
}

// Seconds are shown bare and 180 s as 3m. From ten minutes on, a mark stands for the tens: 840 s
// is 14 minutes and shows as '4, 1500 s is 25 minutes and shows as "5. A time already past shows
// as --.
TEST(TopLine, CountdownsClockAndTheirBox) {
  struct Case {
    const char* name;
    std::function<void(State&, double)> set;
    std::string countdown;  // row 1 from column 61
    // The box is 12 while transmitting, 13 with transmit off, and 0 means that none is drawn.
    // Messages get their M when trafficPending is set; an outgoingCount of 2 alone adds nothing.
    int boxColour;
  } cases[] = {
      {"no TNC", [](State& st, double) { st.tncPort = 0; }, "", 0},
      {"status 7 s, position 3 min",
       [](State& st, double now) {
         st.statusNextDue = now + 7;
         st.positionNextDue = now + 180;
       },
       "ToGo:S7  P3m", 12},
      {"transmit off, overdue",
       [](State& st, double now) {
         st.transmitEnabled = 0;
         st.statusNextDue = now - 3;
         st.positionNextDue = now + 840;
       },
       "OFF! S-- P'4", 13},
      {"objects and messages",
       [](State& st, double now) {
         st.statusNextDue = st.positionNextDue = now + 45;
         st.objectsPending = -1;
         st.objectDue = now + 1500;
         st.outgoingCount = 1;
         st.trafficPending = -1;
         st.nextMessageDue = now + 20;
       },
       "ToGo:S45 P45 O\"5 M20", 12},
      {"messages not pending",
       [](State& st, double now) {
         st.statusNextDue = st.positionNextDue = now + 45;
         st.outgoingCount = 2;
       },
       "ToGo:S45 P45", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    useShape(s, Shapes[0]);
    s.st.tncPort = 1;
    s.st.localStamp = "011234";
    c.set(s.st, s.st.now());
    RefreshTopLine(s.st);
    // The clock drops the first two digits of localStamp, 011234 to 1234, and is shown even
    // without a TNC, when countdowns and box are missing.
    EXPECT_EQ(mid(row(s, 1), 56, 5), "1234 ");
    EXPECT_EQ(mid(row(s, 1), 61, 20), padTo(c.countdown, 20));
    EXPECT_EQ(pixel(s, 436, 0), c.boxColour);
    EXPECT_EQ(pixel(s, 639, 8), c.boxColour);
  }
}

TEST(TopLine, UtcClockNoticeAndPositionPageStamp) {
  Station s;
  useShape(s, Shapes[0]);
  s.st.localStamp = "010905";
  s.st.zuluStamp = "011405z";
  // With -1 the clock still takes its digits from localStamp and gains a z in its fifth column.
  // The time in zuluStamp appears on row 4 of the LSL page instead.
  s.st.pcClockUtc = -1;
  s.st.timeSyncRequest = -1;
  s.st.screenMode = "LSL";
  s.st.pendingQuery = "?APRS?";
  RefreshTopLine(s.st);
  EXPECT_EQ(mid(row(s, 1), 56, 5), "0905z");
  EXPECT_EQ(mid(row(s, 1), 12, 28), "WAITING FOR NEXT GPS TIME...");
  EXPECT_EQ(pixel(s, 85, 0), 10);
  EXPECT_EQ(mid(row(s, 4), 19, 7), "011405z");
  EXPECT_EQ(s.st.pendingQuery, "") << "the query is handed on once";
}

// One word is left when several modes are on: the daily save replaces printing, and the vicinity
// word replaces ZDIGI. An automaticPending of 2 keeps AUTO! away although automaticMode is set.
TEST(TopLine, ModeBoxShowsTheLastModeThatApplies) {
  struct Case {
    std::function<void(State&)> set;
    std::string word;  // "" when no mode box is drawn
  } cases[] = {
      {[](State&) {}, ""},
      {[](State& st) { st.printMode = 2 | 64; }, "PRINT,Msgs"},
      {[](State& st) { st.printMode = 1; st.dailySaveOn = -1; }, "DAILY-SV"},
      {[](State& st) { st.waypointsOn = 0; }, "WayPTs off"},
      {[](State& st) { st.masterMode = "ZDIGI"; st.vicinityOff = -1; }, "Vcnty=OFF"},
      {[](State& st) { st.automaticMode = -1; st.automaticPending = 2; }, ""},
      {[](State& st) { st.automaticMode = -1; }, "AUTO!"},
      {[](State& st) { st.specialMode = -1; st.altNetAddress = "TEST"; }, "TEST"},
  };
  for (const Case& c : cases) {
    Station s;
    useShape(s, Shapes[0]);
    c.set(s.st);
    RefreshTopLine(s.st);
    // The fixed words take 17 of the 27 columns, which leaves 10 for the mode; "PRINT,Msgs" just
    // fits.
    std::string expected = c.word.empty() ? "" : " Mode is set to  " + c.word;
    EXPECT_EQ(mid(row(s, 2), 54, 27), padTo(expected, 27)) << c.word;
    EXPECT_EQ(pixel(s, 424, 8), c.word.empty() ? 0 : 14) << c.word;
  }
}

// The box goes with the last mode: nothing else redraws that corner of the
// top line, so it must not keep naming a mode that is off.
TEST(TopLine, ModeBoxIsClearedWhenTheLastModeGoesOff) {
  struct Case {
    const char* name;
    std::function<void(State&)> on, off;
    std::string shown;
  } cases[] = {
      {"print mode", [](State& st) { st.printMode = 1; }, [](State& st) { st.printMode = 0; },
       " Mode is set to  PRINT Blns"},
      {"automatic mode waits", [](State& st) { st.automaticMode = -1; },
       [](State& st) { st.automaticPending = 3; }, " Mode is set to  AUTO!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    useShape(s, Shapes[0]);
    c.on(s.st);
    RefreshTopLine(s.st);
    EXPECT_EQ(mid(row(s, 2), 54, 27), padTo(c.shown, 27));
    EXPECT_EQ(pixel(s, 424, 8), 14);
    c.off(s.st);
    RefreshTopLine(s.st);
    EXPECT_EQ(mid(row(s, 2), 54, 27), std::string(27, ' '));
    EXPECT_EQ(pixel(s, 424, 8), 0) << "the box is erased";
    // This is the box's bottom right corner: its lower edge lies at y 2 * 8 = 16, the first pixel
    // row of row 3.
    EXPECT_EQ(pixel(s, 639, 16), 0);
    // Off it stays off, and a mode set again brings it back.
    RefreshTopLine(s.st);
    EXPECT_EQ(mid(row(s, 2), 54, 27), std::string(27, ' '));
    c.on(s.st);
    // The second case goes off by setting automaticPending to 3, which its on() does not undo, so
    // the count has to return to 0 before AUTO! can show again.
    s.st.automaticPending = 0;
    RefreshTopLine(s.st);
    EXPECT_EQ(mid(row(s, 2), 54, 27), padTo(c.shown, 27));
  }
}

TEST(StatusRows, LeftAloneWhileTheScreenIsSaved) {
  Station s;
  useShape(s, Shapes[0]);
  s.st.screenSaved = -1;
  RefreshStatusRows(s.st);
  RefreshTopLine(s.st);
  // 43 bare newlines are 43 empty rows, so neither refresh has written over the saved screen.
  EXPECT_EQ(s.platform->screen.textDump(0), std::string(43, '\n'));
}

}  // namespace
}  // namespace tarvo

namespace tarvo::testing {
namespace {

// FILE Print: the answers toggle the log printer's selection, which the mode
// box names.
TEST(PrintMenu, AnswersToggleTheSelectionTheModeBoxShows) {
  struct Case {
    const char* keys;
    // The selection is a set of bits: b toggles 1 and w adds 32, so "bw" gives 33 and "bb" comes
    // back to 0.
    int printMode;
    const char* modeBox;  // "" when the box shows no print mode
  } cases[] = {
      {"b", 1, "PRINT Blns"},
      {"bw", 33, "PRINT Blns"},  // the box is cut at its width
      {"bb", 0, ""},
      {"mpn", 0, ""},
      {"x", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Station s;
    useShape(s, Shapes[0]);
    // One PrintMenu call takes one key, so each key is queued just ahead of its call.
    for (const char* k = c.keys; *k; ++k) {
      s.display().pushKey(std::string(1, *k));
      PrintMenu(s.st);
    }
    EXPECT_EQ(s.st.printMode, c.printMode);
    // There is no RefreshTopLine here on purpose: row 2 has to be right as soon as PrintMenu
    // returns.
    const std::string top = row(s, 2);
    if (*c.modeBox) {
      EXPECT_NE(top.find(c.modeBox), std::string::npos) << top;
    } else {
      EXPECT_EQ(top.find("PRINT"), std::string::npos) << top;
    }
  }
}

}  // namespace
}  // namespace tarvo::testing
