// A station with a loopback TNC on channel 1, for feeding monitor lines.
#pragma once

#include <memory>
#include <string>

#include "intake/intake.h"
#include "platform/serial.h"
#include "support/station_fixture.h"
#include "transmit/tnc_reader.h"

namespace tarvo::testing {

struct IntakeStation : Station {
  IntakeStation() {
    auto dev = std::make_unique<LoopbackDevice>();
    tnc = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    st.stationLine[0] = "W1AW";
    st.tncPresent = -1;
  }
  // Feeds one line (CR added) and polls once, as the main loop does.
  void hear(const std::string& line) {
    tnc->feed(line + "\r");
    PollTnc(st);
  }
  LoopbackDevice* tnc;
};

}  // namespace tarvo::testing
