/*
 * Checks how one monitor line is taken apart: its calls, the end of its header, how it was heard,
 * and whether it is accepted or dropped with a trace word. Most tests build a fresh IntakeStation,
 * set filters on its state, pass a line to hear() and then read st.rx, the trace word and the
 * station tables. Settings must be made before the line is heard. findStation reports through
 * st.currentStation, so that field is read straight after the call. Tests that hear several lines
 * on one station do so because the earlier lines matter: duplicates, kept headers, counts and
 * leftovers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/tables.h"
#include "core/text.h"
#include "intake_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {
namespace {

// traceWord of a line that passed every test (the decoders may have put
// their own word over it).
const char* const Accepted = "accepted";

// One line with the results expected of it. The source is compared in every case, and "" there
// means that the line was dropped before a source was kept.
struct LineCase {
  const char* name;
  std::function<void(State&)> setup;  // settings; may be empty
  std::string line;
  const char* source;     // sourceCall without its padding
  const char* dest;       // destCall without its padding; nullptr: not looked at
  // Counted from 1, the place of the colon that ends the header: 12 for "N0CALL>APRS:". A 0 is
  // compared too and means that no colon was found.
  int infoStart;          // -1: not looked at
  const char* howHeard;   // nullptr: not looked at
  const char* trace;      // Accepted, or the word of the drop
};

// The fixed front is 19 characters long, so n must be at least 19; a smaller n would turn into a
// huge count. For 165 it adds 146 times 'x'.
std::string longLine(int n) { return "N0CALL>APRS,WIDE*:>" + std::string(n - 19, 'x'); }

// howHeard is "*" for a line without a star, blank for a digipeated one, "g" for a gated one, and
// a port mark such as "2" or "h". The star and GATE count even inside the information field, as
// two of the last cases show, while a q construct there does not. A relayed packet is measured
// after its rewriting: in "SRC>APRS,TCPIP*,>APRS,WIDE:" the colon is character 27.
const LineCase Cases[] = {
    {"digipeated position", nullptr, "N0CALL>APRS,WIDE*:!4903.50N/07201.75W>", "N0CALL", "APRS", 18, " ",
     Accepted},
    {"heard direct: no star", nullptr, "N0CALL>APRS,WIDE:!4903.50N/07201.75W>", "N0CALL", "APRS", 17, "*",
     Accepted},
    {"9-character source", nullptr, "N0CALL-15>APRS,WIDE*:>hello", "N0CALL-15", "APRS", 21, " ", Accepted},
    {"11-character source", nullptr, "AB1CDE-15XY>APRS:>hello", "", nullptr, -1, nullptr, "No>:"},
    {"destination SSID dropped", nullptr, "N0CALL>APRS-3,WIDE*:>hello", "N0CALL", "APRS", 20, " ", Accepted},
    {"GPSLJ is APRS with the APRS-only filter", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>GPSLJ,WIDE*:$GPRMC,120000,A,4903.50,N,07201.75,W", "N0CALL", "GPSLJ", 19, " ", Accepted},
    {"other traffic dropped by the APRS-only filter", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>XYZ:hello there", "N0CALL", "XYZ", 11, "*", "To?"},
    {"other traffic taken without the filter", nullptr, "N0CALL>XYZ:hello there", "N0CALL", "XYZ", 11, "*",
     Accepted},
    {"a text with '>' at info 10 is not Mic-E", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>XYZ:>abcdefgh>more", "N0CALL", "XYZ", 11, "*", "To?"},
    {"relayed packet unwrapped", nullptr, "GATE>APRS,WIDE:}SRC>APRS,TCPIP*:!4903.50N/07201.75W>", "SRC", "APRS",
     27, " ", Accepted},
    {"own packet", nullptr, "W1AW>APRX46,DIGI*:>hello", "W1AW", nullptr, -1, nullptr, "My:"},
    {"path longer than the limit", [](State& s) { s.pathLimit = 28; },
     "N0CALL>APRS,AAAAAA,BBBBBB,CCCCCC,DDDDDD,EEEEE*:>hello", "N0CALL", nullptr, 47, nullptr, ">>>*"},
    {"no path limit", [](State& s) { s.pathLimit = 0; }, "N0CALL>APRS,AAAAAA,BBBBBB,CCCCCC,DDDDDD,EEEEE*:>hello",
     "N0CALL", "APRS", 47, " ", Accepted},
    {"gated packet marked", nullptr, "N0CALL>APRS,GATE,WIDE*:>hello", "N0CALL", "APRS", 23, "g", Accepted},
    {"from the internet network", nullptr, "N0CALL>APRS,TCPIP*,qAC,T2TEST:>hello", "N0CALL", "APRS", 30, "g",
     Accepted},
    {"radio packet gated to the internet network", nullptr, "N0CALL>APRS,WIDE2-1,qAR,OH2GW:>hello", "N0CALL", "APRS",
     30, "g", Accepted},
    {"internet network, HF gate filter on", [](State& s) { s.hfGateFilter = -1; },
     "N0CALL>APRS,TCPIP*,qAC,T2TEST:>hello", "N0CALL", "APRS", 30, "g", Accepted},
    {"qA in the information is not a q construct", nullptr, "N0CALL>APRS,WIDE*:>see ,qAR,X here", "N0CALL", "APRS",
     18, " ", Accepted},
    {"gated packet dropped by the HF gate filter", [](State& s) { s.hfGateFilter = -1; },
     "N0CALL>APRS,GATE,WIDE*:>hello", "N0CALL", nullptr, 23, "g", "GFL*"},
    {"header end too close to the end", nullptr, "N0CALL>APRS:>x", "N0CALL", nullptr, 12, nullptr, "Hdr?"},
    {"no colon", nullptr, "N0CALL>APRS,WIDE*", "N0CALL", nullptr, 0, nullptr, "Hdr?"},
    {"no header at all", nullptr, "HELLO WORLD NO HEADER HERE", "", nullptr, -1, nullptr, "No>:"},
    {"too long", nullptr, longLine(166), "", nullptr, -1, nullptr, "Long"},
    {"longest decoded", nullptr, longLine(165), "N0CALL", "APRS", 18, " ", Accepted},
    {"port prefix", nullptr, "p2 N0CALL>APRS,WIDE*:>hello", "N0CALL", "APRS", 18, "2", Accepted},
    {"junk in front of the call", nullptr, "\x01#?N0CALL>APRS,WIDE*:>hello", "N0CALL", "APRS", 18, " ", Accepted},
    {"HF port of a dual-band KAM", nullptr, "N0CALL>APRS,WIDE*/H:>hello", "N0CALL", "APRS", 20, "h", Accepted},
    {"AEA header style", [](State& s) { s.tncType = -1; }, "N0CALL>RELAY*>WIDE>APRS:>hello", "N0CALL", "APRS", 24,
     " ", Accepted},
    {"kill from a station not in the table", nullptr, "N0CALL>APRS:-hello", "N0CALL", "APRS", 12, "*", "Kll:"},
    {"alternative net: own net taken", [](State& s) { s.altNetAddress = "ALTNET"; s.aprsOnlyFilter = -1; },
     "N0CALL>ALTNET:>hello", "N0CALL", "ALTNET", 14, "*", Accepted},
    {"alternative net: other nets dropped", [](State& s) { s.altNetAddress = "ALTNET"; s.aprsOnlyFilter = -1; },
     "N0CALL>APRS:>hello", "N0CALL", "APRS", 12, "*", "To?"},
    {"alternative net: messages to the operator taken",
     [](State& s) { s.altNetAddress = "ALTNET"; s.aprsOnlyFilter = -1; }, "N0CALL>APRS::W1AW     :hello{1",
     "N0CALL", "APRS", 12, "*", Accepted},
    {"special mode: SP destinations taken", [](State& s) { s.specialMode = -1; s.aprsOnlyFilter = -1; },
     "N0CALL>SPCL:>hello", "N0CALL", "SPCL", 12, "*", Accepted},
    {"Mic-E taken whatever its destination", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>S32U6T:`dI(oXt>/Hello", "N0CALL", "S32U6T", 14, "*", Accepted},
    {"APRS-only filter: last of the first list", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>NAV:>hello", "N0CALL", "NAV", 11, "*", Accepted},
    {"APRS-only filter: last of the second list", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>ZIP:>hello", "N0CALL", "ZIP", 11, "*", Accepted},
    {"APRS-only filter: a destination not listed", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>NO:>hello", "N0CALL", "NO", 10, "*", "To?"},
    {"APRS-only filter: two characters across a comma of the list", [](State& s) { s.aprsOnlyFilter = -1; },
     "N0CALL>C,WIDE:>hello", "N0CALL", "C,WIDE", 14, "*", Accepted},
    // The line is looked at sixteen bytes a step: marks across and at the
    // ends of the steps.
    {"q construct across two steps", nullptr, "N0CALL>APRS,TCP,qAC,T2:>hello", "N0CALL", "APRS", 23, "g", Accepted},
    {"GATE across two steps", nullptr, "N0CALL>APRS,WIDGATE*:>hello", "N0CALL", "APRS", 21, "g", Accepted},
    {"GATE ending a long line", nullptr, "N0CALL>APRS,WIDE*:>a comment ending on GATE", "N0CALL", "APRS", 18, "g",
     Accepted},
    {"GAT and TE apart are no GATE", nullptr, "N0CALL>APRS,WIDE*:>GAT and TE, GA TE", "N0CALL", "APRS", 18, " ",
     Accepted},
    {"a star only in the information", nullptr, "N0CALL>APRS,WIDE:>a star * late in a long text", "N0CALL",
     "APRS", 17, " ", Accepted},
    {"a control byte in the destination", nullptr, "N0CALL>\x01PRS,WIDE*:>hello", "N0CALL", ".PRS", 18, " ",
     Accepted},
};

// Tells a drop from a decoder's own word. A drop word missing from this list would let a dropped
// line look accepted to this check, so a new one must be added here.
bool isDropWord(const std::string& w) {
  // "Hrd:" and "Hdr?" are two different words: the first marks a connect notice, the second a
  // header whose end is missing or too near the end of the line.
  for (const char* d : {"Hrd:", "Long", "To?", "No>:", "Src?", "My:", "Hdr?", ">>>*", "GFL*", "DUP:", "Kll:", "Kld:"})
    if (w == d) return true;
  return false;
}

TEST(DecodeLine, MonitorLines) {
  for (const LineCase& c : Cases) {
    SCOPED_TRACE(c.name);
    IntakeStation s;
    // A case given nullptr holds an empty function, and calling that would throw.
    if (c.setup) c.setup(s.st);
    s.hear(c.line);
    // Trimmed on this side because a call that was read is padded to nine characters, while one
    // that was not read is empty.
    EXPECT_EQ(trimRight(s.st.rx.sourceCall), c.source);
    if (c.dest) {
      EXPECT_EQ(s.st.rx.destCall, padTo(c.dest, 9));
    }
    if (c.infoStart >= 0) {
      EXPECT_EQ(s.st.rx.infoStart, c.infoStart);
    }
    if (c.howHeard) {
      EXPECT_EQ(s.st.rx.howHeard, c.howHeard);
    }
    // Compared as text, not as pointers. The trace word of an accepted line is not fixed, since a
    // decoder may replace it, so the flag is checked and the word must merely not be a drop word.
    if (std::string(c.trace) == Accepted) {
      EXPECT_EQ(s.st.rx.accepted, -1);
      EXPECT_FALSE(isDropWord(s.st.traceWord)) << s.st.traceWord;
    } else {
      EXPECT_EQ(s.st.traceWord, c.trace);
    }
  }
}

TEST(DecodeLine, ControlBytesAtEveryEdgeOfTheLookAreMadeText) {
  // A status text with one escape byte at each place from the last of the
  // first sixteen to the line's last byte.
  const std::string clean = "N0CALL>APRS,WIDE*:>status text of forty-four by";
  // Counted from 0, steps of sixteen bytes begin at 0, 16 and 32, so 15 and 31 end a step while 16
  // and 32 begin one. The line has 47 characters, which puts its last byte, 46, in a third step
  // that is not full. Places 15 and 16 fall on the E and the star of "WIDE*", so the header is
  // covered as well as the text.
  for (size_t at : {size_t(15), size_t(16), size_t(31), size_t(32), clean.size() - 1}) {
    SCOPED_TRACE(at);
    std::string line = clean;
    line[at] = '\x1b';
    IntakeStation s;
    s.hear(line);
    EXPECT_EQ(s.st.rx.accepted, -1);
    EXPECT_FALSE(hasControlByte(s.st.rx.line)) << s.st.rx.line;
    // TablesOutOfShape gives an empty string when it finds nothing to report; otherwise the
    // failure message shows its text.
    EXPECT_EQ(TablesOutOfShape(s.st), "");
  }
}

TEST(DecodeLine, MicEPacketsKeepNoControlByte) {
  // The Mic-E bytes are read raw; what is kept of the packet is text.
  struct MicECase {
    // The name appears in the failure trace, since the lines themselves hold bytes that print
    // badly.
    const char* name;
    std::string line;
    const char* status;  // the text in the station's status record
  };
  // Two literals are split after a hex escape because a following d or D is itself a hex digit and
  // would be read as part of the escape. A control byte in the status text comes out as '.', so
  // "Hel\x1blo" is kept as "Hel.lo". With the data type 0x1d the slash before the text stays in
  // the status, while with '`' it is gone.
  const MicECase cases[] = {
      {"clean", "N0CALL>S32U6T:`dI(oXt>/Hello there", ">Mic-E: Hello there"},
      {"a control byte in the status text", "N0CALL>S32U6T:`dI(oXt>/Hel\x1blo there", ">Mic-E: Hel.lo there"},
      {"the Mic-b data type", "N0CALL>S32U6T:\x1d" "dI(oXt>/Hello there", ">Mic-E: /Hello there"},
      {"a data byte below 32", "N0CALL>S32U6T:`d\x1c(oXt>/Hello there", ">Mic-E: Hello there"},
      {"a control byte as the symbol", "N0CALL>S32U6T:`dI(oXt\x01/Hello there", ">Mic-E: Hello there"},
      {"a control byte in the path", "N0CALL>S32U6T,WI\x01" "DE:`dI(oXt>/Hello there", ">Mic-E: Hello there"},
  };
  for (const MicECase& c : cases) {
    SCOPED_TRACE(c.name);
    IntakeStation s;
    // The filter is on to show that these packets pass although S32U6T is no listed destination.
    s.st.aprsOnlyFilter = -1;
    s.hear(c.line);
    EXPECT_EQ(s.st.rx.accepted, -1);
    // The packet is held in three places, the line, the Mic-E text and the Mic-E line, and a
    // control byte could survive in one of them alone.
    EXPECT_FALSE(hasControlByte(s.st.rx.line)) << s.st.rx.line;
    EXPECT_FALSE(hasControlByte(s.st.rx.micEText)) << s.st.rx.micEText;
    EXPECT_FALSE(hasControlByte(s.st.rx.micELine)) << s.st.rx.micELine;
    EXPECT_EQ(TablesOutOfShape(s.st), "");
    // The next check reads record 1, so the test must stop here if there is none.
    ASSERT_EQ(s.st.statusCount, 1);
    // mid counts from 1, so this skips the first 17 characters of the record and leaves the status
    // text.
    EXPECT_EQ(trimRight(s.st.statusLine[1].mid(18)), c.status);
  }
}

