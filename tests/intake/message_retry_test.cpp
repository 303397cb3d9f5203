#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "intake/intake.h"
#include "platform/sim_tnc.h"
#include "transmit/transmit.h"
#include "ui/ui_fixture.h"

namespace tarvo::testing {
namespace {

// A station W1AW whose channel 1 is the simulated TNC playing traffic.
SimulatedTnc* attachSimTnc(Station& s, const std::string& traffic) {
  std::vector<SimTrafficLine> entries;
  std::string error;
  EXPECT_TRUE(ParseSimTraffic(traffic, entries, error)) << error;
  SimTncOptions options;
  options.baud = 0;
  options.hearOwnDelay = -1;
  auto device = std::make_unique<SimulatedTnc>(*s.platform->clock, options, entries);
  SimulatedTnc* tnc = device.get();
  tnc->write("\x03MYCALL W1AW\rK\r");
  s.st.io.serial.attach(1, std::move(device), 1);
  s.st.tncPresent = -1;
  s.st.tncBaud = 9600;
  useShape(s, Shapes[0]);
  s.st.stationLine[0] = "W1AW      @011200z4903.50N/07201.75W-";
  refreshStamps(s.st);
  PollTnc(s.st);  // the TNC's answers to the commands
  return tnc;
}

// S, then the addressee and the text; then the periodic tick (the line
// heard, then the message pass) every 0.5 s for the given time.
void composeAndRun(Station& s, const std::string& to, const std::string& text, double seconds) {
  s.display().pushText(to + "\r" + text + "\r");
  s.st.lastCommandKey = "S";
  MessageEntry(s.st, "");
  s.st.lastCommandKey = "";
  for (double t = 0; t < seconds; t += 0.5) {
    s.clock().advance(0.5);
    PollTnc(s.st);
    SendMessages(s.st);
  }
}

// W1AW sends K1ABC a message through the simulated TNC; K1ABC, as its
// traffic file says, acknowledges on hearing it the fourth time (after the
// third repeat), 2 s later.
TEST(MessageRetry, RepeatsOnTheDecayingScheduleAndStopsAtTheAck) {
  Station s(DateTime{2026, 1, 1, 12, 0, 0});
  SimulatedTnc* tnc = attachSimTnc(s, ".ack K1ABC 4 2\n");
  composeAndRun(s, "K1ABC", "hello", 1800);

  EXPECT_EQ(s.st.outgoingLine[1], "To K1ABC    *ACK*     {10}");
  const std::vector<SimTransmission>& sent = tnc->transcript();
  ASSERT_EQ(sent.size(), 4u) << "the first sending, three repeats, and nothing after the ack";
  for (const SimTransmission& t : sent) EXPECT_EQ(t.text, ":K1ABC    :hello    {10}");
  // A repeat comes no sooner than its interval and at most a tick (and the
  // TNC's pacing) later: 8 s grows to 12.8-16.8 s, and each next one to
  // 1.35-1.85 times the last plus 2 s.
  const double slack = 1;
  const double gap1 = sent[1].time - sent[0].time;
  EXPECT_GE(gap1, 12.8);
  EXPECT_LE(gap1, 16.8 + slack);
  double before = gap1;
  for (int k = 2; k <= 3; ++k) {
    const double gap = sent[k].time - sent[k - 1].time;
    EXPECT_GE(gap, 2 + 1.35 * (before - slack)) << "repeat " << k;
    EXPECT_LE(gap, 2 + 1.85 * before + slack) << "repeat " << k;
    before = gap;
  }
}

// The demo traffic's welcoming station answers the operator's reply: it
// acknowledges on hearing it the second time, so the message goes out
// twice and then stops.
TEST(MessageRetry, TheDemoTrafficAcknowledgesAReplyToItsWelcome) {
  std::string answerers, line;
  std::ifstream demo(std::string(TARVO_SOURCE_DIR) + "/data/SYSTEM/DEMO.TRF");
  while (std::getline(demo, line))
    if (left(line, 5) == ".ack ") answerers += line + "\n";
  ASSERT_EQ(answerers, ".ack N3FSQZ 2 4\n");
  Station s(DateTime{2026, 1, 1, 12, 0, 0});
  SimulatedTnc* tnc = attachSimTnc(s, answerers);
  composeAndRun(s, "N3FSQZ", "Thanks, glad to be here", 600);
  EXPECT_EQ(s.st.outgoingLine[1], "To N3FSQZ   *ACK* s, glad to be here{10}");
  ASSERT_EQ(tnc->transcript().size(), 2u);
  EXPECT_EQ(tnc->transcript()[1].text, ":N3FSQZ   :Thanks, glad to be here{10}");
}

}  // namespace
}  // namespace tarvo::testing
