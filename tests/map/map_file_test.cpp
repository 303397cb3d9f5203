// Map files: the three formats read as bytes, damaged files, the limits of
// a slot, and the three-slot cache behind the map draw.
#include "map/map_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/error_trap.h"
#include "core/state.h"
#include "map/map_draw.h"
#include "map/map_index.h"
#include "map_file_fixture.h"

namespace tarvo {
namespace {

using testing::IndexEntry;
using testing::MapFile;
using testing::MapPoint;
using testing::MapStation;

// Checks map loading at two levels. The format tests pass a file's text through splitLines to
// parseMapFile and examine the State::MapSlot and MapFileReport it fills, with no disk involved.
// The limit and cache tests write real files under a station's home directory, read an index, and
// then go through loadMap or DrawMap, so the slots, use counts and lock kept in State carry over
// from one step to the next. Entries in a slot count from 1, while slots count from 0.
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

TEST(MapPoints, ThreeCharacterPoint) {
  struct Case {
    std::string bytes;
    double vScale;
    int x, y;
  };
  // Each code has 27 taken off. The first two give the upper parts of X and Y, and the third is
  // shared: its upper four bits finish X and its lower three finish Y. For DEL, comma and 128 that
  // is 100, 17 and 101, and 101 = 12 * 8 + 5, so X = 100 * 16 + 12 and Y = 17 * 8 + 5.
  const Case cases[] = {
      {"[[[", 1, 1032, 512},                // code 91 in each place
      {"[[[", 4.0 / 7, 1032, 293},          // Y times the low screen's scale, rounded
      {"\x1b\x1b\x1b", 1, 0, 0},            // ESC is the zero
      {"\x9a\x9a\x9a", 1, 2047, 1023},      // code 154, the largest
      {"\x7f,\x80", 1, 16 * 100 + 12, 8 * 17 + 5},  // DEL, a comma and code 128
  };
  for (const Case& c : cases) {
    int x, y;
    // Where char is signed, codes from 128 up would arrive negative without the cast.
    auto code = [&](int i) { return static_cast<unsigned char>(c.bytes[i]); };
    decodePoint(code(0), code(1), code(2), c.vScale, x, y);
    EXPECT_EQ(x, c.x) << c.bytes;
    EXPECT_EQ(y, c.y) << c.bytes;
  }
}

TEST(MapFileNames, EntryNameToFile) {
  struct Case {
    std::string entry, file, slot;
  };
  const Case cases[] = {
      {"DC.MAP", "MAPS\\DC.MAP", "DC.MAP"},
      {"dc  ", "MAPS\\dc.MAP", "DC.MAP"},       // the slot name ignores case
      {"VA.LIN", "MAPS\\VA.LIN", "VA.LIN"},
      {"A.B", "MAPS\\A.B.MAP", "A.B.MAP"},      // a "." before the third character
      {"\\OTHER\\X", "\\OTHER\\X.MAP", "R\\X.MAP"},
      {"C:X.MAP", "C:X.MAP", "AP"},
      {"..\\X.MAP", "..\\X.MAP", "MAP"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapFileName(c.entry), c.file) << c.entry;
    EXPECT_EQ(slotNameOf(mapFileName(c.entry)), c.slot) << c.entry;
  }
}

// Points whose bytes are ESC, DEL, codes 128-154 and a comma, in every place.
MapFile awkwardMap() {
  MapFile f;
  // The third point is 2047, 1023, the largest that three codes can hold.
  f.line(4, {{0 * 16 + 1, 0}, {100 * 16, 17 * 8}, {127 * 16 + 15, 127 * 8 + 7}})
      .line(3, {{17 * 16 + 2, 100 * 8 + 3}, {(128 - 27) * 16, (150 - 27) * 8 + 1}})
      .line(12, {{(44 - 27) * 16 + 5, (44 - 27) * 8 + 4}, {300, 2}})
      .label("ROCKVILLE", 39.08, 77.15, 32)
      .label("US_29", 39.0, 77.0, 16)
      .label("A,B", 38.5, 76.5, 8);
  return f;
}

TEST(MapFileFormats, EveryFormatGivesTheSameSlot) {
  MapFile f = awkwardMap();
  struct Case {
    const char* name;
    std::string text;
  };
  // All three texts come from one MapFile, so a single set of expectations serves every format.
  const Case cases[] = {{"plain", f.plain()}, {"compressed", f.compressed()}, {"line", f.lineFormat()}};
  for (double vScale : {1.0, 4.0 / 7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (vScale < 1 ? " low screen" : ""));
      State::MapSlot slot;
      MapFileReport r;
      parseMapFile(splitLines(c.text), vScale, slot, r);
      EXPECT_TRUE(r.headerComplete);
      EXPECT_TRUE(r.vectorsEnded);
      EXPECT_EQ(r.badLines, 0);
      EXPECT_EQ(slot.originLat, 36);
      EXPECT_EQ(slot.originLong, 98);
      EXPECT_EQ(slot.scale, 600);
      // A map line takes one entry for its class, with X 0 and the class in Y, followed by its
      // points. The first line here, class 4 with three points, fills entries 1 to 4, and the
      // class 3 line starts at entry 5.
      int k = 0;
      for (const auto& l : f.lines) {
        ++k;
        // Stops the test before it compares entries that the parser did not fill.
        ASSERT_LE(k, slot.pointCount);
        EXPECT_EQ(slot.pointX[k], 0);
        EXPECT_EQ(slot.pointY[k], l.cls);
        for (MapPoint p : l.points) {
          ++k;
          EXPECT_EQ(slot.pointX[k], p.x) << k;
          // The screen's scale applies to Y alone; X and the class entries stay as they are in the
          // file.
          EXPECT_EQ(slot.pointY[k], roundEven(p.y * vScale)) << k;
        }
      }
      EXPECT_EQ(slot.pointCount, k);
      ASSERT_EQ(slot.labelCount, 3);
      // Label texts are kept padded with blanks to 12 characters.
      EXPECT_EQ(slot.labelText[1].str(), "ROCKVILLE   ");
      EXPECT_NEAR(slot.labelLat[1], 39.08, 1e-9);
      EXPECT_NEAR(slot.labelLong[1], 77.15, 1e-9);
      EXPECT_EQ(slot.labelRange[1], 32);
      EXPECT_EQ(trimRight(slot.labelText[3]), "A,B");  // a comma in the text
      EXPECT_EQ(slot.labelRange[3], 8);
    }
  }
}

TEST(MapFileFormats, DamagedFilesKeepWhatWasRead) {
  MapFile f;
  f.line(2, {{100, 100}, {200, 100}}).label("TOWN", 35.5, 97.5, 8);
  const std::string ok = f.lineFormat();
  struct Case {
    const char* what;
    std::string text;
    int points, labels;
    bool header;
  };
  // Point counts include the class entry, so the intact line of two points counts as 3. An
  // unreadable point is left out and the rest of its line is kept: the plain case keeps its class,
  // 10, 10 and 20, 20.
  const Case cases[] = {
      {"three header lines", "36\n98\n600\n", 0, 0, false},
      {"empty file", "", 0, 0, false},
      {"file ends after the vectors", ok.substr(0, ok.find("-1,")), 3, 0, true},
      {"line cut inside a point", ok.substr(0, ok.find("-1,") - 2), 3, 0, true},
      {"bad class code", f.header("LineFormat") + "xx,abc\n" + "2," + MapFile::point({5, 5}) + "\n",
       2, 0, true},
      {"plain with bad numbers", f.header("Plain") + "0, 0\n2\n10, 10\nten, 20\n20, 20\n0, -1\n0\n",
       3, 0, true},
      {"label with too few fields", ok + "JUNK, 1\n", 3, 1, true},
      {"compressed line of four bytes", f.header("Compressed") + " 0,0\n2\nabcd\n[[[\n", 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State::MapSlot slot;
    MapFileReport r;
    parseMapFile(splitLines(c.text), 1, slot, r);
    EXPECT_EQ(slot.pointCount, c.points);
    EXPECT_EQ(slot.labelCount, c.labels);
    EXPECT_EQ(r.headerComplete, c.header);
  }
  // A point cut short at the end of a line lost its trailing blanks.
  State::MapSlot slot;
  MapFileReport r;
  parseMapFile(splitLines(f.header("LineFormat") + "2,[[[[[\n"), 1, slot, r);
  ASSERT_EQ(slot.pointCount, 3);
  // The missing third code is read as a blank, 32 - 27 = 5, which adds 0 to X and 5 to Y.
  EXPECT_EQ(slot.pointX[3], 16 * 64 + 0);
  EXPECT_EQ(slot.pointY[3], 8 * 64 + 5);
}

TEST(MapFileLimits, ExcessPointsAndLabelsAreDroppedAndReportedOnce) {
  MapStation m;
  MapFile f;
  std::vector<MapPoint> pts;
  // X runs from 1 to 2000 and so is never 0, the value that marks a class entry. Y stays below
  // 1000, within what a point can hold.
  for (int i = 1; i <= 3100; ++i) pts.push_back({i % 2000 + 1, i % 1000});
  f.line(2, pts);
  for (int i = 0; i < 250; ++i) f.label("L" + std::to_string(i), 35, 97, 8);
  m.home.write("MAPS/BIG.MAP", f.lineFormat());  // one line of 9 kilobytes
  m.home.write("MAPLISTS/MAPLIST.APR", testing::indexText(35, 97, 64, {{"BIG.MAP", 35, 97, 200}}));
  readMapIndex(m.st);
  m.st.currentMapEntry = 1;
  ASSERT_TRUE(loadMap(m.st, 1));
  const State::MapSlot& s = m.st.mapSlot[m.st.currentSlot];
  EXPECT_EQ(s.pointCount, State::MapPoints);
  // Entry 1 holds the class, so entry k holds pts[k - 2]; the last one kept, entry 3000, is
  // pts[2998].
  EXPECT_EQ(s.pointX[State::MapPoints], pts[State::MapPoints - 2].x);
  EXPECT_EQ(s.labelCount, State::MapLabels);
  // Label names start at L0, so the 199th is L198.
  EXPECT_EQ(trimRight(s.labelText[State::MapLabels]), "L198");
  Screen& sc = m.st.io.screen;
  EXPECT_NE(sc.textRow(0, 1).find("Map too big: kept 3000 points, 199 labels"), std::string::npos);
  // Loading the same map again says nothing more.
  sc.clear();
  ASSERT_TRUE(loadMap(m.st, 1));
  EXPECT_EQ(sc.textRow(0, 1).find("too big"), std::string::npos);
}

TEST(MapFileDamage, RandomBytesStayWithinTheSlot) {
  MapStation m;
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> byte(0, 255), len(0, 400), count(0, 60);
  const char* formats[] = {"Plain", "Compressed", "LineFormat"};
  for (int file = 0; file < 60; ++file) {
    // The format name must be the eighth line, after the origin, the scale and four blank lines.
    // Every seventh file has a scale of 0, and since 7 and 3 share no factor, each format meets
    // it: files 0, 7 and 14 are plain, compressed and line format.
    std::vector<std::string> lines = {"36", "98", file % 7 == 0 ? "0" : "600", "", "", "", "",
                                      formats[file % 3]};
    for (int n = count(rng); n > 0; --n) {
      std::string l;
      for (int k = len(rng); k > 0; --k) l += static_cast<char>(byte(rng));
      lines.push_back(l);
    }
    State::MapSlot& slot = m.st.mapSlot[0];
    MapFileReport r;
    parseMapFile(lines, 1, slot, r);
    ASSERT_LE(slot.pointCount, State::MapPoints);
    ASSERT_LE(slot.labelCount, State::MapLabels);
    m.st.currentSlot = 0;
    drawMapVectors(m.st);  // whatever the points, the draw stays on the page
  }
}

// A station with four small maps, each on its own spot, listed in an index.
struct FourMaps : MapStation {
  FourMaps() {
    std::vector<IndexEntry> entries;
    for (int k = 0; k < 4; ++k) {
      // Two letters put the dot in third place. In a name such as A.MAP it would come too early,
      // and mapFileName would add a second .MAP.
      std::string name = std::string(2, static_cast<char>('A' + k)) + ".MAP";
      MapFile f;
      f.originLat = 36;
      // The maps lie 10 degrees of longitude apart, far more than their size of 60, so a view at
      // range 8 on one spot suits one map alone.
      f.originLong = 98 - 10 * k;
      f.line(2, {f.at(35.5, f.originLong - 0.5), f.at(35.4, f.originLong - 0.4)});
      home.write("MAPS/" + name, f.compressed());
      entries.push_back({name, 35.5, f.originLong - 0.5, 60});
    }
    home.write("MAPLISTS/MAPLIST.APR", testing::indexText(35.5, 97.5, 64, entries));
    readMapIndex(st);
  }
  // Draws the map of entry k (0-3).
  void drawAt(int k) {
    // The view decides which map DrawMap picks; entry k here is entry k + 1 in the index.
    view(35.5, 97.5 - 10 * k, 8);
    DrawMap(st);
  }
  std::string slotName(int s) const { return st.mapSlot[s].name; }
};

TEST(MapCache, FourthMapReplacesTheSlotDrawnLeast) {
  FourMaps m;
  m.drawAt(0);
  m.drawAt(0);
  m.drawAt(1);
  // The first three maps fill slots 0, 1 and 2 in the order they are drawn.
  m.drawAt(2);
  EXPECT_EQ(m.slotName(0), "AA.MAP");
  EXPECT_EQ(m.slotName(1), "BB.MAP");
  EXPECT_EQ(m.slotName(2), "CC.MAP");
  EXPECT_EQ(m.st.mapSlot[0].useCount, 2);
  m.drawAt(2);  // C now drawn twice: B is the least drawn
  m.drawAt(3);
  EXPECT_EQ(m.slotName(1), "DD.MAP");
  EXPECT_EQ(m.st.currentSlot, 1);
  EXPECT_EQ(m.st.mapSlot[0].useCount, 1);  // counts start again
  // The map just loaded stands one ahead of the two that stayed.
  EXPECT_EQ(m.st.mapSlot[1].useCount, 2);
  EXPECT_EQ(m.st.mapSlot[2].useCount, 1);
  // A loaded map is drawn from its slot: its file is not read again.
  std::filesystem::remove(std::filesystem::path(m.home.str()) / "MAPS" / "AA.MAP");
  m.drawAt(0);
  EXPECT_EQ(m.st.currentSlot, 0);
  EXPECT_EQ(m.slotName(0), "AA.MAP");
}

TEST(MapCache, LabelScaleFollowsTheRangeWhenTheMapChanges) {
  FourMaps m;
  m.drawAt(0);
  m.st.labelScale = 2;
  m.drawAt(0);  // same map: the operator's label scale stays
  EXPECT_EQ(m.st.labelScale, 2);
  m.drawAt(1);
  // drawAt uses range 8, and the change of map puts that in place of the operator's 2.
  EXPECT_EQ(m.st.labelScale, 8);
}

TEST(MapCache, LockedSlotStaysWhateverTheView) {
  FourMaps m;
  m.drawAt(0);
  lockMapSlot(m.st);
  EXPECT_EQ(m.st.lockedSlot, 0);
  m.drawAt(1);
  EXPECT_EQ(m.st.currentSlot, 0);
  EXPECT_EQ(m.slotName(1), "");  // nothing else was loaded
  EXPECT_EQ(m.px(320, 1), 15);   // the lock frame
  // The same call locks and releases. Releasing also wipes the frame at once, without a redraw.
  lockMapSlot(m.st);
  EXPECT_EQ(m.st.lockedSlot, -1);
  EXPECT_EQ(m.px(320, 1), 0);
}

TEST(MapCache, MissingMapFileDrawsSlotZero) {
  FourMaps m;
  m.drawAt(0);
  m.drawAt(1);
  std::filesystem::remove(std::filesystem::path(m.home.str()) / "MAPS" / "CC.MAP");
  m.drawAt(2);
  // The fallback is slot 0, even though the map drawn last is in slot 1.
  EXPECT_EQ(m.st.currentSlot, 0);
  EXPECT_EQ(m.slotName(2), "");
}

TEST(MapCache, NoMapFileAtAllStopsTheProgram) {
  FourMaps m;
  for (const char* n : {"AA.MAP", "BB.MAP", "CC.MAP", "DD.MAP"})
    std::filesystem::remove(std::filesystem::path(m.home.str()) / "MAPS" / n);
  // With no slot loaded yet there is nothing to fall back on, unlike the case of one missing file.
  EXPECT_THROW(m.drawAt(0), QuitProgram);
  EXPECT_NE(m.st.io.screen.textRow(0, m.st.textRows).find("Can't find MAPS!"), std::string::npos);
}

}  // namespace
}  // namespace tarvo