TEST(DecodeLine, RelayedPacketBecomesTheInnerPacket) {
  IntakeStation s;
  s.hear("GATE>APRS,WIDE:}SRC>APRS,TCPIP*:!4903.50N/07201.75W>");
  // The line is rewritten in place: the inner header up to its colon, then ",>" and the outer
  // header from its destination on, then the inner information.
  EXPECT_EQ(s.st.rx.line.substr(0, 28), "SRC>APRS,TCPIP*,>APRS,WIDE:!");
  findStation(s.st, call9("SRC"));
  EXPECT_GT(s.st.currentStation, 0);
  findStation(s.st, call9("GATE"));
  // findStation leaves -1 when the call is not in the table, so the relaying station got no record
  // of its own.
  EXPECT_EQ(s.st.currentStation, -1);
}

TEST(DecodeLine, NestedRelaysUnwrapToTheInnermost) {
  IntakeStation s;
  std::string line = "SRC>APRS:!4903.50N/07201.75W>";
  // The last pass adds the outermost header, so GW4 is in front and five layers must come off
  // before SRC is reached.
  for (int k = 0; k < 5; ++k) line = "GW" + std::to_string(k) + ">APRS,WIDE:}" + line;
  s.hear(line);
  EXPECT_EQ(trimRight(s.st.rx.sourceCall), "SRC");
}

