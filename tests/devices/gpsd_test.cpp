// A COM port mapped to gpsd: gpsd's own gpsfake replays an NMEA log on
// loopback and the own position follows it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/serial.h"
#include "support/station_fixture.h"

extern char** environ;

namespace tarvo::testing {
namespace {

namespace fs = std::filesystem;

// Returns the first executable match with its directory, or "" if there is none. The extra
// directories are searched last, so the user's PATH has precedence.
std::string findProgram(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/sbin:/usr/bin";
  size_t start = 0;
  // The test is <= so that an empty last entry still gets its turn; after the last entry start
  // becomes size + 1 and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    fs::path p = fs::path(path.substr(start, end - start)) / name;
    // An empty PATH entry leaves the bare name without a parent directory and is skipped, so the
    // current directory is not searched by that route.
    if (!p.parent_path().empty() && ::access(p.c_str(), X_OK) == 0) return p.string();
    start = end + 1;
  }
  return "";
}

// Binding to port 0 lets the system choose a port, and getsockname tells which. The socket is
// closed again so that gpsd can bind the port itself. 0 means failure.
int freePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// gpsfake in a process group of its own, so that it and the gpsd it starts
// end together.
class GpsFake {
 public:
  GpsFake(const std::string& program, const std::string& log, int port) {
    std::vector<std::string> args = {program, "-q", "-1", "-c", "0.4", "-P", std::to_string(port), log};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged and alive until
    // posix_spawn has returned. The list ends with a null pointer, as posix_spawn requires.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // gpsd itself lives in an sbin directory.
    std::string path = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "") +
                       ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::vector<std::string> env = {path};
    // The inherited PATH is left out, since the extended one already stands first and the child
    // should see just one. envp is filled only after env is complete, because a growing vector
    // would move its strings.
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("PATH=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id is its own pid. The destructor
    // relies on this when it signals the negative pid.
    posix_spawnattr_setpgroup(&attr, 0);
    // gpsd's complaints about a missing system bus are not the test's.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn returns an error number, not -1, and the pid is not to be relied on after a
    // failure, so it is reset for started() and the destructor.
    if (posix_spawn(&pid_, program.c_str(), &files, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
  }
  ~GpsFake() {
    // This return matters: with pid_ at -1, kill would signal process 1 and then every process it
    // may reach.
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    ::kill(pid_, SIGTERM);
    // Waiting for gpsfake leaves no zombie behind and holds the test until that process has ended.
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

TEST(Gpsd, OwnPositionFollowsTheReplayedLog) {
  std::string program = findProgram("gpsfake");
  if (program.empty() || findProgram("gpsd").empty())
    GTEST_SKIP() << "gpsd's gpsfake is not installed (scripts/setup.sh installs gpsd-clients)";
  Station s;
  s.st.stationLine[0] = "N0CALL    =       3854.50N/07701.25W>";
  s.st.jobs.commitStation = [](State& st) { st.stationLine[st.currentStation] = st.workLine; };
  s.st.secondDevice = "GPS";
  const std::string log = (fs::path(s.home.str()) / "track.nmea").string();
  // The stream is a temporary, so the log is flushed and closed at the end of this statement,
  // before gpsfake reads it. The five fixes lie a tenth of a minute apart, which makes each one a
  // distinct position in the record.
  std::ofstream(log, std::ios::binary)
      << "$GPRMC,123520,A,4807.000,N,01131.000,E,022.4,000.0,311226,003.1,W*69\r\n"
         "$GPRMC,123521,A,4807.100,N,01131.000,E,022.4,000.0,311226,003.1,W*69\r\n"
         "$GPRMC,123522,A,4807.200,N,01131.000,E,022.4,000.0,311226,003.1,W*69\r\n"
         "$GPRMC,123523,A,4807.300,N,01131.000,E,022.4,000.0,311226,003.1,W*69\r\n"
         "$GPRMC,123524,A,4807.400,N,01131.000,E,022.4,000.0,311226,003.1,W*69\r\n";
  const int port = freePort();
  ASSERT_NE(port, 0);
  GpsFake fake(program, log, port);
  if (!fake.started()) GTEST_SKIP() << "gpsfake could not be started";

  // Connect once gpsd listens; the whole test is bounded, not timed.
  SerialService& ser = s.st.io.serial;
  ser.setMapping(2, "gpsd:127.0.0.1:" + std::to_string(port));
  // One deadline of 20 seconds covers both the connecting and the following of the track, so time
  // spent waiting for gpsd is taken from the second loop.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool open = false;
  // Until gpsd listens, an attempt may return false or throw; both count as not yet open and are
  // tried again after 200 ms.
  while (!open && std::chrono::steady_clock::now() < giveUp) {
    try {
      open = ser.open(2, 2, 4800);
    } catch (...) {
      open = false;
    }
    if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (!open) GTEST_SKIP() << "gpsd did not come up on loopback: " << ser.lastNotice();

  // Holds a position only when it differs from the one before, so many polls of one fix leave one
  // entry. The starting position may come first, if a poll runs before a fix has arrived.
  std::vector<std::string> seen;
  while (std::chrono::steady_clock::now() < giveUp &&
         (seen.empty() || seen.back() != "4807.40N/01131.00E")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    s.st.gpsPollDue = s.st.now() - 60;
    PollGps(s.st);
    std::string pos = s.st.stationLine[0].mid(col::Lat, col::PositionWidth);
    if (seen.empty() || seen.back() != pos) seen.push_back(pos);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "4807.40N/01131.00E");
  // Every position taken is one of the log's, in the log's order.
  const std::vector<std::string> track = {"3854.50N/07701.25W", "4807.00N/01131.00E",
                                          "4807.10N/01131.00E", "4807.20N/01131.00E",
                                          "4807.30N/01131.00E", "4807.40N/01131.00E"};
  // The index never goes back, so positions may be missed but not come out of order. After 4807.10
  // the search starts at index 2; a return to 4807.00 at index 1 would run to the end and fail.
  size_t at = 0;
  for (const std::string& p : seen) {
    while (at < track.size() && track[at] != p) ++at;
    EXPECT_LT(at, track.size()) << p << " is not next on the track";
  }
  // Three different entries rule out a single jump from the starting position to the last fix.
  EXPECT_GE(seen.size(), 3u) << "the own position moved along the track";
}

}  // namespace
}  // namespace tarvo::testing
