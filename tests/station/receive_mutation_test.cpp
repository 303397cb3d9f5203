// A fixed, seeded run of damaged monitor lines, made from the fuzz corpus,
// through the decode tool's receive path: after every line the tables are
// within capacity, every record has its width, nothing kept from the air
// holds a control byte, and nothing written to the TNC does either.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "station/decode_tool.h"
#include "support/mutate.h"
#include "support/station_fixture.h"

namespace tarvo::testing {
namespace {

constexpr int Lines = 4000;  // a count, not a time: the run is the same every time
constexpr unsigned Seed = 20261231;

std::vector<std::string> corpus() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(TARVO_SOURCE_DIR "/fuzz/corpus"))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());  // the same order on every machine
  std::vector<std::string> lines;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    lines.push_back(text.str());
  }
  return lines;
}

// Bytes written to the TNC that are neither text nor a line's CR.
bool writesControlBytes(const std::string& written) {
  return std::any_of(written.begin(), written.end(), [](char c) { return c != '\r' && isControlByte(c); });
}

TEST(ReceiveMutation, TablesStayInShapeAndTheTncHearsNoCommand) {
  const std::vector<std::string> seeds = corpus();
  ASSERT_GE(seeds.size(), 40u) << "the corpus has a line of every kind";
  TempHome home;
  DecodeToolOptions o;
  o.home = home.str();
  o.step = 3;
  DecodeSession session(o);
  ASSERT_NE(session.state(), nullptr);
  std::mt19937 rng(Seed);
  long written = 0;
  for (int i = 0; i < Lines; ++i) {
    std::string line = mutate(rng, seeds[static_cast<size_t>(i) % seeds.size()]);
    // Fresh sources now and then, so that the tables fill and evict.
    const int gt = instr(line, ">");
    if (i % 4 == 0 && gt > 0) line = "M" + std::to_string(i) + mid(line, gt);
    session.decode(line);
    written += static_cast<long>(session.written().size());
    const std::string fault = TablesOutOfShape(*session.state());
    ASSERT_EQ(fault, "") << "after line " << i << ": " << EscapeControlBytes(line);
    ASSERT_FALSE(writesControlBytes(session.written()))
        << "after line " << i << ": " << EscapeControlBytes(line) << "\n wrote "
        << EscapeControlBytes(session.written());
  }
  EXPECT_GT(session.state()->stationCount, 100) << "the lines reached the tables";
  EXPECT_GT(written, 0) << "acks and answers went to the TNC";
}

TEST(TablesOutOfShape, NamesTheFirstFault) {
  struct Case {
    const char* name;
    void (*damage)(State&);
    std::string fault;
  };
  const Case cases[] = {
      {"in shape", [](State&) {}, ""},
      {"a count past capacity", [](State& st) { st.stationCount = 204; }, "stationCount 204 outside 0..203"},
      {"a negative count", [](State& st) { st.incomingCount = -1; }, "incomingCount -1 outside 0..40"},
      {"a control byte kept from the air",
       [](State& st) {
         st.statusCount = 1;
         st.statusLine[1] = "K1ABC    >hello\x03";
       },
       "statusLine[1] holds control byte 3"},
      {"a control byte in a slot not in use is not looked at",
       [](State& st) { st.statusLine[5] = "K1ABC    >hello\x03"; }, ""},
      {"a message line longer than any line taken",
       [](State& st) { st.outgoingLine[3] = std::string(600, 'x'); }, "outgoingLine[3] is 600 long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    c.damage(s.st);
    EXPECT_EQ(TablesOutOfShape(s.st), c.fault);
  }
}

}  // namespace
}  // namespace tarvo::testing
