// The demo station end to end: the real binary on a copy of the bundled
// program directory data/, headless on simulated time, driven by key
// scripts; and a flood of traffic through the simulated TNC in process.
//
// The map after half an hour is compared with tests/station/golden/demo_map.png
// (and its text grid demo_map.txt). After a deliberate change to what the
// map shows, regenerate both and look at the picture before committing:
//   TARVO_UPDATE_GOLDEN=1 build/test_station --gtest_filter='DemoHalfHour.MapMatchesTheGolden'
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/error_trap.h"
#include "core/state.h"
#include "core/text.h"
#include "intake/intake.h"
#include "map/commit_station.h"
#include "platform/sim_tnc.h"
#include "station/station.h"
#include "support/png_read.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = TARVO_SOURCE_DIR;
const char* const Start = "2026-01-01 12:00:00";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (right(line, 1) == "\r") line = left(line, static_cast<int>(line.size()) - 1);
    out.push_back(line);
  }
  return out;
}

// A screen written by a "screen FILE" line: its text rows, 1-based.
struct ScreenText {
  std::vector<std::string> rows;
  bool read(const fs::path& p) {
    if (!fs::exists(p)) return false;
    rows = splitLines(readFile(p));
    return true;
  }
  int count() const { return static_cast<int>(rows.size()); }
  // Row r (from the foot when r is 0 or below: 0 the prompt line), 80 columns.
  std::string row(int r) const {
    if (r <= 0) r += count();
    return r >= 1 && r <= count() ? padTo(rows[r - 1], 80) : std::string(80, ' ');
  }
  std::string all() const {
    std::string s;
    for (const std::string& r : rows) s += r + "\n";
    return s;
  }
};

// The default maps are built by scripts/setup.sh, not kept in git.
bool mapsBuilt() {
  const fs::path d = SourceDir / "data";
  std::error_code ec;
  if (!fs::exists(d / "MAPLISTS" / "MAPLIST.APR", ec)) return false;
  for (const auto& e : fs::directory_iterator(d / "MAPS", ec))
    if (upper(e.path().extension().string()) == ".MAP") return true;
  return false;
}
const char* const NoMaps =
    "the default maps are not built (data/MAPS, data/MAPLISTS): run scripts/setup.sh first";