TEST(DecodeLine, OwnPacketIsNotDecodedButNoted) {
  IntakeStation s;
  // Moves the clock on from the start, so that the time noted has to come from this packet.
  s.clock().advance(30);
  s.hear("W1AW>APRX46,DIGI*:>hello");
  EXPECT_EQ(s.st.traceWord, "My:");
  EXPECT_NEAR(s.st.ownHeardTime, s.st.now(), 0.5);
  EXPECT_EQ(s.st.stationCount, 0);
}

TEST(DecodeLine, DuplicatesWithinEightSeconds) {
  struct Step {
    // Seconds that pass before the line is heard, counted from the step before.
    double wait;
    const char* line;
    bool duplicate;
  };
  // The repeat after 3 seconds is dropped, while the one 9 seconds after that is taken again,
  // being past the eight seconds even when counted from the dropped copy. Two messages one second
  // apart differ in text and both pass. The same status text from another sender passes as well,
  // so the sender is part of the comparison.
  const Step steps[] = {
      {0, "N0CALL>APRS,WIDE*:!4903.50N/07201.75W>", false},
      {3, "N0CALL>APRS,WIDE*:!4903.50N/07201.75W>", true},
      {9, "N0CALL>APRS,WIDE*:!4903.50N/07201.75W>", false},
      {1, "N0CALL>APRS::W1AW     :first{1", false},
      {1, "N0CALL>APRS::W1AW     :second{2", false},
      {1, "N0CALL>APRS:>status", false},
      {1, "K1ABC>APRS:>status", false},
  };
  // One station serves all steps, because a duplicate is judged against what was heard before.
  IntakeStation s;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.line);
    s.clock().advance(step.wait);
    s.hear(step.line);
    EXPECT_EQ(s.st.traceWord == "DUP:", step.duplicate) << s.st.traceWord;
  }
}

