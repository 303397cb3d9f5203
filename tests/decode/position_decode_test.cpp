/*
 * Runs received lines through the position decoder and checks the working record, the flags and
 * the status text it leaves, then tests the parts below it: grid squares, placement near a
 * digipeater, the moved test and the text and number helpers. Records are laid out by column: call
 * in 1 to 9, type in 11, stamp in 12 to 18, latitude from 19, longitude from 28, symbol in 37 and
 * comment behind it. Flags use 0 and -1. Tests that loop over several lines reuse one station, so
 * they reset the state they compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "decode/position_text.h"
#include "decode_fixture.h"

namespace tarvo::testing {
namespace {

// One received line with what it must become. The trace word tells a grid square, "GdSq", from
// other positions, "Pos:".
struct PositionCase {
  const char* name;
  const char* line;
  const char* record;  // workLine from column 11, trailing blanks removed
  const char* trace;
};

// Reports whose record text is known exactly.
const PositionCase ExactCases[] = {
    {"plain", "N0CA-1>APRS:!4903.50N/07201.75W-Test", "!011200z4903.50N/07201.75W-Test", "Pos:"},
    {"messaging", "N0CA-1>APRS:=4903.50N/07201.75W-", "=011200z4903.50N/07201.75W-", "Pos:"},
    {"own stamp kept", "N0CA-1>APRS:@092345z4903.50N/07201.75W>088/036/A=000100",
     "@092345z4903.50N/07201.75W>088/036/A=000100", "Pos:"},
    {"local stamp", "N0CA-1>APRS:/092345/4903.50N/07201.75W>", "/092345/4903.50N/07201.75W>", "Pos:"},
    {"south and east", "VK2XX>APRS:!3352.10S/15112.35E-Sydney", "!011200z3352.10S/15112.35E-Sydney", "Pos:"},
    {"lower-case hemispheres", "VK2XX>APRS:!3352.10s/15112.35e-", "!011200z3352.10s/15112.35e-", "Pos:"},
    {"ambiguity kept", "N0CA-1>APRS:!4903.  N/07201.  W-", "!011200z4903.  N/07201.  W-", "Pos:"},
    {"PHG and altitude", "W1XYZ>APRS:=4130.50N\\07215.25W#PHG5130/A=001234 digi",
     "=011200z4130.50N\\07215.25W#PHG5130/A=001234 digi", "Pos:"},
    {"overlay", "W1XYZ>APRS:!4130.50NS07215.25W#W1", "!011200z4130.50NS07215.25W#W1", "Pos:"},
    {"leading text dropped", "N0CA-1>BEACON:TNC beacon !4903.50N/07201.75W-x",
     "!011200z4903.50N/07201.75W-x", "Pos:"},
    {"object", "LEAFS    >APRS:*092345z4903.50N/07201.75W>parade", "*092345z4903.50N/07201.75W>parade",
     "Pos:"},
    // A weather symbol keeps its comment only when weather fields follow.
    {"weather symbol without data", "WX1>APRS:!4903.50N/07201.75W_Weather here",
     "!011200z4903.50N/07201.75W_", "Pos:"},
    {"weather symbol with data", "WX1>APRS:!4903.50N/07201.75W_220/004g005t077",
     "!011200z4903.50N/07201.75W_220/004g005t077", "Pos:"},
    // Compressed: course "{" gives no extension, "}" a range, a GGA source
    // an altitude, origin and source names replace the comment.
    {"compressed no extension", "N0CA-1>APRS:=/5L!!<*e7>{P[", "=011200z4930.00N/07245.00W>/", "Pos:"},
    {"compressed range", "N0CA-1>APRS:=/5L!!<*e7>}P[", "=011200z4930.00N/07245.00W>Rng0074/", "Pos:"},
    {"compressed without course", "N0CA-1>APRS:=/5L!!<*e7> P[", "=011200z4930.00N/07245.00W>", "Pos:"},
    {"compressed origin names", "N0CA-1>APRS:=/5L!!<*e7>7P-hello",
     "=011200z4930.00N/07245.00W>088/036//KPC3/Last GLL fix", "Pos:"},
    {"compressed overlay digit", "N0CA-1>APRS:=c5L!!<*e7>7P[", "=011200z4930.00N207245.00W>088/036/", "Pos:"},
    // Grid squares: hundredths blanked; 2nd source character "0" and 4th "A"
    // add nothing, so [FM18LV] lands 0.005 degrees inside the subsquare.
    {"grid six", "N0CA-1>APRS:[FM18LV]", "/011200z3852.  N/07704.  W][FM18LV]", "GdSq"},
    {"grid four", "N0CA-1>APRS:[FM18]", "/011200z3800.  N/07800.  W/[FM18]", "GdSq"},
    {"grid four spread", "N5BZ>APRS:[FM18]  x", "/011200z3806.  N/07704.  W/[FM18]  x", "GdSq"},
    {"grid behind symbol", "N0CA-1>APRS:]>[FM18LV] hi", "/011200z3852.  N/07704.  W>FM18LV] hi", "GdSq"},
};

class ExactPositions : public DecodeTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ExactPositions, RecordText) {
  const PositionCase& c = GetParam();
  decode(c.line);
  EXPECT_EQ(record(), c.record);
  EXPECT_EQ(st.traceWord, c.trace);
  EXPECT_EQ(st.rx.newPositionMarked, -1);
  EXPECT_EQ(st.rx.statusPending, 0);
  // The record starts with the call padded to nine columns and one blank, which puts the report at
  // column 11.
  EXPECT_EQ(st.workLine.mid(1, 10), padTo(st.rx.sourceCall, 10));
}

INSTANTIATE_TEST_SUITE_P(Reports, ExactPositions, ::testing::ValuesIn(ExactCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Base-91 digits count from 33. "5L!!" is 20, 43, 0, 0, so 20 * 753571 + 43 * 8281 = 15427503;
// divided by 380926 that is 40.5, and 90 - 40.5 gives 49.5 north. "<*e7" gives 20427156, divided
// by 190463 is 107.25, and 180 - 107.25 gives 72.75 west.
TEST_F(DecodeTest, CompressedWithinBase91Precision) {
  decode("N0CA-1>APRS:=/5L!!<*e7>7P[");
  double lat = 0, lon = 0;
  decode::recordLatLong(st.workLine, lat, lon);
  // The allowance is one step of the third base-91 digit, 91 / 380926 or about 1/4186 degree, plus
  // 1/6000 degree, which is the hundredth of a minute the text is rounded to. Longitude steps are
  // twice as large.
  EXPECT_NEAR(lat, 49.5, 1.0 / 4186 + 1.0 / 6000);
  EXPECT_NEAR(lon, 72.75, 1.0 / 2093 + 1.0 / 6000);
  // Course is 22 * 4 = 88 from "7". Speed is 1.08 to the power 47, less 1, from "P", which is 36.2
  // and shows as 036.
  EXPECT_EQ(st.workLine.mid(37, 8), ">088/036");
}

TEST_F(DecodeTest, CompressedGgaAltitude) {
  // t = "3": source bits 16 (GGA), origin 2; c = "S" (50), s = "!" (0):
  // cs = 4550 and 1.002^4550 = 8874.3 feet.
  decode("N0CA-1>APRS:=/5L!!<*e7>S!3");
  EXPECT_EQ(st.workLine.mid(37, 12), ">/A=008874 /");
}

TEST_F(DecodeTest, FailedValidityStaysStatusText) {
  const char* lines[] = {
      "N0CA-1>APRS:!4903.50X/07201.75W-Test",  // no hemisphere
      "N0CA-1>APRS:@092345x4903.50N/07201.75W-",  // stamp zone "x"
      "N0CA-1>APRS:!short",
      "N0CA-1>APRS:>just a status",
      "N0CA-1>APRS:[ZZ]",  // grid letters fine but no square digits
      "N0CA-1>APRS:[FM1X]",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // prepare() does not clear the working record, and one station serves all lines, so a record
    // from an earlier line must not be taken for output of this one.
    st.workLine = "";
    decode(line);
    EXPECT_EQ(st.rx.newPositionMarked, 0);
    EXPECT_EQ(st.rx.statusPending, -1);
    EXPECT_EQ(st.rx.statusText, left(mid(line, st.rx.infoStart + 1), 63));
    EXPECT_EQ(trimRight(st.workLine.str()), "");
  }
}

// A position without a stamp gets the station's; without a zone in it the
// report stays the text it came as.
TEST_F(DecodeTest, StampWithoutZoneLeavesTheReportAText) {
  for (const char* stamp : {"", "0923", "092345x"}) {
    SCOPED_TRACE(stamp);
    // SetUp has stored a valid stamp; it is replaced before decode(), which does not refresh it.
    st.zuluStamp = stamp;
    st.workLine = "";
    decode("N0CA-1>APRS:!4903.50N/07201.75W-Test");
    EXPECT_EQ(st.rx.newPositionMarked, 0);
    EXPECT_EQ(st.rx.statusPending, -1);
    EXPECT_EQ(st.rx.statusText, "!4903.50N/07201.75W-Test");
  }
}

TEST_F(DecodeTest, StatusTextKeepsFirst63Characters) {
  std::string text = ">" + std::string(80, 'x');
  // The text is 81 characters long, so the ">" and 62 of the x remain.
  decode("N0CA-1>APRS:" + text);
  EXPECT_EQ(st.rx.statusText, left(text, 63));
}

// A weather report without a position borrows the one stored for its station. "10090556" is month,
// day, hour and minute; the month is dropped and the rest becomes "090556z". "c220s004" is
// rewritten as "220/004", the course and speed form, and the remaining fields follow unchanged.
TEST_F(DecodeTest, PositionlessWeatherAtStoredPosition) {
  int slot = addHeard("WX1", "@011000z4903.50N/07201.75W_");
  decode("WX1>APRS:_10090556c220s004g005t077r000p000P000h50b09900");
  EXPECT_EQ(st.currentStation, slot);
  EXPECT_EQ(record(), "@090556z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900");
  // The stored record gets the new stamp as well, not just the working record.
  EXPECT_EQ(st.stationLine[slot].mid(12, 7), "090556z");
  // The type changes from "_" to "@", as the report now has a stamp and a position.
  EXPECT_EQ(st.rx.dataType, "@");
  EXPECT_EQ(st.rx.newPositionMarked, -1);
}

TEST_F(DecodeTest, PositionlessWeatherOfOwnStationIsLeftAlone) {
  st.stationLine[0] = "N0CALL    @011000z4903.50N/07201.75W_";
  prepare("N0CALL>APRS:_10090556c220s004g005t077");
  // The check means something only if the call resolves to slot 0, the station's own, so the test
  // stops otherwise.
  ASSERT_EQ(st.currentStation, 0);
  DecodePosition(st);
  EXPECT_EQ(st.rx.newPositionMarked, 0);
  EXPECT_EQ(st.stationLine[0].mid(12, 6), "011000");
}

TEST_F(DecodeTest, GridSquareOnlyForGridTypes) {
  // The same text as a "!" report is no position; as "[" it is a grid.
  decode("N0CA-1>APRS:![FM18LV]");
  EXPECT_EQ(st.rx.newPositionMarked, 0);
  struct Case {
    const char* line;
    const char* position;
  };
  const Case cases[] = {
      {"X>Y:[fm18lv]", "3852.  N/07704.  W"},  // any case
      {"X>Y:[FM18LV", ""},                     // no end marker
      {"X>Y:[FM1XLV]", ""},                    // square digits missing
      {"X>Y:[FM181A]", ""},                    // subsquare below "AA"
      {"X>Y:[09AA]", ""},                      // field below "AA"
      {"X>Y:[SM18]", ""},                      // latitude beyond the pole
  };
  // Column 4 is the colon in "X>Y:". For FM18LV the longitude is -180 + 5 * 20 + 1 * 2 + 11 * 5
  // minutes, or 77 05 west, and the latitude -90 + 12 * 10 + 8 + 21 * 2.5 minutes, or 38 52.5
  // north. Moving 0.005 degrees, or 0.3 minutes, inside gives 77 04.7 and 38 52.8, shown with
  // blank hundredths. An empty result means no grid square.
  for (const Case& c : cases) EXPECT_EQ(DecodeGridSquare(st, c.line, 4, call9("N0CA")), c.position) << c.line;
}

TEST_F(DecodeTest, WeatherAlarmNotRunForPlainWeatherSymbol) {
  int slot = addHeard("WX1", "@011000z4903.50N/07201.75W_");
  decode("WX1>APRS:!4903.50N/07201.75W_no data");
  // Column 10 lies between call and report and holds the alarm mark, an "A" when set. The weather
  // symbol alone, without weather fields, must not set it.
  EXPECT_EQ(st.stationLine[slot].at(10), ' ');
  EXPECT_EQ(st.alarmStation, -1);
}

// ---- Vicinity placement ----

class Vicinity : public DecodeTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it fills the stamps. addHeard then leaves the digipeater
    // as the current station until prepare() selects another.
    DecodeTest::SetUp();
    digi = addHeard("DIGI1", "@011000z4500.00N/09300.00W#");
  }
  int digi = 0;
};

TEST_F(Vicinity, NewStationPlacedNearFirstDigipeater) {
  prepare("N0NEW>APRS,DIGI1*,WIDE:>hello");
  EXPECT_TRUE(PlaceInVicinity(st, st.rx.line, st.rx.sourceEnd));
  const Record80& r = st.stationLine[st.currentStation];
  // The backslash between latitude and longitude and the text ".vicinity" from column 37, whose
  // first character is the symbol, tell an estimated position from a reported one.
  EXPECT_EQ(r.mid(27, 1), "\\");
  EXPECT_EQ(r.mid(37, 9), ".vicinity");
  EXPECT_EQ(r.mid(24, 2), "  ");  // hundredths blanked
  double lat = 0, lon = 0;
  decode::recordLatLong(r, lat, lon);
  // The placement varies, so the check is a range: 3 minutes, or 0.05 degrees, of spread and 0.02
  // degrees for the blanked hundredths.
  EXPECT_NEAR(lat, 45.0, 3.0 / 60 + 0.02);
  EXPECT_NEAR(lon, 93.0, 3.0 / 60 + 0.02);
}

TEST_F(Vicinity, SpreadFromDigipeaterRecord) {
  st.stationLine[digi] = call9("DIGI1") + " @011000z4500.50N/09300.50W#{160";  // spread 0.1 minute
  prepare("N0NEW>APRS,DIGI1*:>hello");
  ASSERT_TRUE(PlaceInVicinity(st, st.rx.line, st.rx.sourceEnd));
  // An exact comparison works here because the spread is so small: 0.50 minutes give or take 0.1
  // stays within minute 00, and the hundredths are blanked.
  EXPECT_EQ(st.stationLine[st.currentStation].mid(19, 18), "4500.  N\\09300.  W");
}

TEST_F(Vicinity, WhichCallIsTheDigipeater) {
  struct Case {
    const char* why;
    const char* line;
    int vicinityOff;
    bool placed;
  };
  const Case cases[] = {
      {"switched off", "N0NEW>APRS,DIGI1*:>hello", -1, false},
      {"digipeater unknown", "N0NEW>APRS,DIGI9*:>hello", 0, false},
      {"no comma close by: the destination is taken", "N0NEW>DIGI1:>hello", 0, true},
      {"no end of the call", "N0NEW>APRS,DIGI1DIGI1DIGI1", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    st.vicinityOff = c.vicinityOff;
    prepare(c.line);
    // The cases use the same call, so the record is set back to a zero position; otherwise the
    // result of an earlier placement could be compared.
    st.stationLine[st.currentStation] = call9("N0NEW") + " @011200z0000.00N/00000.00W/";
    std::string before = st.stationLine[st.currentStation].str();
    EXPECT_EQ(PlaceInVicinity(st, st.rx.line, st.rx.sourceEnd), c.placed);
    if (!c.placed) {
      // A refusal must leave the record exactly as it was.
      EXPECT_EQ(st.stationLine[st.currentStation].str(), before);
    }
  }
}

TEST_F(Vicinity, ZeroPositionReportIsPlacedNotMarked) {
  decode("N0NEW>APRS,DIGI1*:!0000.00N/00000.00W-");
  // A report at zero latitude and longitude counts as no position: the station is placed near its
  // digipeater and nothing is marked as new.
  EXPECT_EQ(st.rx.newPositionMarked, 0);
  EXPECT_EQ(st.stationLine[st.currentStation].mid(37, 9), ".vicinity");
}

TEST_F(Vicinity, DigipeaterWithoutPositionPlacesNothing) {
  // A digipeater that is itself at zero has no position to lend.
  st.stationLine[digi] = call9("DIGI1") + " @011000z0000.00N/00000.00W#";
  decode("N0NEW>APRS,DIGI1*:!0000.00N/00000.00W-");
  EXPECT_EQ(st.rx.newPositionMarked, -1);  // not placed: the report is committed as it is
}

// ---- Moved test ----

struct MoveCase {
  const char* name;
  const char* stored;  // from column 11
  const char* fresh;
  int positionFilter;
  int weatherLog;
  bool moved;
};

// Positions are compared with an allowance of 0.0007 degrees. A latitude change of 0.03 minutes is
// 0.0005 degrees and does not count, while 0.05 minutes of longitude is 0.00083 and does. The fine
// filter, -1, counts even the small change. The hemisphere rows are close pairs on opposite sides
// of a zero line, so comparing the digits alone would miss them. Comments count up to column 75;
// weather comments need the log or the fine filter.
const MoveCase MoveCases[] = {
    {"same", "!011200z4903.50N/07201.75W-a", "!011205z4903.50N/07201.75W-a", 0, 0, false},
    {"50 metres", "!011200z4903.50N/07201.75W-a", "!011205z4903.53N/07201.75W-a", 0, 0, false},
    {"50 metres fine filter", "!011200z4903.50N/07201.75W-a", "!011205z4903.53N/07201.75W-a", -1, 0, true},
    {"100 metres", "!011200z4903.50N/07201.75W-a", "!011205z4903.50N/07201.80W-a", 0, 0, true},
    {"hemisphere flip", "!011200z0000.10N/07201.75W-a", "!011205z0000.10S/07201.75W-a", 0, 0, true},
    {"east-west flip", "!011200z4903.50N/00000.10W-a", "!011205z4903.50N/00000.10E-a", 0, 0, true},
    {"comment changed", "!011200z4903.50N/07201.75W-1234567a", "!011205z4903.50N/07201.75W-1234567b", 0, 0,
     true},
    {"comment changed in column 75", "!011200z4903.50N/07201.75W-1234567aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaX",
     "!011205z4903.50N/07201.75W-1234567aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaY", 0, 0, true},
    {"comment changed after column 75", "!011200z4903.50N/07201.75W-1234567aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaX",
     "!011205z4903.50N/07201.75W-1234567aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaY", 0, 0, false},
    {"comment lengthened", "!011200z4903.50N/07201.75W-1234567abc", "!011205z4903.50N/07201.75W-1234567abc d", 0,
     0, true},
    {"weather comment, no log", "!011200z4903.50N/07201.75W_220/004g005t077",
     "!011205z4903.50N/07201.75W_220/004g005t078", 0, 0, false},
    {"weather comment, log on", "!011200z4903.50N/07201.75W_220/004g005t077",
     "!011205z4903.50N/07201.75W_220/004g005t078", 0, -1, true},
    {"weather always moves with fine filter", "!011200z4903.50N/07201.75W_220/004g005t077",
     "!011205z4903.50N/07201.75W_220/004g005t077", -1, 0, true},
};

class Moves : public DecodeTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, Decides) {
  const MoveCase& c = GetParam();
  st.positionFilter = c.positionFilter;
  st.weatherLogOn = c.weatherLog;
  // MovedTest compares against the record of the current station, which addHeard has just
  // selected.
  addHeard("N0CA", c.stored);
  EXPECT_EQ(MovedTest(st, call9("N0CA") + " " + c.fresh), c.moved);
}

INSTANTIATE_TEST_SUITE_P(Records, Moves, ::testing::ValuesIn(MoveCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(DecodeTest, MovesDecidedAlikeWithTheTextsReadBefore) {
  // Every case twice and the other way round in one station: numbers kept
  // from the earlier reads give the same answers.
  for (const MoveCase& c : MoveCases) {
    SCOPED_TRACE(c.name);
    st.positionFilter = c.positionFilter;
    st.weatherLogOn = c.weatherLog;
    for (int round = 0; round < 2; ++round) {
      addHeard("N0CA", c.stored);
      EXPECT_EQ(MovedTest(st, call9("N0CA") + " " + c.fresh), c.moved);
      // The same pair with the roles exchanged must give the same answer, so a shortened comment
      // counts just as a lengthened one does.
      addHeard("N0CA", c.fresh);
      EXPECT_EQ(MovedTest(st, call9("N0CA") + " " + c.stored), c.moved);
    }
  }
}

TEST_F(DecodeTest, MovesDecidedAlikeForManyPositionTexts) {
  // More texts than the moved test keeps numbers for: kept numbers serve
  // only the very text they were read from. 0.01' of latitude is within
  // the 0.0007 degree allowance, 0.1' is not.
  const int slot = addHeard("N0CA", "!011200z4900.00N/07200.00W-a");
  // Builds a record from a latitude in hundredths of a minute: 1234 becomes 4912.34N. The
  // longitude changes with i in steps of seven hundredths and wraps at 6000, which keeps its
  // minutes below 60. The largest latitude value is 2999 + 10, so its minutes stay valid too.
  auto report = [](int hundredths, int i) {
    char text[48];
    std::snprintf(text, sizeof text, "!011200z49%02d.%02dN/072%02d.%02dW-a", hundredths / 100, hundredths % 100,
                  (i * 7) % 6000 / 100, (i * 7) % 100);
    return call9("N0CA") + " " + text;
  };
  for (int i = 0; i < 3000; ++i) {
    // The shifts are in hundredths of a minute: 1 is 0.00017 degrees and 10 is 0.0017 degrees.
    for (const auto& [shift, moved] : {std::pair{1, false}, std::pair{10, true}}) {
      st.stationLine[slot] = report(i, i);
      st.currentStation = slot;
      ASSERT_EQ(MovedTest(st, report(i + shift, i)), moved) << report(i, i) << " to " << report(i + shift, i);
    }
  }
}

TEST_F(DecodeTest, MovesSeeAChangeInAnyColumnThatCounts) {
  // One column changed at a time. With the fine filter every digit, hemisphere
  // and side of the position moves the station, the symbol table alone does
  // not; in the comment, columns 45-75 count, the extension (38-44) and
  // columns 76-80 do not.
  st.positionFilter = -1;
  const std::string stored = call9("N0CA") + " !011200z4903.50N/07201.75W-" + std::string(43, 'c');
  // The call with its blank takes 10 columns, the report up to the symbol 27, and 43 comment
  // characters fill the rest. At any other length the column numbers below would not reach 80.
  ASSERT_EQ(stored.size(), 80u);
  const int slot = addHeard("N0CA", stored.substr(10));
  auto movedWith = [&](int col, char c) {
    st.stationLine[slot] = stored;
    st.currentStation = slot;
    std::string fresh = stored;
    // Columns count from 1 and string indexes from 0.
    fresh[static_cast<size_t>(col - 1)] = c;
    return MovedTest(st, fresh);
  };
  // The digits of both coordinates. Columns 23 and 33 are left out because they hold the decimal
  // points.
  for (int col : {19, 20, 21, 22, 24, 25, 28, 29, 30, 31, 32, 34, 35}) {
    const char digit = stored[static_cast<size_t>(col - 1)];
    // A 9 goes down to 8, since adding one would give a colon instead of a digit.
    EXPECT_TRUE(movedWith(col, digit == '9' ? '8' : static_cast<char>(digit + 1))) << "column " << col;
  }
  EXPECT_TRUE(movedWith(26, 'S'));
  EXPECT_TRUE(movedWith(36, 'E'));
  EXPECT_FALSE(movedWith(27, '\\'));
  for (int col = 38; col <= 80; ++col)
    EXPECT_EQ(movedWith(col, 'X'), col >= 45 && col <= 75) << "column " << col;
}

TEST_F(DecodeTest, MovedAlarmStationAndLogPrinter) {
  int slot = addHeard("N0CA", "!011200z4903.50N/07201.75W-a");
  // Marks the stored station for the alarm, so that its next move is reported through
  // alarmStation.
  st.stationLine[slot].setAt(10, 'A');
  auto& tones = station.speaker().tones;
  tones.clear();
  st.printMode = 64;  // every moved station
  EXPECT_TRUE(MovedTest(st, call9("N0CA") + " !011205z4904.50N/07201.75W-a"));
  EXPECT_EQ(st.alarmStation, slot);
  // Stops the test when no tone was made, because back() on an empty list is undefined.
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.back().freq, -1);  // the printer's beep

  tones.clear();
  // In this mode the type in column 11 decides: the same move beeps for "*", an object, but not
  // for "!".
  st.printMode = 4;  // objects only
  EXPECT_TRUE(MovedTest(st, call9("N0CA") + " !011205z4905.50N/07201.75W-a"));
  EXPECT_TRUE(tones.empty());
  EXPECT_TRUE(MovedTest(st, call9("N0CA") + " *011205z4905.50N/07201.75W-a"));
  EXPECT_FALSE(tones.empty());
}

TEST(PositionText, FormatsAndFolds) {
  struct Case {
    double lat, lon;
    char sep;
    const char* text;
  };
  // North and west are positive. Minutes are rounded before the text is built, so 10.999999 has
  // 59.99994 minutes, which become 60.00 and carry to 11 degrees. A longitude past 180 is folded
  // by a full turn: 190 - 360 = -170, or 170 east, and -200 + 360 = 160 west.
  const Case cases[] = {
      {49.0583333, 72.0291667, '/', "4903.50N/07201.75W"},
      {-33.868333, -151.205833, '\\', "3352.10S\\15112.35E"},
      {10.999999, 190.0, '/', "1100.00N/17000.00E"},  // 60.00 minutes carry; 190 W is 170 E
      {0, -200.0, '/', "0000.00N/16000.00W"},
      // Off the globe the latitude keeps its two rightmost degree places.
      {123.5, 10.0, '/', "2330.00N/01000.00W"},
      {99.999999, 99.999999, '/', "0000.00N/10000.00W"},
      {89.999999, 179.999999, '/', "9000.00N/18000.00W"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode::formatLatLong(c.lat, c.lon, c.sep), c.text);
}

// Whole values zero-filled to a width, as the altitude of a compressed or
// Mic-E report is written; the text and the written form agree.
TEST(PositionText, WholeValuesZeroFilled) {
  struct Case {
    const char* name;
    double v;
    int width;
    const char* text;
  };
  // Halves go away from zero here, so 2.5 gives 3 where zeroFill gives 2. Too large a value
  // becomes all nines instead of losing its front digits, and a minus sign uses one of the places,
  // so -1e7 at width 6 is "-99999".
  const Case cases[] = {
      {"feet of an altitude", 328.08, 6, "000328"},
      {"half rounds away from zero", 2.5, 6, "000003"},
      {"below zero keeps its sign in front", -32.8, 6, "-00033"},
      {"rounding to zero has no sign", -0.4, 6, "000000"},
      {"capped at the width", 1e7, 6, "999999"},
      {"capped below zero", -1e7, 6, "-99999"},
      {"not a number reads as zero", std::nan(""), 6, "000000"},
      {"one place", 7.0, 1, "7"},
      {"no places", 5.0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode::wholeFill(c.v, c.width), c.text);
    if (c.width > 0) {
      char written[18];
      decode::writeWholeFill(written, c.v, c.width);
      // The length is given explicitly, so the check does not need a terminator behind the written
      // places.
      EXPECT_EQ(std::string(written, static_cast<size_t>(c.width)), c.text);
    }
  }
}

// Course, speed and range places of a compressed report, zero-filled as the
// text helper does it: rounded halves to even, only the rightmost places,
// and a "-" in front even when the places read zero.
TEST(PositionText, ZeroFilledPlaces) {
  struct Case {
    const char* name;
    double v;
    int width;
    const char* text;
  };
  // The sign is taken from the value before rounding: -0.3 rounds to zero but still shows as
  // "-00", while wholeFill drops the sign in that case. -0.92 rounds to -1 and fills as "-01".
  const Case cases[] = {
      {"a course", 352.0, 3, "352"},
      {"half rounds down to even", 2.5, 3, "002"},
      {"half rounds up to even", 3.5, 3, "004"},
      {"only the rightmost places", 1234.0, 3, "234"},
      {"capped at 32000", 40000.0, 5, "32000"},
      {"below zero", -0.92, 3, "-01"},
      {"below zero rounding to zero keeps its sign", -0.3, 3, "-00"},
      {"not a number reads as zero", std::nan(""), 3, "000"},
      {"four places of a range", 9.0, 4, "0009"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zeroFill(c.v, c.width), c.text);
    char written[8];
    decode::writeZeroFill(written, c.v, c.width);
    EXPECT_EQ(std::string(written, static_cast<size_t>(c.width)), c.text);
  }
}

// The form a report is taken in, judged by the characters at their places:
// the limits of the globe are inclusive, to the hundredth of a minute.
TEST(PositionLayout, JudgedByTheCharactersAtTheirPlaces) {
  struct Case {
    const char* name;
    const char* info;
    ReportLayout layout;
  };
  // Several rows use characters just outside a valid range. The colon follows "9" and the slash
  // precedes "0" in ASCII, "|" is one past "{", the last base-91 digit, and CE is "N" with its top
  // bit set. Blanks may replace digits only from the right, so a digit after a blank is refused.
  const Case cases[] = {
      {"plain", "!4903.50N/07201.75W-", ReportLayout::Plain},
      {"the poles and the date line", "!9000.00N/18000.00W-", ReportLayout::Plain},
      {"just inside", "=8959.99S/17959.99E-", ReportLayout::Plain},
      {"a hundredth past the pole", "!9000.01N/07201.75W-", ReportLayout::None},
      {"a hundredth past the date line", "!4903.50N/18000.01W-", ReportLayout::None},
      {"sixty minutes", "!4960.00N/07201.75W-", ReportLayout::None},
      {"ambiguity from the right", "!49  .  N/072  .  W-", ReportLayout::Plain},
      {"a digit after a blank", "!49 3.50N/07201.75W-", ReportLayout::None},
      {"lower-case hemispheres", "!4903.50s/07201.75e-", ReportLayout::Plain},
      {"hemisphere letter swapped", "!4903.50E/07201.75N-", ReportLayout::None},
      {"a colon next to the digits", "!49:3.50N/07201.75W-", ReportLayout::None},
      {"a slash next to the digits", "!4903.50N/072/1.75W-", ReportLayout::None},
      {"a byte from 128 up among the digits", "!4903.50N/0720\xfa.75W-", ReportLayout::None},
      {"a hemisphere with its top bit set", "!4903.50\xce/07201.75W-", ReportLayout::None},
      {"a comma for the point", "!4903,50N/07201.75W-", ReportLayout::None},
      {"ambiguity in the longitude only", "!4903.50N/07201.  W-", ReportLayout::Plain},
      {"sixty minutes east", "!4903.50N/07260.00E-", ReportLayout::None},
      {"compressed", "=/5L!!<*e7>7P[", ReportLayout::Compressed},
      {"compressed one character short", "=/5L!!<*e7>7P", ReportLayout::None},
      {"compressed with a character past the base-91 range", "=/5L!!<*e|>7P[", ReportLayout::None},
      {"compressed behind the last overlay table letter", "=j5L!!<*e7>7P[", ReportLayout::Compressed},
      {"compressed behind a table letter past them", "=k5L!!<*e7>7P[", ReportLayout::None},
      {"stamped", "@092345z4903.50N/07201.75W>", ReportLayout::Plain},
      {"local stamp", "/092345/4903.50N/07201.75W>", ReportLayout::Plain},
      {"stamp with a zone it cannot have", "@092345x4903.50N/07201.75W>", ReportLayout::None},
      {"a status text", ">4903.50N/07201.75W-", ReportLayout::None},
      {"cut short", "!4903.50N/0720", ReportLayout::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 10 is the column of the colon in "N0CA>APRS:", and the report starts behind it.
    EXPECT_EQ(PositionReportLayout(std::string("N0CA>APRS:") + c.info, 10), c.layout);
  }
}

// Blanks read as zero digits; a damaged field reads as far as it holds a
// number, as the plain form's fields would read one by one.
TEST(PositionText, ReadsRecordPositions) {
  struct Case {
    const char* name;
    const char* position;  // from column 19
    double lat, lon;
  };
  // Without its point the minutes field "03 50" reads as 3050, because the blank counts as a zero
  // digit. 3050 / 60 is 50.8333, which added to 49 gives 99.8333. A letter ends the number, so
  // "4x" is 4 degrees. Where the text is cut short, the longitude is 0.
  const Case cases[] = {
      {"plain", "4903.50N/07201.75W-", 49.0583333, 72.0291667},
      {"south and east", "3352.10S/15112.35E-", -33.8683333, -151.2058333},
      {"ambiguity", "4903.  N/07201.  W-", 49.05, 72.0166667},
      {"blank tens of minutes", "49 3.50N/072 1.75W-", 49.0583333, 72.0291667},
      {"letter in the degrees", "4x03.50N/07201.75W-", 4.0583333, 72.0291667},
      {"no point", "4903 50N/07201.75W-", 99.8333333, 72.0291667},
      {"cut short", "4903.5", 49.0583333, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double lat = 0, lon = 0;
    // Call, blank, type and stamp take 9 + 1 + 8 = 18 columns, which puts the position at column
    // 19.
    decode::recordLatLong(call9("N0CA") + " !011200z" + c.position, lat, lon);
    EXPECT_NEAR(lat, c.lat, 1e-6);
    EXPECT_NEAR(lon, c.lon, 1e-6);
  }
}

}  // namespace
}  // namespace tarvo::testing
