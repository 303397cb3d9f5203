// The demo station started with its TNC on the internet APRS network
// (PORTS.MAP "COM1=aprs-is:..."), against a loopback server written here:
// the login comes, a packet from the server lands in the station table as
// heard through the internet, and the own beacon goes to the server only
// once it has verified the login. Every wait is bounded in real time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/error_trap.h"
#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "station/station.h"
#include "support/station_fixture.h"

// A namespace of its own: the test programs are compiled in batches.
namespace tarvo::aprs_is_station_test {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

const fs::path SourceDir = TARVO_SOURCE_DIR;
constexpr auto Bound = std::chrono::seconds(10);  // longest real wait on the link

// The server's side of one connection, on loopback, driven by the test.
class TestServer {
 public:
  TestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 2);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~TestServer() {
    if (client_ >= 0) ::close(client_);
    ::close(listen_);
  }
  int port() const { return port_; }

  bool accept() {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(Bound / std::chrono::milliseconds(1))) <= 0) return false;
    client_ = ::accept(listen_, nullptr, nullptr);
    return client_ >= 0;
  }
  void send(const std::string& text) { (void)::send(client_, text.data(), text.size(), MSG_NOSIGNAL); }
  // The whole lines the station has sent so far, without their line ends.
  std::vector<std::string> lines() {
    char buf[4096];
    for (;;) {
      pollfd p{client_, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) break;
      ssize_t n = ::recv(client_, buf, sizeof buf, 0);
      if (n <= 0) break;
      got_.append(buf, static_cast<size_t>(n));
    }
    std::vector<std::string> out;
    std::string line;
    for (char c : got_) {
      if (c == '\n') {
        out.push_back(line);
        line.clear();
      } else if (c != '\r') {
        line += c;
      }
    }
    return out;
  }

 private:
  int listen_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::string got_;
};

struct InternetStation : testing::Station {
  explicit InternetStation(int serverPort) : trap(st) {
    fs::copy(SourceDir / "data", home.str(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    home.write("PORTS.MAP", "COM1=aprs-is:127.0.0.1:" + std::to_string(serverPort) + " pass=12345\n");
    platform->errors.target = &trap;
    StartUp(st, "/N");
  }
  ~InternetStation() {
    st.io.serial.closeAll();
    st.io.files.closeAll();
  }
  // Main-loop passes over seconds of station time, the server keeping the
  // link alive with a comment line every 5 s.
  void run(TestServer& server, double seconds) {
    for (double t = 0; t < seconds; t += 5) {
      server.send("# aprsc 2.1.14 T2TEST\r\n");
      clock().advance(5);
      for (int k = 0; k < 20; ++k) MainLoopPass(st);
    }
  }
  int slotOf(const std::string& call) const {
    for (int i = 1; i <= st.stationCount; ++i)
      if (trimRight(st.stationLine[i].mid(col::Call, col::CallWidth)) == call) return i;
    return -1;
  }
  ErrorTrap trap;
};

TEST(AprsIsStation, LogsInTakesServerPacketsAndBeaconsOnlyOnceVerified) {
  TestServer server;
  InternetStation s(server.port());
  ASSERT_TRUE(s.st.io.serial.isOpen(1)) << s.st.io.serial.lastNotice();
  ASSERT_TRUE(server.accept());

  // The login: the own call, the passcode given, the range around the own
  // position (39 N 77 W, 100 km by default).
  std::vector<std::string> lines;
  for (auto end = Steady::now() + Bound; lines.empty() && Steady::now() < end;) {
    MainLoopPass(s.st);
    lines = server.lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(left(lines[0], 34), "user N0DEMO pass 12345 vers TARVO ");
  EXPECT_EQ(right(lines[0], 26), " filter r/39.00/-77.00/100");

  // A minute without an answer to the login: beacons fall due, and none goes.
  s.run(server, 60);
  EXPECT_EQ(server.lines().size(), 1u);

  server.send("# logresp N0DEMO verified, server T2TEST\r\n");
  server.send("K1ABC>APRS,TCPIP*,qAC,T2TEST:!4903.50N/07201.75W-Plain position\r\n");
  for (auto end = Steady::now() + Bound; s.slotOf("K1ABC") < 0 && Steady::now() < end;)
    MainLoopPass(s.st);
  const int slot = s.slotOf("K1ABC");
  ASSERT_GT(slot, 0);
  // Heard at 12:01 local, 17:01 UTC (the demo's zone is 5 h west).
  EXPECT_EQ(left(s.st.stationLine[slot].str(), 44), "K1ABC     !011701z4903.50N/07201.75W-Plain p");
  EXPECT_EQ(trimRight(s.st.stationHeader[slot].str()), "gK1ABC>APRS,TCPIP*,qAC,T2TEST:");

  // The own reports go out with the internet path in place of the radio one.
  s.run(server, 30);
  lines = server.lines();
  ASSERT_GE(lines.size(), 2u);
  std::vector<std::string> sent(lines.begin() + 1, lines.end());
  EXPECT_EQ(sent[0], "N0DEMO>APZTRV,TCPIP*:=3900.00N/07700.00W-TARVO demo station, Maryland");
}

}  // namespace
}  // namespace tarvo::aprs_is_station_test
