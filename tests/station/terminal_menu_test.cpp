// OPERATIONS COMM: the terminal on the GPS side of a shared port, reached
// through the real menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state.h"
#include "platform/serial.h"
#include "keys_fixture.h"

namespace tarvo::testing {
namespace {

struct SharedPortKeys : KeyStation {
  SharedPortKeys() {
    auto dev = std::make_unique<LoopbackDevice>();
    tnc = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    st.io.serial.setModemControl(1, 3);
    st.tncPresent = -1;
  }
  LoopbackDevice* tnc;
};

TEST(TerminalMenu, GpsSideOfASharedPort) {
  struct Case {
    const char* name;
    int hspMode;
    const char* written;  // what the TNC got
  } cases[] = {
      // Control-E hands the port to the GPS; the TNC is suspended for the
      // terminal and restored by Escape.
      {"a TNC that switches on control-E", -2,
       "\x05\x03" "FLOW on\rBK off\rEcho ON\r"
       "\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r"},
      // The DTR switch: nothing is written to switch.
      {"the DTR switch", -1,
       "\x03" "FLOW on\rBK off\rEcho ON\r"
       "\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r"},
      // No shared port: the second device's terminal, which has none.
      {"no shared port", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedPortKeys s;
    s.st.hspMode = c.hspMode;
    s.command({"O", "C", "G", "\x1b"});
    EXPECT_EQ(s.tnc->written, c.written);
    EXPECT_EQ(s.st.io.serial.modemControl(1) & 3, 3) << "the port ends on the TNC side";
    EXPECT_EQ(s.st.hspOnGps, 0);
  }
}

}  // namespace
}  // namespace tarvo::testing
