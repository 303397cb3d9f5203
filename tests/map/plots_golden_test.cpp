// One map with the operator's plots on it, compared with
// tests/map/golden/plots_map.png: an own area object (a filled box), a DF
// bearing line, PHG circles (one pushed east by its directivity), a one-time
// overlay and the range rings out to the cursor. After a deliberate change to
// any of these drawings, rewrite it with
//   TARVO_UPDATE_GOLDEN=1 build/test_map --gtest_filter='PlotsMap.*'
// and look at the new picture before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "map/map_draw.h"
#include "map/map_overlays.h"
#include "map/plot_station.h"
#include "map_fixture.h"
#include "platform/screen.h"
#include "support/png_read.h"

namespace tarvo::testing {
namespace {

std::string sourceFile(const std::string& rel) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(PlotsMap, MatchesTheGoldenPicture) {
  MapStation m(350, 35, 97, 32);
  m.home.write("SYSTEM/CHARS.SYS", sourceFile("data/SYSTEM/CHARS.SYS"));
  m.st.zuluStamp = "011200z";
  m.add("LAKE", " +011200z3505.00N\\09710.00Wl920/420/Flooded field");
  m.add("N0DF", " *011200z3450.00N/09650.00W\\PHG2130/045/948/DFreport");
  m.add("W5DIG", " *011200z3500.00N/09700.00W#PHG5362/Digi on the tower");
  m.st.phgMode = -1;
  for (int i = 1; i <= m.st.stationCount; ++i) {
    int drawn = 0;
    PlotStation(m.st, 0, i, "", 0, 0, drawn);
  }
  m.st.phgMode = 0;  // the overlay's points without circles
  m.home.write("POS/GOLDEN.POS",
               "* Served agencies\r\n"
               "K5FD!3512.00N/09650.00W-Fire station\r\n"
               "EOC!3455.00N/09715.00W/EOC\r\n");
  PlotOverlayFile(m.st, "POS\\GOLDEN.POS", false, 128, false);
  m.st.cursorLat = 35.2;
  m.st.cursorLong = 96.8;
  drawCursor(m.st);
  RangeRings(m.st, -1);

  Screen& sc = m.st.io.screen;
  const std::string golden = std::string(TARVO_SOURCE_DIR) + "/tests/map/golden/plots_map.png";
  const char* update = std::getenv("TARVO_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    ASSERT_TRUE(sc.writePng(golden));
    GTEST_SKIP() << "rewrote " << golden;
  }
  unsigned w = 0, h = 0;
  const std::vector<uint8_t> rgb = readPng(golden, w, h);
  ASSERT_FALSE(rgb.empty()) << "cannot read " << golden;
  ASSERT_EQ(w, unsigned(Screen::Width));
  ASSERT_EQ(h, unsigned(sc.lines()));
  // Cells holding a character come out in the host's console font: only
  // the pixels outside them are compared.
  const int ch = sc.cellHeight();
  int differ = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < int(h); ++y)
    for (int x = 0; x < int(w); ++x) {
      const int row = y / ch + 1, col = x / 8 + 1;
      if (row <= sc.textRows() && sc.cell(0, row, col).ch != ' ') continue;
      const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      const uint32_t want = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      if (Palette[sc.pixel(0, x, y)] != want && differ++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  EXPECT_EQ(differ, 0) << "first difference at " << firstX << "," << firstY
                       << "; see the comment at the top of this file";
}

}  // namespace
}  // namespace tarvo::testing
