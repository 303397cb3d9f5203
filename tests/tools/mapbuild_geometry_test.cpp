// The map builder's line work: simplification, cutting at artificial edges,
// clipping, wrapping, and the label-limit split.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {
namespace {

TEST(Simplify, KeepsWhatStandsOutOnTheGround) {
  struct Case {
    const char* what;
    MapLine line;
    double tolerance;
    size_t kept;
  } cases[] = {
      {"noise under the tolerance goes", {{0, 0}, {1, 0.01}, {2, -0.01}, {3, 0}}, 0.05, 2},
      {"a spike over it stays", {{0, 0}, {1.5, 0.5}, {3, 0.2}, {4, 0}}, 0.05, 3},
      {"zero tolerance keeps all", {{0, 0}, {1, 0.01}, {2, -0.01}, {3, 0}}, 0, 4},
      // At 60 degrees a tenth of a degree of longitude is 0.05 on the ground.
      {"longitude shrinks with latitude", {{0, 60}, {0.1, 60.5}, {0, 61}}, 0.07, 2},
      {"latitude does not", {{0, 60}, {0.5, 60.1}, {1, 60}}, 0.07, 3},
      {"a small ring stays a triangle", {{0, 0}, {0.001, 0}, {0.001, 0.001}, {0, 0.001}, {0, 0}}, 1, 4},
      {"two points stay two", {{0, 0}, {5, 5}}, 10, 2},
  };
  for (const Case& c : cases) {
    MapLine s = simplify(c.line, c.tolerance);
    EXPECT_EQ(s.size(), c.kept) << c.what;
    ASSERT_FALSE(s.empty()) << c.what;
    EXPECT_EQ(s.front().west, c.line.front().west) << c.what << ": ends stay";
    EXPECT_EQ(s.back().lat, c.line.back().lat) << c.what << ": ends stay";
  }
}

TEST(ArtificialEdges, MeridianJumpsAndTheClosingEdgeAreCut) {
  struct Case {
    const char* what;
    Line line;
    double closeLat;
    std::vector<size_t> pieces;  // points per piece
  } cases[] = {
      {"an ordinary line stays whole", {{10, 10}, {11, 11}, {12, 10}}, -85, {3}},
      {"an edge along 180", {{179, 60}, {180, 60}, {180, 62}, {179, 62}}, -85, {2, 2}},
      {"an edge along -180", {{-179, 60}, {-180, 60}, {-180, 62}, {-179, 62}}, -85, {2, 2}},
      {"a jump across the meridian", {{178, 50}, {179.5, 51}, {-179.5, 51}, {-178, 50}}, -85, {2, 2}},
      {"Antarctica's closing edge", {{-60, -70}, {-60, -85.2}, {0, -85.2}, {60, -85.2}, {60, -70}}, -85.2, {2, 2}},
      {"no closing edge north of 80 S", {{0, -60}, {10, -60}, {20, -60}}, -60, {3}},
      {"the pole edge", {{-10, -89.95}, {10, -89.95}, {10, -80}}, -85, {2}},
  };
  for (const Case& c : cases) {
    std::vector<Line> got = dropArtificialEdges(c.line, c.closeLat);
    std::vector<size_t> sizes;
    for (const Line& l : got) sizes.push_back(l.size());
    EXPECT_EQ(sizes, c.pieces) << c.what;
  }
}

TEST(MapLines, WrapAroundTheMapCentre) {
  // Around 176 E (west -176) a point at 179 W becomes west -181, so the
  // islands either side of the meridian stay one line.
  std::vector<MapLine> l = toMapLines({{172.5, 52}, {179, 51.5}, {-179, 51.2}}, -176);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_DOUBLE_EQ(l[0][0].west, -172.5);
  EXPECT_DOUBLE_EQ(l[0][2].west, -181);
  // Around 0 the same points lie on either side and the line is split.
  EXPECT_EQ(toMapLines({{179, 51.5}, {-179, 51.2}}, 0).size(), 0u);
}

TEST(Clip, StretchesInsideTheBoxBecomePieces) {
  Box b{0, 10, 0, 10};
  std::vector<MapLine> got = clipToBox({{-5, 5}, {5, 5}, {15, 5}, {15, 8}, {5, 8}, {5, 9}}, b);
  ASSERT_EQ(got.size(), 2u);
  ASSERT_EQ(got[0].size(), 3u);
  EXPECT_DOUBLE_EQ(got[0][0].west, 0);
  EXPECT_DOUBLE_EQ(got[0][2].west, 10);
  ASSERT_EQ(got[1].size(), 3u);
  EXPECT_DOUBLE_EQ(got[1][0].west, 10);
  EXPECT_DOUBLE_EQ(got[1][2].lat, 9);
  EXPECT_TRUE(clipToBox({{20, 20}, {30, 30}}, b).empty());
}

TEST(Nearness, RunsFollowTheGrid) {
  SegmentGrid g(0.1);
  g.add({{0, 0}, {1, 0}});
  auto runs = splitByNearness({{-1, 0.01}, {-0.5, 0.01}, {0.5, 0.01}, {0.9, 0.02}, {2, 1}}, g, 0.05);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FALSE(runs[0].first);
  EXPECT_TRUE(runs[1].first);
  EXPECT_EQ(runs[1].second.size(), 2u);
  EXPECT_FALSE(runs[2].first);
}

TEST(LabelSplit, TooManyLabelsMakeQuadrants) {
  // 254 points in a 16 x 16 grid (Texas has 254 counties).
  std::vector<LonLat> pts;
  for (int i = 0; i < 254; ++i) pts.push_back({-100 + (i % 16) * 0.5, 30 + (i / 16) * 0.5});
  struct Case {
    int limit;
    size_t groups;
    const char* firstName;
  } cases[] = {{254, 1, ""}, {199, 4, "NW"}, {50, 16, "NWNW"}};
  for (const Case& c : cases) {
    std::vector<std::string> names;
    auto groups = splitByLimit(pts, c.limit, names);
    EXPECT_EQ(groups.size(), c.groups) << c.limit;
    ASSERT_EQ(names.size(), groups.size());
    EXPECT_EQ(names[0], c.firstName);
    std::set<int> all;
    for (const auto& g : groups) {
      EXPECT_LE(int(g.size()), c.limit);
      all.insert(g.begin(), g.end());
    }
    EXPECT_EQ(all.size(), pts.size()) << "every point in one group";
  }
  // The north-west group lies north and west of the south-east one.
  std::vector<std::string> names;
  auto q = splitByLimit(pts, 199, names);
  ASSERT_EQ(names, (std::vector<std::string>{"NW", "NE", "SW", "SE"}));
  double nwLat = 0, seLat = 0, nwLon = 0, seLon = 0;
  for (int i : q[0]) nwLat += pts[size_t(i)].lat, nwLon += pts[size_t(i)].lon;
  for (int i : q[3]) seLat += pts[size_t(i)].lat, seLon += pts[size_t(i)].lon;
  EXPECT_GT(nwLat / double(q[0].size()), seLat / double(q[3].size()));
  EXPECT_LT(nwLon / double(q[0].size()), seLon / double(q[3].size()));
}

TEST(Areas, RingsAcrossTheMeridianKeepTheirPlace) {
  Line across{{179, 60}, {-179, 60}, {-179, 62}, {179, 62}, {179, 60}};
  LonLat c = ringCentroid(across);
  EXPECT_NEAR(std::fabs(c.lon), 180, 1e-9);
  EXPECT_NEAR(c.lat, 61, 1e-9);
  EXPECT_NEAR(std::fabs(ringArea(across)), 4, 1e-9);
  EXPECT_NEAR(groundArea({{0, 60}, {2, 60}, {2, 61}, {0, 61}}), 2 * std::cos(60.5 * M_PI / 180), 1e-9);
}

// GMT's text dump: segments after ">" lines, "lon lat" points; longitudes
// past 180 come back east negative, stray lines are skipped.
TEST(GmtDump, SegmentsAndPoints) {
  std::vector<Line> lines = readGmtDump(
      "> River Bin # 1, Level 1\n10\t50\n10.5\t50.25\n"
      "> next\n190 -10\n"   // one point: no line
      "> third\n# a comment\n-170\t-10\nnot a point\n-169.5\t-10.5\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (Line{{10, 50}, {10.5, 50.25}}));
  EXPECT_EQ(lines[1], (Line{{-170, -10}, {-169.5, -10.5}}));
  EXPECT_EQ(readGmtDump("> x\n200 5\n201 5\n")[0].front().lon, -160);
}

// Two states side by side on a coast: the line between them is drawn once,
// their coast (the outer line, drawn from other data) not at all.
TEST(GmtDump, InnerBordersFromStateOutlines) {
  // West state: 0..1 E, east state 1..2 E, both 0..1 N; the coast is the
  // south edge. The east state's copy of the shared edge is 0.01 off.
  Line west{{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}, {0, 0}};
  Line east{{1.01, 0}, {2, 0}, {2, 1}, {1.01, 1}, {1.01, 0.5}, {1.01, 0}};
  SegmentGrid coast(0.1);
  coast.add({{-1, 0}, {3, 0}});
  std::vector<Line> inner = innerBorders({west, east}, coast, 0.08);
  int nearShared = 0, alongCoast = 0;
  for (const Line& l : inner) {
    for (const LonLat& p : l)
      if (std::fabs(p.lon - 1) < 0.02 && p.lat > 0.05 && p.lat < 0.95) ++nearShared;
    for (size_t i = 0; i + 1 < l.size(); ++i)
      if (l[i].lat < 0.05 && l[i + 1].lat < 0.05) ++alongCoast;  // may end on it, not run along it
  }
  EXPECT_GT(nearShared, 0) << "the shared edge is drawn";
  EXPECT_EQ(alongCoast, 0) << "nothing along the coast";
  // Drawn once: no two kept lines run along x = 1.
  int runsAtShared = 0;
  for (const Line& l : inner) {
    bool along = false;
    for (size_t i = 0; i + 1 < l.size(); ++i)
      if (std::fabs(l[i].lon - 1) < 0.02 && std::fabs(l[i + 1].lon - 1) < 0.02 &&
          std::fabs(l[i].lat - l[i + 1].lat) > 0.1)
        along = true;
    runsAtShared += along;
  }
  EXPECT_EQ(runsAtShared, 1);
}

}  // namespace
}  // namespace tarvo::mapbuild
