// The demo station with an Ultimeter 2000 on COM2: the simulated serial
// peer plays data-logger records once a second, the main loop reads them
// and the own record carries the weather from its symbol column.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/error_trap.h"
#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/sim_tnc.h"
#include "station/station.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Starts the demo station with the Ultimeter 2000 playing on COM2.
void startWithUltimeter(testing::Station& s) {
  fs::copy(TARVO_SOURCE_DIR "/data", s.home.str(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The same weather every second: 090 degrees, gust 160 tenths of km/h,
  // 65.0 F, rain counter 18, 1013.1 mb, 50 %.
  std::string records;
  for (int k = 0; k < 120; ++k)
    records += "+1 .line !!00A00040028A0012279302BC01F4" + std::string(20, '-') + "\n";
  s.home.write("SYSTEM/ULT.TRF", records);
  s.home.write("SYSTEM/QUIET.TRF", "# nothing heard\n");
  s.home.write("PORTS.MAP", "COM1=sim:SYSTEM/QUIET.TRF echo=off\nCOM2=sim:SYSTEM/ULT.TRF baud=2400 echo=off\n");
  InstallStationJobs(s.st);  // as the program does
  StartUp(s.st, "/N");

  s.st.weatherStationType = -1;
  s.st.rainGaugeSetting = 100;
  s.st.secondPort = 2;
  s.st.secondDevice = "WX";
  s.st.screenRate = 15;
  ASSERT_TRUE(s.st.io.serial.open(2, 2, 2400)) << s.st.io.serial.lastNotice();
}

TEST(OwnWeatherStation, UltimeterOnTheSecondPortFeedsTheOwnRecord) {
  testing::Station s;
  ErrorTrap trap(s.st);
  s.platform->errors.target = &trap;
  startWithUltimeter(s);

  const double until = s.clock().epochSeconds() + 40;
  while (s.clock().epochSeconds() < until) MainLoopPass(s.st);

  const std::string weather = trimRight(s.st.stationLine[0].mid(col::Symbol));
  // The averages have had two or three readings of 10 mph by now; the rest
  // is fixed.
  EXPECT_EQ(left(weather, 5), "_090/") << weather;
  EXPECT_EQ(mid(weather, 13), "t065r000p000....h50b10131dU2k") << weather;
  EXPECT_EQ(s.st.lastWxReport, weather);

  // The position report went out at once, carrying the weather after the
  // position, the "_" its symbol.
  auto* tnc = dynamic_cast<SimulatedTnc*>(s.st.io.serial.device(1));
  ASSERT_NE(tnc, nullptr);
  std::string sent;
  for (const SimTransmission& t : tnc->transcript())
    if (instr(t.text, "t065r000p000....h50b10131dU2k") > 0) sent = t.text;
  EXPECT_GT(instr(sent, "W_090/"), 0) << "no weather in the own beacons";
}

// A weather reading is committed like a heard report: an own station
// marked for tracking brings the map back to it.
TEST(OwnWeatherStation, AReadingFollowsTheTrackedOwnStation) {
  struct Case {
    const char* name;
    char flag;  // column 10 of the own record
    bool followed;
  } cases[] = {{"marked for tracking", 'T', true}, {"not marked", ' ', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Station s;
    ErrorTrap trap(s.st);
    s.platform->errors.target = &trap;
    startWithUltimeter(s);
    // The own station (39 N) half a degree south of the centre of an 8-mile
    // view: off the map.
    s.st.stationLine[0].setAt(col::Flag, c.flag);
    s.st.mapRange = 8;
    s.st.mapCenterLat = 39.5;
    for (int k = 0; k < 80 && s.st.lastWxReport.empty(); ++k) {
      s.clock().advance(0.5);
      PollWeather(s.st);
    }
    ASSERT_FALSE(s.st.lastWxReport.empty()) << "no reading";
    if (c.followed) {
      EXPECT_LT(std::fabs(s.st.mapCenterLat - 39), 0.1) << s.st.mapCenterLat;
    } else {
      EXPECT_EQ(s.st.mapCenterLat, 39.5);
    }
    EXPECT_EQ(s.st.stationLine[0].at(col::Flag), c.flag);
    EXPECT_EQ(left(trimRight(s.st.stationLine[0].mid(col::Symbol)), 5), "_090/");
  }
}

}  // namespace
}  // namespace tarvo
