/*
 * Checks when the station sends its own position, status and objects, and how the time between two
 * sendings grows. Each test sets a due time and an interval, moves the simulated clock just past
 * the due time, calls the sender and reads the packets and the new interval. After each send the
 * interval becomes about 2 s plus a random multiple of the old one, up to a ceiling set by the
 * path, while a changed position starts it afresh. Results are therefore checked as ranges or as
 * averages over seeded runs. Manual sends, the rates dialog and the digipeat warning are tested
 * for their effect on the same state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "transmit/transmit.h"
#include "core/text.h"
#include "transmit/scheduler.h"
#include "transmit_fixture.h"

namespace tarvo::testing {
namespace {

TEST(DecayInterval, CeilingByPathElementsAndMaxInterval) {
  struct Case {
    const char* path;
    double maxInterval;
    int zipLan;
    int elements;
    double ceiling;
  };
  // The rows follow 450 s for each path element, with 600 as the least and the maximum interval as
  // the last word: 3 x 450 = 1350, 5 x 450 = 2250 is cut to 1800, and a maximum of 500 wins over
  // 900. An empty path counts as one element. ZipLan mode changes the ceiling but not the element
  // count.
  const Case cases[] = {
      {" VIA WIDE", 1800, 0, 1, 600},
      {"", 1800, 0, 1, 600},
      {" VIA RELAY,WIDE", 1800, 0, 2, 900},
      {" VIA WIDE1-1,WIDE2-1", 1800, 0, 2, 900},
      {" VIA RELAY,WIDE,WIDE", 1800, 0, 3, 1350},
      {" VIA A,B,C,D,E", 1800, 0, 5, 1800},
      {" VIA RELAY,WIDE/X,Y", 1800, 0, 2, 900},  // commas after a "/" do not count
      {" VIA RELAY,WIDE", 500, 0, 2, 500},
      {" VIA WIDE", 1800, -1, 1, 1350},          // ZipLan counts three
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TransmitStation s;
    s.st.unprotoPath = c.path;
    s.st.maxInterval = c.maxInterval;
    s.st.zipLanMode = c.zipLan;
    EXPECT_EQ(PathElements(c.path), c.elements);
    EXPECT_EQ(IntervalCeiling(s.st), c.ceiling);
  }
}

// The waits between the position reports of a fixed station that never
// changes, each averaged over many stations (the jitter is random).
std::vector<double> meanPositionWaits(const std::string& path, int sends, bool gps) {
  const int Stations = 400;
  // n sendings have n - 1 waits between them.
  std::vector<double> sum(sends - 1, 0);
  TransmitStation s;
  s.st.unprotoPath = path;
  s.st.gpsAttached = gps ? -1 : 0;
  for (int n = 0; n < Stations; ++n) {
    // A fresh start of the schedule, with its own random draws.
    EXPECT_EQ(s.clock().setTime("00:01:00"), ClockSetNotice);  // each run well inside one day
    // A fixed seed for each run makes the averages the same on each execution.
    s.st.random.seed(n + 1);
    // With no earlier packet the first report counts as changed, so the schedule restarts and the
    // 30 set below does not shape the waits.
    s.st.lastPositPacket.clear();
    s.st.positionInterval = 30;
    s.st.positionNextDue = s.st.now() - 1;
    s.sent();
    double last = 0;
    for (int k = 0; k < sends; ++k) {
      // The extra 0.01 s puts the clock past the due time, so that this pass sends. For a GPS
      // station, columns 24-25 of the record are the hundredths of a minute of latitude; writing k
      // there makes each position differ from the one before.
      s.clock().advance(s.st.positionNextDue - s.st.now() + 0.01);
      // A GPS station moves between reports.
      if (gps) s.st.stationLine[0].setMid(24, zeroFill(k % 100, 2));
      SendOwnPositions(s.st);
      // The first sending has no predecessor, so it only sets the starting time.
      if (k > 0) sum[k - 1] += s.st.now() - last;
      last = s.st.now();
    }
  }
  for (double& v : sum) v /= Stations;
  return sum;
}

TEST(PositionSchedule, FixedStationBacksOffToTheCeilingOfItsPath) {
  struct Case {
    const char* path;
    std::vector<double> waits;  // 2 + 1.9 x the one before, from 4 s; then the ceiling
  };
  // From 4 s: 2 + 1.9 x 4 = 9.6, then 2 + 1.9 x 9.6 = 20.2, and so on; 2 + 1.9 x 553 = 1053 is cut
  // to 900. The second list stops at 290 because the next wait, 553 on average, lies so near the
  // ceiling of 600 that cut draws could pull the average down.
  const Case cases[] = {
      {" VIA RELAY,WIDE", {9.6, 20.2, 40.5, 78.9, 152, 290, 553, 900, 900, 900}},
      {" VIA WIDE", {9.6, 20.2, 40.5, 78.9, 152, 290}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::vector<double> got = meanPositionWaits(c.path, static_cast<int>(c.waits.size()) + 1, false);
    // The margin is 5 % and 0.3 s for the remaining randomness: 0.78 s on the first wait, about 45
    // s at the ceiling.
    for (size_t k = 0; k < c.waits.size(); ++k)
      EXPECT_NEAR(got[k], c.waits[k], c.waits[k] * 0.05 + 0.3) << "wait " << k + 1;
  }
  // With one path element every wait from the eighth on is 600 s.
  TransmitStation s;
  s.st.positionNextDue = s.st.now() - 1;
  for (int k = 0; k < 12; ++k) {
    s.clock().advance(s.st.positionNextDue - s.st.now() + 0.01);
    SendOwnPositions(s.st);
  }
  // An exact match is possible because the ceiling is applied after the random factor, so no
  // jitter remains once it is reached.
  EXPECT_EQ(s.st.positionInterval, 600);
  EXPECT_NEAR(s.st.positionNextDue - s.st.now(), 600, 0.5);
}

TEST(PositionSchedule, MovingGpsStationSendsAtAboutItsRate) {
  // Every changed position restarts the interval at 540 / 2 = 270 s, so the
  // wait is 2 + 270 x 1.9 = 515 s on average.
  const std::vector<double> got = meanPositionWaits(" VIA WIDE", 6, true);
  // Starts with the second wait; the margin of 3 % is about 15 s.
  for (size_t k = 1; k < got.size(); ++k) EXPECT_NEAR(got[k], 515, 515 * 0.03) << "wait " << k + 1;
}

TEST(PositionSchedule, SpeedAloneDoesNotRestartTheInterval) {
  struct Case {
    const char* name;
    const char* second;  // columns 38 on of the second report
    bool restarted;
  };
  const Case cases[] = {
      {"new speed and course", "270/055Car", false},
      {"new comment", "090/010Van", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransmitStation s;
    s.st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W>090/010Car";
    s.st.positionNextDue = s.st.now() - 1;
    SendOwnPositions(s.st);  // first report: the interval starts at 4 and decays to 8.6-11.4 s
    EXPECT_LT(s.st.positionInterval, 12);
    // Position and symbol fill columns 19-37, so course and speed are replaced at 38-44 and the
    // comment from 45 on.
    s.st.stationLine[0].setMid(38, c.second);
    s.clock().advance(s.st.positionNextDue - s.st.now() + 0.01);
    SendOwnPositions(s.st);
    // Restarted: 4 s decays again to at most 11.4; grown: at least 16 s.
    if (c.restarted)
      EXPECT_LT(s.st.positionInterval, 12);
    else
      EXPECT_GT(s.st.positionInterval, 16);
  }
}

TEST(StatusSchedule, DueStatusGoesOutAndBacksOff) {
  TransmitStation s;
  // An interval of 300 is already close to the ceiling, so one step must end between 557 and 600.
  s.st.statusInterval = 300;
  s.st.statusNextDue = s.st.now() - 1;
  SendOwnStatus(s.st);
  EXPECT_EQ(right(s.sent(), 19), ">011200zOn the air\r");
  // 2 + 300 x (1.85 to 2.35), within the 600 s ceiling of " VIA WIDE".
  EXPECT_GE(s.st.statusInterval, 557);
  EXPECT_LE(s.st.statusInterval, 600);
  // A call before the due time must leave the due time alone, or frequent calls would keep pushing
  // the status back.
  const double due = s.st.statusNextDue;
  s.clock().advance(30);
  SendOwnStatus(s.st);
  EXPECT_EQ(s.sent(), "") << "not due yet";
  EXPECT_EQ(s.st.statusNextDue, due);
}

TEST(XmtSends, ManualSendsLeaveTheScheduleAlone) {
  for (const char* key : {"P", "S", "A"}) {
    SCOPED_TRACE(key);
    TransmitStation s;
    const double positionDue = s.st.now() + 500, statusDue = s.st.now() + 700;
    s.st.positionNextDue = positionDue;
    s.st.positionInterval = 300;
    s.st.statusNextDue = statusDue;
    s.st.statusInterval = 600;
    // Makes the position count as unchanged, so it is sent because the key asks for it and not
    // because it is new.
    s.st.lastPositPacket = "=3900.00N/07700.00W-Fixed station";  // sent before, unchanged
    XmtChoice(s.st, key);
    const std::string sent = s.sent();
    // "A" sends both, so each flag is false only for the key of the other report.
    const bool position = std::string(key) != "S", status = std::string(key) != "P";
    EXPECT_EQ(instr(sent, "=3900.00N/07700.00W-Fixed station\r") > 0, position) << sent;
    EXPECT_EQ(instr(sent, ">011200zOn the air\r") > 0, status) << sent;
    EXPECT_EQ(instr(sent, "BT !"), 0) << "no beacon-text refresh on a manual send";
    EXPECT_EQ(s.st.positionNextDue, positionDue);
    EXPECT_EQ(s.st.positionInterval, 300);
    EXPECT_EQ(s.st.statusNextDue, statusDue);
    EXPECT_EQ(s.st.statusInterval, 600);
  }
}

TEST(XmtSends, CqPing) {
  TransmitStation s;
  XmtChoice(s.st, "C");
  // The ping goes out as a plain line, with no break or path command before it.
  EXPECT_EQ(s.sent(), "Ping! CQ\r");
}

TEST(ObjectPass, DueOwnObjectsGoOutAndBackOff) {
  struct Case {
    const char* name;
    char live;
    int enabled;
    const char* sent;
  };
  // The marker in column 11 decides: "+" is an own live object, "_" an own killed one, which is
  // still announced, and "*" one heard from elsewhere, which is left alone even when it is due.
  const Case cases[] = {
      {"live object", '+', -1, ";LEADER   *011200z3900.00N/07700.00W-Net control\r"},
      {"killed object", '_', -1, ";LEADER   _011200z3900.00N/07700.00W-Net control\r"},
      {"objects switched off", '+', 0, ""},
      {"an object heard from another station", '*', -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransmitStation s;
    s.st.objectsEnabled = c.enabled;
    s.st.stationCount = 1;
    s.st.stationLine[1] = std::string("LEADER    ") + c.live + "011200z3900.00N/07700.00W-Net control";
    s.st.stationNextDue[1] = s.st.now() - 1;
    s.st.stationInterval[1] = 100;
    SendOwnObjects(s.st);
    EXPECT_EQ(s.sent(), c.sent);
    // An empty expected packet means nothing was sent, so there is no new interval to check.
    if (*c.sent) {
      // 2 + 100 x (1.45 to 1.95).
      EXPECT_GE(s.st.stationInterval[1], 147);
      EXPECT_LE(s.st.stationInterval[1], 197);
      // With a single object, the time of the next object pass is simply that object's due time.
      EXPECT_NEAR(s.st.objectDue, s.st.stationNextDue[1], 1e-9);
    }
  }
}

TEST(ObjectPass, EachObjectWaitsLongerOnHfBeforeItsReport) {
  struct Case {
    const char* name;
    int hf;
    double seconds;  // the wait, then the report (0.2 s before its line, 0.1 s after at 9600 baud)
  };
  // Less the 0.3 s of the report itself, the wait is 0.4 s on VHF and 0.8 s on HF.
  const Case cases[] = {{"VHF", 0, 0.7}, {"HF", -1, 1.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransmitStation s;
    s.st.hfBand = c.hf;
    s.st.objectsEnabled = -1;
    s.st.stationCount = 1;
    s.st.stationLine[1] = "LEADER    +011200z3900.00N/07700.00W-Net control";
    s.st.stationNextDue[1] = s.st.now() - 1;
    s.st.stationInterval[1] = 100;
    const double before = s.clock().epochSeconds();
    SendOwnObjects(s.st);
    EXPECT_NEAR(s.clock().epochSeconds() - before, c.seconds, 0.02);
    EXPECT_EQ(s.sent(), ";LEADER   *011200z3900.00N/07700.00W-Net control\r");
  }
}

TEST(RatesDialog, NewGpsRateRestartsThePositionSchedule) {
  struct Case {
    const char* name;
    const char* answers;  // screen rate, then transmit rate
    int gps;
    double screenRate, gpsRate;
    bool restarted;
    double interval;
  };
  // A new transmit rate restarts the interval at half of it in whole seconds: 100 gives 50 and 61
  // gives 30. Typed rates of 2 and 3 are raised to 5 and 10, and half of the raised 10 gives 5.
  const Case cases[] = {
      {"both rates typed", "45\r100\r", 0, 45, 100, true, 50},
      {"the least a device allows", "2\r3\r", -1, 5, 10, true, 5},
      {"an odd rate halves down", "30\r61\r", 0, 30, 61, true, 30},
      {"Enter keeps both", "\r\r", 0, 30, 540, false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransmitStation s;
    s.st.gpsAttached = c.gps;
    s.st.positionInterval = 300;
    // Due well in the future, so a due time at or before now can only come from a restart.
    s.st.positionNextDue = s.st.now() + 600;
    s.display().pushText(c.answers);
    RatesDialog(s.st);
    EXPECT_EQ(s.st.screenRate, c.screenRate);
    EXPECT_EQ(s.st.gpsRate, c.gpsRate);
    EXPECT_EQ(s.st.positionInterval, c.interval);
    EXPECT_EQ(s.st.positionNextDue <= s.st.now(), c.restarted);
  }
}

TEST(DigipeatCheck, WarnsOnceAnHourWhenNoOwnPacketCameBack) {
  struct Case {
    const char* name;
    double heardAgo;  // seconds; below 0 never heard
    const char* path;
    bool checked, warned;
  };
  const Case cases[] = {
      {"heard back 5 s ago", 5, " VIA WIDE", true, false},
      {"nothing heard for a minute", 60, " VIA WIDE", true, true},
      {"no digipeater in the path", 60, "", false, false},
      {"a gateway path", 60, " VIA GATE", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransmitStation s;
    s.st.tncPath = c.path;
    // The check waits 13 s from this time. After 9 s more only 12.5 have passed and nothing may
    // change; the further second makes 13.5 and lets the check run.
    s.st.digipeatCheckTime = s.st.now() - 3.5;  // the TNC was just initialised
    s.clock().advance(9);
    TransmitTiming(s.st);
    EXPECT_NEAR(s.st.digipeatCheckTime, s.st.now() - 9 - 3.5, 1e-6) << "not before 13 s";
    s.clock().advance(1);
    // Set after the clock has moved, so that the age is counted from the moment of the check.
    s.st.ownHeardTime = s.st.now() - c.heardAgo;
    TransmitTiming(s.st);
    // A check moves its own time more than 3000 s ahead, whether it warned or not, which keeps the
    // warning from repeating on the next pass. Without a digipeater to listen for, the time stays
    // in the past.
    EXPECT_EQ(s.st.digipeatCheckTime > s.st.now() + 3000, c.checked);
    EXPECT_EQ(instr(s.promptLine(), "TARVO did not see a DIGIpeat of your last packet...") > 0, c.warned)
        << s.promptLine();
  }
}

}  // namespace
}  // namespace tarvo::testing
