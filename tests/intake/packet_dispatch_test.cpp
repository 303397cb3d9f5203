/*
 * Checks which decoder an information field is routed to and what the dispatcher changes on the
 * way. A table of fields goes through ChoosePacketRoute, which sees the line, the line as
 * received, the position of the colon and whether the station is known. The other tests mostly
 * call DispatchPacket on a prepared station and read the outcome from the shared state: the
 * rewritten line, the station's record and its hourly count. Its return value tells whether the
 * packet was a kill. The receive values and the sender's record have to be set up before the
 * dispatch, since it works on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tables.h"
#include "core/text.h"
#include "intake/packet_dispatch.h"
#include "intake_fixture.h"

namespace tarvo::testing {
namespace {

const std::string Header = "N0CALL>APRS:";  // infoStart 12
// N0CALL, ">", APRS and ":" take 6 + 1 + 4 + 1 characters. Positions count from 1, so information
// character n stands at Is + n; a changed Header needs a changed Is.
constexpr int Is = 12;

struct RouteCase {
  std::string info;
  bool known;
  PacketRoute route;
};

// Length matters as well as the opening text: "!!" is raw weather at 42 and 46 characters in all
// but a position at 43. With known false, a kill goes to KillUnknown and positionless weather
// falls through to Status, the route for text that nothing else claims.
const RouteCase Routes[] = {
    {"?APRS?", true, PacketRoute::Query},
    {"?aprs? 4903.50,07201.75,100", true, PacketRoute::Query},
    {"?WX?", true, PacketRoute::WeatherQuery},
    {"xAPRSM>12345678901234", true, PacketRoute::NetMinimize},
    {"?CQ? anyone", true, PacketRoute::CqPing},
    {"Ping! hello", true, PacketRoute::CqPing},
    {"DX de K1ABC   14025.0 W1XYZ", true, PacketRoute::DxSpot},
    // Each text test needs all of its text, wherever its first character is.
    {"?APRS", true, PacketRoute::Status},
    {"?WX", true, PacketRoute::Status},
    {"!APRSM>12345678901234", true, PacketRoute::NetMinimize},
    {"=A5L!!<*e7>7P[", true, PacketRoute::Position},  // compressed on overlay table A
    {"?CQ", true, PacketRoute::Status},
    {"Ping!", true, PacketRoute::Status},
    {"DX de", true, PacketRoute::Status},
    {"$ULX" + std::string(45, '0'), true, PacketRoute::RawGps},
    {"!!" + std::string(40, '0'), true, PacketRoute::RawWeather},
    {"!!" + std::string(44, '0'), true, PacketRoute::RawWeather},
    {"!!" + std::string(41, '0'), true, PacketRoute::Position},
    {"$ULT" + std::string(45, '0'), true, PacketRoute::RawWeather},
    {"#" + std::string(13, '1'), true, PacketRoute::RawWeather},
    {"*" + std::string(13, '1'), true, PacketRoute::RawWeather},
    {":W1AW     :hello{12", true, PacketRoute::Message},
    {":BLN1     :bulletin", true, PacketRoute::Message},
    {"W1AW     :older form", true, PacketRoute::OldMessage},
    {"BLN1AB123:older bulletin", true, PacketRoute::OldMessage},
    {"KB1-XYZ  :older form with a dash", true, PacketRoute::OldMessage},
    {")AIDSTN!4903.50N/07201.75W-", true, PacketRoute::Item},
    {";LEADER   *092345z4903.50N/07201.75W>", true, PacketRoute::Object},
    {";LEADER   _092345z4903.50N/07201.75W>", true, PacketRoute::Object},
    {";LEADER   _092345z4903.50N/07201.75W>", false, PacketRoute::KillUnknown},
    {"LEADER   *092345z4903.50N/07201.75W>", true, PacketRoute::OldObject},
    {"LEADER   _092345z4903.50N/07201.75W>", false, PacketRoute::KillUnknown},
    {"$GPRMC,120000,A,4903.50,N,07201.75,W", true, PacketRoute::RawGps},
    {"_01011234c220s004g005t077", true, PacketRoute::PositionlessWeather},
    {"_01011234c220s004g005t077", false, PacketRoute::Status},
    {"Hello there!4903.50N/07201.75W>", true, PacketRoute::PositionAfterText},
    {"!4903.50N/07201.75W>", true, PacketRoute::Position},
    {"=4903.50N/07201.75W>", true, PacketRoute::Position},
    {"@092345z4903.50N/07201.75W>", true, PacketRoute::PositionStamped},
    {"/092345z4903.50N/07201.75W>", true, PacketRoute::PositionStamped},
    {"*092345z4903.50N/07201.75W>", true, PacketRoute::PositionStamped},
    {"-092345z4903.50N/07201.75W>", true, PacketRoute::PositionStamped},
    {"[FM18LV]", true, PacketRoute::GridSquare},
    {">status text", true, PacketRoute::GridSquare},
    {"T#005,199,000,255,073,123,01101001", true, PacketRoute::Status},
    {"just a beacon", true, PacketRoute::Status},
};

TEST(Dispatch, EachInformationFieldReachesItsDecoder) {
  for (const RouteCase& c : Routes) {
    SCOPED_TRACE(c.info);
    std::string line = Header + c.info;
    // The line is passed twice because these cases have no substituted character; the next test
    // covers the two being different.
    EXPECT_EQ(ChoosePacketRoute(line, line, Is, c.known), c.route);
  }
}

// The object tests read the characters as received, though "_" at info 10
// or 11 has become "-" in the line.
TEST(Dispatch, ObjectKillSeenAsReceived) {
  std::string received = Header + ";LEADER   _092345z4903.50N/07201.75W>";
  std::string line = received;
  // The semicolon is character 1 and the nine-character name takes 2 to 10, so the kill mark is
  // character 11. Changing it in line alone shows that the kill is read from the received text.
  setMid(line, Is + 11, "-");
  EXPECT_EQ(ChoosePacketRoute(line, received, Is, true), PacketRoute::Object);
  EXPECT_TRUE(IsObjectKill(PacketRoute::Object, received, Is));
}

// Fills in by hand what the receive path would have set, so that a dispatch can be tested without
// polling the TNC.
struct DispatchStation : IntakeStation {
  // Sets up the working values of an accepted packet from a table station.
  void prepare(const std::string& info, const std::string& dest = "APRS") {
    st.rx.line = "N0CALL>" + dest + ":" + info;
    st.rx.infoStart = instr(st.rx.line, ":");
    // The position of the last character of N0CALL, just before the ">".
    st.rx.sourceEnd = 6;
    st.rx.sourceCall = call9("N0CALL");
    st.rx.destCall = padTo(dest, 9);
    // The dispatch updates the record at currentStation, so a sender that is not in the table is
    // added first.
    findStation(st, st.rx.sourceCall);
    if (st.currentStation < 0) addStation(st, st.rx.sourceCall);
  }
};

TEST(Dispatch, ItemIsRewrittenAsAnObject) {
  DispatchStation s;
  // An item carries no time of its own, so the rewritten report takes this stamp. It is set here
  // because the fixture does not refresh the stamps.
  s.st.zuluStamp = "011200z";
  s.prepare(")AID!4903.50N/07201.75W-");
  bool kill = DispatchPacket(s.st, true);
  EXPECT_FALSE(kill);
  // The item became an object, which the object receiver rewrote as a report
  // from a station named AID, tagged with its owner.
  EXPECT_EQ(left(s.st.rx.line, 43), "AID       >APRS:*011200z4903.50N/07201.75W-");
  // The tag holds the last four characters of the sender's call, so N0CALL becomes <CALL>.
  EXPECT_GT(instr(1, s.st.rx.line, "<CALL>"), 0);
}

// The "_" of the kill becomes "-" in the rewritten line, while the return value carries the kill
// to the caller.
TEST(Dispatch, ObjectLosesItsSemicolonAndKillIsReported) {
  DispatchStation s;
  s.prepare(";LEADER   _092345z4903.50N/07201.75W>");
  EXPECT_TRUE(DispatchPacket(s.st, true));
  EXPECT_EQ(left(s.st.rx.line, 43), "LEADER    >APRS:-092345z4903.50N/07201.75W>");
}

TEST(Dispatch, KillOfAnUnknownOwner) {
  DispatchStation s;
  s.prepare(";LEADER   _092345z4903.50N/07201.75W>");
  EXPECT_TRUE(DispatchPacket(s.st, false));
  EXPECT_EQ(s.st.traceWord, "Kld:");
}

TEST(Dispatch, AdjustmentsBeforeTheDispatch) {
  DispatchStation s;
  s.prepare("**hello", "SPCL");
  // Noted before the dispatch, so that the checks do not depend on what it leaves in
  // currentStation.
  const int slot = s.st.currentStation;
  DispatchPacket(s.st, true);
  // The first of the two asterisks has been replaced by ">", and the second stays as text.
  EXPECT_EQ(mid(s.st.rx.line, s.st.rx.infoStart + 1, 2), ">*");
  EXPECT_EQ(s.st.stationLine[slot].at(10), 'S');
  // The hourly count is kept as a character code: 33 is one above a blank, which is 32.
  EXPECT_EQ(codeAt(s.st.stationHourly[slot], 1), 33);
}

// 127 is the largest value a signed char holds, so one more step would turn the count negative.
// Counted from a blank, that is room for 95 packets.
TEST(Dispatch, HourlyCountStopsAt127) {
  DispatchStation s;
  s.prepare(">status");
  s.st.stationHourly[s.st.currentStation].setAt(1, static_cast<char>(127));
  DispatchPacket(s.st, true);
  EXPECT_EQ(codeAt(s.st.stationHourly[s.st.currentStation], 1), 127);
}

TEST(Dispatch, UnclaimedTextIsLeftForTheStatusTable) {
  DispatchStation s;
  s.prepare("just a beacon text");
  DispatchPacket(s.st, true);
  // The return value tells only about kills, so the stage marker has to show how far the packet
  // came.
  EXPECT_EQ(s.st.decodeStage, "doltst");  // the status-table update ran
}

}  // namespace
}  // namespace tarvo::testing
