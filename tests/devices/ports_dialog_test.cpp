/*
 * Runs PortsDialog on queued keystrokes and checks the settings it leaves in State. Each test
 * queues its answers before the call, in the order the dialog asks, so a question added, dropped
 * or moved shifts the answers after it. The first key picks dual ports (d), a single port (s) or a
 * modem (m). Tests on dual ports give the TNC's answers first, then the second device's port, kind
 * and rates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "files/config_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo {
namespace {

using testing::ConfigStation;

// Enter for each of the refresh-rate and transmit-rate questions that
// follow a device.
const std::vector<std::string> RateAnswers = {"\r", "\r"};

// Answers for a TNC on the port: keep the baud rate, VHF, other type, not
// dual-band.
std::vector<std::string> tncOn(int port) { return {std::to_string(port) + "\r", "\r", "v", "o", "n"}; }

// The speaker records its tones, and a frequency of -1 is the entry that counts as a beep.
bool beeped(ConfigStation& s) {
  for (const auto& t : s.speaker().tones)
    if (t.freq == -1) return true;
  return false;
}

std::string notice(ConfigStation& s) {
  return trimRight(mid(s.platform->screen.textRow(0, NoticeRow), NoticeCol, NoticeWidth));
}

// On a PC, COM1 and COM3 share one interrupt and COM2 and COM4 another, so two ports clash when
// their numbers are equal or differ by 2. 4 with 3 is fine, 2 with 4 is not.
TEST(PortsDialog, SharedInterruptsAreRefused) {
  struct Case {
    int tnc, device;
    bool refused;
  };
  const Case cases[] = {{1, 3, true}, {3, 1, true}, {2, 4, true}, {2, 2, true},
                        {1, 4, false}, {1, 2, false}, {4, 3, false}};
  for (const Case& c : cases) {
    ConfigStation s;
    s.display().pushKey("d");
    for (const std::string& k : tncOn(c.tnc)) s.type({k});
    s.type({std::to_string(c.device) + "\r"});
    if (c.refused) {
      s.display().pushKey("s");  // the dialog starts again: single port this time
      for (const std::string& k : tncOn(c.tnc)) s.type({k});
    } else {
      s.type({"g", "4800\r"});
      for (const std::string& k : RateAnswers) s.type({k});
    }
    PortsDialog(s.st);
    const std::string name = std::to_string(c.tnc) + "+" + std::to_string(c.device);
    // An empty queue shows that the dialog did start again and took the second round of answers.
    // Had it ended at the conflict, those keys would be left over.
    if (c.refused) {
      EXPECT_TRUE(s.display().keys.empty()) << name;
    }
    EXPECT_EQ(beeped(s), c.refused) << name;
    EXPECT_EQ(notice(s) == "*** PORT CONFLICT ***", c.refused) << name;
    EXPECT_EQ(s.st.tncPort, c.tnc) << name;
    EXPECT_EQ(s.st.tncPortName, "COM" + std::to_string(c.tnc) + ":") << name;
    // The refused device must leave no port behind, while the TNC port given in the second round
    // stands.
    EXPECT_EQ(s.st.secondPort, c.refused ? 0 : c.device) << name;
    if (!c.refused) {
      EXPECT_EQ(s.st.devicePortName, "COM" + std::to_string(c.device) + ":") << name;
      EXPECT_EQ(s.st.secondDevice, "GPS") << name;
      EXPECT_EQ(s.st.secondBaud, 4800) << name;
      EXPECT_EQ(s.st.gpsRate, 180) << name;
    }
  }
}

TEST(PortsDialog, DeviceKinds) {
  struct Case {
    std::string name;
    std::vector<std::string> answers;  // after the device port 2
    // Each kind of device sets different fields, so each case brings its own checks.
    std::function<void(const State&)> check;
  };
  const Case cases[] = {
      {"loran", {"l", "\r"},
       [](const State& s) {
         EXPECT_EQ(s.secondDevice, "LORAN");
         EXPECT_EQ(s.gpsAttached, -1);
       }},
      {"GGA out", {"o", "9600\r"},
       [](const State& s) {
         EXPECT_EQ(s.nmeaOutGga, -1);
         EXPECT_EQ(s.gpsRate, 20);
         EXPECT_EQ(s.secondBaud, 9600);
       }},
      {"Davis with barometer", {"w", ".2\r", "d", "y"},
       [](const State& s) {
         EXPECT_EQ(s.weatherStationType, -4);
         // The setting is the number of counts per inch: 127 counts of 0.2 mm are 25.4 mm. The
         // Ultimeter case below gives 100, hundredths of an inch.
         EXPECT_EQ(s.rainGaugeSetting, 127);
         EXPECT_EQ(s.secondBaud, 2400);
         EXPECT_EQ(s.gpsPeriod, 15);
         EXPECT_EQ(s.screenRate, 15);
         EXPECT_EQ(s.secondDevice, "WX");
       }},
      {"Ultimeter", {"w", "100\r", "\r"},
       [](const State& s) {
         EXPECT_EQ(s.weatherStationType, -1);
         EXPECT_EQ(s.rainGaugeSetting, 100);
       }},
      {"unknown device", {"x"},
       [](const State& s) {
         // A key that names no device undoes the port already given, so no half-configured second
         // channel remains.
         EXPECT_EQ(s.devicePortName, "NONE");
         EXPECT_EQ(s.secondPort, 0);
         EXPECT_EQ(s.secondDevice, "");
       }},
  };
  for (const Case& c : cases) {
    ConfigStation s;
    s.display().pushKey("d");
    for (const std::string& k : tncOn(1)) s.type({k});
    s.type({"2\r"});
    for (const std::string& k : c.answers) s.type({k});
    for (const std::string& k : RateAnswers) s.type({k});
    PortsDialog(s.st);
    // The rate answers are queued for every kind, asked for or not, so up to two may be left. Keys
    // are taken in order: an unread device answer would leave both rates behind it and make at
    // least three.
    EXPECT_LE(s.display().keys.size(), RateAnswers.size()) << c.name;
    c.check(s.st);
  }
}

TEST(PortsDialog, ModemAndHfTnc) {
  ConfigStation modem;
  // Set beforehand so that the 0 expected below shows the dialog clearing it. The modem uses the
  // TNC's port and baud fields.
  modem.st.tncPresent = -1;
  modem.type({"m", "2\r"});
  PortsDialog(modem.st);
  EXPECT_EQ(modem.st.modemPresent, -1);
  EXPECT_EQ(modem.st.tncPort, 2);
  EXPECT_EQ(modem.st.tncBaud, 9600);
  EXPECT_EQ(modem.st.tncPresent, 0);
  EXPECT_EQ(modem.st.transmitEnabled, 0);

  ConfigStation hf;
  // A path is set first, so the empty one expected below proves that choosing HF clears it.
  hf.st.unprotoPath = " VIA WIDE";
  hf.type({"s", "1\r", "1200\r", "h", "a", "a"});
  PortsDialog(hf.st);
  EXPECT_EQ(hf.st.hfBand, -1);
  EXPECT_EQ(hf.st.unprotoPath, "");
  EXPECT_EQ(hf.st.tncType, -1);
  EXPECT_EQ(hf.st.dualBandTnc, 2);
  EXPECT_EQ(hf.st.tncBaud, 1200);
  EXPECT_EQ(hf.st.transmitEnabled, -1);
}

// A GPS set up in GPS MODES to share the TNC's port keeps it through the
// dialog, as long as there is a TNC to share it with.
TEST(PortsDialog, TheSharedPortGpsStaysWithATnc) {
  struct Case {
    std::string name;
    std::vector<std::string> answers;
    // In the last case the weather station takes secondDevice, so hspMode alone still tells that a
    // GPS shares the TNC's port. Port 0 means no TNC, and then the sharing ends.
    int hspAfter;
    std::string deviceAfter;
  } cases[] = {
      {"single port with a TNC", {"s", "1\r", "\r", "v", "o", "n"}, -1, "HSP"},
      {"no TNC", {"s", "0\r"}, 0, ""},
      {"a modem", {"m", "1\r"}, 0, ""},
      {"dual ports, weather on the other",
       {"d", "1\r", "\r", "v", "o", "n", "2\r", "w", "0\r", "\r", "\r", "\r"}, -1, "WX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigStation s;
    s.st.hspMode = -1;
    for (const std::string& k : c.answers) s.type({k});
    PortsDialog(s.st);
    EXPECT_EQ(s.st.hspMode, c.hspAfter);
    EXPECT_EQ(s.st.secondDevice, c.deviceAfter);
  }
}

}  // namespace
}  // namespace tarvo
