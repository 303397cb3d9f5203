#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim_tnc.h"
#include "station/command_menus.h"
#include "keys_fixture.h"

namespace tarvo::testing {
namespace {

// A station whose channel 1 is the simulated TNC, given a path of its own
// before the operator asks for the path entry.
struct TncStation : KeyStation {
  explicit TncStation(const std::string& tncPath) {
    SimTncOptions o;
    o.baud = 9600;
    o.hearOwnDelay = -1;
    auto dev = std::make_unique<SimulatedTnc>(*st.io.clock, o);
    sim = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    st.tncPresent = -1;
    if (!tncPath.empty()) sim->write("\x03UN APZTRV VIA " + tncPath + "\rK\r");
    clock().advance(1);
    int n = st.io.serial.waiting(1);
    if (n > 0) st.io.serial.read(1, n);
    setupCommands = sim->commands().size();
  }
  std::vector<std::string> entryCommands() const {
    return {sim->commands().begin() + static_cast<long>(setupCommands), sim->commands().end()};
  }
  SimulatedTnc* sim;
  size_t setupCommands = 0;
};

TEST(PathEntry, ThePathIsReadBackBeforeAndAfterTheChange) {
  struct Case {
    std::string tncPath;  // what the TNC holds at the start
    std::string typed;
    std::string sent;
    std::string readBack;
  };
  const Case cases[] = {
      {"WIDE", "", "UN APZTRV VIA WIDE", " VIA WIDE"},  // Enter keeps the TNC's own path
      {"WIDE", "wide2-2", "UN APZTRV VIA WIDE2-2", " VIA WIDE2-2"},
      {"WIDE", " via relay,wide", "UN APZTRV VIA RELAY,WIDE", " VIA RELAY,WIDE"},
      {"", "", "UN APZTRV", ""},  // no path on the TNC: none asked, none set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.tncPath + "] typed [" + c.typed + "]");
    TncStation s(c.tncPath);
    s.st.unprotoPath = " VIA SOMETHING,ELSE";  // what the station believed
    s.display().pushKey("O");
    s.display().pushKey("U");
    s.typed(c.typed + "\r");
    dispatchKey(s.st);
    EXPECT_EQ(s.entryCommands(), (std::vector<std::string>{"UN ", c.sent, "UN ", "conv"}));
    EXPECT_EQ(s.st.unprotoPath, c.readBack);
    EXPECT_EQ(s.sim->unprotoPath(), trim(mid(c.readBack, 5)));
    EXPECT_FALSE(s.sim->commandMode()) << "the TNC is back in converse mode";
    EXPECT_EQ(s.st.io.serial.waiting(1), 0) << "its echo was read and dropped";
  }
}

TEST(PathEntry, KeyUShowsThePathHelpFirst) {
  TncStation s("WIDE");
  s.home.write("SYSTEM/UNPROTO.sys", "Paths in one line.\r\n");
  s.display().pushKey("U");
  s.typed("\r");
  dispatchKey(s.st);
  EXPECT_EQ(s.st.unprotoPath, " VIA WIDE");
  EXPECT_NE(s.st.io.screen.textDump(s.st.io.screen.activePage()).find("Paths in one line."),
            std::string::npos);
}

}  // namespace
}  // namespace tarvo::testing
