// tarvo-soak: a week of dense traffic through the simulated TNC, then a
// flood, on the demo station's program directory (copied to a scratch
// directory) and simulated time. Prints, for every simulated day, the table
// counts, the simulated TNC's logs and the process memory; then the flood's
// figures: lines offered, taken and dropped, and how long a key took to act.
//
//   tarvo-soak [--days 7] [--stations 3000] [--interval 1.5]
//              [--flood-seconds 60] [--flood-rate 500] [--seed 1]
//
// Not a test: bench/soak.sh builds and runs it. It exits 1 when a table is
// out of shape, when the memory grew over the last days, or when a key
// waited more than one pass.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/error_trap.h"
#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/sim_tnc.h"
#include "station/station.h"

namespace {

using namespace tarvo;

struct Options {
  double days = 7;
  int stations = 3000;
  double interval = 1.5;  // mean seconds between packets
  double floodSeconds = 60;
  double floodRate = 500;  // lines a second
  unsigned seed = 1;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const double v = val(argv[i + 1]);
    if (a == "--days") o.days = v;
    else if (a == "--stations") o.stations = std::max(1, static_cast<int>(v));
    else if (a == "--interval") o.interval = std::max(0.01, v);
    else if (a == "--flood-seconds") o.floodSeconds = v;
    else if (a == "--flood-rate") o.floodRate = std::max(1.0, v);
    else if (a == "--seed") o.seed = static_cast<unsigned>(v);
    else return false;
  }
  return argc % 2 == 1;
}

// Kilobytes of the process, from the kernel's status file: "VmRSS" now,
// "VmHWM" the peak.
long memoryKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (left(line, static_cast<int>(field.size()) + 1) == field + ":") return static_cast<long>(val(mid(line, 8)));
  return -1;
}

// The traffic of a busy channel: thousands of distinct stations sending
// positions, status texts, objects, weather, bulletins and messages to the
// own call, in a fixed pseudo-random order.
class Traffic {
 public:
  Traffic(const Options& o, std::string ownCall) : o_(o), own_(std::move(ownCall)), rng_(o.seed) {}

