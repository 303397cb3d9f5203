#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "files/config_file.h"
#include "files/config_fixture.h"
#include "files/setup_menu.h"

namespace tarvo {
namespace {

using testing::ConfigStation;

TEST(SetupMenu, AnswersChangeTheirSettings) {
  struct Case {
    std::vector<std::string> keys;
    std::function<bool(const State&)> changed;
  };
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
  };
  for (const Case& c : cases) {
    ConfigStation s;
    s.st.gpsFixMode = 0;
    for (const std::string& k : c.keys) s.type({k});
    SetupMenu(s.st);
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
  EXPECT_EQ(s.file("CFIG843.mob"), ConfigText(s.st));
  EXPECT_EQ(s.st.homeView.lat, 39.1);
  EXPECT_EQ(s.st.homeView.lon, 76.9);
  EXPECT_EQ(s.st.homeView.range, 32);

  // Enter keeps the extension; the file is replaced whole.
  s.st.stationLine[0] = "N0NEW";
  s.type({"s", "\r"});
  SetupMenu(s.st);
  EXPECT_EQ(left(s.file("CFIG843.mob"), 5), "N0NEW");
}

TEST(SetupMenu, SaveRefusesAnExtensionThatIsNoName) {
  ConfigStation s;
  s.home.write("CFIG843.APR", "old");
  s.type({"s", "a\\b\r"});
  SetupMenu(s.st);
  EXPECT_EQ(s.st.configExtension, "APR");
  EXPECT_EQ(s.file("CFIG843.APR"), "old");
  EXPECT_FALSE(s.has("CFIG843.a\\b"));
}

}  // namespace
}  // namespace tarvo
