// The KISS link against the real Dire Wolf: Dire Wolf runs on loopback with
// a configuration written here, hears audio made by its own gen_packets from
// a list of monitor lines, and hands the frames to the station over its KISS
// TCP port or its KISS pseudo-terminal. The station must decode them exactly
// as it decodes the same lines from the simulated TNC, and what the station
// sends must show in Dire Wolf's log as transmitted frames with the path the
// TNC set-up gave. Dire Wolf is ended by its process id; every wait is
// bounded. Where Dire Wolf is not installed the tests are skipped.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "intake/intake.h"
#include "platform/errors.h"
#include "platform/kiss_port.h"
#include "station/station.h"
#include "support/station_fixture.h"
#include "transmit/transmit.h"
#include "transmit/tnc_setup.h"
#include "transmit/tnc_writer.h"

namespace tarvo::testing {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

// Longest real time any one wait on Dire Wolf may take.
constexpr auto PeerBound = std::chrono::seconds(20);
constexpr int Spacing = 10;  // seconds of station time between packets

const fs::path SourceDir = TARVO_SOURCE_DIR;

bool installed(const char* program) {
  std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A TCP port free on loopback now, below 49152 (Dire Wolf takes no higher
// KISS port).
int freeTcpPort() {
  const int first = 20000 + static_cast<int>(::getpid() % 20000);
  for (int k = 0; k < 500; ++k) {
    int port = 20000 + (first - 20000 + k) % 29000;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    if (free) return port;
  }
  return -1;
}

// Dire Wolf reading its audio from a pipe, its output in a log file.
class DireWolf {
 public:
  DireWolf(const fs::path& dir, const std::string& config, bool pseudoTerminal)
      : log_(dir / "direwolf.log") {
    const fs::path conf = dir / "direwolf.conf";
    std::ofstream(conf) << config;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(pipeFds[0], 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      if (pseudoTerminal)
        ::execlp("direwolf", "direwolf", "-c", conf.c_str(), "-t", "0", "-p", "-r", "44100", "-",
                 static_cast<char*>(nullptr));
      else
        ::execlp("direwolf", "direwolf", "-c", conf.c_str(), "-t", "0", "-r", "44100", "-",
                 static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeFds[0]);
    audio_ = pipeFds[1];
  }
  ~DireWolf() { stop(); }

  bool running() const { return pid_ > 0; }

  // Audio for Dire Wolf to decode (a WAV file as gen_packets writes it; the
  // header passes as a few samples of noise).
  void play(const std::string& sound) {
    write(sound);
    // A second of silence after it, so Dire Wolf hears the channel clear
    // again and may transmit.
    write(std::string(2 * 44100, '\0'));
  }

 private:
  void write(const std::string& sound) {
    const char* p = sound.data();
    size_t left = sound.size();
    while (left > 0 && audio_ >= 0) {
      ssize_t n = ::write(audio_, p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
  }

 public:
  std::string log() const { return readFile(log_); }

  // Waits until the log holds text, at most PeerBound.
  bool waitForLog(const std::string& text) const {
    auto end = Steady::now() + PeerBound;
    while (Steady::now() < end) {
      if (log().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // Waits until the log holds a whole line starting with marker; the rest of
  // that line, or "" when none came within PeerBound.
  std::string lineAfter(const std::string& marker) const {
    auto end = Steady::now() + PeerBound;
    while (Steady::now() < end) {
      std::string text = log();
      size_t at = text.find(marker);
      size_t eol = at == std::string::npos ? at : text.find_first_of("\r\n", at);
      if (eol != std::string::npos) return text.substr(at + marker.size(), eol - at - marker.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }

  // Ends Dire Wolf by its process id: the end of its audio, then SIGTERM,
  // then SIGKILL when it has not gone within two seconds.
  void stop() {
    if (audio_ >= 0) ::close(audio_);
    audio_ = -1;
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    auto end = Steady::now() + std::chrono::seconds(2);
    while (Steady::now() < end) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  fs::path log_;
  pid_t pid_ = -1;
  int audio_ = -1;
};

std::string configFor(int kissPort) {
  return "ADEVICE stdin null\n"
         "ARATE 44100\n"
         "CHANNEL 0\n"
         "MODEM 1200\n"
         "KISSPORT " + std::to_string(kissPort) + "\n"
         "AGWPORT 0\n";
}

// The audio of these monitor lines, made by gen_packets.
std::string audioOf(const fs::path& dir, const std::vector<std::string>& lines) {
  std::ofstream text(dir / "packets.txt", std::ios::binary);
  for (const std::string& l : lines) text << l << "\n";
  text.close();
  const fs::path wav = dir / "packets.wav";
  std::string cmd = "gen_packets -r 44100 -o '" + wav.string() + "' '" +
                    (dir / "packets.txt").string() + "' >'" + (dir / "gen_packets.log").string() +
                    "' 2>&1";
  if (std::system(cmd.c_str()) != 0) return "";
  return readFile(wav);
}

// One packet of every kind the station decodes, as a text-mode TNC prints
// them.
const std::vector<std::string> EveryKind = {
    "K1ABC>APRS,WIDE1-1,WIDE2-1:!4903.50N/07201.75W-Plain position",
    "K1ABC-9>APRS,N0DIG*,WIDE2-1:=4903.60N/07201.80W>Position with messaging",
    "W2XYZ>APRS-3,WIDE2*:@092345z4903.50N/07201.75W_090/010g015t068r000p000P000h50b10150",
    "W3CMP>APRS:=/5L!!<*e7> sTCompressed",
    "K4MIC>S32U6T,WIDE1-1*,WIDE2-1:`(_fn\"Oj/Mic-E",
    "N5STA>APRS:>Net tonight at 8pm",
    "N6OBJ>APRS:;LEADER   *092345z4903.50N/07201.75W>088/036",
    "N6OBJ-1>APRS:)AID#2!4903.50N/07201.75WA",
    "N7MSG>APRS::W1AW     :Hello there{12",
    "N7MSG-2>APRS::BLN1     :Meeting at noon",
    "N8TLM>APRS:T#005,199,000,255,073,123,01101001",
    "N9GRD>APRS:[FM18LV]",
    "N0QRY>APRS:?APRS?",
    "N1WX>APRS:_10090556c220s004g005t077r000p000P000h50b09900wRSW",
    "N2GPS>APRS:$GPRMC,120000,A,4903.50,N,07201.75,W,000.0,000.0,010126,,*1A",
    "N3DX>APRS:DX de K1ABC   14025.0 W1XYZ",
    "N4GAT>APRS,WIDE2-1:}K5SRC>APRS,TCPIP*:!4903.50N/07201.75W-via gate",
    "K6DIG-15>APRS-15,D1,D2,D3,D4,D5,D6,D7*,WIDE2-1:>eight digipeaters",
};

// What one station made of the packets, for comparing two stations.
struct Outcome {
  std::vector<std::string> lines, traceWords;
  std::vector<std::string> stations, headers, statuses;
};

Outcome outcomeOf(const State& st, const std::vector<std::string>& lines,
                  const std::vector<std::string>& traces) {
  Outcome o;
  o.lines = lines;
  o.traceWords = traces;
  for (int i = 0; i <= st.stationCount; ++i) {
    o.stations.push_back(st.stationLine[i].str());
    o.headers.push_back(st.stationHeader[i].str());
  }
  for (int i = 0; i <= st.statusCount; ++i) o.statuses.push_back(st.statusLine[i].str());
  return o;
}

// A station whose TNC is on COM1 as PORTS.MAP says, set up as start-up does.
struct LinkedStation : Station {
  explicit LinkedStation(const std::string& com1) {
    platform->errors.target = &errors;
    home.write("PORTS.MAP", "COM1=" + com1 + "\n");
    home.write("SYSTEM/INITTAPR.TNC", readFile(SourceDir / "data/SYSTEM/INITTAPR.TNC"));
    st.tncPort = 1;
    st.tncBaud = 9600;
    st.tncPresent = -1;
    st.unprotoPath = " VIA WIDE1-1,WIDE2-1";
    SetUnprotoCommand(st);
    t0 = clock().epochSeconds();
  }
  // Puts the clock at the k-th packet time, so two stations decode each
  // packet at the same moment.
  void atPacket(int k) {
    // A microsecond past the mark, so rounding never leaves it a minute early.
    double need = t0 + 60 + Spacing * (k + 1) + 1e-6 - clock().epochSeconds();
    if (need > 0) clock().advance(need);
    refreshStamps(st);
  }
  // Polls as the main loop does once a line waits; false when none came
  // within the bound.
  bool pollNext(int k, std::vector<std::string>& lines, std::vector<std::string>& traces) {
    auto end = Steady::now() + PeerBound;
    while (st.io.serial.waiting(1) <= 5) {
      if (Steady::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    atPacket(k);
    PollTnc(st);
    lines.push_back(st.viewRing[(st.viewIndex + ViewRingUsed - 1) % ViewRingUsed]);
    traces.push_back(st.traceWord);
    return true;
  }
  RecordingErrorSink errors;
  double t0 = 0;
};

// Start-up's part: the port opened, the TNC set up with the initialisation
// file, the path read back from it, and converse mode again.
void setUpTnc(LinkedStation& s) {
  OpenPorts(s.st);
  ASSERT_TRUE(s.st.io.serial.isOpen(1)) << s.st.io.serial.lastNotice();
  InitialiseTnc(s.st, 1);
  s.st.unprotoPath.clear();
  s.st.io.serial.write(1, "\x03");
  ReadPathBack(s.st);
  EXPECT_EQ(s.st.unprotoPath, " VIA WIDE1-1,WIDE2-1");
  s.st.io.serial.write(1, "K", true);
  DiscardTncEcho(s.st);
  s.st.tncInput.clear();
}

// Waits for the KISS link to be up, the station's time passing as in its
// main loop (a refused first try is retried on that clock).
bool waitForLink(LinkedStation& s) {
  auto* port = dynamic_cast<KissPort*>(s.st.io.serial.device(1));
  if (!port) return false;
  auto end = Steady::now() + PeerBound;
  while (!port->linked()) {
    if (Steady::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    s.clock().advance(0.02);
  }
  return true;
}

// The same packets through the simulated TNC, one every Spacing seconds.
Outcome throughTheSimulatedTnc(const std::vector<std::string>& packets) {
  std::string traffic;
  for (size_t k = 0; k < packets.size(); ++k)
    traffic += "@" + std::to_string(60 + Spacing * (k + 1)) + " .line " + packets[k] + "\n";
  LinkedStation sim("sim:traffic.trf baud=0 echo=off");
  sim.home.write("traffic.trf", traffic);
  OpenPorts(sim.st);
  std::vector<std::string> lines, traces;
  for (size_t k = 0; k < packets.size(); ++k) {
    sim.atPacket(static_cast<int>(k));
    if (!sim.pollNext(static_cast<int>(k), lines, traces)) break;
  }
  return outcomeOf(sim.st, lines, traces);
}

void expectSameOutcome(const Outcome& kiss, const Outcome& sim) {
  EXPECT_EQ(kiss.lines, sim.lines);
  EXPECT_EQ(kiss.traceWords, sim.traceWords);
  EXPECT_EQ(kiss.stations, sim.stations);
  EXPECT_EQ(kiss.headers, sim.headers);
  EXPECT_EQ(kiss.statuses, sim.statuses);
}

// What the station sends, and how Dire Wolf logs it as transmitted.
struct Sent {
  int kind;
  const char* text;
  const char* logged;
};
const Sent OwnPackets[] = {
    {2, "!3900.00N/07700.00W-TARVO on the air",
     "[0L] N0CALL>APZTRV,WIDE1-1,WIDE2-1:!3900.00N/07700.00W-TARVO on the air"},
    {2, ">Status from TARVO", "[0L] N0CALL>APZTRV,WIDE1-1,WIDE2-1:>Status from TARVO"},
    {1, ":N7MSG    :Hello from TARVO{1", "[0L] N0CALL>APZTRV,WIDE1-1,WIDE2-1::N7MSG    :Hello from TARVO{1"},
};

#define SKIP_WITHOUT_DIREWOLF()                                                        \
  if (!installed("direwolf") || !installed("gen_packets"))                           \
  GTEST_SKIP() << "Dire Wolf (direwolf, gen_packets) is not installed; scripts/setup.sh " \
                  "installs it"

TEST(DireWolfKiss, OverTcpDecodesAsTheSimulatedTncAndTransmits) {
  SKIP_WITHOUT_DIREWOLF();
  const int port = freeTcpPort();
  ASSERT_GT(port, 0);
  LinkedStation s("kiss-tcp:127.0.0.1:" + std::to_string(port));
  DireWolf dw(s.home.str(), configFor(port), false);
  ASSERT_TRUE(dw.running());
  ASSERT_TRUE(dw.waitForLog("Ready to accept KISS TCP client")) << dw.log();

  setUpTnc(s);
  ASSERT_TRUE(waitForLink(s)) << s.st.io.serial.takeNotice(1) << "\n" << dw.log();
  ASSERT_TRUE(dw.waitForLog("Attached to KISS TCP client")) << dw.log();
  const std::string sound = audioOf(s.home.str(), EveryKind);
  ASSERT_FALSE(sound.empty()) << readFile(fs::path(s.home.str()) / "gen_packets.log");
  dw.play(sound);

  std::vector<std::string> lines, traces;
  for (size_t k = 0; k < EveryKind.size(); ++k)
    ASSERT_TRUE(s.pollNext(static_cast<int>(k), lines, traces))
        << "packet " << k << " never came\n" << dw.log();
  EXPECT_EQ(lines, EveryKind);
  expectSameOutcome(outcomeOf(s.st, lines, traces), throughTheSimulatedTnc(EveryKind));

  for (const Sent& p : OwnPackets) SendToTnc(s.st, p.kind, p.text);
  for (const Sent& p : OwnPackets) EXPECT_TRUE(dw.waitForLog(p.logged)) << p.logged << "\n" << dw.log();

  // The station's own position and status reports, as the XMT menu sends them.
  s.st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W-Own report";
  s.st.statusLine[0] = "N0CALL    011200 >011200zOwn status";
  XmtChoice(s.st, "P");
  XmtChoice(s.st, "S");
  for (const char* logged : {"[0L] N0CALL>APZTRV,WIDE1-1,WIDE2-1:=3900.00N/07700.00W-Own report",
                             "[0L] N0CALL>APZTRV,WIDE1-1,WIDE2-1:>011200zOwn status"})
    EXPECT_TRUE(dw.waitForLog(logged)) << logged << "\n" << dw.log();
  EXPECT_EQ(s.errors.count, 0);
}

TEST(DireWolfKiss, ThroughItsPseudoTerminal) {
  SKIP_WITHOUT_DIREWOLF();
  TempHome peerDir;
  DireWolf dw(peerDir.str(), configFor(0), true);
  ASSERT_TRUE(dw.running());
  const std::string pty = dw.lineAfter("Virtual KISS TNC is available on ");
  ASSERT_FALSE(pty.empty()) << dw.log();

  LinkedStation s("kiss:" + pty);
  setUpTnc(s);
  const std::vector<std::string> packets(EveryKind.begin(), EveryKind.begin() + 3);
  dw.play(audioOf(peerDir.str(), packets));
  std::vector<std::string> lines, traces;
  for (size_t k = 0; k < packets.size(); ++k)
    ASSERT_TRUE(s.pollNext(static_cast<int>(k), lines, traces)) << dw.log();
  EXPECT_EQ(lines, packets);

  SendToTnc(s.st, OwnPackets[0].kind, OwnPackets[0].text);
  EXPECT_TRUE(dw.waitForLog(OwnPackets[0].logged)) << dw.log();
  EXPECT_EQ(s.errors.count, 0);

  // Dire Wolf goes away: the device fault once, and the station runs on.
  dw.stop();
  auto end = Steady::now() + PeerBound;
  while (s.st.io.serial.alive(1) && Steady::now() < end) {
    s.st.io.serial.waiting(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(s.st.io.serial.alive(1));
  SendToTnc(s.st, 1, ">nobody hears this");
  s.st.io.serial.waiting(1);
  EXPECT_EQ(s.errors.count, 1);
  EXPECT_EQ(s.errors.last, ErrDeviceFault);
  // Dire Wolf names its pseudo-terminal in /tmp/kisstnc; a link left behind
  // to this one goes.
  std::error_code ec;
  if (fs::is_symlink("/tmp/kisstnc", ec) && fs::read_symlink("/tmp/kisstnc", ec) == pty)
    fs::remove("/tmp/kisstnc", ec);
}

}  // namespace
}  // namespace tarvo::testing
