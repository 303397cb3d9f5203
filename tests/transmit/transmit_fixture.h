// A station whose channel 1 is a loopback device: what it writes to the TNC
// can be read back, and what the TNC "answers" can be fed in.
#pragma once

#include <memory>
#include <string>

#include "core/state.h"
#include "platform/serial.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {

struct TransmitStation : Station {
  explicit TransmitStation(const DateTime& start = DateTime{2026, 1, 1, 12, 0, 0}) : Station(start) {
    FindScreen(st);
    LayOutScreenRows(st);
    auto dev = std::make_unique<LoopbackDevice>();
    tnc = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    st.tncPresent = -1;
    st.tncPort = 1;
    st.tncBaud = 9600;
    st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W-Fixed station";
    st.statusLine[0] = "N0CALL    011200 >011200zOn the air";
    st.zuluStamp = "311745z";
  }
  // The lines written since the last call, each with its CR.
  std::string sent() {
    std::string s = tnc->written;
    tnc->written.clear();
    return s;
  }
  std::string row(int r) { return st.io.screen.textRow(st.io.screen.activePage(), r); }
  std::string promptLine() { return row(PromptRow(st)); }

  LoopbackDevice* tnc;
};

}  // namespace tarvo::testing
