// libFuzzer target over the own weather station: each input is what the
// station sends on the second channel, in pieces (the second byte sets their
// size), with the polls a running station makes around each piece. The
// first byte picks the kind of station (an Ultimeter sending by itself, or a
// Davis asked for its loop packet, with or without barometer) and the rain
// gauge. After every poll the tables must be in shape and the own record,
// which carries the report on the air, must hold no control byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "fuzz/fuzz_support.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "station/station.h"
#include "ui/screen_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t kind = data[0];
  const size_t piece = data[1] % 64 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  auto platform = tarvo::makeTestPlatform(tarvo::fuzz::scratchHome("weather"),
                                          tarvo::DateTime{2026, 1, 1, 12, 0, 0});
  tarvo::FakeClock& clock = static_cast<tarvo::FakeClock&>(*platform->clock);
  tarvo::State st(*platform);
  tarvo::InstallStationJobs(st);
  st.stationLine[0] = tarvo::padTo("N0CALL    @011200z4903.50N/07201.75W-No WX data", 80);
  auto dev = std::make_unique<tarvo::LoopbackDevice>();
  tarvo::LoopbackDevice& station = *dev;
  st.io.serial.attach(2, std::move(dev), 2);
  st.weatherStationType = (kind & 1) ? ((kind & 2) ? -4 : -5) : -1;
  static const double Gauges[] = {0, 100, 10, 127};
  st.rainGaugeSetting = Gauges[(kind >> 2) & 3];
  st.metricDisplay = (kind & 16) ? -1 : 0;
  st.screenRate = 5;
  tarvo::refreshStamps(st);
  tarvo::FindScreen(st);
  tarvo::LayOutScreenRows(st);

  auto poll = [&](double seconds) {
    clock.advance(seconds);
    tarvo::refreshStamps(st);
    tarvo::PollWeather(st);
    std::string fault = tarvo::TablesOutOfShape(st);
    for (char c : st.stationLine[0].str())
      if (fault.empty() && tarvo::isControlByte(c)) fault = "a control byte in the own record";
    if (!fault.empty()) tarvo::fuzz::fail(fault, bytes);
  };
  for (size_t at = 0; at < bytes.size(); at += piece) {
    poll(20);  // a Davis is asked here
    station.feed(bytes.substr(at, piece));
    poll(0.5);
    poll(20);
  }
  st.io.serial.closeAll();
  return 0;
}
