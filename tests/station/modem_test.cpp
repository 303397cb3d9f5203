// The modem mode: dial, log on, take the remote station's data, hang up.
// One test runs a small scripted Hayes modem on the far side of a
// pseudo-terminal; the others use an in-memory port.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "intake/intake.h"
#include "platform/serial.h"
#include "station/station.h"
#include "support/station_fixture.h"
#include "keys_fixture.h"

namespace tarvo::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto TestLimit = std::chrono::seconds(10);

const char* const OwnRecord = "N0CALL    =       4000.00N/08000.00W-";

// A station with a modem on COM1, as the PORTS dialog leaves it.
struct ModemStation : KeyStation {
  ModemStation() {
    InstallStationJobs(st);
    st.modemPresent = -1;
    st.tncPresent = 0;
    st.transmitEnabled = 0;
    st.tncBaud = 9600;
    st.stationLine[0] = OwnRecord;
    st.statusLine[0] = "N0CALL    011200 >Own status";
    st.cursorLat = 38.94;
    st.cursorLong = 77.02;
    st.mapRange = 16;
    home.write("SYSTEM/TARVOtel.sys", "   555-0199    APRS remote data service\r\n");
  }
  // FILE Get, with the number typed at "Dial which Number".
  void dial(const std::string& typedNumber) {
    display().pushKey("F");
    display().pushKey("G");
    typed(typedNumber + "\r");
    dispatchKey(st);
  }
  bool screenShows(const std::string& text) {
    Screen& sc = st.io.screen;
    for (int row = 1; row <= sc.textRows(); ++row)
      if (sc.textRow(sc.activePage(), row).find(text) != std::string::npos) return true;
    return false;
  }
  LoopbackDevice* onLoopback() {
    auto dev = std::make_unique<LoopbackDevice>();
    LoopbackDevice* d = dev.get();
    st.io.serial.attach(1, std::move(dev), 1);
    return d;
  }
  void heard(const std::string& line) { ModemLine(st, line); }
};

// The far side of the line: answers AT commands, CONNECT on a dial, and
// after the four logon lines sends the remote station's lines; "+++" takes
// it back to command mode, "ATH" ends the script.
struct ScriptedModem {
  explicit ScriptedModem(std::string slave, std::vector<std::string> remote)
      : remoteLines(std::move(remote)) {
    fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  }
  ~ScriptedModem() {
    if (worker.joinable()) worker.join();
    if (fd >= 0) ::close(fd);
  }
  void start() { worker = std::thread([this] { run(); }); }
  void say(const std::string& text) {
    std::string bytes = text + "\r\n";
    if (::write(fd, bytes.data(), bytes.size()) < 0) return;
  }
  void run() {
    const auto deadline = Clock::now() + TestLimit;
    std::string buf;
    bool online = false;
    int logonLines = 0;
    while (Clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      char chunk[512];
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) continue;
      buf.append(chunk, static_cast<size_t>(n));
      for (;;) {
        size_t escape = buf.find("+++");
        size_t cr = buf.find('\r');
        if (online && escape != std::string::npos && (cr == std::string::npos || escape < cr)) {
          buf.erase(0, escape + 3);
          heard.push_back("+++");
          online = false;
          say("OK");
          continue;
        }
        if (cr == std::string::npos) break;
        std::string line = buf.substr(0, cr);
        buf.erase(0, cr + 1);
        heard.push_back(line);
        if (online) {
          if (++logonLines == 4)
            for (const std::string& l : remoteLines) say(l);
        } else if (line == "ATV1") {
          say("OK");
        } else if (line.rfind("ATDT", 0) == 0) {
          say("CONNECT 9600");
          online = true;
        } else if (line == "ATH") {
          say("OK");
          done = true;
          return;
        }
      }
    }
  }
  int fd = -1;
  std::vector<std::string> remoteLines;
  std::vector<std::string> heard;  // what the station sent, line by line
  std::atomic<bool> done{false};
  std::thread worker;
};