// A copy of data/ in a temporary directory, the maps with it when they are
// built, so that a run writes nothing into the source tree; the binary runs
// in it (the demo key script names its files relative to that directory).
class DemoCopy {
 public:
  DemoCopy() {
    fs::copy(SourceDir / "data", dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(dir() / "out");
  }
  fs::path dir() const { return home_.str(); }
  void write(const std::string& rel, const std::string& text) const { home_.write(rel, text); }
  // Runs the station headless from the start moment with a key script;
  // returns the exit status, the output in run.log.
  int run(const std::string& keys, const std::string& extra = "") const {
    write("run.keys", keys);
    return shell("'" + std::string(TARVO_BINARY) + "' /N --home . --headless --clock \"" + Start +
                 "\" --keys run.keys " + extra + " >run.log 2>&1");
  }
  int shell(const std::string& command) const {
    return std::system(("cd '" + dir().string() + "' && " + command).c_str());
  }

 private:
  testing::TempHome home_;
};

// ---- What the demo traffic holds ----

struct HeardLine {
  double time;  // seconds after the traffic started
  std::string text;
};

// The monitor lines of a traffic file as the simulated TNC delivers them,
// each with the time of the entry that completes it.
std::vector<HeardLine> trafficLines(const std::string& file) {
  std::vector<SimTrafficLine> entries;
  std::string error;
  EXPECT_TRUE(ParseSimTraffic(file, entries, error)) << error;
  std::vector<HeardLine> out;
  double t = 0;
  std::string pending;
  for (const SimTrafficLine& e : entries) {
    t = e.absolute ? e.at : t + e.at;
    pending += e.bytes;
    for (int cr = instr(pending, "\r"); cr > 0; cr = instr(pending, "\r")) {
      std::string line = left(pending, cr - 1);
      pending = mid(pending, cr + 1);
      std::string clean;
      for (char c : line)
        if (c != '\n') clean += c;
      out.push_back({t, clean});
    }
  }
  return out;
}

// Drops the lines the station's duplicate test drops: the same source and
// data type as the last line taken, within 8 seconds (messages, objects and
// blank types excepted).
std::vector<HeardLine> withoutDuplicates(const std::vector<HeardLine>& lines) {
  std::vector<HeardLine> out;
  std::string lastSource, lastType;
  double lastTime = -100;
  for (const HeardLine& l : lines) {
    const int gt = instr(4, l.text, ">"), colon = instr(7, l.text, ":");
    if (gt >= 4 && gt <= 11 && colon > gt) {
      const std::string source = left(l.text, gt - 1), type = mid(l.text, colon + 1, 1);
      if (source == lastSource && type == lastType && l.time - lastTime <= 8 && type != ":" &&
          type != ";" && type != " ")
        continue;
      lastSource = source;
      lastType = type;
      lastTime = l.time;
    }
    out.push_back(l);
  }
  return out;
}

// A station's record (and status record) after each line, from the decode
// tool: the station's real receive path, one output line per input line.
struct Decoded {
  double time;
  std::string record, status;
};

std::vector<Decoded> decodeLines(const DemoCopy& home, const std::vector<HeardLine>& lines) {
  std::string in;
  for (const HeardLine& l : lines) in += l.text + "\n";
  home.write("decode.in", in);
  EXPECT_EQ(home.shell("'" + std::string(TARVO_BINARY) +
                       "' --decode --home . --call N0DEMO <decode.in >decode.out 2>decode.err"),
            0);
  std::vector<std::string> outLines = splitLines(readFile(home.dir() / "decode.out"));
  EXPECT_EQ(outLines.size(), lines.size()) << "one output line per input line";
  std::vector<Decoded> out;
  for (size_t i = 0; i < outLines.size() && i < lines.size(); ++i) {
    std::vector<std::string> f;
    std::string rest = outLines[i];
    for (int tab = instr(rest, "\t"); tab > 0; tab = instr(rest, "\t")) {
      f.push_back(left(rest, tab - 1));
      rest = mid(rest, tab + 1);
    }
    f.push_back(rest);
    if (f.size() >= 3 && trim(f[2]) != "")
      out.push_back({lines[i].time, f[2], f.size() >= 4 ? f[3] : ""});
  }
  return out;
}

// What a page may show for one station at the snapshot: its record as of
// `lo`, or any record it took up to `hi` (lines that close to the snapshot
// may or may not have been read yet). Required when it was heard by `lo`.
struct Expected {
  bool required = false;
  std::vector<std::string> records;
};

std::map<std::string, Expected> expectations(const std::vector<Decoded>& decoded, bool status,
                                             double lo, double hi) {
  std::map<std::string, Expected> out;
  for (const Decoded& d : decoded) {
    if (d.time > hi) break;
    const std::string call = left(d.record, 9);
    if (status && trim(d.status) == "") continue;
    const std::string rec = status ? call + " " + d.status : d.record;
    Expected& e = out[call];
    if (d.time <= lo) {
      e.required = true;
      e.records = {rec};
    } else if (e.records.empty() || e.records.back() != rec) {
      e.records.push_back(rec);
    }
  }
  return out;
}

// The rows of a list page, from row 6 to the first blank one, and its page
// counter ("Pg 2 of 3"; 1 of 1 when it has none).
struct ListPage {
  std::vector<std::string> rows;
  int page = 1, pages = 1;
};

ListPage readListPage(const ScreenText& s) {
  ListPage p;
  const std::string counter = s.row(5);
  const int pg = instr(counter, "Pg ");
  if (pg > 0) {
    p.page = static_cast<int>(val(mid(counter, pg + 3)));
    p.pages = static_cast<int>(val(mid(counter, instr(pg, counter, "of ") + 3)));
  }
  for (int r = 6; r <= s.count() - 4; ++r) {
    if (trim(s.row(r)) == "") break;
    p.rows.push_back(s.row(r));
  }
  return p;
}

// Every row of a list shown page by page in the files, up to its last page.
std::vector<std::string> readList(const DemoCopy& home, const std::vector<std::string>& files,
                                  int& pages) {
  std::vector<std::string> rows;
  pages = 0;
  for (const std::string& f : files) {
    ScreenText s;
    if (!s.read(home.dir() / f)) break;
    ListPage p = readListPage(s);
    EXPECT_EQ(p.page, pages + 1) << f;
    rows.insert(rows.end(), p.rows.begin(), p.rows.end());
    pages = p.page;
    if (p.page >= p.pages) break;
  }
  return rows;
}

// A record placed near the digipeater that relayed it: the place is drawn at
// random within a few minutes of arc.
bool isVicinity(const std::string& record) { return mid(record, 37, 9) == ".vicinity"; }

bool samePosition(const std::string& shown, const std::string& expected) {
  if (isVicinity(expected)) {
    RecordFields a = RecordPosition(shown), b = RecordPosition(expected);
    return isVicinity(shown) && std::fabs(a.lat - b.lat) <= 0.1 && std::fabs(a.lon - b.lon) <= 0.1;
  }
  return mid(shown, 19, 19) == mid(expected, 19, 19);
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "\n    " + trimRight(x);
  return s;
}

// ---- Half an hour of the demo ----

// One run of the README's demo (scripts/demo.keys), followed by the rest of
// the positions list, the status page (L, S) and the bulletins page (B).
class DemoHalfHour : public ::testing::Test {
 protected:
  static constexpr double Snapshot = 1800;  // seconds of traffic at the snapshots
  static constexpr double Margin = 20;      // start-up and paging around them

  struct Run {
    DemoCopy home;
    int status = -1;
    std::vector<Decoded> decoded;
  };
  static std::unique_ptr<Run> run;

  static std::vector<std::string> pageFiles(const std::string& name, int count) {
    std::vector<std::string> f;
    for (int i = 1; i <= count; ++i) f.push_back(name + std::to_string(i) + ".txt");
    return f;
  }

  static void SetUpTestSuite() {
    run = std::make_unique<Run>();
    std::string keys = readFile(SourceDir / "scripts" / "demo.keys");
    keys += "\nscreen positions1.txt\n";
    for (int i = 2; i <= 7; ++i) keys += "PgDn\n+0.1\nscreen positions" + std::to_string(i) + ".txt\n";
    keys += "L\nS\n+0.1\nscreen status1.txt\n";
    for (int i = 2; i <= 5; ++i) keys += "PgDn\n+0.1\nscreen status" + std::to_string(i) + ".txt\n";
    keys += "B\n+0.1\nscreen bulletins.txt\n";
    run->status = run->home.run(keys);
    std::vector<HeardLine> lines;
    for (const HeardLine& l :
         withoutDuplicates(trafficLines(readFile(run->home.dir() / "SYSTEM" / "DEMO.TRF"))))
      if (l.time <= Snapshot + Margin) lines.push_back(l);
    run->decoded = decodeLines(run->home, lines);
  }
  static void TearDownTestSuite() { run.reset(); }

