// The transmission pass of housekeeping with the own reports behind it.
#include <gtest/gtest.h>

#include <string>

#include "station/station.h"
#include "transmit/transmit.h"
#include "transmit/transmit_fixture.h"

namespace tarvo::testing {
namespace {

TEST(TransmitPass, OffSendsNothingAutomaticallyButXmtStillWorks) {
  TransmitStation s;
  s.st.transmitEnabled = 0;
  // Both schedules are a second overdue, so the silence below is owed to transmitEnabled alone;
  // the choice made by XmtChoice afterwards goes out in spite of that switch.
  s.st.positionNextDue = s.st.statusNextDue = s.st.now() - 1;
  s.st.midnightMark = s.st.now();
  MidnightAndTransmissions(s.st);
  EXPECT_EQ(s.sent(), "");
  XmtChoice(s.st, "P");
  EXPECT_EQ(s.sent(), "=3900.00N/07700.00W-Fixed station\r");
}

TEST(TransmitPass, JustAfterMidnightEverySchedulesWaitsItsInterval) {
  TransmitStation s(DateTime{2026, 12, 31, 23, 59, 58});
  s.st.midnightMark = s.st.now();
  s.st.positionInterval = 300;
  s.st.positionNextDue = 86390;  // sent a little before midnight
  s.st.statusInterval = 600;
  s.st.statusNextDue = 86000 + 600;
  // The clock goes from second 86398 to second 3. Left alone, the due time 86390 would wait almost
  // a whole day and 86600 is a second no day reaches, so both have to restart from their
  // intervals.
  s.clock().advance(5);  // 00:00:03
  ASSERT_LT(s.st.now(), 10);
  MidnightAndTransmissions(s.st);
  EXPECT_EQ(s.sent(), "") << "nothing fires at once";
  EXPECT_EQ(s.st.positionNextDue, 300);
  EXPECT_EQ(s.st.statusNextDue, 600);
  // Second 303 is past 300 but short of 600: the position goes, the status stays.
  s.clock().advance(300);
  MidnightAndTransmissions(s.st);
  EXPECT_EQ(s.sent(), "=3900.00N/07700.00W-Fixed station\r");
}

TEST(TransmitPass, NetControlSendsTheHeardObjectAloneNotEveryOwnReport) {
  TransmitStation s;
  s.st.objectsEnabled = -1;
  s.st.positionNextDue = s.st.statusNextDue = s.st.now() + 500;
  s.st.midnightMark = s.st.now();
  s.st.stationCount = 1;
  s.st.stationLine[1] = "LEADER    *011200z3900.00N/07700.00W-Net control";
  s.st.netconSlot = 1;
  s.st.netconPeriod = 60;
  s.st.netconTime = s.st.now() - 100;
  Housekeeping(s.st);
  // The stored name fills ten columns, the sent one nine after the semicolon, so one blank is
  // dropped.
  EXPECT_EQ(s.sent(), ";LEADER   *011200z3900.00N/07700.00W-Net control\r");
}

}  // namespace
}  // namespace tarvo::testing
