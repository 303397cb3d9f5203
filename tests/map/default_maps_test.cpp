// The default map set (built into data/ by scripts/setup.sh) as an operator
// meets it: views round the world at local and wide ranges, drawn headless
// through the station's own index, chooser, loader and map draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "map/map_draw.h"
#include "map/map_index.h"
#include "map_fixture.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using testing::MapStation;

const fs::path Data = fs::path(TARVO_SOURCE_DIR) / "data";

bool setBuilt() {
  std::error_code ec;
  return fs::exists(Data / "MAPLISTS" / "MAPLIST.APR", ec) &&
         fs::exists(Data / "MAPLISTS" / "MAPLIST.WOR", ec) && fs::exists(Data / "MAPS" / "WORLD.MAP", ec);
}

// A station whose program directory sees the default set.
struct SetStation : MapStation {
  explicit SetStation(const std::string& index) {
    for (const char* d : {"MAPS", "MAPLISTS"}) {
      fs::path p = fs::path(home.str()) / d;
      fs::remove_all(p);
      fs::create_directory_symlink(Data / d, p);
    }
    st.mapListExtension = index;
    readMapIndex(st);
  }
  // Pixels of the map area (above the status rows) in the line colours.
  int linePixels(bool countyOnly = false) const {
    int n = 0;
    const int bottom = int(st.cellHeight * (st.textRows - 3));
    for (int y = 0; y < bottom; ++y)
      for (int x = 0; x < 640; ++x) {
        int c = px(x, y);
        if (countyOnly ? c == 2 : (c == 2 || c == 3 || c == 6 || c == 11)) ++n;
      }
    return n;
  }
  // Whether the loaded map's points reach round the view's centre: its
  // origin is the north-west corner, its points run east and south of it.
  bool slotCoversCentre() const {
    const State::MapSlot& s = st.mapSlot[st.currentSlot];
    int maxX = 0, maxY = 0;
    for (int i = 1; i <= s.pointCount; ++i)
      if (s.pointX[i] != 0) maxX = std::max(maxX, s.pointX[i]), maxY = std::max(maxY, s.pointY[i]);
    double east = longitudeDifference(s.originLong, st.mapCenterLong) * s.scale;
    double south = (s.originLat - st.mapCenterLat) * s.scale * st.verticalScale;
    return east >= 0 && east <= maxX && south >= 0 && south <= maxY;
  }
};

struct Place {
  const char* name;
  const char* index;
  double lat, west, range;
  bool counties;  // county lines in view (the USA's states and metro areas)
};

// Longitudes west positive, as the station keeps them.
const Place Places[] = {
    {"Sacramento 16", "APR", 38.58, 121.49, 16, true},
    {"Richmond 8", "APR", 37.54, 77.44, 8, true},
    {"Philadelphia 16", "APR", 39.95, 75.17, 16, true},
    {"Anchorage 32", "APR", 61.22, 149.90, 32, true},
    {"New York 1", "APR", 40.71, 74.01, 1, false},
    {"London 16", "WOR", 51.51, 0.13, 16, false},
    {"Paris 32", "WOR", 48.86, -2.35, 32, false},
    {"Sydney 16", "WOR", -33.87, -151.21, 16, false},
    {"Sao Paulo 32", "WOR", -23.55, 46.63, 32, false},
    {"Nairobi 64", "WOR", -1.29, -36.82, 64, false},
    {"Tokyo 16", "WOR", 35.68, -139.69, 16, false},
    {"Fiji on the 180th meridian 32", "WOR", -16.8, -179.9, 32, false},
    {"Richmond in the world index 16", "WOR", 37.54, 77.44, 16, false},
};

TEST(DefaultMaps, EveryPlaceHasItsMapDrawn) {
  if (!setBuilt()) GTEST_SKIP() << "the default maps are not built (run scripts/setup.sh)";
  for (const Place& p : Places) {
    SCOPED_TRACE(p.name);
    SetStation s(p.index);
    s.view(p.lat, p.west, p.range);
    DrawMap(s.st);
    EXPECT_EQ(s.st.mapRange, p.range) << "the range stays where the operator put it";
    EXPECT_GT(s.st.currentMapEntry, 1) << "a map of the area, not the fallback entry";
    EXPECT_TRUE(s.slotCoversCentre()) << trim(s.st.mapSlot[s.st.currentSlot].name);
    EXPECT_GT(s.linePixels(), 40) << trim(s.st.mapSlot[s.st.currentSlot].name);
    if (p.counties) {
      EXPECT_GT(s.linePixels(true), 0) << trim(s.st.mapSlot[s.st.currentSlot].name);
    }
    // TARVO_MAP_SNAPSHOTS=DIR writes each view there as a PNG to look at.
    if (const char* dir = std::getenv("TARVO_MAP_SNAPSHOTS"))
      s.st.io.screen.writePng((fs::path(dir) / (std::string(p.name) + ".png")).string());
  }
}

// From the closest zoom to the widest, over a city of each index: the map
// chosen is one the draw does not skip (its units fine enough for the
// range), and from local ranges out its lines are in view.
TEST(DefaultMaps, EveryRangeDraws) {
  if (!setBuilt()) GTEST_SKIP() << "the default maps are not built (run scripts/setup.sh)";
  const Place cities[] = {{"Kansas City", "APR", 39.10, 94.58, 0, false},
                          {"Paris", "WOR", 48.86, -2.35, 0, false}};
  for (const Place& p : cities) {
    for (double range = 0.03125; range <= 8192; range *= 2) {
      SCOPED_TRACE(std::string(p.name) + " range " + std::to_string(range));
      SetStation s(p.index);
      s.view(p.lat, p.west, range);
      DrawMap(s.st);
      const State::MapSlot& slot = s.st.mapSlot[s.st.currentSlot];
      EXPECT_EQ(s.st.mapRange, range);
      EXPECT_LE(900 / slot.scale, range) << trim(slot.name);
      if (range >= 8) {
        EXPECT_GT(s.linePixels(), 20) << trim(slot.name);
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