  std::string next() {
    const int k = pick(o_.stations);
    const std::string call = callOf(k);
    const std::string where = position(k);
    const int kind = pick(100);
    ++count_;
    if (kind < 55) return call + ">APRS,WIDE2-1:!" + where + "-comment " + std::to_string(count_);
    if (kind < 65) return call + ">APRS:>status text " + std::to_string(pick(1000));
    if (kind < 75)
      return call + ">APRS:;" + padTo("OBJ" + std::to_string(pick(400)), 9) + "*" + stamp() + where + "E" +
             "event";
    if (kind < 82) return call + ">APRS:@" + stamp() + where + "_220/004g005t0" + std::to_string(40 + pick(50)) +
                          "r000p000P000h50b10132";
    if (kind < 87) return call + ">APRS::BLN" + std::to_string(pick(9)) + "     :bulletin " + std::to_string(pick(99));
    return call + ">APRS::" + padTo(own_, 9) + ":hello " + std::to_string(count_) + "{" +
           std::to_string(count_ % 100000);
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  // "W" + a digit + three letters, distinct for every k below 175760.
  static std::string callOf(int k) {
    std::string c = "W" + std::to_string(k % 10);
    int rest = k / 10;
    for (int i = 0; i < 3; ++i) {
      c += static_cast<char>('A' + rest % 26);
      rest /= 26;
    }
    return c;
  }
  // A position around 39N 77W that belongs to the station.
  static std::string position(int k) {
    const int lat = 3830 + (k * 37) % 100, lon = 7630 + (k * 53) % 100;
    return std::to_string(lat) + "." + zeroFill(k % 100, 2) + "N/0" + std::to_string(lon) + "." +
           zeroFill((k / 100) % 100, 2) + "W";
  }
  std::string stamp() { return zeroFill(1 + pick(28), 2) + zeroFill(pick(24), 2) + zeroFill(pick(60), 2) + "z"; }

  const Options& o_;
  std::string own_;
  std::mt19937 rng_;
  long count_ = 0;
};

// The demo program directory with a simulated TNC that plays no file: the
// soak hands it every line.
std::filesystem::path scratchHome() {
  namespace fs = std::filesystem;
  std::random_device rd;
  fs::path home = fs::temp_directory_path() / ("tarvo-soak-" + std::to_string(rd()));
  fs::copy(TARVO_SOURCE_DIR "/data", home, fs::copy_options::recursive);
  // No hearing back of own packets: every line taken is one offered.
  std::ofstream(home / "PORTS.MAP") << "COM1=sim: baud=0 echo=off\n";
  return home;
}

struct Counts {
  long offered = 0, taken = 0;
};

// One pass of the loop, counting the lines the poll took.
void pass(State& st, Counts& c) {
  const long before = st.packetCount;
  MainLoopPass(st);
  c.taken += st.packetCount >= before ? st.packetCount - before : st.packetCount;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: tarvo-soak [--days 7] [--stations 3000] [--interval 1.5] [--flood-seconds 60]\n"
                 "                  [--flood-rate 500] [--seed 1]\n");
    return 2;
  }
  const std::filesystem::path home = scratchHome();
  const DateTime start{2026, 1, 1, 12, 0, 0};
  auto display = std::make_unique<HeadlessDisplay>();
  HeadlessDisplay& keys = *display;
  auto clock = std::make_unique<FakeClock>(start);
  FakeClock& fake = *clock;
  Platform pf(home.string(), std::move(display), std::move(clock), std::make_unique<SilentSpeaker>());
  State st(pf);
  InstallStationJobs(st);
  ErrorTrap trap(st);
  pf.errors.target = &trap;
  int status = 0;
  try {
    StartUp(st, "/N");
  } catch (...) {
  }
  auto* tnc = dynamic_cast<SimulatedTnc*>(pf.serial.device(1));
  if (!tnc) {
    std::fprintf(stderr, "tarvo-soak: COM1 is not the simulated TNC\n");
    return 1;
  }
  Traffic traffic(o, trimRight(st.stationLine[0].mid(col::Call, col::CallWidth)));
  std::exponential_distribution<double> gap(1.0 / o.interval);
  std::mt19937 timing(o.seed + 1);

  std::printf("%-4s %8s %8s %6s %6s %6s %4s %4s %5s %9s %6s %9s %6s %8s %8s\n", "day", "offered", "taken",
              "stns", "status", "traf", "in", "out", "blns", "sent", "kept", "commands", "kept", "rss_kB",
              "peak_kB");
  Counts c;
  const double t0 = fake.epochSeconds();
  double due = t0;
  long rssDay2 = 0, rssLast = 0;
  std::string fault;
  for (int day = 1; day <= static_cast<int>(o.days + 0.999); ++day) {
    const double dayEnd = std::min(t0 + day * 86400.0, t0 + o.days * 86400.0);
    while (fake.epochSeconds() < dayEnd) {
      while (due <= fake.epochSeconds()) {
        tnc->hear(traffic.next());
        ++c.offered;
        due += gap(timing);
        if (c.offered % 200 == 0 && fault.empty()) fault = TablesOutOfShape(st);
      }
      pass(st, c);
    }
    const long rss = memoryKb("VmRSS");
    if (day == 2) rssDay2 = rss;
    rssLast = rss;
    std::printf("%-4d %8ld %8ld %6d %6d %6d %4d %4d %5d %9ld %6zu %9ld %6zu %8ld %8ld\n", day, c.offered,
                c.taken, st.stationCount, st.statusCount, st.trafficCount, st.incomingCount, st.outgoingCount,
                st.bulletinCount, tnc->transmissionCount(), tnc->transcript().size(), tnc->commandCount(),
                tnc->commands().size(), rss, memoryKb("VmHWM"));
    std::fflush(stdout);
  }
  if (!fault.empty()) {
    std::printf("tables out of shape: %s\n", fault.c_str());
    status = 1;
  }
  // Flat: what the station holds is in its fixed tables; after the first
  // days only the allocator's slack may move.
  if (rssDay2 > 0 && rssLast > rssDay2 + 2048) {
    std::printf("memory grew by %ld kB from day 2\n", rssLast - rssDay2);
    status = 1;
  } else if (rssDay2 > 0) {
    std::printf("memory flat: %+ld kB from day 2 to the end\n", rssLast - rssDay2);
  }

  // The flood: lines offered faster than the loop takes them, and now and
  // then a key, which must act in the pass that reads it.
  Counts f;
  const long droppedBefore = st.linesDroppedTotal;
  const double floodStart = fake.epochSeconds();
  const auto floodWall = std::chrono::steady_clock::now();
  double floodDue = floodStart;
  int keysPressed = 0, worstPasses = 0;
  double worstWallMs = 0, worstSimSeconds = 0;
  double nextKey = floodStart + 5;
  while (fake.epochSeconds() < floodStart + o.floodSeconds) {
    while (floodDue <= fake.epochSeconds()) {
      tnc->hear(traffic.next());
      ++f.offered;
      floodDue += 1.0 / o.floodRate;
    }
    if (fake.epochSeconds() >= nextKey && keys.keys.empty()) {
      // V and an answer open the VIEW page; Space draws the map again.
      const bool toView = st.screenMode != "VIEW";
      if (toView) {
        keys.pushKey("V");
        keys.pushKey("D");
      } else {
        keys.pushKey(" ");
      }
      const auto wall0 = std::chrono::steady_clock::now();
      const double sim0 = fake.epochSeconds();
      int passes = 0;
      while (!keys.keys.empty() && passes < 1000) {
        // The lines keep coming while the key waits.
        while (floodDue <= fake.epochSeconds()) {
          tnc->hear(traffic.next());
          ++f.offered;
          floodDue += 1.0 / o.floodRate;
        }
        pass(st, f);
        ++passes;
      }
      const double wallMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
      worstPasses = std::max(worstPasses, passes);
      worstWallMs = std::max(worstWallMs, wallMs);
      worstSimSeconds = std::max(worstSimSeconds, fake.epochSeconds() - sim0);
      ++keysPressed;
      nextKey = fake.epochSeconds() + 5;
      continue;
    }
    pass(st, f);
  }
  const double floodWallS =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - floodWall).count();
  const long dropped = st.linesDroppedTotal - droppedBefore;
  const long waiting = pf.serial.waiting(1);
  std::printf("flood: %.0f s at %.0f lines/s: offered %ld, taken %ld, dropped %ld (%ld bytes still waiting)\n",
              o.floodSeconds, o.floodRate, f.offered, f.taken, dropped, waiting);
  std::printf("flood: took %.1f lines per simulated s (one a pass); %.0f lines per real s\n",
              static_cast<double>(f.taken) / o.floodSeconds, floodWallS > 0 ? f.taken / floodWallS : 0.0);
  std::printf("flood: %d keys, the slowest acted after %d pass(es), %.3f simulated s, %.1f ms\n", keysPressed,
              worstPasses, worstSimSeconds, worstWallMs);
  std::printf("TNC writer: %ld control bytes kept out of lines\n", st.tncBytesRemoved);
  std::printf("peak memory %ld kB\n", memoryKb("VmHWM"));
  // Keys are read one a pass: V and its answer take two.
  if (worstPasses > 2) status = 1;
  if (!TablesOutOfShape(st).empty()) status = 1;

  pf.serial.closeAll();
  pf.files.closeAll();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return status;
}
