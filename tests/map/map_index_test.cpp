// The map index: its file, its failures, and the choice of map for a view.
#include "map/map_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "map_file_fixture.h"

namespace tarvo {
namespace {

using testing::IndexEntry;
using testing::indexText;
using testing::MapStation;

std::vector<std::string> lines(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

TEST(MapIndexFile, HeaderViewAndEntries) {
  MapStation m;
  ASSERT_TRUE(parseMapIndex(m.st, lines({
                                      "39.0  latitude  DEFAULT",  // beyond column 14: the flag
                                      "77.0, longitude",
                                      "600   range",
                                      "12",
                                      "notes above the entries",
                                      "* BEGIN *",
                                      "WORLD.MAP, 0, 0, 8192, the whole world",
                                      "*OLD.MAP, 1, 1, 100",
                                      " SPACE.MAP, 1, 1, 100",
                                      "",
                                      "USA.MAP,39.5,96.5,1800",
                                      "not an entry",
                                      "DC.MAP, 38.9, 77.0, 40 Washington, DC",
                                  })));
  EXPECT_EQ(m.st.viewPreset[1].lat, 39);
  EXPECT_EQ(m.st.viewPreset[1].lon, 77);
  EXPECT_EQ(m.st.viewPreset[1].range, 512);
  EXPECT_EQ(m.st.indexDefaultFlag, -1);
  ASSERT_EQ(m.st.mapEntryCount, 3);  // the "*" and blank-led entries take no place
  EXPECT_EQ(m.st.mapEntryName[2].str(), padTo("USA.MAP", 21));
  EXPECT_EQ(m.st.mapEntryLat[2], 39.5);
  EXPECT_EQ(m.st.mapEntryLong[2], 96.5);
  EXPECT_EQ(m.st.mapEntrySize[2], 1800);
  EXPECT_EQ(trimRight(m.st.mapEntryName[3]), "DC.MAP");
  EXPECT_EQ(m.st.mapEntrySize[3], 40);

  struct Case {
    const char* first;
    const char* range;
    double view;
    int flag;
  };
  const Case cases[] = {
      {"39", "512", 512, 0},
      {"39", "511.99999999", 512, 0},  // the small margin against rounding
      {"39", "1000", 512, 0},
      {"39", ".7", 0.5, 0},
      {"39          DEFAULT", "64", 64, 0},  // "DEFAULT" within the first 14 columns
  };
  for (const Case& c : cases) {
    parseMapIndex(m.st, {c.first, "77", c.range, "0", "* BEGIN *"});
    EXPECT_EQ(m.st.viewPreset[1].range, c.view) << c.range;
    EXPECT_EQ(m.st.indexDefaultFlag, c.flag) << c.first;
    EXPECT_EQ(m.st.mapEntryCount, 0);
  }
}

TEST(MapIndexFile, ReadingStopsAfter170Entries) {
  MapStation m;
  std::vector<IndexEntry> entries;
  for (int i = 1; i <= 175; ++i) entries.push_back({"M" + std::to_string(i) + ".MAP", 35, 97, 10});
  m.home.write("MAPLISTS/MAPLIST.APR", indexText(35, 97, 64, entries));
  readMapIndex(m.st);
  EXPECT_EQ(m.st.mapEntryCount, 170);
  EXPECT_EQ(trimRight(m.st.mapEntryName[170]), "M170.MAP");
  EXPECT_NE(m.st.io.screen.textRow(0, 12).find("Too many MAPS in MAPLIST.map"), std::string::npos);
}

TEST(MapIndexFile, StartUpTakesTheDefaultViewLaterReadsOnlyOfferIt) {
  MapStation m(350, 30, 90, 16);
  m.home.write("MAPLISTS/MAPLIST.APR", indexText(39, 77, 300, {{"USA.MAP", 39, 96, 1800}}));
  readMapIndex(m.st);  // a map centre is configured: the view stays
  EXPECT_EQ(m.st.mapCenterLat, 30);
  EXPECT_EQ(m.st.mapRange, 16);
  EXPECT_EQ(m.st.cursorLat, 39);  // Home draws the new default
  EXPECT_NE(m.st.io.screen.textRow(0, m.st.textRows).find("Hit HOME to redraw map at new MAPLIST default"),
            std::string::npos);
  m.st.useIndexDefaultView = -1;  // start-up found no map centre
  readMapIndex(m.st);
  EXPECT_EQ(m.st.mapCenterLat, 39);
  EXPECT_EQ(m.st.mapCenterLong, 77);
  EXPECT_EQ(m.st.mapRange, 256);
  EXPECT_EQ(m.st.labelScale, 256);
}

TEST(MapIndexFile, MissingIndex) {
  MapStation m;
  m.home.write("MAPLISTS/MAPLIST.APR", indexText(39, 77, 64, {{"USA.MAP", 39, 96, 1800}}));
  readMapIndex(m.st);
  m.st.mapListExtension = "XYZ";
  readMapIndex(m.st);  // no such index: the old one stays, USA is tried next
  EXPECT_EQ(m.st.mapListExtension, "USA");
  EXPECT_EQ(m.st.mapEntryCount, 1);
  EXPECT_NE(m.st.io.screen.textRow(0, 12).find("FILE NOT FOUND"), std::string::npos);
  m.st.useIndexDefaultView = -1;
  m.st.mapListExtension = "XYZ";
  readMapIndex(m.st);  // without a map centre either: said, and the station goes on
  EXPECT_NE(m.st.io.screen.textRow(0, 12).find("Can't run without MAPLIST.XYZ!"), std::string::npos);
  EXPECT_EQ(m.st.mapEntryCount, 1);
}

// World, country, state and metro maps, largest first, as indexes are written.
struct FourLevels : MapStation {
  FourLevels() {
    parseMapIndex(st, lines({"39", "77", "512", "0", "* BEGIN *", "WORLD.MAP, 0, 0, 8192",
                             "USA.MAP, 39, 96, 1800", "*MD.MAP, 39, 77, 240", "VA.MAP, 38, 78.5, 200",
                             "DC.MAP, 38.9, 77.0, 40"}));
  }
};

TEST(ChooseMap, DetailGrowsAsTheRangeShrinks) {
  FourLevels m;
  struct Case {
    double lat, lon, range;
    int entry, alternate;
  };
  const Case cases[] = {
      {39, 77, 4096, 1, 1},   // only the world covers it
      {39, 77, 512, 2, 1},    // the country
      {38.5, 78, 64, 3, 2},   // the state (the commented-out entry takes no place)
      {38.9, 77, 16, 4, 3},   // the metro map, the state one under it
      {38.9, 77, 40, 3, 2},   // the metro map must cover more than the view
      {60, -10, 64, 1, 1},    // near no map but the world
  };
  for (const Case& c : cases) {
    m.view(c.lat, c.lon, c.range);
    chooseMap(m.st);
    EXPECT_EQ(m.st.currentMapEntry, c.entry) << c.lat << " " << c.lon << " " << c.range;
    EXPECT_EQ(m.st.alternateMapEntry, c.alternate) << c.range;
  }
  // Without the world map, a view nothing covers falls back to entry 1.
  parseMapIndex(m.st, lines({"39", "77", "512", "0", "* BEGIN *", "USA.MAP, 39, 96, 1800",
                             "DC.MAP, 38.9, 77.0, 40"}));
  m.view(-33, -151, 16);
  chooseMap(m.st);
  EXPECT_EQ(m.st.currentMapEntry, 1);
  // A locked slot keeps whatever entry was chosen.
  m.view(38.9, 77, 16);
  m.st.lockedSlot = 0;
  chooseMap(m.st);
  EXPECT_EQ(m.st.currentMapEntry, 1);
}

TEST(ChooseMap, LongitudeWrapsAtTheDateLine) {
  MapStation m;
  parseMapIndex(m.st, lines({"0", "0", "512", "0", "* BEGIN *", "WORLD.MAP, 0, 0, 8192",
                             "FIJI.MAP, -17, -179.5, 120"}));
  struct Case {
    double lon;
    int entry;
  };
  const Case cases[] = {{-179.5, 2}, {179.8, 2}, {-178.8, 2}, {170, 1}};
  for (const Case& c : cases) {
    m.view(-17, c.lon, 8);
    chooseMap(m.st);
    EXPECT_EQ(m.st.currentMapEntry, c.entry) << c.lon;
  }
  EXPECT_NEAR(longitudeDifference(179.8, -179.5), -0.7, 1e-9);
  EXPECT_NEAR(longitudeDifference(-179.5, 179.8), 0.7, 1e-9);
  EXPECT_NEAR(longitudeDifference(725, 4), 1, 1e-9);
}

}  // namespace
}  // namespace tarvo