TEST(DecodeLine, HeaderRecordOnlyForPacketsThatPassTheFilters) {
  IntakeStation s;
  s.hear("N0CALL>APRS,WIDE*:>first");
  findStation(s.st, call9("N0CALL"));
  const int slot = s.st.currentStation;
  ASSERT_GT(slot, 0);
  // Copied out now, because the lines heard below could overwrite the record. The first character
  // is howHeard, a blank here since the path has a star.
  const std::string header = s.st.stationHeader[slot].str();
  EXPECT_EQ(trimRight(header), " N0CALL>APRS,WIDE*:");

  // With a limit of 1 the longer path below is certain to be over it.
  s.st.pathLimit = 1;
  s.clock().advance(10);
  s.hear("N0CALL>APRS,RELAY,WIDE,WIDE*:>long way");
  EXPECT_EQ(s.st.traceWord, ">>>*");
  // A limit of 0 means none, so the next line is judged by the HF gate filter and not by its path.
  s.st.pathLimit = 0;
  s.st.hfGateFilter = -1;
  s.clock().advance(10);
  s.hear("N0CALL>APRS,GATE,WIDE*:>gated");
  EXPECT_EQ(s.st.traceWord, "GFL*");
  // Neither dropped packet may replace the header kept from the first.
  EXPECT_EQ(s.st.stationHeader[slot].str(), header);
}

