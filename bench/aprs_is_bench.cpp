// A full APRS-IS feed through the station: a server on loopback sends
// packet lines from thousands of distinct sources (the 203-slot station
// table churns) as fast as the link takes them, and a headless station
// started with COM1=aprs-is: runs its main loop on them, on the real clock
// as the program does. The same traffic comes as KISS frames to a station
// with COM1=kiss-tcp:. Figures:
// items_per_second is the lines the station decoded per real second;
// key_ms_worst / key_ms_mean the real time from a key pressed during the
// feed to the pass that acted on it; lines_sent / lines_dropped what the
// server offered and what the station let go unread; pass_ms_worst the
// longest main-loop pass, slow_passes those over 50 ms (a key pressed then
// waits that long, and the lines meanwhile pile up beyond the flood
// backlog).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "core/error_trap.h"
#include "core/state.h"
#include "platform/kiss.h"
#include "platform/platform.h"
#include "station/station.h"

namespace {

using namespace tarvo;

constexpr double SlowPassMs = 50;

// "K" + a digit + three letters: a distinct call for every k below 175760.
std::string callOf(int k) {
  std::string c = "K" + std::to_string(k % 10);
  int rest = k / 10;
  for (int i = 0; i < 3; ++i) {
    c += static_cast<char>('A' + rest % 26);
    rest /= 26;
  }
  return c;
}

// A line as an APRS-IS server sends it: q construct, TCPIP or an igate.
std::string feedLine(std::mt19937& rng, long n) {
  const int k = static_cast<int>(rng() % 5000);
  const int lat = 3830 + (k * 37) % 100, lon = 7630 + (k * 53) % 100;
  const std::string where = std::to_string(lat) + "." + std::to_string(10 + k % 90) + "N/0" +
                            std::to_string(lon) + "." + std::to_string(10 + (k / 90) % 90) + "W";
  switch (n % 4) {
    case 0: return callOf(k) + ">APRS,TCPIP*,qAC,T2TEST:!" + where + "-feed " + std::to_string(n) + "\r\n";
    case 1: return callOf(k) + ">APRS,WIDE2-1,qAR,W1GATE:=" + where + ">moving " + std::to_string(n) + "\r\n";
    case 2: return callOf(k) + ">APRS,TCPIP*,qAC,T2TEST:>status " + std::to_string(n) + "\r\n";
    default: return n % 40 == 3 ? "# aprsc 2.1.14 T2TEST 127.0.0.1:14580\r\n"
                                : callOf(k) + ">APRS,qAR,W2GATE:@092345z" + where + "_220/004g005t077\r\n";
  }
}

// The same traffic as a KISS TNC hands it over: UI frames heard on the
// radio, from the line's source to APRS via WIDE2-1.
std::string feedFrame(std::mt19937& rng, long n) {
  std::string line = feedLine(rng, n);
  const size_t gt = line.find('>'), colon = line.find(':');
  if (line[0] == '#' || gt == std::string::npos || colon == std::string::npos) return "";
  std::optional<std::string> frame =
      UiFrame(line.substr(0, gt), "APRS", "WIDE2-1", line.substr(colon + 1, line.size() - colon - 3));
  return frame ? KissEncode(*frame) : "";
}

enum class Feed { AprsIs, KissTcp };

// The server: for APRS-IS answers the login as verified; then sends
// linesPerSecond (0: as fast as the link takes them).
class FeedServer {
 public:
  FeedServer(Feed feed, double linesPerSecond) : feed_(feed), rate_(linesPerSecond) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 4);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~FeedServer() {
    stop_ = true;
    thread_.join();
    close(listen_);
  }
  int port() const { return port_; }
  long sent() const { return sent_; }

 private:
  void run() {
    pollfd p{listen_, POLLIN, 0};
    int client = -1;
    while (!stop_ && client < 0)
      if (poll(&p, 1, 50) > 0) client = accept(listen_, nullptr, nullptr);
    if (client < 0) return;
    const std::string hello = "# logresp N0CALL verified, server T2TEST\r\n";
    if (feed_ == Feed::AprsIs) (void)send(client, hello.data(), hello.size(), MSG_NOSIGNAL);
    std::mt19937 rng(7);
    std::string chunk;
    long n = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!stop_) {
      if (rate_ > 0) {
        const auto due = start + std::chrono::duration<double>(static_cast<double>(n + 50) / rate_);
        if (std::chrono::steady_clock::now() < due) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;
        }
      }
      chunk.clear();
      for (int k = 0; k < 50; ++k) chunk += feed_ == Feed::AprsIs ? feedLine(rng, n++) : feedFrame(rng, n++);
      pollfd w{client, POLLOUT, 0};
      if (poll(&w, 1, 50) <= 0) continue;
      if (send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) break;
      sent_ += 50;
    }
    close(client);
  }
  Feed feed_;
  double rate_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<long> sent_{0};
};

