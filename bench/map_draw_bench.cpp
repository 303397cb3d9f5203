// Map speed on the busiest map a slot holds: 3000 point records in 60
// polylines of every class crossing the screen, and 199 labels in view.
// Reading the file (parse), the vectors alone, and the whole map draw
// with the map already loaded (the usual redraw), also with 200 stations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "map/map_file.h"
#include "map/map_index.h"
#include "platform/platform.h"
#include "ui/screen_layout.h"

namespace {

using namespace tarvo;

// A map of 3000 records (60 polyline starts and their points) around
// 39N 77W, origin 40N 78.5W at 600 units per degree, in the line format.
std::string busyMapText() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> step(-6, 6);
  const int classes[] = {2, 3, 4, 6, 8, 12, 1, 5, 7, 9};
  std::string s = "40\n78.5\n600\n0\n0\n0\n0\nLineFormat\n";
  for (int line = 0; line < 60; ++line) {
    s += numTextTrim(classes[line % 10]) + ",";
    int x = 500 + 40 * (line % 15), y = 300 + 25 * (line / 4);
    for (int k = 0; k < 49; ++k) {
      x = std::clamp(x + step(rng), 1, 2047);
      y = std::clamp(y + step(rng), 0, 1023);
      int a = x / 16, hi = x % 16, b = y / 8, lo = y % 8;
      s += static_cast<char>(a + 27);
      s += static_cast<char>(b + 27);
      s += static_cast<char>(hi * 8 + lo + 27);
    }
    s += "\n";
  }
  s += "-1,\n";
  std::uniform_real_distribution<double> dLat(-0.25, 0.25), dLong(-0.4, 0.4);
  for (int k = 0; k < 199; ++k) {
    std::string text = k % 5 == 0 ? "US_" + std::to_string(k) : "TOWN" + std::to_string(k);
    s += text + "," + numText(39 + dLat(rng)) + "," + numText(77 + dLong(rng)) + ", 64\n";
  }
  return s;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

std::filesystem::path freshHome() {
  std::random_device rd;
  auto p = std::filesystem::temp_directory_path() / ("tarvo-bench-" + std::to_string(rd()));
  for (const char* d : {"SYSTEM", "MAPS", "MAPLISTS"}) std::filesystem::create_directories(p / d);
  return p;
}

struct Bench {
  Bench()
      : home(freshHome()),
        platform(home.string(), makeDisplay(),
                 std::make_unique<FakeClock>(DateTime{2026, 1, 1, 12, 0, 0}),
                 std::make_unique<SilentSpeaker>()),
        st(platform) {
    text = busyMapText();
    std::ofstream(home / "MAPS" / "BUSY.MAP", std::ios::binary) << text;
    std::ofstream(home / "MAPLISTS" / "MAPLIST.APR", std::ios::binary)
        << "39\n77\n64\n0\n* BEGIN *\nBUSY.MAP, 39, 77, 200\n";
    st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W-";
    FindScreen(st);
    Screen& sc = st.io.screen;
    sc.circle(4, 3, 4, 14);
    st.cursorImage = sc.getBlock(0, 0, 8, 6);
    sc.clear();
    refreshStamps(st);
    readMapIndex(st);
    st.mapCenterLat = 39;
    st.mapCenterLong = 77;
    st.mapRange = 32;
    st.labelScale = 32;
    DrawMap(st);  // loads the map into its slot
  }
  ~Bench() {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  static std::unique_ptr<Display> makeDisplay() {
    auto d = std::make_unique<HeadlessDisplay>();
    d->allowSecondPage = false;
    return d;
  }
  // Stations along a diagonal, about a pixel apart (every symbol drawn over
  // the last), or on a grid of 20 columns across the view; symbols (table
  // and code) taken in turn from the list, every one a car by default.
  void addStations(int n, const std::vector<std::string>& symbols = {"/>"}, bool grid = false) {
    for (int i = 1; i <= n; ++i) {
      std::string call = "ST" + std::to_string(i);
      addStation(st, padTo(call, 9));
      const std::string& sym = symbols[size_t(i) % symbols.size()];
      const double lat = grid ? 38.82 + 0.036 * (i / 20) : 38.8 + 0.002 * i;
      const double lon = grid ? 76.72 + 0.029 * (i % 20) : 77.3 + 0.003 * i;
      std::string pos = formatPosition(lat, lon, sym.substr(0, 1));
      st.stationLine[st.currentStation] = padTo(call, 9) + " @011155z" + pos + sym.substr(1, 1);
    }
  }

  std::filesystem::path home;
  Platform platform;
  State st;
  std::string text;
};

void BM_ParseBusyMap(benchmark::State& state) {
  Bench b;
  std::vector<std::string> lines = splitLines(b.text);
  State::MapSlot slot;
  MapFileReport report;
  for (auto _ : state) {
    parseMapFile(lines, 1, slot, report);
    benchmark::DoNotOptimize(slot.pointCount);
  }
  state.counters["points"] = slot.pointCount;
  state.counters["labels"] = slot.labelCount;
}
BENCHMARK(BM_ParseBusyMap)->Unit(benchmark::kMicrosecond);

void BM_DrawBusyMapVectors(benchmark::State& state) {
  Bench b;
  for (auto _ : state) drawMapVectors(b.st);
}
BENCHMARK(BM_DrawBusyMapVectors)->Unit(benchmark::kMicrosecond);

void BM_DrawBusyMap(benchmark::State& state) {
  Bench b;
  for (auto _ : state) DrawMap(b.st);
}
BENCHMARK(BM_DrawBusyMap)->Unit(benchmark::kMicrosecond);

void BM_DrawBusyMapWith200Stations(benchmark::State& state) {
  Bench b;
  b.addStations(200);
  DrawMap(b.st);  // the symbol pictures are made on the first draw
  for (auto _ : state) DrawMap(b.st);
}
BENCHMARK(BM_DrawBusyMapWith200Stations)->Unit(benchmark::kMicrosecond);

// The kinds a busy map shows: cars, houses, digipeaters, weather sites,
// overlaid diamonds and circles, people, boats, planes; piled up on the
// diagonal, and spread over the view.
const std::vector<std::string> MixedSymbols = {"/>", "/-", "/#", "/_", "\\&", "S#", "/[",
                                               "/s", "/^", "/k", "/y", "\\n", "/j", "/v",
                                               "/u", "/R", "D&", "/O", "3>", "/W"};

void BM_DrawBusyMapWith200MixedStations(benchmark::State& state) {
  Bench b;
  b.addStations(200, MixedSymbols);
  DrawMap(b.st);
  for (auto _ : state) DrawMap(b.st);
}
BENCHMARK(BM_DrawBusyMapWith200MixedStations)->Unit(benchmark::kMicrosecond);

void BM_DrawBusyMapWith200MixedStationsSpread(benchmark::State& state) {
  Bench b;
  b.addStations(200, MixedSymbols, true);
  DrawMap(b.st);
  for (auto _ : state) DrawMap(b.st);
}
BENCHMARK(BM_DrawBusyMapWith200MixedStationsSpread)->Unit(benchmark::kMicrosecond);

}  // namespace