TEST(DecodeLine, HourlyCountOfAStation) {
  IntakeStation s;
  for (int k = 0; k < 3; ++k) {
    // Ten seconds and a different text keep the three packets from being taken for duplicates,
    // which would not show a true count.
    s.clock().advance(10);
    s.hear("N0CALL>APRS,WIDE*:>status " + std::to_string(k));
  }
  findStation(s.st, call9("N0CALL"));
  ASSERT_GT(s.st.currentStation, 0);
  // The count is kept as a character whose code is the number plus 32, so three packets give code
  // 35, the character '#'.
  EXPECT_EQ(codeAt(s.st.stationHourly[s.st.currentStation], 1) - 32, 3);
}

TEST(DecodeLine, ConnectNoticeIsNotDecoded) {
  IntakeStation s;
  s.hear("*** CONNECTED to K1ABC");
  // The notice gets a drop word of its own and enters no station.
  EXPECT_EQ(s.st.traceWord, "Hrd:");
  EXPECT_EQ(s.st.stationCount, 0);
}

TEST(DecodeLine, TheCallsAreThoseOfTheLineHeard) {
  // After a full packet, a line that stops before its source, its
  // destination or its data type is read has none: nothing of the packet
  // before stays.
  struct CallsCase {
    const char* name;
    std::string line;
    const char* source;  // rx.sourceCall as left
    const char* dest;    // rx.destCall as left
    const char* type;    // rx.dataType as left
  };
  // The fields fill in the order source, destination, data type, and a drop leaves the later ones
  // empty: the filter rejects XYZ after both calls are kept but before the type is. "K2X" after
  // the longer "KB1XYZ-7" shows that no tail of the old call stays. "N0CALL-15" fills all nine
  // places, while the -3 of "APRSXY-3" is cut off.
  const CallsCase cases[] = {
      {"no header at all", "HELLO WORLD NO HEADER HERE", "", "", ""},
      {"11-character source", "AB1CDE-15XY>APRS:>hello", "", "", ""},
      {"too long", longLine(166), "", "", ""},
      {"server comment", "# aprsc 2.1.14 31 Dec 2026 11:30:00 GMT T2TEST", "", "", ""},
      {"own packet: source only", "W1AW>APRX46,DIGI*:>hello", "W1AW     ", "", ""},
      {"header end too close: source only", "K2XYZ>APRS:>x", "K2XYZ    ", "", ""},
      {"dropped by the filter: no type", "K2XYZ>XYZ:>hello there", "K2XYZ    ", "XYZ      ", ""},
      {"shorter calls", "K2X>AP:>hello", "K2X      ", "AP       ", ">"},
      {"longer calls", "N0CALL-15>APRSXY-3,WIDE*:;hello", "N0CALL-15", "APRSXY   ", ";"},
  };
  for (const CallsCase& c : cases) {
    SCOPED_TRACE(c.name);
    IntakeStation s;
    s.st.aprsOnlyFilter = -1;
    // This packet fills source, destination and type; the two ASSERTs below make sure of it, since
    // empty fields afterwards would otherwise prove nothing.
    s.hear("KB1XYZ-7>APDR16,WIDE1-1:=4903.50N/07201.75W>");
    ASSERT_EQ(s.st.rx.destCall, "APDR16   ");
    ASSERT_EQ(s.st.rx.dataType, "=");
    s.hear(c.line);
    EXPECT_EQ(s.st.rx.sourceCall, c.source);
    EXPECT_EQ(s.st.rx.destCall, c.dest);
    EXPECT_EQ(s.st.rx.dataType, c.type);
  }
}

