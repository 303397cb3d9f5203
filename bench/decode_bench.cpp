// Receive-path speed on a mixed corpus of monitor lines: DecodeLine alone
// (with and without the foot display), with the commit of new positions,
// with the commit drawing on the map, and the whole poll through an
// in-memory TNC. Figures are lines per second (items_per_second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "intake/intake.h"
#include "map/commit_station.h"
#include "platform/platform.h"
#include "station/decode_tool.h"

namespace {

using namespace tarvo;

// Information fields of every kind; a header with one of 150 sources is put
// in front, so the station table fills (its 203 slots hold them all) and the
// duplicate test rarely fires.
const char* const Fields[] = {
    "!4903.50N/07201.75W-Test",
    "=4130.50N\\07215.25W#PHG5130/A=001234 digi",
    "@092345z4903.50N/07201.75W>088/036/A=000100",
    "!3352.10S/15112.35E-Sydney",
    "=/5L!!<*e7>7P[compressed",
    "@092345z/5L!!<*e7>}P-",
    ">Net tonight at 8 pm on the repeater",
    ":N0CE     :Hello there{12",
    ":BLN1     :Club meeting Tuesday",
    ";LEAFS    *092345z4903.50N/07201.75W>parade",
    ")AID#2!4903.50N/07201.75WA",
    "_10090556c220s004g005t077r000p000P000h50b09900",
    "@092345z4130.50N/07215.25W_220/004g005t077r000p000P000h50b09900wRSW",
    "[FM18LV]",
    "T#005,199,000,255,073,123,01101001",
    "TNC beacon text !4903.50N/07201.75W-x",
    "just some text from a TNC",
};
const char* const MicE[] = {
    "S32U6T,WIDE1-1:`dI(oXt>/]\"4T}=",
    "SZ2UVT,WIDE1-1:`qI(oXt>/>hello",
    "S32U6T:'dI(oXt>/`7F00",
};
const char* const Junk[] = {"cmd:", "", "N0CA>APRS", "~~~~~~~~~~~~~~~~~~~~~~~~~~", "N0CALL-15-XX>APRS:!x"};

std::vector<std::string> Corpus() {
  std::vector<std::string> lines;
  int n = 0;
  for (int round = 0; round < 20; ++round) {
    for (const char* f : Fields) lines.push_back("ST" + std::to_string(n++ % 150) + ">APRS,WIDE2-1:" + f);
    for (const char* m : MicE) lines.push_back("ST" + std::to_string(n++ % 150) + ">" + m);
    for (const char* j : Junk) lines.push_back(j);
  }
  return lines;
}

// The same packets from 5,000 distinct sources in turn: nearly every line
// adds a station to the full 203-slot table and drops its oldest.
std::vector<std::string> ChurnCorpus() {
  std::vector<std::string> lines;
  int n = 0;
  for (int round = 0; round < 300; ++round) {
    for (const char* f : Fields) lines.push_back("C" + std::to_string(n++ % 5000) + ">APRS,WIDE2-1:" + f);
    for (const char* m : MicE) lines.push_back("C" + std::to_string(n++ % 5000) + ">" + m);
  }
  return lines;
}

struct Bench {
  explicit Bench(std::vector<std::string> lines = Corpus())
      : home(std::filesystem::temp_directory_path()),
        platform(home.string(), std::make_unique<HeadlessDisplay>(),
                 std::make_unique<FakeClock>(DateTime{2026, 1, 1, 12, 0, 0}),
                 std::make_unique<SilentSpeaker>()),
        st(platform),
        corpus(std::move(lines)) {
    st.stationLine[0] = "N0CALL    @011200z4900.00N/07200.00W-";
    refreshStamps(st);
  }
  FakeClock& clock() { return static_cast<FakeClock&>(*platform.clock); }
  const std::string& next() {
    clock().advance(10);
    if (++count % 64 == 0) refreshStamps(st);
    return corpus[count % corpus.size()];
  }

  std::filesystem::path home;
  Platform platform;
  State st;
  std::vector<std::string> corpus;
  size_t count = 0;
};

void commitAfter(State& st) {
  if (st.rx.newPositionMarked && st.currentStation >= 0 && st.currentStation <= st.stationCount) CommitStation(st);
}

// Most runs keep the display in text mode, as the decode tool does: the
// foot of the map (the line and its trace word) is then not drawn, and the
// figure is the decoding itself.
Bench& textMode(Bench& b) {
  b.st.textScreenMode = -1;
  return b;
}

void BM_DecodeLine(benchmark::State& state) {
  Bench b;
  textMode(b);
  for (auto _ : state) {
    DecodeLine(b.st, b.next());
    benchmark::DoNotOptimize(b.st.currentStation);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeLine);

// The map screen: every line and its trace word shown at the foot.
void BM_DecodeLineWithFootDisplay(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    DecodeLine(b.st, b.next());
    benchmark::DoNotOptimize(b.st.currentStation);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeLineWithFootDisplay);

void BM_DecodeLineAndCommit(benchmark::State& state) {
  Bench b;
  textMode(b);
  for (auto _ : state) {
    DecodeLine(b.st, b.next());
    commitAfter(b.st);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeLineAndCommit);

// The map page is showing: the foot display, and the commit plots the old
// and the new symbol.
void BM_DecodeLineCommitAndPlot(benchmark::State& state) {
  Bench b;
  b.st.screenMode = " MP";
  for (auto _ : state) {
    DecodeLine(b.st, b.next());
    commitAfter(b.st);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeLineCommitAndPlot);

// The station's own poll as the decode tool runs it: line reading from
// channel 1, decode, commits.
void BM_PollTnc(benchmark::State& state) {
  Bench b;
  textMode(b);
  auto device = std::make_unique<LoopbackDevice>();
  LoopbackDevice& tnc = *device;
  b.platform.serial.attach(1, std::move(device), 1);
  for (auto _ : state) {
    tnc.feed(b.next() + "\r");
    PollTnc(b.st);
    tnc.written.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PollTnc);

// The poll with sources churning the station table, from a full table on.
void BM_PollTncChurn(benchmark::State& state) {
  Bench b(ChurnCorpus());
  textMode(b);
  auto device = std::make_unique<LoopbackDevice>();
  LoopbackDevice& tnc = *device;
  b.platform.serial.attach(1, std::move(device), 1);
  for (int k = 0; k < 400; ++k) {
    tnc.feed(b.next() + "\r");
    PollTnc(b.st);
  }
  for (auto _ : state) {
    tnc.feed(b.next() + "\r");
    PollTnc(b.st);
    tnc.written.clear();
  }
  state.counters["stations"] = b.st.stationCount;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PollTncChurn);

// The decode tool's session, one line in and its answer out: the poll as
// above plus the tool's own clock step, stamps and answer line.
void BM_DecodeToolLine(benchmark::State& state) {
  DecodeToolOptions options;
  options.home = std::filesystem::temp_directory_path().string();
  options.position = "4900.00N/07200.00W";
  DecodeSession session(options);
  const std::vector<std::string> corpus = Corpus();
  size_t count = 0;
  for (auto _ : state) {
    std::string answer = session.decode(corpus[++count % corpus.size()]);
    benchmark::DoNotOptimize(answer.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeToolLine);

}  // namespace
