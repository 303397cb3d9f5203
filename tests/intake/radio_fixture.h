// A station W1AW with the simulated TNC on channel 1: monitor lines go in
// through the real receive path, and the TNC's transcript shows what the
// station put on the air.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "intake/intake.h"
#include "platform/sim_tnc.h"
#include "ui/ui_fixture.h"

namespace tarvo::testing {

struct RadioStation : Station {
  explicit RadioStation(const DateTime& start = DateTime{2026, 1, 1, 12, 0, 0}) : Station(start) {
    SimTncOptions options;
    options.baud = 0;
    options.hearOwnDelay = -1;
    auto device = std::make_unique<SimulatedTnc>(*platform->clock, options);
    tnc = device.get();
    st.io.serial.attach(1, std::move(device), 1);
    st.tncPresent = -1;
    st.tncBaud = 9600;
    useShape(*this, Shapes[0]);
    st.stationLine[0] = "W1AW      @011200z4903.50N/07201.75W-";
    refreshStamps(st);  // zuluStamp "011200z", localStamp "011200"
  }

  // One monitor line heard and polled, as the main loop does.
  void hear(const std::string& line) {
    tnc->hear(line);
    PollTnc(st);
  }
  // Time passes (and the stamps follow, as housekeeping keeps them).
  void wait(double seconds) {
    clock().advance(seconds);
    refreshStamps(st);
  }
  // Texts the TNC transmitted since the start.
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    for (const SimTransmission& t : tnc->transcript()) out.push_back(t.text);
    return out;
  }
  int slotOf(const std::string& call) {
    for (int i = 1; i <= st.stationCount; ++i)
      if (st.stationLine[i].mid(1, 9) == call9(call)) return i;
    return -1;
  }

  SimulatedTnc* tnc;
};

}  // namespace tarvo::testing