TEST(DecodeLine, TheHeaderRecordIsHowHeardThenTheHeaderAsText) {
  struct HeaderCase {
    const char* name;
    std::string line;
    const char* source;
    // The first character is howHeard, so a line heard direct begins with '*' and a digipeated one
    // with a blank.
    const char* record;  // without its blank tail
  };
  // The record is 50 characters wide. In the last case the mark takes one, "N0CALL>APRS," twelve
  // and five path calls with their commas 35, which leaves two for "FF". Control bytes, 0x7f among
  // them, become '.' one for one, so nothing behind them shifts.
  const HeaderCase cases[] = {
      {"shorter than a block", "K2X>AP:>hello", "K2X", "*K2X>AP:"},
      {"a control byte in the first block", "N0CALL>\x01PRS,WIDE*:>hello", "N0CALL", " N0CALL>.PRS,WIDE*:"},
      {"control bytes in the last block", "N0CALL>APRS,WIDE1-1,WIDE2-\x7f*\x1f:>hi", "N0CALL",
       " N0CALL>APRS,WIDE1-1,WIDE2-.*.:"},
      {"cut at the record's width", "N0CALL>APRS,AAAAAA,BBBBBB,CCCCCC,DDDDDD,EEEEEE,FFFFFF*:>hello", "N0CALL",
       " N0CALL>APRS,AAAAAA,BBBBBB,CCCCCC,DDDDDD,EEEEEE,FF"},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    IntakeStation s;
    // Without a path limit the longest header is not dropped before its record is written.
    s.st.pathLimit = 0;
    s.hear(c.line);
    findStation(s.st, call9(c.source));
    ASSERT_GT(s.st.currentStation, 0);
    const std::string record = s.st.stationHeader[s.st.currentStation].str();
    // A short header is filled with blanks to the full width, so the size is checked before the
    // blanks are trimmed.
    EXPECT_EQ(record.size(), 50u);
    EXPECT_EQ(trimRight(record), c.record);
  }
}

