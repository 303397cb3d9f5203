/*
 * Runs the set-up dialogs with their answers typed in advance and checks what they leave in the
 * station's state, on disk and on the TNC port. Each test builds a ConfigStation, queues keys with
 * type() and then calls SetupMenu, which takes them from the display's key queue. The answers must
 * be queued before the call, because nothing types them while the menu runs. The GPS tests follow
 * the NMEA log from its opening through decoded sentences to its closing, by the menu or by a
 * backup save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "devices/gps.h"
#include "files/backup.h"
#include "files/config_file.h"
#include "files/config_fixture.h"
#include "files/setup_menu.h"
#include "platform/serial.h"
#include "ui/screen_layout.h"

namespace tarvo {
namespace {

using testing::ConfigStation;

TEST(SetupMenu, AnswersChangeTheirSettings) {
  struct Case {
    // Answers in the order the menus ask for them: menu letter, item letter, then a further choice
    // or a text that carries its own Enter.
    std::vector<std::string> keys;
    std::function<bool(const State&)> changed;
  };
  // Flags hold -1 for on and 0 for off. A zone offset of 99 ends as 0, while -6 is taken as typed.
  const Case cases[] = {
      {{"o", "b"}, [](const State& s) { return s.beepOption == -1; }},
      {{"o", "d"}, [](const State& s) { return s.daylightSaving == -1; }},
      {{"o", "l"}, [](const State& s) { return s.lockOption == -1; }},
      {{"o", "m"}, [](const State& s) { return s.dailySaveOn == -1; }},
      {{"o", "s"}, [](const State& s) { return s.screenSaverOn == -1; }},
      {{"o", "v"}, [](const State& s) { return s.vicinityOff == -1; }},
      {{"o", "r", "120\r"}, [](const State& s) { return s.redrawOn == -1 && s.redrawPeriod == 120; }},
      {{"o", "z", "-6\r"}, [](const State& s) { return s.zoneOffsetHours == -6; }},
      {{"o", "z", "99\r"}, [](const State& s) { return s.zoneOffsetHours == 0; }},
      {{"o", "a", "450\r"}, [](const State& s) { return s.groundAltitude == 450; }},
      {{"m", "s"}, [](const State& s) { return s.specialMode == -1 && s.aprsOnlyFilter == -1; }},
      {{"m", "m"}, [](const State& s) { return s.masterMode == "ZDIGI"; }},
      {{"m", "o"}, [](const State& s) { return s.outNewGga == -1; }},
      {{"m", "w"}, [](const State& s) { return s.waypointsOn == 0; }},
      {{"m", "z"}, [](const State& s) { return s.zipLanMode == -1; }},
      {{"m", "a", "apnet\r"}, [](const State& s) { return s.altNetAddress == "APNET"; }},
      {{"g", "d"}, [](const State& s) { return s.dgpsOn == -1; }},
      {{"g", "t"}, [](const State& s) { return s.timeSyncRequest == -1; }},
      {{"g", "m", "g"}, [](const State& s) { return s.gpsFixMode == 7; }},
      {{"g", "m", "r"}, [](const State& s) { return s.gpsFixMode == -7; }},
      {{"g", "m", "e"}, [](const State& s) { return s.hspMode == -2 && s.secondDevice == "HSP"; }},
      {{"g", "m", "h"}, [](const State& s) { return s.hspMode == -1 && s.secondDevice == "HSP"; }},
      {{"g", "m", "m"}, [](const State& s) { return s.gpsMode == 99; }},
      {{"g", "m", "s"}, [](const State& s) { return s.gpsMode == -1; }},
      {{"g", "m", "z"}, [](const State& s) { return s.zerudiMode == -1; }},
      {{"g", "o"}, [](const State& s) { return s.gpsOff == -1; }},
  };
  for (const Case& c : cases) {
    ConfigStation s;
    // Starting from 0, a 7 or -7 can come only from the answer typed.
    s.st.gpsFixMode = 0;
    for (const std::string& k : c.keys) s.type({k});
    SetupMenu(s.st);
    // A key left over means the dialog asked fewer questions than the case expects, which the
    // setting alone might not show.
    EXPECT_TRUE(s.display().keys.empty()) << c.keys[0] << c.keys[1];
    EXPECT_TRUE(c.changed(s.st)) << c.keys[0] << c.keys[1];
  }
}

TEST(SetupMenu, AltNetClearedByN) {
  ConfigStation s;
  s.st.altNetAddress = "APNET";
  s.type({"m", "a", "n\r"});
  SetupMenu(s.st);
  EXPECT_EQ(s.st.altNetAddress, "");
}

TEST(SetupMenu, SaveAsksForTheExtensionAndRemembersTheHomeView) {
  ConfigStation s;
  s.st.mapCenterLat = 39.1;
  s.st.mapCenterLong = 76.9;
  s.st.mapRange = 32;
  s.type({"s", "mob\r"});
  SetupMenu(s.st);
  EXPECT_EQ(s.st.configExtension, "mob");
  // ConfigText is rendered after the save, so the file must match the state as the save left it.
  EXPECT_EQ(s.file("CFIG843.mob"), ConfigText(s.st));
  EXPECT_EQ(s.st.homeView.lat, 39.1);
  EXPECT_EQ(s.st.homeView.lon, 76.9);
  EXPECT_EQ(s.st.homeView.range, 32);

  // Enter keeps the extension; the file is replaced whole.
  s.st.stationLine[0] = "N0NEW";
  // A lone "\r" is one character, so type() sends it as a key; "mob\r" above went in as text.
  s.type({"s", "\r"});
  SetupMenu(s.st);
  EXPECT_EQ(left(s.file("CFIG843.mob"), 5), "N0NEW");
}

TEST(SetupMenu, SaveRefusesAnExtensionThatIsNoName) {
  ConfigStation s;
  // The old file under the current extension shows that a refused save does not fall back to
  // writing there.
  s.home.write("CFIG843.APR", "old");
  s.type({"s", "a\\b\r"});
  SetupMenu(s.st);
  EXPECT_EQ(s.st.configExtension, "APR");
  EXPECT_EQ(s.file("CFIG843.APR"), "old");
  EXPECT_FALSE(s.has("CFIG843.a\\b"));
}

// The sentence that starts or completes a position is logged with its
// sender; one that fails is not.
TEST(GpsModes, TheNmeaLogOpensKeepsTheSentencesAndCloses) {
  const std::string rmc =
      "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
  ConfigStation s;
  // The stamp names the log: 311425 gives NMEA1425 from its last four digits and the extension 31
  // from its first two.
  s.st.localStamp = "311425";
  s.type({"g", "m", "n"});
  SetupMenu(s.st);
  EXPECT_EQ(s.st.nmeaLogOn, -1);
  EXPECT_NE(s.st.io.screen.textRow(s.st.io.screen.activePage(), NoticeRow)
                .find("OPENING NMEA FILE: logs\\NMEA1425.31"),
            std::string::npos);
  for (const std::string& line : {"W1AW>GPS:" + rmc, std::string("W1AW>GPS:$GPRMC,123519,A,,,,,,,*00")})
    DecodeNmea(s.st, line, instr(line, "$"), "W1AW");

  s.type({"g", "m", "n"});
  SetupMenu(s.st);
  EXPECT_EQ(s.st.nmeaLogOn, 0);
  EXPECT_NE(s.st.io.screen.textRow(s.st.io.screen.activePage(), NoticeRow)
                .find("CLOSING FILE logs\\NMEA1425.31"),
            std::string::npos);
  // The whole file is compared, so the sentence with the empty fields must have added nothing. A
  // record is the sender, a blank, the sentence and CR LF.
  EXPECT_EQ(s.file("LOGS/NMEA1425.31"), "W1AW " + rmc + "\r\n");
}

TEST(GpsModes, ABackupSaveClosesTheNmeaLog) {
  ConfigStation s;
  s.type({"g", "m", "n"});
  SetupMenu(s.st);
  // Without an open log the checks after the backup would prove nothing, so the test stops here.
  ASSERT_EQ(s.st.nmeaLogOn, -1);
  WriteBackup(s.st, "TEST");
  EXPECT_EQ(s.st.nmeaLogOn, 0);
  EXPECT_FALSE(s.st.io.files.isOpen(6));
}

TEST(GpsModes, WaypointsGoToTheTncForEveryPlacedStation) {
  ConfigStation s;
  auto dev = std::make_unique<LoopbackDevice>();
  // Taken before the move below, which hands the device to the serial port and leaves dev null.
  LoopbackDevice* tnc = dev.get();
  s.st.io.serial.attach(1, std::move(dev), 1);
  s.st.tncPresent = -1;
  s.st.stationCount = 2;
  s.st.stationLine[1] = "W1AW      /011200z4140.00N/07243.00W-";
  s.st.stationLine[2] = "NOWHERE   /011200z0000.00N/00000.00W-";
  s.type({"g", "w"});
  SetupMenu(s.st);
  // With a start of 0, rfind can match only at the front, so this is a starts-with test.
  ASSERT_EQ(tnc->written.rfind("$GPWPL,4140.00,N,07243.00,W,W1AW*", 0), 0u) << tnc->written;
  const std::string sentence = tnc->written.substr(0, tnc->written.find('\r'));
  EXPECT_TRUE(NmeaChecksumAgrees(sentence));
  EXPECT_EQ(tnc->written, sentence + "\r") << "a station without a position is not sent";
}

}  // namespace
}  // namespace tarvo
