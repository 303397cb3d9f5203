// libFuzzer target over the own GPS: each input is what a GPS sends on the
// second channel, taken by the periodic poll until all of it is read. The
// first byte holds the operator's switches (clock lock, QRT, which fix
// sentences count, metric). After every poll the tables must be in shape
// and the own record, which goes out in the beacons, must hold no control
// byte; nothing may be written to the TNC that holds one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/record.h"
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
  if (size == 0) return 0;
  const uint8_t switches = data[0];
  const std::string sentences(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto platform = tarvo::makeTestPlatform(tarvo::fuzz::scratchHome("gps"),
                                          tarvo::DateTime{2026, 1, 1, 12, 0, 0});
  tarvo::State st(*platform);
  tarvo::InstallStationJobs(st);
  st.stationLine[0] = "N0CALL    @011200z3854.50N/07701.25W>";
  auto tnc = std::make_unique<tarvo::LoopbackDevice>();
  tarvo::LoopbackDevice& tncLink = *tnc;
  st.io.serial.attach(1, std::move(tnc), 1);
  auto gps = std::make_unique<tarvo::LoopbackDevice>();
  tarvo::LoopbackDevice& gpsLink = *gps;
  st.io.serial.attach(2, std::move(gps), 2);
  st.secondDevice = "GPS";
  st.timeSyncRequest = (switches & 1) ? -1 : 0;
  st.qrtMode = (switches & 2) ? -1 : 0;
  st.gpsFixMode = (switches & 4) ? 7 : (switches & 8) ? -7 : 0;
  st.metricUnits = (switches & 16) ? -1 : 0;
  tarvo::refreshStamps(st);
  tarvo::FindScreen(st);
  tarvo::LayOutScreenRows(st);

  gpsLink.feed(sentences);
  for (int poll = 0; poll < 16 && !gpsLink.input.empty(); ++poll) {
    st.gpsPollDue = st.now() - 60;
    PollGps(st);
    tarvo::refreshStamps(st);
    std::string fault = tarvo::TablesOutOfShape(st);
    for (char c : st.stationLine[0].str())
      if (fault.empty() && tarvo::isControlByte(c)) fault = "a control byte in the own record";
    for (char c : tncLink.written)
      if (fault.empty() && c != '\r' && tarvo::isControlByte(c)) fault = "a control byte went to the TNC";
    if (!fault.empty()) tarvo::fuzz::fail(fault, sentences);
  }
  st.io.serial.closeAll();
  return 0;
}