  void SetUp() override { ASSERT_EQ(run->status, 0) << readFile(run->home.dir() / "run.log"); }
  static fs::path file(const std::string& rel) { return run->home.dir() / rel; }
  // The own station's record and status, as the configuration holds them.
  static std::string ownLine(int n) { return splitLines(readFile(file("CFIG843.APR")))[n - 1]; }
};

std::unique_ptr<DemoHalfHour::Run> DemoHalfHour::run;

TEST_F(DemoHalfHour, TheDemoWritesItsSnapshots) {
  for (const char* f : {"out/tarvo-map.png", "out/tarvo-map.txt", "out/tarvo-positions.png",
                        "out/tarvo-positions.txt"})
    EXPECT_TRUE(fs::exists(file(f))) << f;
  ScreenText map, pos;
  ASSERT_TRUE(map.read(file("out/tarvo-map.txt")));
  ASSERT_TRUE(pos.read(file("out/tarvo-positions.txt")));
  EXPECT_NE(instr(map.row(-2), "| TNC |"), 0) << map.all();  // the status rows are filled
  EXPECT_NE(instr(pos.row(2), "POSITIONS"), 0) << pos.all();
  for (const ScreenText* s : {&map, &pos}) EXPECT_EQ(instr(s->all(), "ERROR"), 0) << s->all();
}

TEST_F(DemoHalfHour, PositionsPageListsEveryStationHeard) {
  int pages = 0;
  std::vector<std::string> rows = readList(run->home, pageFiles("positions", 7), pages);
  ASSERT_FALSE(rows.empty());
  std::map<std::string, Expected> want =
      expectations(run->decoded, false, Snapshot - Margin, Snapshot + Margin);
  want["N0DEMO   "] = {true, {ownLine(1)}};

  std::set<std::string> shown;
  for (const std::string& r : rows) {
    const std::string call = left(r, 9);
    EXPECT_TRUE(shown.insert(call).second) << "listed twice: " << call;
    auto w = want.find(call);
    if (w == want.end()) {
      ADD_FAILURE() << "not in the traffic by then: " << trimRight(r);
      continue;
    }
    bool match = false;
    for (const std::string& e : w->second.records) match |= samePosition(r, e);
    EXPECT_TRUE(match) << "shown:" << joined({r}) << "\n  expected one of:" << joined(w->second.records);
  }
  for (const auto& [call, e] : want)
    EXPECT_TRUE(!e.required || shown.count(call)) << "missing: " << trimRight(e.records.front());
  EXPECT_GE(pages, 2) << "the demo's stations fill more than one page";
}

TEST_F(DemoHalfHour, StatusPageShowsEveryStatusText) {
  int pages = 0;
  std::vector<std::string> rows = readList(run->home, pageFiles("status", 5), pages);
  ASSERT_FALSE(rows.empty());
  ScreenText first;
  ASSERT_TRUE(first.read(file("status1.txt")));
  EXPECT_NE(instr(first.row(2), "STATUS PACKET from each station"), 0) << first.all();
  std::map<std::string, Expected> want =
      expectations(run->decoded, true, Snapshot - Margin, Snapshot + Margin);
  want["N0DEMO   "] = {true, {ownLine(2)}};

  // The receive time (columns 11-16) is the station's clock: compared are
  // the call and the text.
  std::set<std::string> shown;
  for (const std::string& r : rows) {
    const std::string call = left(r, 9);
    shown.insert(call);
    auto w = want.find(call);
    if (w == want.end()) {
      ADD_FAILURE() << "no status text by then: " << trimRight(r);
      continue;
    }
    bool match = false;
    for (const std::string& e : w->second.records) match |= trimRight(mid(r, 18)) == trimRight(mid(e, 18, 63));
    EXPECT_TRUE(match) << "shown:" << joined({r}) << "\n  expected one of:" << joined(w->second.records);
  }
  for (const auto& [call, e] : want)
    EXPECT_TRUE(!e.required || shown.count(call)) << "missing: " << trimRight(e.records.front());
}

TEST_F(DemoHalfHour, BulletinsPageShowsEveryBulletinItReads) {
  ScreenText page;
  ASSERT_TRUE(page.read(file("bulletins.txt")));
  EXPECT_NE(instr(page.row(2), "BULLETINS OF GENERAL INTEREST"), 0) << page.all();
  // Bulletins heard by then: sender and addressee, with the last text each.
  // The demo station reads no bulletin groups, so a group bulletin (an
  // addressee longer than BLN and one character) must not be shown.
  struct Bulletin {
    std::string sender, text;
    bool required;
    bool group;
  };
  std::map<std::string, Bulletin> want;
  for (const HeardLine& l : trafficLines(readFile(file("SYSTEM/DEMO.TRF")))) {
    if (l.time > Snapshot + Margin) break;
    const int gt = instr(l.text, ">"), p = instr(7, l.text, ":");
    if (gt < 2 || p <= gt || mid(l.text, p + 1, 4) != ":BLN" || mid(l.text, p + 11, 1) != ":") continue;
    std::string text = mid(l.text, p + 11 + 1);
    if (instr(text, "{") > 0) text = left(text, instr(text, "{") - 1);
    const std::string sender = left(l.text, gt - 1);
    const std::string addressee = trim(mid(l.text, p + 2, 9));
    want[sender + ">" + addressee] = {sender, text, l.time <= Snapshot - Margin, addressee.size() > 4};
  }
  ASSERT_FALSE(want.empty()) << "the demo traffic sends bulletins in its first half hour";
  for (const auto& [key, b] : want) {
    bool found = false;
    for (int r = 4; r <= page.count() - 2 && !found; ++r) {
      const std::string row = page.row(r);
      found = left(row, static_cast<int>(b.sender.size()) + 1) == b.sender + ">" &&
              mid(row, 13, 1) == ":" && trimRight(mid(row, 14)) == trimRight(left(b.text, 67));
    }
    if (b.group)
      EXPECT_FALSE(found) << key << " " << b.text << "\n" << page.all();
    else
      EXPECT_TRUE(found || !b.required) << key << " " << b.text << "\n" << page.all();
  }
}


TEST_F(DemoHalfHour, MapMatchesTheGolden) {
  if (!mapsBuilt()) GTEST_SKIP() << NoMaps;
  const fs::path golden = SourceDir / "tests" / "station" / "golden" / "demo_map.png";
  const fs::path goldenText = SourceDir / "tests" / "station" / "golden" / "demo_map.txt";
  const fs::path shot = file("out/tarvo-map.png"), shotText = file("out/tarvo-map.txt");
  const char* update = std::getenv("TARVO_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    fs::copy_file(shotText, goldenText, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "rewrote " << golden << " and " << goldenText;
  }
  // Text is compared as text; every pixel outside the cells that hold a
  // character exactly (the glyphs come from the host's console font).
  ScreenText want, got;
  ASSERT_TRUE(want.read(goldenText)) << "no golden text " << goldenText;
  ASSERT_TRUE(got.read(shotText));
  ASSERT_EQ(got.count(), want.count());
  for (int r = 1; r <= got.count(); ++r) EXPECT_EQ(got.row(r), want.row(r)) << "text row " << r;

  unsigned gw = 0, gh = 0, w = 0, h = 0;
  const std::vector<uint8_t> ref = testing::readPng(golden.string(), gw, gh),
                              img = testing::readPng(shot.string(), w, h);
  ASSERT_FALSE(ref.empty()) << "cannot read " << golden;
  ASSERT_FALSE(img.empty()) << "cannot read " << shot;
  ASSERT_EQ(w, gw);
  ASSERT_EQ(h, gh);
  const int cell = static_cast<int>(h) / got.count();
  int differ = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < static_cast<int>(h); ++y)
    for (int x = 0; x < static_cast<int>(w); ++x) {
      const int row = y / cell + 1, col = x / 8 + 1;
      if (row <= got.count() && (mid(got.row(row), col, 1) != " " || mid(want.row(row), col, 1) != " "))
        continue;
      const size_t i = (static_cast<size_t>(y) * w + x) * 3;
      if ((img[i] != ref[i] || img[i + 1] != ref[i + 1] || img[i + 2] != ref[i + 2]) && differ++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  EXPECT_EQ(differ, 0) << differ << " pixels differ, the first at " << firstX << "," << firstY
                       << "; see the comment at the top of this file";
}

// ---- A tour of the command keys ----

// The traffic file up to a moment: once it has played the channel is quiet
// and the screens of a tour stand still.
std::string trafficUntil(const std::string& file, double seconds) {
  std::string out;
  double t = 0;
  for (const std::string& line : splitLines(file)) {
    if (left(line, 1) == "@") t = val(mid(line, 2));
    if (left(line, 1) == "+") t += val(mid(line, 2));
    if (t > seconds) break;
    out += line + "\n";
  }
  return out;
}

// A weather station by the symbol-class table of the list pages.
bool weatherSymbol(const std::string& record) {
  const std::string table = mid(record, 27, 1), symbol = mid(record, 37, 1);
  if (table == "/") return symbol == "_" || symbol == "W";
  return symbol != "" && instr("(*:<@BDEFGHIJTW_egptw{", symbol) > 0;
}

TEST(DemoStationTour, EveryScreenShowsItsTitleAndRows) {
  if (!mapsBuilt()) GTEST_SKIP() << NoMaps;
  DemoCopy home;
  const double Quiet = 900;  // a quarter of an hour of traffic, then none
  const std::string traffic = trafficUntil(readFile(home.dir() / "SYSTEM" / "DEMO.TRF"), Quiet);
  home.write("SYSTEM/TOUR.TRF", traffic);
  home.write("PORTS.MAP", "COM1=sim:SYSTEM/TOUR.TRF echo=off\n");

  const int Anywhere = 99;
  struct Shows {
    int row;  // 0 the prompt line, below 0 counted up from it
    const char* text;
  };
  struct Step {
    const char* keys;  // script lines
    std::vector<Shows> shows;
  };
  const Step steps[] = {
      {"P", {{2, "POSITIONS  (80 yard Pos filter is on)"}, {4, "CALL/NAME @"}, {6, "N0DEMO    @"},
             {0, "DISPLAYS: A,B,D,H,L,P,V,@T,F1-H"}}},
      {"H", {{2, "HEARD @"}, {4, "Time(Hrs)"}, {6, "QUERIES"}}},
      {"L", {{0, "LIST:  DX,  Log,  Resources,  Status,  Telemetry ?"}}},
      {"S", {{2, "STATUS PACKET from each station"}, {4, "CALL/NAME RECVED @"}, {6, "N0DEMO    "}}},
      {"B", {{2, "BULLETINS OF GENERAL INTEREST"}, {-1, "Use INPUT-MY-BLNgrps"}}},
      {"V", {{0, "View PATHS or DATA ?"}}},
      {"D", {{Anywhere, "*** LAST 12 packets in VIEW BUFFER:"}}},  // the data form
      {"D", {{2, "DIGI-PATH/Header."}, {4, "* FROM      >TO..,DIGI-1"}}},
      {"Space", {{2, "3900.00N"}, {-2, "| TNC |"}}},
      {"J", {{0, "JUST:  1sym, All, Digis, HF, Icons, Mobles, NonQTH, Objs, Print, Spcl, VHF,WX ?"}}},
      {"W", {{1, "Displaying ONLY SELECTED Symbols"}, {2, "<--- 64 Statute Mi --->"}}},
      {"PgUp", {{2, "<--- 128 Statute Mi --->"}}},
      {"PgDn", {{2, "<--- 64 Statute Mi --->"}}},
      {"F9", {{2, "Statute Mi --->"}, {-2, "| TNC |"}}},
      {"Enter", {{-3, " Hooked "}, {-2, " Pos:"}, {0, " HOOKED:  Cancel, Del"}}},  // the station data
      {"Q", {{0, "Quit with changes, eXit and save, ESC with no saves, any key to resume ?"}}},
  };
  std::string keys = "+" + numTextTrim(Quiet + 5) + "\n";
  int n = 0;
  for (const Step& s : steps) keys += std::string(s.keys) + "\n+0.1\nscreen tour" + std::to_string(++n) + ".txt\n";
  keys += "X\n+1\nscreen after-quit.txt\n";
  ASSERT_EQ(home.run(keys, "--screen at-exit.txt"), 0) << readFile(home.dir() / "run.log");

  n = 0;
  std::vector<ScreenText> screens;
  for (const Step& s : steps) {
    const std::string name = "tour" + std::to_string(++n) + ".txt";
    SCOPED_TRACE(std::string("after ") + s.keys + " (" + name + ")");
    ScreenText shot;
    ASSERT_TRUE(shot.read(home.dir() / name));
    for (const Shows& w : s.shows) {
      const bool shown = w.row == Anywhere ? instr(shot.all(), w.text) > 0 : instr(shot.row(w.row), w.text) > 0;
      EXPECT_TRUE(shown) << "row " << w.row << " lacks \"" << w.text << "\"\n" << shot.all();
    }
    EXPECT_EQ(instr(shot.all(), "ERROR"), 0) << shot.all();
    screens.push_back(shot);
  }
  EXPECT_FALSE(fs::exists(home.dir() / "after-quit.txt")) << "X at the quit prompt ends the station";
  ScreenText last;
  ASSERT_TRUE(last.read(home.dir() / "at-exit.txt"));
  EXPECT_EQ(instr(last.all(), "ERROR"), 0) << last.all();

  // The VIEW page ends with the last line heard.
  const std::vector<HeardLine> heard = trafficLines(traffic);
  ASSERT_FALSE(heard.empty());
  EXPECT_GT(instr(screens[6].all(), left(heard.back().text, 60)), 0) << screens[6].all();
  // JUST WX: of the stations of the first positions page, the map now names
  // the weather stations only.
  const ScreenText& positions = screens[0];
  const ScreenText& everything = screens[8];
  const ScreenText& weather = screens[10];
  std::string mapText, fullText;
  for (int r = 4; r <= weather.count() - 3; ++r) mapText += weather.row(r) + "\n";
  for (int r = 4; r <= everything.count() - 3; ++r) fullText += everything.row(r) + "\n";
  int weatherShown = 0, othersBefore = 0;
  for (const std::string& row : readListPage(positions).rows) {
    const std::string call = trimRight(left(row, 9));
    if (call == "N0DEMO") continue;
    if (weatherSymbol(row)) {
      weatherShown += instr(mapText, call) > 0;
    } else {
      othersBefore += instr(fullText, call) > 0;
      EXPECT_EQ(instr(mapText, call), 0) << call << " is no weather station\n" << weather.all();
    }
  }
  EXPECT_GT(weatherShown, 0) << weather.all();
  EXPECT_GT(othersBefore, 0) << "before J W the map names other stations too\n" << everything.all();
}

// ---- A quit with X and a start without /N ----

// Every list page after a restart shows what it showed before the quit: the
// tables came back from BAKS\MAX-UP.BK. The second run hears nothing new.
TEST(DemoRestart, EveryListPageComesBackAfterAQuitWithX) {
  DemoCopy home;
  const char* pages[] = {"P", "H", "S", "B"};
  auto tour = [&](const std::string& tag) {
    std::string keys;
    for (const char* p : pages) {
      if (std::string(p) == "S") keys += "L\n";
      keys += std::string(p) + "\n+0.1\nscreen " + tag + p + ".txt\n";
    }
    return keys + "Space\n+0.1\nQ\nX\n+1\n";
  };
  ASSERT_EQ(home.run("+1800\n" + tour("before")), 0) << readFile(home.dir() / "run.log");
  ASSERT_TRUE(fs::exists(home.dir() / "BAKS" / "MAX-UP.BK")) << "X writes the automatic backup";

  home.write("SYSTEM/SILENT.TRF", "# nothing heard\n");
  home.write("PORTS.MAP", "COM1=sim:SYSTEM/SILENT.TRF echo=off\n");
  home.write("run.keys", "+1\n" + tour("after"));
  ASSERT_EQ(home.shell("'" + std::string(TARVO_BINARY) +
                       "' --home . --headless --clock \"2026-01-01 12:30:30\" --keys run.keys >run.log 2>&1"),
            0)
      << readFile(home.dir() / "run.log");
  for (const char* p : pages) {
    SCOPED_TRACE(std::string("page ") + p);
    ScreenText before, after;
    ASSERT_TRUE(before.read(home.dir() / (std::string("before") + p + ".txt")));
    ASSERT_TRUE(after.read(home.dir() / (std::string("after") + p + ".txt")));
    // The list rows, between the header (the bulletins page has none) and
    // the foot; the own station's rows are made anew at start-up.
    const int first = std::string(p) == "B" ? 4 : 6;
    int listed = 0;
    for (int r = first; r <= before.count() - 3; ++r) {
      if (left(before.row(r), 6) == "N0DEMO") continue;
      EXPECT_EQ(after.row(r), before.row(r)) << "row " << r << "\nbefore:\n" << before.all() << "after:\n" << after.all();
      listed += !trim(before.row(r)).empty();
    }
    EXPECT_GT(listed, 1) << before.all();
  }
}

// ---- An hour on the air ----

// The demo station in process for an hour of simulated time: the bundled
// program directory with its simulated TNC (own packets heard back
// digipeated after 3 s), playing the demo traffic without its queries,
// whose answers move the schedule on purpose (tested with the queries).
struct DemoHourStation : testing::Station {
  static constexpr double Hour = 3600;

  DemoHourStation() : trap(st) {
    fs::copy(SourceDir / "data", home.str(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string traffic;
    for (const std::string& line : splitLines(readFile(SourceDir / "data" / "SYSTEM" / "DEMO.TRF")))
      if (instr(line, ":?") == 0) traffic += line + "\n";
    home.write("SYSTEM/HOUR.TRF", traffic);
    home.write("PORTS.MAP", "COM1=sim:SYSTEM/HOUR.TRF loop\n");
    platform->errors.target = &trap;
    StartUp(st, "/N");
    opened = st.now();  // the ports open at the end of start-up
    tnc = dynamic_cast<SimulatedTnc*>(st.io.serial.device(1));
    int viewIndex = st.viewIndex;
    while (st.now() - opened < Hour) {
      MainLoopPass(st);
      if (st.viewIndex == viewIndex) continue;
      viewIndex = st.viewIndex;
      const std::string& got = st.viewRing[(viewIndex + ViewRingUsed - 1) % ViewRingUsed];
      if (left(got, 7) == "N0DEMO>") heardOwn.push_back({st.now() - opened, got});
    }
  }

  ErrorTrap trap;
  double opened = 0;
  SimulatedTnc* tnc = nullptr;
  std::vector<HeardLine> heardOwn;  // own packets heard back, seconds after opening
};

TEST(DemoHourOnTheAir, OwnPositionAndStatusGoOutOnTheirScheduleAndComeBackDigipeated) {
  DemoHourStation s;
  ASSERT_NE(s.tnc, nullptr) << "COM1 of the demo is the simulated TNC";
  const std::string position = "=3900.00N/07700.00W-TARVO demo station, Maryland";
  const std::string status = ">011200zTARVO demo: a fictional station on a simulated TNC";

  std::vector<double> positions, statuses;
  for (const SimTransmission& tx : s.tnc->transcript()) {
    SCOPED_TRACE(numTextTrim(tx.time - s.opened) + " s: " + tx.text);
    EXPECT_EQ(tx.mycall, "N0DEMO");
    EXPECT_EQ(tx.destination, s.st.destinationCall);
    EXPECT_EQ(tx.path, "WIDE1-1,WIDE2-1");
    if (tx.text == position)
      positions.push_back(tx.time - s.opened);
    else if (tx.text == status)
      statuses.push_back(tx.time - s.opened);
    else if (!(left(tx.text, 1) == ":" && instr(tx.text, ":ack") == 11))
      ADD_FAILURE() << "neither an own report nor the acknowledgement of a message";
  }

  // Housekeeping runs every 4.5 to 5.5 s, so a report goes out up to that
  // much after it fell due. Windows of each wait: a new position restarts
  // at 4 s and every wait is 2 + 1.65 to 2.35 times the one before (status:
  // 1.85 to 2.35 times, from 300 s), never above 900 s with two path
  // elements (" VIA WIDE1-1,WIDE2-1").
  const double Late = 6;
  struct Window {
    const char* name;
    double shortest, longest;
  };
  const Window positionWaits[] = {
      {"start to the first position", 2, 2},
      {"first wait (about 9.6 s)", 8.6, 11.4},
      {"second (about 20 s)", 16.2, 28.8},
      {"third (about 40 s)", 28.7, 69.7},
      {"fourth (about 79 s)", 49.4, 165.8},
      {"fifth (about 152 s)", 83.5, 391.6},
      {"sixth (about 290 s)", 139.8, 900},
      {"seventh (about 553 s)", 232.7, 900},
      {"eighth", 386, 900},
      {"ninth", 639, 900},
      {"tenth, at the ceiling", 900, 900},
      {"eleventh, at the ceiling", 900, 900},
  };
  const Window statusWaits[] = {
      {"start to the first status", 8, 8},
      {"first wait (300 s x 1.85 to 2.35)", 557, 707},
      {"second, at the ceiling", 900, 900},
      {"third, at the ceiling", 900, 900},
      {"fourth, at the ceiling", 900, 900},
  };
  auto check = [&](const std::vector<double>& times, const Window* waits, size_t count, size_t fewest) {
    EXPECT_GE(times.size(), fewest);
    EXPECT_LE(times.size(), count);
    for (size_t k = 0; k < times.size() && k < count; ++k) {
      const double wait = times[k] - (k == 0 ? 0 : times[k - 1]);
      EXPECT_GE(wait, waits[k].shortest - Late) << waits[k].name;
      EXPECT_LE(wait, waits[k].longest + Late) << waits[k].name;
    }
  };
  {
    SCOPED_TRACE("positions");
    check(positions, positionWaits, std::size(positionWaits), 9);
  }
  {
    SCOPED_TRACE("status reports");
    check(statuses, statusWaits, std::size(statusWaits), 4);
  }
  // The station is never silent longer than the ceiling.
  ASSERT_FALSE(positions.empty());
  EXPECT_LE(s.Hour - positions.back(), 900 + Late);

  // Each status refreshes the TNC's own beacon text first.
  EXPECT_EQ(left(s.tnc->setting("BTEXT"), 33), "!3900.00N/07700.00W-APRS QRT @011");
  EXPECT_EQ(s.tnc->setting("MYCALL"), "N0DEMO");
  EXPECT_FALSE(s.tnc->commandMode()) << "the TNC is left in converse mode";

  // Every report came back digipeated about 3 s later, and the digipeat
  // check found no fault.
  for (const SimTransmission& tx : s.tnc->transcript()) {
    const double sent = tx.time - s.opened;
    if (sent > s.Hour - 10) continue;
    bool back = false;
    for (const HeardLine& h : s.heardOwn)
      back |= h.text == "N0DEMO>" + s.st.destinationCall + ",DIGI*:" + tx.text && h.time >= sent + 2.9 &&
              h.time < sent + 5;
    EXPECT_TRUE(back) << "not heard back: " << numTextTrim(sent) << " s: " << tx.text;
  }
  const Screen& sc = s.platform->screen;
  EXPECT_EQ(instr(sc.textRow(sc.visiblePage(), s.st.textRows), "did not see a DIGIpeat"), 0);
}

// ---- A flood at the full rate of a 9600-baud TNC link ----

std::string floodCall(int n) {
  const int k = n % 300;  // more stations than the table holds
  return "K" + std::to_string(k % 10) + "FL" + std::string(1, static_cast<char>('A' + k / 10 % 26)) +
         std::string(1, static_cast<char>('A' + k / 260));
}
std::string floodLat(int n) { return "38" + zeroFill(n % 60, 2) + "." + zeroFill(n * 7 % 100, 2) + "N"; }
std::string floodLong(int n) { return "077" + zeroFill(n % 60, 2) + "." + zeroFill(n * 3 % 100, 2) + "W"; }
std::string floodPosition(int n) { return floodLat(n) + "/" + floodLong(n); }

// The kinds of line the flood mixes: every report type, and damaged lines.
struct FloodForm {
  const char* name;
  std::string (*line)(const std::string& call, int n);
};
const FloodForm FloodForms[] = {
    {"position", [](const std::string& c, int n) { return c + ">APRS,WIDE2-1:!" + floodPosition(n) + "-Flood " + std::to_string(n); }},
    {"moving", [](const std::string& c, int n) {
       return c + ">APRS,W3SGLF*,WIDE2-1:@011200z" + floodPosition(n) + ">" + zeroFill(n % 360, 3) + "/" +
              zeroFill(n % 90, 3) + "Flood car";
     }},
    {"compressed", [](const std::string& c, int) { return c + ">APRS,WIDE2-1:=/:orD:x_V-  !Flood compressed"; }},
    {"Mic-E", [](const std::string& c, int) { return c + ">SX5U5R,WIDE1-1:`hO9q!`[/>Flood HT"; }},
    {"status", [](const std::string& c, int n) { return c + ">APRS,WIDE2-1:>Flood status " + std::to_string(n); }},
    {"message", [](const std::string& c, int n) { return c + ">APRS::W1AW     :Flood message " + std::to_string(n); }},
    {"bulletin", [](const std::string& c, int n) {
       return c + ">APRS::BLN" + std::to_string(n % 10) + "     :Flood bulletin " + std::to_string(n);
     }},
    {"object", [](const std::string& c, int n) {
       return c + ">APRS:;FLOBJ" + zeroFill(n % 50, 3) + " *011200z" + floodPosition(n) + "/Flood object";
     }},
    {"object kill", [](const std::string& c, int n) {
       return c + ">APRS:;FLOBJ" + zeroFill(n % 50, 3) + " _011200z" + floodPosition(n) + "/gone";
     }},
    {"item", [](const std::string& c, int n) { return c + ">APRS:)FLIT" + zeroFill(n % 30, 2) + "!" + floodPosition(n) + "AFlood item"; }},
    {"weather", [](const std::string& c, int n) {
       return c + ">APRS:!" + floodPosition(n) + "_220/004g005t077r000p000P000h50b09900Flood wx";
     }},
    {"positionless weather", [](const std::string& c, int) { return c + ">APRS:_01011200c220s004g005t077r000p000P000h50b09900"; }},
    {"telemetry", [](const std::string& c, int n) { return c + ">APRS:T#" + zeroFill(n % 1000, 3) + ",123,045,067,089,111,00110011"; }},
    {"third party", [](const std::string& c, int n) {
       return c + ">APRS:}W9FLOOD>APRS,TCPIP," + c + "*:!" + floodPosition(n) + "-Gated";
     }},
    {"NMEA", [](const std::string& c, int) {
       return c + ">GPSMV:$GPRMC,171015,A,3901.1923,N,07706.1734,W,019.6,351.0,010126,010.9,W*75";
     }},
    {"grid", [](const std::string& c, int) { return c + ">APRS:[FM19la]Flood grid"; }},
    {"DX spot", [](const std::string& c, int) { return c + ">APRS:DX de " + c + ": 14.025 W1AW 599"; }},
    {"no header", [](const std::string& c, int n) { return c + " no header here " + std::to_string(n); }},
    {"too long", [](const std::string& c, int) { return c + ">APRS:>" + std::string(170, 'x'); }},
    {"control characters", [](const std::string& c, int) { return c + ">APRS:>ctl\x01\x02\x7f text"; }},
    {"broken position", [](const std::string& c, int) { return c + ">APRS:!99XX.XXN/1234.5W-broken"; }},
    {"empty", [](const std::string& c, int) { return c + ">APRS:"; }},
};

// A station whose COM1 is the simulated TNC playing a flood file at 9600
// baud, every line "+0": the serial line alone sets the pace.
struct FloodStation : testing::Station {
  static constexpr int Baud = 9600;
  static constexpr double Minutes = 10;
  static constexpr double Delay = 30;  // seconds from opening the port to the first line

  FloodStation() : trap(st) {
    fs::copy(SourceDir / "data", home.str(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string file;
    size_t bytes = 0;
    const size_t room = static_cast<size_t>(Minutes * 60 * Baud / 10) - 4000;  // a few seconds spare
    // The flood starts once start-up has set the TNC up.
    for (int n = 0; bytes < room; ++n) {
      const FloodForm& form = FloodForms[n % std::size(FloodForms)];
      lines.push_back(form.line(floodCall(n), n));
      kinds.push_back(form.name);
      file += (n == 0 ? "@" + numTextTrim(Delay) : std::string("+0")) + " .line " + lines.back() + "\n";
      bytes += lines.back().size() + 2;  // CR LF
    }
    home.write("SYSTEM/FLOOD.TRF", file);
    home.write("PORTS.MAP", "COM1=sim:SYSTEM/FLOOD.TRF baud=" + std::to_string(Baud) + " echo=off\n");
    platform->errors.target = &trap;
    const double opened = clock().epochSeconds();
    StartUp(st, "/N");
    startUpTime = clock().epochSeconds() - opened;
    started = opened + Delay;
  }
  double elapsedTime() { return clock().epochSeconds() - started; }

  ErrorTrap trap;
  std::vector<std::string> lines, kinds;
  double started = 0, startUpTime = 0;
};

std::string tableOverflow(const State& st) {
  struct Table {
    const char* name;
    int count, most;
  };
  const Table tables[] = {
      {"stations", st.stationCount, StationCapacity - 1}, {"status texts", st.statusCount, ListCapacity - 1},
      {"traffic log", st.trafficCount, ListCapacity - 1},  {"bulletins", st.bulletinCount, BulletinSlots - 1},
      {"messages", st.incomingCount + st.outgoingCount, MessageRows},
      {"track history", st.historyCount, HistoryLines},   {"event ring", st.eventIndex, MessageRows},
      {"view ring", st.viewIndex, ViewRingSlots - 1},
  };
  for (const Table& t : tables)
    if (t.count < 0 || t.count > t.most)
      return std::string(t.name) + " " + std::to_string(t.count) + " of " + std::to_string(t.most);
  return "";
}

TEST(DemoStationFlood, EveryLineOfAFullSpeedLinkIsDecodedAndKeysStillAct) {
  FloodStation s;
  ASSERT_LT(s.startUpTime, s.Delay);
  ASSERT_GT(s.lines.size(), 5000u);
  size_t next = 0;  // the next flood line expected from the TNC
  std::map<std::string, int> traces;
  std::vector<std::string> undecided, others, overflow;
  double keyAt = -1, pageAt = -1, lastLineAt = -1;
  size_t linesBeforeKey = 0, linesOnPage = 0;
  int viewIndex = s.st.viewIndex;
  while (next < s.lines.size() && s.elapsedTime() < 2 * s.Minutes * 60) {
    if (keyAt < 0 && s.elapsedTime() >= s.Minutes * 30) {  // half way: the positions page
      s.display().pushKey("P");
      keyAt = s.elapsedTime();
      linesBeforeKey = next;
    }
    MainLoopPass(s.st);
    if (s.st.viewIndex != viewIndex) {  // one line was taken
      viewIndex = s.st.viewIndex;
      const std::string& got = s.st.viewRing[(viewIndex + ViewRingUsed - 1) % ViewRingUsed];
      if (got == s.lines[next]) {
        if (s.st.traceWord.empty() || s.st.traceWord == "Hrd:")
          undecided.push_back(s.kinds[next] + ": " + got);
        traces[s.kinds[next] + " " + left(s.st.traceWord, 4)] += 1;
        ++next;
        lastLineAt = s.elapsedTime();
      } else {
        others.push_back(numTextTrim(s.elapsedTime()) + " " + got);
      }
    }
    if (keyAt >= 0 && pageAt < 0 && s.st.screenMode == "POS") {
      pageAt = s.elapsedTime();
      linesOnPage = next;
      const Screen& sc = s.platform->screen;
      EXPECT_NE(instr(sc.textRow(sc.visiblePage(), 2), "POSITIONS"), 0);
    }
    std::string over = tableOverflow(s.st);
    if (!over.empty() && overflow.size() < 5) overflow.push_back(over);
  }
  std::string summary;
  for (const auto& [k, n] : traces) summary += "\n  " + k + " x" + std::to_string(n);
  EXPECT_EQ(next, s.lines.size()) << "lines lost or out of order; then heard: " << joined(others) << summary;
  EXPECT_TRUE(undecided.empty()) << "lines without a fate:" << joined(undecided);
  EXPECT_TRUE(overflow.empty()) << joined(overflow);
  // The link sets the pace: the last line comes at the end of the ten minutes.
  EXPECT_NEAR(lastLineAt, s.Minutes * 60, 10) << summary;
  // The key acted at once, in the middle of the flood, and lines went on
  // being decoded under the page.
  ASSERT_GE(pageAt, 0) << "P never showed the positions page";
  EXPECT_LT(pageAt - keyAt, 0.1);
  EXPECT_LT(linesOnPage - linesBeforeKey, 3u);
  EXPECT_GT(s.lines.size() - linesOnPage, 1000u);
  EXPECT_EQ(s.st.stationCount, StationCapacity - 1) << "more stations were heard than the table holds";
}

}  // namespace
}  // namespace tarvo