TEST(Modem, DialsLogsOnLoadsTheRemoteDataAndHangsUp) {
  ModemStation s;
  s.st.io.serial.setMapping(1, "pty");
  ASSERT_TRUE(s.st.io.serial.open(1, 1, 9600)) << s.st.io.serial.lastNotice();
  const std::string prefix = "COM1 is the pseudo-terminal ";
  const std::string notice = s.st.io.serial.lastNotice();
  ASSERT_EQ(notice.rfind(prefix, 0), 0u) << notice;
  ScriptedModem modem(notice.substr(prefix.size()),
                      {
                          "l,W1AW      011200 >Remote service status",
                          "d,W1AW>APRS,WIDE",
                          "s,W1AW     N0CALL    hello from the remote",
                          "p,W1AW      /011200z4140.00N/07243.00W-Remote service",
                          "p,N0CALL    /011200z0100.00N/00100.00W-not the own station",
                          "p,OBJ1      +011200z4141.00N/07244.00W-the remote's object",
                          "p,BROKEN   ",
                          "e,",
                      });
  ASSERT_GE(modem.fd, 0);
  modem.start();

  s.dial("");  // Enter: the built-in directory entry
  EXPECT_EQ(s.st.modemCallUp, 2);
  const auto deadline = Clock::now() + TestLimit;
  while (!modem.done && Clock::now() < deadline) {
    PollTnc(s.st);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(modem.done) << "the modem script did not reach ATH";
  modem.worker.join();

  const std::vector<std::string> expected = {
      "ATV1",
      "ATDT555-0199",
      "v,APRX46, 204 , 50",
      "c, 389 , 770 , 16",
      std::string("p,") + OwnRecord,
      "l,N0CALL    011200 >Own status",
      "+++",
      "ATH",
  };
  EXPECT_EQ(modem.heard, expected);
  EXPECT_EQ(s.st.modemCallUp, 0);
  EXPECT_EQ(s.st.io.serial.modemControl(1) & 1, 0) << "DTR stays up after the hang-up";
  EXPECT_EQ(s.st.dialNumber, "555-0199");

  // The remote's station is in the tables; the own station is not touched,
  // the damaged line is skipped, and the remote's object and message stay
  // the remote's.
  EXPECT_EQ(s.st.stationLine[0].str().substr(0, 37), OwnRecord);
  findStation(s.st, "W1AW     ");
  ASSERT_GT(s.st.currentStation, 0);
  EXPECT_EQ(s.st.stationLine[s.st.currentStation].mid(col::Lat, 8), "4140.00N");
  findStation(s.st, "OBJ1     ");
  ASSERT_GT(s.st.currentStation, 0);
  EXPECT_EQ(s.st.stationLine[s.st.currentStation].at(col::Type), '*');
  findStation(s.st, "BROKEN   ");
  EXPECT_LT(s.st.currentStation, 0);
  EXPECT_EQ(s.st.stationCount, 2);
  EXPECT_EQ(s.st.outgoingCount, 0);
  EXPECT_EQ(s.st.modemReading.firstBad, 7);
}

TEST(Modem, AModemThatNeverAnswersIsHungUpAndTheStationRunsOn) {
  ModemStation s;
  LoopbackDevice* line = s.onLoopback();
  s.dial("5551234");
  EXPECT_EQ(line->written, "ATV1\rATDT5551234\r");
  EXPECT_EQ(s.st.modemCallUp, 2);
  line->written.clear();

  // 30 s of silence: the call is taken as made and the logon goes out.
  s.clock().advance(31);
  Housekeeping(s.st);
  EXPECT_EQ(s.st.modemCallUp, 1);
  EXPECT_EQ(line->written.rfind("v,APRX46", 0), 0u) << line->written;
  line->written.clear();

  // 30 s more: hung up, with the notice.
  s.clock().advance(31);
  Housekeeping(s.st);
  EXPECT_EQ(s.st.modemCallUp, 0);
  EXPECT_EQ(line->written, "+++ATH\r");
  EXPECT_EQ(s.st.io.serial.modemControl(1) & 1, 0);
  EXPECT_TRUE(s.screenShows("Hanging up Modem"));

  // Nothing more is sent once the line is idle.
  line->written.clear();
  s.clock().advance(31);
  Housekeeping(s.st);
  EXPECT_EQ(line->written, "");
}

TEST(Modem, WhatTheModemSaysOutsideACallIsNotData) {
  struct Case {
    const char* name;
    int callState;            // before the line
    const char* line;
    int stationsAfter;
    int callStateAfter;
    const char* written;      // what went to the modem
  } cases[] = {
      {"no call: a station line is ignored", 0,
       "p,W1AW      /011200z4140.00N/07243.00W-", 0, 0, ""},
      {"in a call: the same line is taken", 1,
       "p,W1AW      /011200z4140.00N/07243.00W-", 1, 1, ""},
      {"the remote hung up", 1, "NO CARRIER", 0, 0, "+++ATH\r"},
      {"a busy number", 2, "BUSY", 0, 0, "+++ATH\r"},
      {"the end of the data", 1, "e,", 0, 0, "+++ATH\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModemStation s;
    LoopbackDevice* line = s.onLoopback();
    s.st.modemCallUp = c.callState;
    s.heard(c.line);
    EXPECT_EQ(s.st.stationCount, c.stationsAfter);
    EXPECT_EQ(s.st.modemCallUp, c.callStateAfter);
    EXPECT_EQ(line->written, c.written);
  }
}

TEST(Modem, ARemoteSendingTheOwnStatusFirstDoesNotPassForTheOwnFile) {
  ModemStation s;
  s.onLoopback();
  s.st.modemCallUp = 1;
  s.heard("l,N0CALL    011200 >Own status");
  s.heard("s,W1AW     N0CALL    sent as if by the operator");
  s.heard("p,OBJ1      +011200z4141.00N/07244.00W-an object");
  EXPECT_EQ(s.st.outgoingCount, 0);
  findStation(s.st, "OBJ1     ");
  ASSERT_GT(s.st.currentStation, 0);
  EXPECT_EQ(s.st.stationLine[s.st.currentStation].at(col::Type), '*');
}

// Once the number is given the directory makes way for the map, which the
// remote's stations are plotted on, with the dialling notice in sight.
TEST(Modem, TheMapComesBackOnceTheNumberIsGiven) {
  ModemStation s;
  s.onLoopback();
  s.dial("5551234");
  EXPECT_FALSE(s.screenShows("555-0199")) << "the directory is gone";
  EXPECT_TRUE(s.screenShows("<--- 16 Statute Mi --->")) << "the map is up";
  EXPECT_TRUE(s.screenShows("Dialing.."));
}

TEST(Modem, WithoutAModemTheCommandsLeaveTheTncAlone) {
  ModemStation s;
  s.st.modemPresent = 0;
  s.st.tncPresent = -1;
  LoopbackDevice* tnc = s.onLoopback();
  s.command({"F", "G"});
  s.command({"F", "H"});
  EXPECT_EQ(tnc->written, "");
  EXPECT_EQ(s.st.modemCallUp, 0);
}

}  // namespace
}  // namespace tarvo::testing