TEST(DecodeLine, AStationFromTheInternetNetworkIsMarkedInItsHeader) {
  IntakeStation s;
  s.hear("OH2ABC>APRS,TCPIP*,qAC,T2FINLAND:!6010.00N/02456.00E>");
  findStation(s.st, call9("OH2ABC"));
  ASSERT_GT(s.st.currentStation, 0);
  // The mark is "g" although the path also has a star: the internet network mark wins over the
  // blank of a digipeated packet.
  EXPECT_EQ(trimRight(s.st.stationHeader[s.st.currentStation].str()), "gOH2ABC>APRS,TCPIP*,qAC,T2FINLAND:");
}

TEST(DecodeLine, ServerCommentLinesAreShownOnTheViewPageOnly) {
  const char* const Comments[] = {
      "# aprsc 2.1.14-g5e22b37 31 Dec 2026 11:30:00 GMT T2FINLAND 192.0.2.1:14580",
      "# logresp W1AW verified, server T2FINLAND",
      "# N0CALL>APRS,WIDE*:!4903.50N/07201.75W>",  // looks like a packet, but is a comment
  };
  for (const char* line : Comments) {
    SCOPED_TRACE(line);
    IntakeStation s;
    // The line is shown on this page, so the page must be chosen before the line is heard.
    s.st.screenMode = "VIEW";
    s.hear(line);
    EXPECT_EQ(s.st.stationCount, 0);
    EXPECT_EQ(s.st.rx.sourceCall, "");
    // Once on the screen (the VIEW page's live row), never at the foot.
    const std::string screen = s.st.io.screen.textDump(0);
    // Twenty characters are enough to know the line by, even if the screen does not show all of
    // it.
    const std::string shown = std::string(line).substr(0, 20);
    size_t first = screen.find(shown);
    ASSERT_NE(first, std::string::npos);
    // The search goes on one place after the first match, so a second showing anywhere in the dump
    // fails the test.
    EXPECT_EQ(screen.find(shown, first + 1), std::string::npos);
  }
}

TEST(DecodeLine, TheViewPagesLiveRowShowsOnlyTheNewestLine) {
  IntakeStation s;
  FindScreen(s.st);
  LayOutScreenRows(s.st);
  s.st.screenMode = "VIEW";
  s.hear("K1ABC>APRS,TCPIP*,qAC,T2TEST:!4903.50N/07201.75W-a long comment after the position");
  // Much shorter than the line before it, so leftovers of the long comment would show behind it if
  // the row were not cleared.
  s.hear("K2XYZ>APRS:>short");
  const std::string row = s.st.io.screen.textRow(s.st.io.screen.activePage(), s.st.textRows - 1);
  EXPECT_EQ(trimRight(row), "K2XYZ>APRS:>short");
}

TEST(DecodeLine, ZdigiRelayGoesOutAsThirdParty) {
  struct RelayCase {
    const char* line;
    const char* sent;  // "" when nothing is relayed
  };
  // A relay is '}', the packet with its path ending at ZDIGI, and a carriage return. Calls after
  // ZDIGI are cut: ",ZDIGI,WIDE:" goes out as ",ZDIGI:". The packet to AIR has no path, so ZDIGI
  // is added. In the last case the header itself names no ZDIGI, and relaying it would send our
  // own relay out again.
  const RelayCase cases[] = {
      {"K1ABC>APRZIP,ZDIGI:!4903.50N/07201.75W>", "}K1ABC>APRZIP,ZDIGI:!4903.50N/07201.75W>\r"},
      {"K1ABC>APRZIP,ZDIGI,WIDE:>hi", "}K1ABC>APRZIP,ZDIGI:>hi\r"},
      {"K1ABC>AIR:>hello", "}K1ABC>AIR,ZDIGI:>hello\r"},
      {"K1ABC>APRS,WIDE*:>no relay", ""},
      // A relay heard back names ZDIGI only inside its information field.
      {"W1AW>APRX46,DIGI*:}K1ABC>APRZIP,ZDIGI:>hi", ""},
  };
  for (const RelayCase& c : cases) {
    SCOPED_TRACE(c.line);
    IntakeStation s;
    s.st.masterMode = "ZDIGI";
    s.hear(c.line);
    // Compares everything sent to the TNC, so an extra or repeated relay fails as well.
    EXPECT_EQ(s.tnc->written, c.sent);
  }
}