void runFeed(benchmark::State& state, Feed feed) {
  namespace fs = std::filesystem;
  FeedServer server(feed, static_cast<double>(state.range(0)));
  std::random_device rd;
  const fs::path home = fs::temp_directory_path() / ("tarvo-aprsis-bench-" + std::to_string(rd()));
  fs::copy(TARVO_SOURCE_DIR "/data", home, fs::copy_options::recursive);
  const std::string where = "127.0.0.1:" + std::to_string(server.port());
  std::ofstream(home / "PORTS.MAP") << (feed == Feed::AprsIs ? "COM1=aprs-is:" + where + " pass=-1 filter=m/500\n"
                                                             : "COM1=kiss-tcp:" + where + "\n");
  auto display = std::make_unique<HeadlessDisplay>();
  HeadlessDisplay& keys = *display;
  Platform pf(home.string(), std::move(display), std::make_unique<SystemClock>(),
              std::make_unique<SilentSpeaker>());
  {
    State st(pf);
    InstallStationJobs(st);
    ErrorTrap trap(st);
    pf.errors.target = &trap;
    try {
      StartUp(st, "/N");
    } catch (...) {
    }
    if (!pf.serial.isOpen(1)) {
      state.SkipWithError(("COM1 did not open: " + pf.serial.lastNotice()).c_str());
      return;
    }
    // Until the feed flows.
    for (int k = 0; k < 20000 && st.packetCount < 100; ++k) MainLoopPass(st);
    long taken = 0;
    int keysPressed = 0;
    double worstKeyMs = 0, sumKeyMs = 0;
    // The packet count starts again now and then: counted a pass at a time.
    double worstPassMs = 0;
    long slowPasses = 0;
    auto run = [&] {
      const long before = st.packetCount;
      const auto t0 = std::chrono::steady_clock::now();
      MainLoopPass(st);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      worstPassMs = std::max(worstPassMs, ms);
      if (ms > SlowPassMs) ++slowPasses;
      taken += st.packetCount >= before ? st.packetCount - before : st.packetCount;
    };
    // A second more, so the lines that piled up during start-up are behind.
    for (auto t = std::chrono::steady_clock::now() + std::chrono::seconds(1); std::chrono::steady_clock::now() < t;)
      MainLoopPass(st);
    const long droppedBefore = st.linesDroppedTotal;
    const long sentBefore = server.sent();
    for (auto _ : state) {
      // Ten seconds of the feed, a key every 500 passes.
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (int pass = 1; std::chrono::steady_clock::now() < end; ++pass) {
        if (pass % 500 == 0 && keys.keys.empty()) {
          // Space draws the map again; timed until the pass that takes it.
          keys.pushKey(" ");
          const auto t0 = std::chrono::steady_clock::now();
          while (!keys.keys.empty()) run();
          const double ms =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
          worstKeyMs = std::max(worstKeyMs, ms);
          sumKeyMs += ms;
          ++keysPressed;
          continue;
        }
        run();
      }
    }
    state.SetItemsProcessed(taken);
    state.counters["stations"] = st.stationCount;
    state.counters["keys"] = keysPressed;
    state.counters["key_ms_worst"] = worstKeyMs;
    state.counters["key_ms_mean"] = keysPressed ? sumKeyMs / keysPressed : 0;
    state.counters["pass_ms_worst"] = worstPassMs;
    state.counters["slow_passes"] = static_cast<double>(slowPasses);
    state.counters["lines_sent"] = static_cast<double>(server.sent() - sentBefore);
    state.counters["lines_dropped"] = static_cast<double>(st.linesDroppedTotal - droppedBefore);
    pf.serial.closeAll();
    pf.files.closeAll();
  }
  std::error_code ec;
  fs::remove_all(home, ec);
}
void BM_AprsIsFeed(benchmark::State& state) { runFeed(state, Feed::AprsIs); }
void BM_KissTcpFeed(benchmark::State& state) { runFeed(state, Feed::KissTcp); }

// Offered 2,000 and 2,500 lines a second (a busy full feed), and a flood.
BENCHMARK(BM_AprsIsFeed)->Arg(2000)->Arg(2500)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same 2,000 a second from a KISS TNC on the network (far more than a
// radio channel carries: the passes' waits show the same way).
BENCHMARK(BM_KissTcpFeed)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
