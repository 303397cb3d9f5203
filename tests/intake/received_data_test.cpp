// What was heard is what the tables keep: monitor lines fed through the
// receive path, each table of named packets with the station record it must
// leave. The packets are composed from the published APRS formats; the
// compressed ones come from a search over real places for positions whose
// characters fall on "*", "_", "!" and ".".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/tables.h"
#include "core/text.h"
#include "intake/radio_fixture.h"

namespace tarvo::testing {
namespace {

// A station record from column 11 (type, stamp, position, symbol and the
// rest), trailing blanks removed; "none" when the call has no record.
std::string recordFrom11(RadioStation& s, const std::string& call) {
  const int slot = s.slotOf(call);
  return slot < 0 ? "none" : trimRight(s.st.stationLine[slot].mid(11));
}

// The station's status text (status record from column 18), "none" when
// it has no status record.
std::string statusTextOf(RadioStation& s, const std::string& call) {
  for (int i = 1; i <= s.st.statusCount; ++i)
    if (s.st.statusLine[i].mid(1, 9) == call9(call)) return trimRight(s.st.statusLine[i].mid(18));
  return "none";
}

struct HeardCase {
  const char* name;
  std::vector<std::string> lines;                           // heard in order
  std::vector<std::pair<std::string, std::string>> records;  // call, record from column 11
};

// Hears the lines `gap` seconds apart and checks every record.
void expectRecords(const HeardCase& c, double gap) {
  SCOPED_TRACE(c.name);
  RadioStation s;
  for (const std::string& line : c.lines) {
    s.hear(line);
    s.wait(gap);
  }
  for (const auto& [call, record] : c.records) EXPECT_EQ(recordFrom11(s, call), record) << call;
}

// An object's record: the text, then from column 75 the tag of its sender
// (the last 4 characters of the call between "<" and ">").
std::string objectRecord(const std::string& fromColumn11, const std::string& tag) {
  return padTo(fromColumn11, 64) + tag;
}

// Lines of one station heard 10 s apart: past the 8-second duplicate test,
// still within the minute of the stamp 011200z.
constexpr double Apart = 10;

// A new report replaces everything after the position and symbol.
TEST(ReceivedData, ANewReportReplacesTheWholeRecord) {
  const HeardCase cases[] = {
      {"shorter comment",
       {"K1ABC>APRS:!4903.50N/07201.75W-On my way to work", "K1ABC>APRS:!4903.50N/07201.75W-Home"},
       {{"K1ABC", "!011200z4903.50N/07201.75W-Home"}}},
      {"altitude gone",
       {"K1ABC>APRS:=4903.50N/07201.75W>/A=001234 climbing", "K1ABC>APRS:=4903.50N/07201.75W>driving"},
       {{"K1ABC", "=011200z4903.50N/07201.75W>driving"}}},
      {"course and speed gone",
       {"K1ABC>APRS:@011159z4903.50N/07201.75W>088/036", "K1ABC>APRS:@011200z4903.52N/07201.70W>"},
       {{"K1ABC", "@011200z4903.52N/07201.70W>"}}},
      {"PHG and comment gone",
       {"W2DIG>APRS:!4130.50N\\07215.25W#PHG5130/Hilltop digi", "W2DIG>APRS:!4130.50N\\07215.25W#"},
       {{"W2DIG", "!011200z4130.50N\\07215.25W#"}}},
      // The first report of a station heard through a known digipeater
      // follows its vicinity placement; nothing of ".vicinity" remains.
      {"vicinity placeholder gone",
       {"W2DIG>APRS:!4904.00N/07202.00W#", "K1ABC>APRS,W2DIG*:!4903.50N/07201.75W-"},
       {{"K1ABC", "!011200z4903.50N/07201.75W-"}}},
      {"weather symbol without data after a long comment",
       {"WX1>APRS:!4903.50N/07201.75W-Weather station being set up", "WX1>APRS:!4903.50N/07201.75W_"},
       {{"WX1", "!011200z4903.50N/07201.75W_"}}},
  };
  for (const HeardCase& c : cases) expectRecords(c, Apart);
}

// The form of a report is decided by its data type and layout: compressed
// characters and comments that hold "*", "_", "!" or "." where the object,
// leading-text and "_" rules look do not change what it says.
TEST(ReceivedData, ALaidOutReportIsDecodedAsTheReportItIs) {
  const HeardCase cases[] = {
      // "!" compressed: info 10 (last longitude character) "*", the older
      // object form's mark. 39 00.00 N, 77 18.00 W.
      {"compressed, '*' at info 10", {"K3ABC>APRS:!/:h!!:x**>7P[Rolling"},
       {{"K3ABC", "!011200z3900.00N/07718.00W>088/036/Rolling"}}},
      // Info 10 "_": an object kill mark, and "_" would become "-".
      {"compressed, '_' at info 10", {"K3ABC>APRS:!/:h!!;)X_>7P[Rolling"},
       {{"K3ABC", "!011200z3900.00N/07645.36W>088/036/Rolling"}}},
      // Info 11 is the symbol: a weather station stays one, with its data.
      {"compressed weather symbol at info 11", {"K3WX>APRS:!/:h!!;$!!_ !!220/004g005t077r000"},
       {{"K3WX", "!011200z3900.00N/07700.00W_220/004g005t077r000"}}},
      // "!" at info 5 and "." five places on, both compressed characters.
      {"compressed, '!' and '.' five apart", {"K3ABC>APRS:=/;$!!:q2.>7P[Net control"},
       {{"K3ABC", "=011200z3830.00N/07736.03W>088/036/Net control"}}},
      // Stamped: info 10 is the first latitude character.
      {"stamped compressed, '*' at info 10", {"KL7AB>APRS:@011158z/*X!!&k!!>7P[Barrow"},
       {{"KL7AB", "@011158z7100.00N/15700.00W>088/036/Barrow"}}},
      {"stamped compressed, '_' at info 10 and 11", {"VK2AB>APRS:@011158z/__!!t]!!>7P[Sydney"},
       {{"VK2AB", "@011158z3400.00S/15100.00E>088/036/Sydney"}}},
      // "_" at info 11 turned into "-" would move it 64 miles north.
      {"stamped compressed, '_' at info 11", {"K3ABC>APRS:@011158z/:_{Z:x**>7P[Mobile"},
       {{"K3ABC", "@011158z3910.44N/07718.00W>088/036/Mobile"}}},
      {"stamped compressed, '!' at info 11 and '.' at 16", {"K6ABC>APRS:@011158z/?!Sx.t.\\>7P[Offshore"},
       {{"K6ABC", "@011158z3038.40N/12457.00W>088/036/Offshore"}}},
      // Uncompressed reports whose comment holds a "!" with a "." 5 later.
      {"plain, '!' in the comment", {"K1ABC>APRS:=4903.50N/07201.75W-QRV 146.52! Sat. 9am"},
       {{"K1ABC", "=011200z4903.50N/07201.75W-QRV 146.52! Sat. 9am"}}},
      {"stamped plain, '!' in the comment", {"K1ABC>APRS:@011158z4903.50N/07201.75W>Hi! Net. on"},
       {{"K1ABC", "@011158z4903.50N/07201.75W>Hi! Net. on"}}},
      // The leading-text rule still finds a report behind a beacon text.
      {"report after leading text", {"K1ABC>BEACON:TNC beacon !4903.50N/07201.75W-x"},
       {{"K1ABC", "!011200z4903.50N/07201.75W-x"}}},
      // Objects in both forms are still objects.
      {"object", {"K1ABC>APRS:;LEADER   *011158z4903.50N/07201.75W>parade"},
       {{"LEADER", objectRecord("*011158z4903.50N/07201.75W>parade", "<1ABC>")}}},
      {"object in the older form", {"K1ABC>APRS:LEADER   *011158z4903.50N/07201.75W>parade"},
       {{"LEADER", objectRecord("*011158z4903.50N/07201.75W>parade", "<1ABC>")}}},
  };
  for (const HeardCase& c : cases) expectRecords(c, Apart);
}

// "BOX" places a station near its digipeater only while it has no position.
// The digipeater's "{000" asks for no spread, so the place is its own.
TEST(ReceivedData, BoxNeverReplacesAKnownPosition) {
  const std::string digi = "W2DIG>APRS:!4904.00N/07202.00W#PHG5130{000";
  const HeardCase cases[] = {
      {"own position kept",
       {digi, "K1ABC>APRS:!4903.50N/07201.75W-Home", "K1ABC>APRS,W2DIG*:>Write to PO BOX 12"},
       {{"K1ABC", "!011200z4903.50N/07201.75W-Home"}}},
      {"no position yet: placed",
       {digi, "K1ABC>APRS:>First heard direct", "K1ABC>APRS,W2DIG*:>Write to PO BOX 12"},
       {{"K1ABC", "@011200z4904.  N\\07202.  W.vicinity"}}},
  };
  for (const HeardCase& c : cases) expectRecords(c, Apart);
}

// Items, like objects, escape the duplicate test; positions do not.
TEST(ReceivedData, ItemsInABurstAreAllKept) {
  const HeardCase cases[] = {
      {"three items a second apart",
       {"K1ABC>APRS:)AID1!4903.50N/07201.75W-", "K1ABC>APRS:)AID2!4904.50N/07202.75W-",
        "K1ABC>APRS:)AID3!4905.50N/07203.75W-First aid"},
       {{"AID1", objectRecord("*011200z4903.50N/07201.75W-", "<1ABC>")},
        {"AID2", objectRecord("*011200z4904.50N/07202.75W-", "<1ABC>")},
        {"AID3", objectRecord("*011200z4905.50N/07203.75W-First aid", "<1ABC>")}}},
      {"two positions a second apart: the second is a duplicate",
       {"K1ABC>APRS:!4903.50N/07201.75W-first", "K1ABC>APRS:!4904.50N/07202.75W-second"},
       {{"K1ABC", "!011200z4903.50N/07201.75W-first"}}},
  };
  for (const HeardCase& c : cases) expectRecords(c, 1);
}

// Altitudes are feet in the record: Mic-E sends metres above -10000 m in
// three base-91 characters before "}", a compressed GGA fix 1.002^cs feet.
// A blank course character carries no course, speed, range or altitude.
TEST(ReceivedData, AltitudesInFeet) {
  // Mic-E of the D-700 form (destination S32U6T): 33 25.64 N, 72 45.12 W,
  // course 088, speed 036, "Returning.".
  const std::string micE = "K1ABC>S32U6T:`dI(oXt>/]";
  const std::string fix = "@011200z3325.64N/07245.12W>088/036/D-700/M3/Returning./A=";
  const HeardCase cases[] = {
      {"Mic-E 1000 m", {micE + "\">q}mobile"}, {{"K1ABC", fix + "003281"}}},
      {"Mic-E sea level", {micE + "\"3r}mobile"}, {{"K1ABC", fix + "000000"}}},
      {"Mic-E 100 m below sea level", {micE + "\"2i}mobile"}, {{"K1ABC", fix + "-00328"}}},
      {"Mic-E balloon at 30000 m", {micE + "%lT}mobile"}, {{"K1ABC", fix + "098425"}}},
      // t "3": a GGA fix. cs 4610 is 10004.5 feet, 3110 is 499.6, 0 is 1.
      {"compressed 10005 ft", {"K1ABC>APRS:=/5L!!<*e7>S]3"},
       {{"K1ABC", "=011200z4930.00N/07245.00W>/A=010005 /"}}},
      {"compressed 500 ft", {"K1ABC>APRS:=/5L!!<*e7>C13"},
       {{"K1ABC", "=011200z4930.00N/07245.00W>/A=000500 /"}}},
      {"compressed 1 ft", {"K1ABC>APRS:=/5L!!<*e7>!!3"},
       {{"K1ABC", "=011200z4930.00N/07245.00W>/A=000001 /"}}},
      {"compressed blank course with a GGA type", {"K1ABC>APRS:=/5L!!<*e7> !3Hello"},
       {{"K1ABC", "=011200z4930.00N/07245.00W>Hello"}}},
      {"compressed blank course with a tracker type", {"K1ABC>APRS:=/5L!!<*e7> P-hello"},
       {{"K1ABC", "=011200z4930.00N/07245.00W>hello"}}},
      {"plain /A= stays feet", {"K1ABC>APRS:!4903.50N/07201.75W>/A=001234"},
       {{"K1ABC", "!011200z4903.50N/07201.75W>/A=001234"}}},
  };
  for (const HeardCase& c : cases) expectRecords(c, Apart);
}

// A position that does not parse, or a compressed form behind a table
// character the format does not allow, is no position: the station keeps
// what it had and the text becomes its status text.
TEST(ReceivedData, APositionThatDoesNotParseIsNotStored) {
  struct Case {
    const char* name;
    const char* info;    // from K1ABC, after it was heard at 4903.50N/07201.75W
    const char* record;  // K1ABC's record from column 11 afterwards
  };
  const std::string before = "!011200z4903.50N/07201.75W-Home";
  const Case cases[] = {
      {"latitude over 90", "!9130.00N/07201.75W-bad", nullptr},
      {"longitude over 180", "!4903.50N/18101.75W-bad", nullptr},
      {"minutes over 59", "!4960.00N/07201.75W-bad", nullptr},
      {"digit missing inside the latitude", "!49 3.50N/07201.75W-bad", nullptr},
      {"letter in the longitude", "!4903.50N/072O1.75W-bad", nullptr},
      {"degrees blanked", "!4 03.50N/07201.75W-bad", nullptr},
      {"compressed south of the pole", "=/{{{{NN!!>7P[bad", nullptr},
      {"compressed table '#'", "=#5L!!<*e7>7P[bad", nullptr},
      {"compressed table 'k'", "=k5L!!<*e7>7P[bad", nullptr},
      {"compressed table blank", "= 5L!!<*e7>7P[bad", nullptr},
      // What the formats allow still reads.
      {"ambiguity blanks the minutes", "!49  .  N/072  .  W-fuzzy", "!011200z49  .  N/072  .  W-fuzzy"},
      {"compressed overlay letter", "=A5L!!<*e7>7P[", "=011200z4930.00NA07245.00W>088/036/"},
      {"compressed overlay digit", "=e5L!!<*e7>7P[", "=011200z4930.00N407245.00W>088/036/"},
      {"compressed alternate table", "=\\5L!!<*e7>7P[", "=011200z4930.00N\\07245.00W>088/036/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioStation s;
    s.hear("K1ABC>APRS:!4903.50N/07201.75W-Home");
    s.wait(Apart);
    s.hear(std::string("K1ABC>APRS:") + c.info);
    if (c.record) {
      EXPECT_EQ(recordFrom11(s, "K1ABC"), c.record);
    } else {
      EXPECT_EQ(recordFrom11(s, "K1ABC"), before);
      EXPECT_EQ(statusTextOf(s, "K1ABC"), c.info);
    }
  }
}

// Nothing heard puts a new station off the globe: it is created without a
// position and keeps none.
TEST(ReceivedData, ABadPositionNeverPlacesANewStation) {
  const HeardCase cases[] = {
      {"latitude over 90", {"K1ABC>APRS:!9130.00N/07201.75W-bad"}, {{"K1ABC", "@011200z0000.00N/00000.00W/"}}},
      {"compressed south of the pole", {"K1ABC>APRS:=/{{{{NN!!>7P[bad"},
       {{"K1ABC", "@011200z0000.00N/00000.00W/"}}},
      {"Mic-E latitude minutes over 59", {"K1ABC>S37U6T:`dI(oXt>/]mobile"},
       {{"K1ABC", "@011200z0000.00N/00000.00W/"}}},
  };
  for (const HeardCase& c : cases) expectRecords(c, Apart);
}

// The trace query is answered with the path of the query itself.
TEST(ReceivedData, TraceAnswersWithTheQuerysOwnHeader) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // the query is the last
    std::string answer;
  };
  const Case cases[] = {
      {"a new path after an old one",
       {"K1ABC>APRS,RELAY*:>asking", "K1ABC>APRS,W2DIG*,WIDE2-1::W1AW     :?APRST"},
       ":K1ABC    :PATH= K1ABC>APRS,W2DIG*,WIDE2-1:}"},
      {"the first packet of the station", {"K2DEF>APRS,WIDE1*::W1AW     :?APRST"},
       ":K2DEF    :PATH= K2DEF>APRS,WIDE1*:}"},
      {"the older message form", {"K2DEF>APRX,W2DIG,WIDE2*:W1AW     :?APRST"},
       ":K2DEF    :PATH= K2DEF>APRX,W2DIG,WIDE2*:}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioStation s;
    for (const std::string& line : c.lines) {
      s.hear(line);
      s.wait(Apart);
    }
    EXPECT_EQ(s.sent(), std::vector<std::string>{c.answer});
  }
}

// A message is the operator's only for the own call, with or without the
// same SSID; a call that merely begins with the same letters is another's.
TEST(ReceivedData, MessagesOnlyForTheOwnCall) {
  struct Case {
    const char* own;
    const char* addressee;  // 9 characters
    bool kept;
    bool acknowledged;
  };
  const Case cases[] = {
      {"W1AW", "W1AW     ", true, true},    {"W1AW", "W1AW-7   ", true, false},
      {"W1AW", "W1AWX    ", false, false},  {"W1AW", "W1A      ", false, false},
      {"W1AW", "W1A-3    ", false, false},  {"W1AW", "W1AWXY-1 ", false, false},
      {"W1AW-9", "W1AW-9   ", true, true},  {"W1AW-9", "W1AW     ", true, false},
      {"W1AW-9", "W1AW-1   ", true, false}, {"W1AW-9", "W1AW9    ", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " gets " + c.addressee);
    RadioStation s;
    s.st.stationLine[0].setMid(1, call9(c.own));
    s.hear(std::string("K1ABC>APRS::") + c.addressee + ":Hello there{5");
    EXPECT_EQ(s.st.incomingCount, c.kept ? 1 : 0);
    if (c.kept) {
      EXPECT_EQ(s.st.incomingLine[1], "K1ABC    :Hello there{5");
    }
    EXPECT_EQ(s.sent(), c.acknowledged ? std::vector<std::string>{":K1ABC    :ack5"} : std::vector<std::string>{});
  }
}

// Group bulletins are kept only for configured groups; plain ones always.
TEST(ReceivedData, GroupBulletinsNeedAConfiguredGroup) {
  struct Case {
    const char* groups;
    const char* addressee;  // 9 characters
    const char* kept;       // bulletin record, "" when none
  };
  const Case cases[] = {
      {"", "BLN1WX   ", ""},
      {"", "BLN1     ", "K1ABC> BLN1 :Storm watch"},
      {" , ", "BLN1WX   ", ""},
      {"ARES", "BLN1WX   ", ""},
      {"WX", "BLN1WX   ", "K1ABC>1WX   :Storm watch"},
      {"ARES,WX", "BLN1WXMD ", "K1ABC>1WXMD :Storm watch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("groups '") + c.groups + "' and " + c.addressee);
    RadioStation s;
    s.st.bulletinGroups = c.groups;
    s.hear(std::string("K1ABC>APRS::") + c.addressee + ":Storm watch");
    EXPECT_EQ(s.st.bulletinCount, *c.kept ? 1 : 0);
    EXPECT_EQ(trimRight(s.st.bulletinLine[1].str()), c.kept);
  }
}

// A source that cannot name a station never creates one.
TEST(ReceivedData, SourcesThatNameNoStationAreJunk) {
  struct Case {
    const char* name;
    const char* line;
    const char* trace;  // "Src?" for junk
    const char* call;   // the station made, nullptr for none
  };
  const Case cases[] = {
      {"empty SSID", "N0CALL->APRS:>hello there", "Src?", nullptr},
      {"SSID 16", "N0CALL-16>APRS:>hello there", "Src?", nullptr},
      {"SSID of letters", "N0CALL-AB>APRS:>hello there", "Src?", nullptr},
      {"two SSIDs", "N0CALL-1-2>APRS:>hello there", "Src?", nullptr},
      {"underscore in the base", "N0C_LL>APRS:>hello there", "Src?", nullptr},
      {"blank in the base", " N0CALL>APRS:>hello there", "Src?", nullptr},
      {"relayed, '#' in the inner source", "K1GATE>APRS,WIDE:}N0C#LL>APRS,TCPIP*:>hello there", "Src?", nullptr},
      // Each side of the digits and of both cases of letters.
      {"'/' in the base", "N0/CALL>APRS:>hello there", "Src?", nullptr},
      {"':' in the base", "N0:CALL>APRS:>hello there", "Src?", nullptr},
      {"'@' in the base", "N0@CALL>APRS:>hello there", "Src?", nullptr},
      {"'[' in the base", "N0[CALL>APRS:>hello there", "Src?", nullptr},
      {"'`' in the base", "N0`CALL>APRS:>hello there", "Src?", nullptr},
      {"'{' in the base", "N0{CALL>APRS:>hello there", "Src?", nullptr},
      {"a byte above 127 in the base", "N0\xc1" "CALL>APRS:>hello there", "Src?", nullptr},
      {"a short line with junk in the base", "N_C>AP:>hi", "Src?", nullptr},
      {"a short line", "K9Z>AP:>hi", "New:", "K9Z"},
      {"small letters", "N0call-9>APRS:>hello there", "New:", "N0call-9"},
      {"SSID 15", "N0CALL-15>APRS:>hello there", "New:", "N0CALL-15"},
      {"SSID 0", "N0CALL-0>APRS:>hello there", "New:", "N0CALL-0"},
      {"repeated by itself", "N0CALL-7*>APRS:>hello there", "New:", "N0CALL-7"},
      {"nine-letter internet call", "ABCDEFGHI>APRS:>hello there", "New:", "ABCDEFGHI"},
      {"ten-letter call, cut to nine", "ABCDEFGHIJ>APRS:>hello there", "New:", "ABCDEFGHI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioStation s;
    s.hear(c.line);
    EXPECT_EQ(s.st.traceWord, c.trace);
    EXPECT_EQ(s.st.stationCount, c.call ? 1 : 0);
    EXPECT_EQ(s.st.statusCount, c.call ? 1 : 0);
    if (c.call) {
      EXPECT_EQ(trimRight(s.st.stationLine[1].mid(1, 9)), c.call);
    }
  }
}

}  // namespace
}  // namespace tarvo::testing