TEST(DecodeLine, MicEEmergencyRaisesTheAlarm) {
  IntakeStation s;
  // In Mic-E the first three destination characters carry the message bits, and a digit stands for
  // 0. The 3, 3 and 2 here give three zeros, which is the emergency message.
  s.hear("N0CALL>332564:`dI(oXt>/");
  findStation(s.st, call9("N0CALL"));
  ASSERT_GT(s.st.currentStation, 0);
  EXPECT_EQ(s.st.alarmStation, s.st.currentStation);
  // Place 10 comes straight after the nine-character call and takes the alarm mark.
  EXPECT_EQ(s.st.stationLine[s.st.currentStation].at(10), 'A');
}

TEST(DecodeLine, EachLineStartsFromAFreshLinesValues) {
  // The fields get values unlike a fresh line's, so that one forgotten by reset() breaks the
  // comparison. A field added to RxLine is covered here only if it is given such a value too and
  // the comparison looks at it.
  RxLine rx;
  // 18 characters of header and 100 of text make the 118 that the capacity check below relies on.
  rx.line = "N0CALL>APRS,WIDE*:" + std::string(100, 'x');
  rx.howHeard = "g";
  rx.sourceCall = "N0CALL   ";
  rx.destCall = "APRS     ";
  rx.sourceEnd = 6;
  rx.infoStart = 18;
  rx.dataType = "x";
  rx.accepted = rx.newPositionMarked = rx.statusPending = -1;
  rx.statusText = "text";
  rx.continuationDone = rx.secondRecordPending = 1;
  rx.secondRecord = "W1AW";
  rx.secondRecordSlot = 3;
  rx.emergencyReported = -1;
  rx.micEText = "Mic-E text";
  rx.micELine = "a line";
  rx.reset();
  EXPECT_TRUE(rx == RxLine{});
  EXPECT_GE(rx.line.capacity(), 118u);  // the next line is written where this one was

  // What a decoder left of the last line is gone when the next comes.
  IntakeStation s;
  // The status packet heard next is no Mic-E packet, so the texts set here must go by the clearing
  // at the start of a line.
  s.st.rx.micEText = "Mic-E text";
  s.st.rx.micELine = "N0CALL>APRS:@011200z...";
  s.st.rx.dataType = "@";
  s.hear("N0CALL>APRS,WIDE*:>back home");
  EXPECT_EQ(s.st.rx.micEText, "");
  EXPECT_EQ(s.st.rx.micELine, "");
  EXPECT_EQ(s.st.rx.dataType, ">");
}

TEST(DecodeLine, ALineWaitingInTheLineBufferIsDecodedThere) {
  IntakeStation s;
  s.hear("K2XYZ>APRS:>first");
  s.st.rx.micEText = "Mic-E text";
  s.st.rx.line = "N0CALL>APRS,WIDE*:>second";
  // The argument is the state's own line buffer. Clearing the old values must therefore not take
  // the text with it, or there would be nothing left to decode.
  DecodeLine(s.st, s.st.rx.line);
  EXPECT_EQ(s.st.rx.line, "N0CALL>APRS,WIDE*:>second");
  EXPECT_EQ(s.st.rx.sourceCall, "N0CALL   ");
  EXPECT_EQ(s.st.rx.micEText, "");
  // One record from each of the two lines: K2XYZ and N0CALL.
  EXPECT_EQ(s.st.stationCount, 2);
}

}  // namespace
}  // namespace tarvo::testing
