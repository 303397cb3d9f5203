// The demo station with an Ultimeter 2000 on COM2: the simulated serial
// peer plays data-logger records once a second, the main loop reads them
// and the own record carries the weather from its symbol column.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/error_trap.h"
#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/sim_tnc.h"
#include "station/station.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

TEST(OwnWeatherStation, UltimeterOnTheSecondPortFeedsTheOwnRecord) {
  testing::Station s;
  ErrorTrap trap(s.st);
  s.platform->errors.target = &trap;
  fs::copy(TARVO_SOURCE_DIR "/data", s.home.str(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The same weather every second: 090 degrees, gust 160 tenths of km/h,
  // 65.0 F, rain counter 18, 1013.1 mb, 50 %.
  std::string records;
  for (int k = 0; k < 120; ++k)
    records += "+1 .line !!00A00040028A0012279302BC01F4" + std::string(20, '-') + "\n";
  s.home.write("SYSTEM/ULT.TRF", records);
  s.home.write("SYSTEM/QUIET.TRF", "# nothing heard\n");
  s.home.write("PORTS.MAP", "COM1=sim:SYSTEM/QUIET.TRF echo=off\nCOM2=sim:SYSTEM/ULT.TRF baud=2400 echo=off\n");
  StartUp(s.st, "/N");

  s.st.weatherStationType = -1;
  s.st.rainGaugeSetting = 100;
  s.st.secondPort = 2;
  s.st.secondDevice = "WX";
  s.st.screenRate = 15;
  ASSERT_TRUE(s.st.io.serial.open(2, 2, 2400)) << s.st.io.serial.lastNotice();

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

}  // namespace
}  // namespace tarvo
