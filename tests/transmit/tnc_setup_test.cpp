/*
 * Runs the TNC set-up code against a simulated TNC and compares the command lines that reach it,
 * in order. SetupStation copies the shipped initialisation files into the station's home directory
 * and puts the simulator on channel 1; a test then sets station fields, calls the set-up code and
 * reads back the simulator's log or the station state. The expected logs take the file part from
 * the same shipped files through commandsOf, so an edit to such a file moves both sides, and the
 * tests spell out just the commands the code adds itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/sim_tnc.h"
#include "support/station_fixture.h"
#include "transmit/tnc_setup.h"

namespace tarvo::testing {
namespace {

// A file that cannot be opened gives an empty string and no error, which is why the first test
// asserts on empty text. Binary mode keeps the CRs, and commandsOf takes them off.
std::string shippedFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(TARVO_SOURCE_DIR) / "data" / "SYSTEM" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The command lines of an initialisation file.
std::vector<std::string> commandsOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines starting with * are comments. An empty line is kept, since its first character is not
    // *, so the first test can report it.
    if (left(line, 1) != "*") out.push_back(line);
  }
  return out;
}

struct SetupStation : Station {
  SetupStation() {
    SimTncOptions o;
    o.baud = 9600;
    o.hearOwnDelay = -1;
    auto dev = std::make_unique<SimulatedTnc>(*st.io.clock, o);
    // The raw pointer is taken before the move empties dev. The serial side owns the device from
    // then on, and sim is a view of it.
    sim = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    st.stationLine[0] = "W1AW";
    st.tncPresent = -1;
    for (const char* name : {"INITAEA.TNC", "INITKAN.TNC", "INITTHD7.TNC", "INITPACC.TNC", "INITPICO.TNC",
                             "INITTAPR.TNC"})
      home.write(std::string("SYSTEM/") + name, shippedFile(name));
  }
  SimulatedTnc* sim;
};

TEST(TncSetup, EveryTncTypeHasAnInitialisationFile) {
  for (int type : {-1, 3, 4, 8, 9, 0, 7}) {
    SCOPED_TRACE(type);
    std::string name = InitFileName(type);
    // Positions count from 1: "SYSTEM\" fills 1 to 7, so the bare file name starts at 8.
    std::string text = shippedFile(mid(name, 8));
    ASSERT_FALSE(text.empty()) << name;
    for (const std::string& c : commandsOf(text)) {
      EXPECT_FALSE(trim(c).empty()) << "an empty command line in " << name;
      EXPECT_NE(upper(left(c, 2)), "MY") << "the station sets MYCALL and MYALIAS itself";
    }
  }
  EXPECT_EQ(InitFileName(-1), "SYSTEM\\INITAEA.TNC");
  EXPECT_EQ(InitFileName(0), "SYSTEM\\INITTAPR.TNC");
}

TEST(TncSetup, AeaOnHf) {
  SetupStation s;
  s.st.tncType = -1;
  s.st.hfBand = -1;
  InitialiseTnc(s.st, 1);
  // Level 1 sends the file's commands first, then an empty line and the station's own commands.
  // Level 0, tested further down, leaves the file out.
  std::vector<std::string> expected = commandsOf(shippedFile("INITAEA.TNC"));
  for (const char* c :
       {"", "UN APZTRV VIA WIDE", "MYCALL W1AW", "HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO", "conv"})
    expected.push_back(c);
  EXPECT_EQ(s.sim->commands(), expected);
  EXPECT_FALSE(s.sim->commandMode());
  EXPECT_EQ(s.sim->mycall(), "W1AW");
  EXPECT_EQ(s.sim->unprotoDestination(), "APZTRV");
  EXPECT_EQ(s.sim->unprotoPath(), "WIDE");
  EXPECT_NEAR(s.st.digipeatCheckTime, s.st.now() - 3.5, 1e-6);
}

TEST(TncSetup, TaprOnVhf) {
  SetupStation s;
  InitialiseTnc(s.st, 1);
  std::vector<std::string> expected = commandsOf(shippedFile("INITTAPR.TNC"));
  for (const char* c : {"", "UN APZTRV VIA WIDE", "MYCALL W1AW", "MYA RELAY", "conv"}) expected.push_back(c);
  EXPECT_EQ(s.sim->commands(), expected);
  EXPECT_FALSE(s.sim->commandMode());
}

TEST(TncSetup, StartUpGivesTheConfiguredPath) {
  SetupStation s;
  s.st.unprotoPath = " VIA WIDE1-1,WIDE2-1";
  InitialiseTnc(s.st, 1);
  EXPECT_EQ(s.st.tncPath, " VIA WIDE1-1,WIDE2-1");
  EXPECT_EQ(s.sim->unprotoPath(), "WIDE1-1,WIDE2-1");
}

TEST(TncSetup, LevelZeroBandsAndAliases) {
  struct Case {
    int type;
    int hf;
    int dualBand;
    std::vector<std::string> tail;  // after "", UN and MYCALL
  };
  // hf -1 adds MAX 1 and AX25 off. Type -1 adds HBAUD and VHF, but not with a dual-band setting,
  // where a port string comes first instead: on HF ~a for setting 1 and |0 for 2, otherwise |A.
  const Case cases[] = {
      {0, -1, 0, {"MAX 1", "AX25 off", "MYA ECHO", "conv"}},
      {-1, 0, 0, {"HBAUD 1200", "VHF on", "MYA RELAY", "conv"}},
      {3, -1, 1, {"~a", "MAX 1", "AX25 off", "MYA ECHO/RELAY", "conv"}},
      {3, 0, 1, {"|A", "MYA ECHO/RELAY", "conv"}},
      {-1, -1, 2, {"|0", "MAX 1", "AX25 off", "MYA ECHO/RELAY", "conv"}},
      {-1, 0, 2, {"|A", "MYA ECHO/RELAY", "conv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " hf " + std::to_string(c.hf) + " dual " +
                 std::to_string(c.dualBand));
    SetupStation s;
    s.st.tncType = c.type;
    s.st.hfBand = c.hf;
    s.st.dualBandTnc = c.dualBand;
    InitialiseTnc(s.st, 0);
    std::vector<std::string> expected = {"", "UN APZTRV VIA WIDE", "MYCALL W1AW"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(s.sim->commands(), expected);
  }
}

TEST(TncSetup, UnprotoCommandOfTheModes) {
  SetupStation s;
  SetUnprotoCommand(s.st);
  EXPECT_EQ(s.st.unprotoCommand, "UN APZTRV");
  // The destination is a setting: the experimental range of the device-ID
  // registry, whatever three characters follow.
  s.st.destinationCall = "APZXYZ";
  SetUnprotoCommand(s.st);
  EXPECT_EQ(s.st.unprotoCommand, "UN APZXYZ");
  s.st.specialMode = -1;
  SetUnprotoCommand(s.st);
  EXPECT_EQ(s.st.unprotoCommand, "UN SPCL");
  // specialMode is still -1 here, so this step also shows that altNetAddress wins over it.
  s.st.altNetAddress = "ALTNET";
  SetUnprotoCommand(s.st);
  EXPECT_EQ(s.st.unprotoCommand, "UN ALTNET");
  InitialiseTnc(s.st, 0);
  EXPECT_EQ(s.sim->commands().at(1), "UN ALTNET VIA WIDE");
}

TEST(TncSetup, MissingInitialisationFileStopsTheSequence) {
  SetupStation s;
  s.home.write("SYSTEM/INITTAPR.TNC", "");
  std::filesystem::remove(std::filesystem::path(s.home.str()) / "SYSTEM" / "INITTAPR.TNC");
  InitialiseTnc(s.st, 1);
  // Without the file not even UN and MYCALL go out, and with no conv the TNC stays in command
  // mode.
  EXPECT_TRUE(s.sim->commands().empty());
  EXPECT_TRUE(s.sim->commandMode());  // only the breaks went out
}

TEST(TncSetup, ModemAndZipLan) {
  SetupStation s;
  s.st.modemPresent = -1;
  InitialiseTnc(s.st, 1);
  EXPECT_TRUE(s.sim->commands().empty());
  ASSERT_EQ(s.sim->transcript().size(), 1u);  // a modem is not in command mode
  EXPECT_EQ(s.sim->transcript()[0].text, "ATV1");
  SetupStation z;
  z.st.zipLanMode = -1;
  InitialiseTnc(z.st, 1);
  EXPECT_TRUE(z.sim->commands().empty());
  EXPECT_TRUE(z.sim->transcript().empty());
}

TEST(TncSetup, BandChange) {
  SetupStation s;
  s.st.unprotoPath = s.st.tncPath = " VIA RELAY,WIDE";
  ChangeBand(s.st, "H");
  EXPECT_EQ(s.st.hfBand, -1);
  EXPECT_EQ(s.st.unprotoPath, "");
  EXPECT_EQ(s.sim->unprotoPath(), "");  // re-initialised with the new path
  ChangeBand(s.st, "V");
  EXPECT_EQ(s.st.hfBand, 0);
  // Going back to V does not restore the starting path: WIDE is gone and RELAY alone remains.
  EXPECT_EQ(s.st.unprotoPath, " VIA RELAY");
  EXPECT_EQ(s.sim->unprotoPath(), "RELAY");
  const size_t sent = s.sim->commands().size();
  ChangeBand(s.st, "V");  // nothing changed on a TAPR TNC: no re-initialisation
  EXPECT_EQ(s.sim->commands().size(), sent);
  ChangeBand(s.st, "2");
  EXPECT_EQ(s.st.twoPortSwitch, -1);
}

TEST(TncSetup, PathReadBack) {
  struct Case {
    const char* unproto;
    bool echo;
    const char* path;
  };
  const Case cases[] = {
      {"UN APZTRV VIA WIDE,WIDE", true, " VIA WIDE,WIDE"},
      {"UN APZTRV VIA RELAY", false, " VIA RELAY"},
      {"UN APZTRV", true, ""},
      {"UN APZTRV-15 VIA WIDE", true, " VIA WIDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unproto);
    SetupStation s;
    s.st.tncBaud = 9600;
    // Byte 3 is Ctrl-C, which brings the TNC to command mode. The path is written straight to the
    // port, so the station does not know it until it reads it back.
    std::string setup = std::string("\x03") + (c.echo ? "" : "ECHO OFF\r") + c.unproto + "\r";
    s.st.io.serial.write(1, setup);
    // The old value must be replaced even when the TNC has no path and the answer is empty.
    s.st.unprotoPath = "stale";
    ReadPathBack(s.st);
    EXPECT_EQ(s.st.unprotoPath, c.path);
  }
}

}  // namespace
}  // namespace tarvo::testing
