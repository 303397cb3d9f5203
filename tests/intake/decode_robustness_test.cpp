// Thousands of damaged lines: cut, overwritten, stretched. Nothing may crash
// and no table may grow past its capacity.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "decode/decode_fixture.h"
#include "intake/intake.h"
#include "platform/serial.h"
#include "support/mutate.h"

namespace tarvo::testing {
namespace {

// Both tests take these 18 lines in turn and damage them. The literal with \x1d is split in two
// because a hex escape takes in every hex digit that follows, so the d after it would otherwise
// become part of the character code.
const char* const Seeds[] = {
    "N0CA-1>APRS,WIDE2-1:!4903.50N/07201.75W-Test",
    "W1AW>APRS,TCPIP*:@092345z4130.50N/07215.25W_220/004g005t077r000p000P000h50b09900",
    "K1ABC-9>APRS,WIDE1-1:=/5L!!<*e7>7P[comment",
    "K1ABC-9>APRS,WIDE1-1:@092345z/5L!!<*e7>}P-",
    "N0CB-9>S32U6T,WIDE1-1,WIDE2-1:`dI(oXt>/]\"4T}=",
    "N0CB-9>332564:'dI(oXt>/`7F00>hello",
    "N0CB-9>SZ2UVT:\x1d" "dI(oXt>\x1d!\"#$%",
    "N0CC>APRS:>Net tonight",
    "N0CD>APRS::N0CE     :Hello there{12",
    "N0CF>APRS:;LEAFS    *092345z4903.50N/07201.75W>parade",
    "WX1>APRS:_10090556c220s004g005t077r000p000P000h50b09900",
    "N0CG>APRS:)AID#2!4903.50N/07201.75WA",
    "N0CH>APRS:[FM18LV]",
    "N0CH>APRS:]>[FM18LV] x",
    "N0CI>APRS:T#005,199,000,255,073,123,01101001",
    "VK2XX>APRS,DIGI1*:TNC beacon !3352.10S/15112.35E-Sydney",
    "N0CJ>APRS,DIGI1*:!0000.00N/00000.00W-",
    "N0CK>APRS:/092345h4903.  N/07201.  W>088/036/A=001234",
};

// The ASSERT macros return from this helper alone, so a caller has to check HasFatalFailure
// afterwards to stop its own loop.
void expectTablesInShape(const State& st) {
  ASSERT_GE(st.stationCount, 0);
  ASSERT_LE(st.stationCount, StationCapacity - 1);
  ASSERT_GE(st.statusCount, 0);
  ASSERT_LE(st.statusCount, ListCapacity - 1);
  ASSERT_GE(st.trafficCount, 0);
  ASSERT_LE(st.trafficCount, ListCapacity - 1);
  ASSERT_GE(st.historyCount, 0);
  ASSERT_LE(st.historyCount, HistoryLines);
  ASSERT_GE(st.incomingCount, 0);
  ASSERT_LE(st.incomingCount, MessageRows);
  ASSERT_GE(st.outgoingCount, 0);
  ASSERT_LE(st.outgoingCount, MessageRows);
  // -1 stands for no station found, so it is a valid value here.
  ASSERT_GE(st.currentStation, -1);
  ASSERT_LE(st.currentStation, st.stationCount);
  ASSERT_EQ(st.workLine.str().size(), 80u);
}

// Runs the decoders in a row on one line and one shared state, mostly whatever the line's type, so
// they also meet text the dispatcher would send elsewhere. The fixed seed lets a failure be
// repeated.
TEST_F(DecodeTest, DamagedLinesStraightIntoTheDecoders) {
  std::mt19937 rng(4242);
  for (int i = 0; i < 6000; ++i) {
    std::string line = mutate(rng, Seeds[i % std::size(Seeds)]);
    prepare(line);
    std::string dest = mid(line, st.rx.sourceEnd + 2, 6);
    int first = codeAt(line, st.rx.infoStart + 1);
    // 96 and 39 are the backquote and the apostrophe, 28 and 29 are control characters.
    if (first == 96 || first == 39 || first == 28 || first == 29)
      DecodeMicE(st, dest, i % 2 ? "Mic-E" : "Old-b");
    DecodePosition(st);
    DecodeGridSquare(st, line, st.rx.infoStart, st.rx.sourceCall);
    MovedTest(st, st.workLine);
    PlaceInVicinity(st, line, st.rx.sourceEnd);
    std::string tail = mid(line, st.rx.infoStart + 1);
    // A cut can leave nothing after the colon; '/' is then passed as the first character.
    DecodeCompressed(st, tail.empty() ? '/' : tail[0], line, st.rx.infoStart + 8);
    expectTablesInShape(st);
    if (::testing::Test::HasFatalFailure()) FAIL() << "after line " << i << ": " << line;
  }
}

// The whole receive path, as the station polls it: channel 1 is an
// in-memory TNC, and the commits run after each line.
TEST_F(DecodeTest, DamagedLinesThroughThePoll) {
  auto device = std::make_unique<LoopbackDevice>();
  LoopbackDevice& tnc = *device;
  st.io.serial.attach(1, std::move(device), 1);
  std::mt19937 rng(777);
  for (int i = 0; i < 6000; ++i) {
    // Fresh sources so that the station table fills and evicts.
    std::string line = mutate(rng, Seeds[i % std::size(Seeds)]);
    int gt = instr(line, ">");
    if (i % 3 == 0 && gt > 0) line = "S" + std::to_string(i) + mid(line, gt);
    station.clock().advance(9);
    refreshStamps(st);
    tnc.feed(line + "\r");
    PollTnc(st);
    st.tncInput.clear();
    // Input the poll left behind is dropped, so that one damaged line cannot run into the next.
    if (int n = st.io.serial.waiting(1)) st.io.serial.read(1, n);
    tnc.written.clear();
    expectTablesInShape(st);
    if (::testing::Test::HasFatalFailure()) FAIL() << "after line " << i << ": " << line;
  }
  EXPECT_GT(st.stationCount, 100);  // the lines did reach the tables
}

}  // namespace
}  // namespace tarvo::testing
