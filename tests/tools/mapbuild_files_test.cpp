// The map builder's files: the point encoding, map files read back as the
// station reads them, indexes, TopoJSON and GeoJSON input, the city list and
// label texts; and, once set-up has built it, the default map set itself.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {
namespace {

using nlohmann::json;

// A point is three characters of seven bits, each offset by 27: x / 16, then y / 8, then the
// leftovers as (x mod 16) x 8 + y mod 8. For 1032, 512 that gives 64, 64 and 8 x 8 + 0 = 64, hence
// code 91 three times. The 21 bits hold x up to 2047 and y up to 1023.
TEST(PointCode, RoundTripsEveryCornerAndTheOddBytes) {
  struct Case {
    int x, y;
    std::string chars;
  } cases[] = {
      {1032, 512, "[[["},                            // code 91 three times
      {1, 0, std::string("\x1b\x1b\x23")},           // ESC in the first two places
      {2047, 1023, std::string("\x9a\x9a\x9a")},     // 154: above the ASCII range
      {16 * 100, 8 * 100, std::string("\x7f\x7f\x1b")},  // DEL
      {16 * 17, 0, std::string(",\x1b\x1b")},        // a comma as a point character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodePoint(c.x, c.y), c.chars) << c.x << "," << c.y;
    // No case expects -1, so a decoder that returned true without writing its results would be
    // caught.
    int x = -1, y = -1;
    ASSERT_TRUE(decodePoint(c.chars, x, y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  // The steps 89 and 37 share no factor with 16 and 8, so the leftover bits in the third character
  // keep changing along the grid instead of staying at zero.
  for (int x = 0; x <= MaxX; x += 89)
    for (int y = 0; y <= MaxY; y += 37) {
      std::string s = encodePoint(x, y);
      for (char ch : s) {
        // Codes above 127 come out negative where char is signed, and would then fail the range
        // check.
        int code = static_cast<unsigned char>(ch);
        EXPECT_TRUE(code >= 27 && code <= 154) << code;
      }
      int dx = 0, dy = 0;
      ASSERT_TRUE(decodePoint(s, dx, dy));
      EXPECT_EQ(dx, x);
      EXPECT_EQ(dy, y);
    }
  int x = 0, y = 0;
  EXPECT_FALSE(decodePoint("\x1a\x1b\x1b", x, y)) << "26 is below the code range";
  // Two characters are less than one point.
  EXPECT_FALSE(decodePoint("ab", x, y));
}

// A small map: one line per class and a few labels.
BuiltMap smallMap(std::vector<SourceLine> lines, std::vector<Label> labels) {
  // The box runs from 30 to 40 N and from 80 to 95 W, with west counted positive, while the source
  // lines and labels give the same places as negative longitudes. 87.5 is the middle of the two
  // west limits.
  Frame f = frameFor({30, 40, 80, 95});
  return buildMap("TEST.MAP", "Test", f, lines, std::move(labels), 87.5);
}

TEST(MapFile, WritesWithinTheLimitsAndReadsBack) {
  // 700 zigzags of five points (4200 records) cannot fit whole: the
  // tolerance rises until they are straight.
  std::vector<SourceLine> lines;
  // Each line costs a start record besides its points, so 700 x (5 + 1) gives the 4200.
  for (int i = 0; i < 700; ++i) {
    Line z;
    // There are 25 zigzags to a row and 28 rows, from -94 to -81.8 and from 30.5 to 38.65, all
    // inside the box, so clipping takes nothing away. Each is 0.2 degrees long and they start 0.5
    // apart, so no two meet and get joined.
    for (int k = 0; k < 5; ++k) z.push_back({-94 + (i % 25) * 0.5 + k * 0.05, 30.5 + (i / 25) * 0.3 + (k % 2) * 0.05});
    lines.push_back({ClassCoast, z});
  }
  lines.push_back({ClassBorder, {{-85, 33}, {-85, 36}}});
  std::vector<Label> labels;
  for (int i = 0; i < 250; ++i)
    labels.push_back({"L" + std::to_string(i), 31 + i * 0.03, -90, 8, i});
  // This label has the highest priority of all but lies north of the box. It must go before the
  // ranking: L249 still comes first below, and the dropped count is taken from 250, not 251.
  labels.push_back({"OUTSIDE", 50, -90, 8, 1000});
  BuiltMap m = smallMap(lines, labels);
  EXPECT_LE(m.records, MaxRecords);
  // The scale is map units per degree, so 0.5 / scale is half a unit in degrees; a tolerance above
  // it shows that the lines were thinned beyond what rounding to units hides.
  EXPECT_GT(m.tolerance, 0.5 / m.frame.scale);
  ASSERT_EQ(int(m.labels.size()), MaxLabels);
  EXPECT_EQ(m.labels.front().text, "L249") << "the highest priorities are kept";
  EXPECT_EQ(m.droppedLabels, 250 - MaxLabels);

  std::string bytes = writeMapFile(m, {"note one", "note two"});
  ParsedMap back;
  std::string why;
  ASSERT_TRUE(parseMapFile(bytes, back, why)) << why;
  EXPECT_EQ(back.format, "LineFormat");
  EXPECT_EQ(int(back.records.size()), m.records);
  EXPECT_EQ(back.polylines, int(m.lines.size()));
  // X = 0 marks a start record, whose second number is the class, so a drawn point needs an X of
  // at least 1. Y carries no such mark and may be 0.
  EXPECT_GE(back.minX, 1);
  EXPECT_LE(back.maxX, MaxX);
  EXPECT_GE(back.minY, 0);
  EXPECT_LE(back.maxY, MaxY);
  EXPECT_DOUBLE_EQ(back.scale, m.frame.scale);
  ASSERT_EQ(back.labels.size(), m.labels.size());
  EXPECT_NEAR(back.labels[0].lat, m.labels[0].lat, 1e-4);
  EXPECT_NEAR(back.labels[0].lon, -90, 1e-4);
  // The drawn border lies where it was: 85 W at X = (origin - 85) x scale.
  bool found = false;
  for (size_t i = 0; i + 1 < back.records.size(); ++i)
    if (back.records[i] == std::pair{0, ClassBorder}) {
      // The record after the start is the line's first point. Both ends lie at 85 W, so its X is
      // the same whichever end was written first.
      EXPECT_EQ(back.records[i + 1].first, int(std::lround((back.originWest - 85) * back.scale)));
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST(MapFile, LinesMeetingEndToEndBecomeOne) {
  // The second border runs towards -89, 33 just as the first does, so joining them means turning
  // one round. The coast touches the border at -88, 32 and still has to stay apart.
  BuiltMap m = smallMap({{ClassBorder, {{-90, 32}, {-89, 33}}},
                         {ClassBorder, {{-88, 32}, {-89, 33}}},
                         {ClassCoast, {{-88, 32}, {-87, 31}}}},
                        {});
  ASSERT_EQ(m.lines.size(), 2u) << "the two borders join; the coast is another class";
  EXPECT_EQ(m.lines[0].cls, ClassCoast) << "coasts are drawn before borders";
  EXPECT_EQ(m.records, 7) << "a start and two points, a start and three points";
}

TEST(MapFile, ReadingCatchesBrokenFiles) {
  // Seven numbers and the format name are the same in each case, so the outcome depends on the
  // body alone: lines, then -1 to end them, then labels as text, latitude, longitude and range.
  std::string header = "40,\r\n90,\r\n100,\r\n0,\r\n0,\r\n0,\r\n0,\r\nLineFormat\r\n";
  struct Case {
    const char* what;
    std::string body;
    bool ok;
  } cases[] = {
      {"a good file", "6,[[[\\\\\\\r\n-1,\r\nA,40,90,8\r\n", true},
      {"a comma inside the points", "6,[[[,\x1b\x1b\r\n-1,\r\n", true},
      {"a part of a point", "6,[[[[\r\n-1,\r\n", false},
      {"a point with X = 0", std::string("6,\x1b\x1b\x1b\r\n-1,\r\n"), false},
      {"no comma", "6\r\n-1,\r\n", false},
      {"a label without range", "6,[[[\r\n-1,\r\nA,40,90\r\n", false},
      {"a label too long", "6,[[[\r\n-1,\r\nABCDEFGHIJKLM,40,90,8\r\n", false},
  };
  for (const Case& c : cases) {
    ParsedMap m;
    std::string why;
    EXPECT_EQ(parseMapFile(header + c.body, m, why), c.ok) << c.what << ": " << why;
  }
  ParsedMap m;
  std::string why;
  ASSERT_TRUE(parseMapFile(header + "6,[[[,\x1b\x1b\r\n-1,\r\n", m, why));
  ASSERT_EQ(m.records.size(), 3u);
  // Just the first comma is a separator. The second has code 44 and belongs to the point: 44 - 27
  // = 17, and 17 x 16 = 272 for x.
  EXPECT_EQ(m.records[2], (std::pair{16 * 17, 0}));

  std::string many = header + "-1,\r\n";
  // Each of these labels is valid by itself; it is their number that gets the file refused.
  for (int i = 0; i < 200; ++i) many += "X,40,90,8\r\n";
  EXPECT_FALSE(parseMapFile(many, m, why));
  // In the plain form the points are decimal pairs. 0,0 opens a line with its class on the next
  // row and 0,-1 ends the lines, so two points make three records, as in the packed form.
  std::string plain = "40,\r\n90,\r\n100,\r\n0,\r\n0,\r\n0,\r\n0,\r\nplain\r\n0,0\r\n6\r\n10,20\r\n11,21\r\n0,-1\r\nB,40,90,8\r\n";
  ASSERT_TRUE(parseMapFile(plain, m, why)) << why;
  EXPECT_EQ(m.records.size(), 3u);
  EXPECT_EQ(m.labels.size(), 1u);
}

TEST(Index, WritesReadsAndTakesNewMapsInSizeOrder) {
  MapIndex ix;
  ix.lat = 39;
  ix.west = 96;
  ix.range = 1024;
  ix.newUserDefault = true;
  ix.notes = {"a note"};
  ix.entries = {{"WORLD.MAP", 0, 0, 5400, "World"}, {"VA.MAP", 37.9, 79.4, 163, "VA"}, {"MDC.MAP", 38.9, 77, 60, ""}};
  std::string text = writeIndex(ix);
  MapIndex back;
  std::string why;
  ASSERT_TRUE(parseIndex(text, back, why)) << why;
  EXPECT_TRUE(back.newUserDefault);
  EXPECT_EQ(back.range, 1024);
  ASSERT_EQ(back.entries.size(), 3u);
  EXPECT_EQ(back.entries[1].file, "VA.MAP");
  EXPECT_DOUBLE_EQ(back.entries[1].west, 79.4);

  std::string path = testing::TempDir() + "/MAPLIST.TST";
  ASSERT_TRUE(writeFile(path, text));
  // A size of 100 belongs between 163 and 60.
  ASSERT_TRUE(addToIndex(path, {"MINE.MAP", 38, 78, 100, "mine"}, why)) << why;
  // With its new size of 170 the entry still lies between 5400 and 100, so replacing it where it
  // stands keeps the size order.
  ASSERT_TRUE(addToIndex(path, {"VA.MAP", 37.5, 79, 170, "again"}, why)) << why;
  std::string after;
  ASSERT_TRUE(readFile(path, after));
  // back still holds the three entries and the note of the first parse. The four entries and
  // single note expected below come out only if parseIndex starts afresh.
  ASSERT_TRUE(parseIndex(after, back, why));
  ASSERT_EQ(back.entries.size(), 4u);
  EXPECT_EQ(back.entries[1].file, "VA.MAP");
  EXPECT_EQ(back.entries[1].comment, "again") << "the same name is replaced in place";
  EXPECT_EQ(back.entries[2].file, "MINE.MAP") << "before the first smaller map";
  EXPECT_EQ(back.notes, std::vector<std::string>{"a note"});
}

TEST(Index, EntriesCoverTheirArea) {
  Box va{36.5, 39.5, 75.2, 83.7};
  IndexEntry e = entryFor(va, "VA.MAP", "");
  // The station picks a map when |dLat| x 60 + range < size and
  // |dLong| x 45 x cos(lat) + range < size: a small view at each corner qualifies.
  for (double lat : {va.latMin, va.latMax})
    for (double west : {va.westMin, va.westMax}) {
      // Longitude is shortened by the cosine of the corner's own latitude, so the southern corners
      // ask for the most. From the middle of the box they are 4.25 x 45 x 0.804 = 154 away,
      // against 1.5 x 60 = 90 in latitude, so here the width decides the size.
      double c = std::cos(lat * M_PI / 180);
      EXPECT_LT(std::fabs(lat - e.lat) * 60 + 1, e.size);
      EXPECT_LT(std::fabs(west - e.west) * 45 * c + 1, e.size);
    }
  // The map has to be drawn over more than the state itself, because the station may pick it for
  // any view within the entry's size.
  Box cover = coverFor(e);
  EXPECT_LT(cover.latMin, va.latMin);
  EXPECT_GT(cover.westMax, va.westMax);
  Frame f = frameFor(cover);
  // X grows eastward from originWest and Y southward from originLat, so the east and south edges
  // give the largest values. The extra 0.5 is what rounding to a whole unit takes back.
  EXPECT_LE((f.originWest - cover.westMin) * f.scale, MaxX + 0.5);
  EXPECT_LE((f.originLat - cover.latMin) * f.scale, MaxY + 0.5);
  // From 0.5 upwards the nearest whole unit is 1, which keeps the west edge clear of the start
  // mark.
  EXPECT_GE((f.originWest - cover.westMax) * f.scale, 0.5) << "no point gets X = 0";
}

TEST(TopoJson, DecodesQuantizedDeltaArcsAndReferences) {
  json doc = json::parse(R"({
    "type": "Topology",
    "transform": {"scale": [0.5, 0.25], "translate": [-100, 30]},
    "arcs": [[[0, 0], [2, 0], [0, 4]], [[2, 4], [-2, 0], [0, -4]]],
    "objects": {"shapes": {"type": "GeometryCollection", "geometries": [
      {"type": "Polygon", "id": 51059, "properties": {"name": "Fairfax"}, "arcs": [[0, 1]]},
      {"type": "LineString", "arcs": [-1]},
      {"type": "Point", "coordinates": [4, 8]},
      {"type": null, "id": "51600", "properties": {"name": "Fairfax"}}]}}})");
  Topology t;
  std::string why;
  ASSERT_TRUE(readTopology(doc, t, why)) << why;
  ASSERT_EQ(t.arcs.size(), 2u);
  EXPECT_EQ(t.arcs[0][2], (LonLat{-99, 31}));  // (0+2+0) x 0.5 - 100, (0+0+4) x 0.25 + 30
  // The second arc starts at 2, 4 and its step of -2, 0 leads to 0, 4: 0 x 0.5 - 100 and 4 x 0.25
  // + 30.
  EXPECT_EQ(t.arcs[1][1], (LonLat{-100, 31}));
  const auto& shapes = t.objects["shapes"];
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].id, "51059") << "numeric ids become text";
  // A negative reference means the arc backwards, written as the complement so that arc 0 can be
  // reversed too: ~0 is -1. The reversed line therefore starts at the old end.
  Line rev = arcLine(t, ~0);
  EXPECT_EQ(rev.front(), (LonLat{-99, 31}));
  // Both arcs have three points, and the first ends where the second begins, so 3 + 3 - 1 remain.
  // The ring's closing point is kept as well.
  Line ring = joinArcs(t, shapes[0].polygons[0][0]);
  EXPECT_EQ(ring.size(), 5u) << "the shared joint once";
  EXPECT_EQ(shapes[2].points[0], (LonLat{-98, 32})) << "points are quantized, not delta-coded";
  EXPECT_EQ(shapes[3].properties.value("name", ""), "Fairfax") << "a shape without geometry keeps its name";
  double area = 0;
  LonLat c;
  ASSERT_TRUE(shapeArea(t, shapes[0], area, c));
  EXPECT_NEAR(c.lon, -99.5, 1e-9);
  // Without geometry there is no area or centre, and the caller learns it from the return value.
  EXPECT_FALSE(shapeArea(t, shapes[3], area, c));
  EXPECT_FALSE(readTopology(json::parse(R"({"type":"FeatureCollection"})"), t, why));
}

TEST(GeoJson, NeighboursShareOneBorderArc) {
  json doc = json::parse(R"({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {"name": "West"},
     "geometry": {"type": "Polygon", "coordinates": [[[0,0],[1,0],[1,1],[0,1],[0,0]]]}},
    {"type": "Feature", "properties": {"name": "East"},
     "geometry": {"type": "Polygon", "coordinates": [[[1,0],[2,0],[2,1],[1,1],[1,0]]]}},
    {"type": "Feature", "properties": {"name": "Town"}, "geometry": {"type": "Point", "coordinates": [0.5, 0.5]}},
    {"type": "Feature", "geometry": null}]})");
  Topology t;
  std::string why;
  ASSERT_TRUE(readGeoJson(doc, t, why)) << why;
  // readGeoJson files its shapes under the name "features". arcUse then counts how often their
  // rings refer to each arc, so 2 means a border between neighbours and 1 an outer edge.
  std::vector<int> use = arcUse(t, "features");
  int shared = 0, single = 0;
  for (size_t i = 0; i < use.size(); ++i) {
    if (use[i] == 2) {
      ++shared;
      // The two rings run along the shared edge in opposite directions. Which one gave the arc its
      // direction does not matter here, since both ends lie at longitude 1.
      Line a = t.arcs[i];
      EXPECT_EQ(a.size(), 2u);
      EXPECT_EQ(a.front().lon, 1);
      EXPECT_EQ(a.back().lon, 1);
    }
    if (use[i] == 1) ++single;
  }
  EXPECT_EQ(shared, 1);
  // One outer arc per square. The western ring starts at 0,0, in the middle of its outer edge, and
  // that start must not cut the arc in two.
  EXPECT_EQ(single, 2);
  // The feature with null geometry counts too, so shapes keep the positions of their features.
  ASSERT_EQ(t.objects["features"].size(), 4u);
  EXPECT_EQ(t.objects["features"][2].points.size(), 1u);
}

TEST(Cities, ReadsTheDeltaCodedList) {
  // Two cities: names, codes, population, and positions as running sums of
  // zigzag steps in 1e-5 degrees.
  auto varint = [](uint64_t v) {
    // Seven bits go into a byte, the lowest first, with the top bit set while more follow: 300
    // becomes AC 02.
    std::string s;
    while (v >= 0x80) s += char((v & 0x7F) | 0x80), v >>= 7;
    return s + char(v);
  };
  // Zigzag folds the sign into the lowest bit, 0, -1, 1 becoming 0, 1, 2, so that small negative
  // steps stay short.
  auto zig = [](int64_t v) { return uint64_t((v << 1) ^ (v >> 63)); };
  // The key of a field is its number times 8 plus the wire type: 2 for text preceded by its
  // length, 0 for the plain numbers in city below.
  auto str = [&](int tag, const std::string& v) { return varint(uint64_t(tag) << 3 | 2) + varint(v.size()) + v; };
  auto city = [&](const std::string& name, long pop, int64_t dLon, int64_t dLat) {
    std::string m = str(2, name) + str(3, "US") + str(7, "PPLA") + str(8, "VA") + varint(9 << 3) + varint(uint64_t(pop)) +
                    varint(10 << 3) + varint(zig(dLon)) + varint(11 << 3) + varint(zig(dLat));
    return varint(m.size()) + m;
  };
  // The second city gives steps from the first: -7743603 + 14000 = -7729603 and 3755376 - 90000 =
  // 3665376.
  std::string bytes = city("Richmond", 230436, -7743603, 3755376) + city("Norfolk", 242803, 14000, -90000);
  std::vector<City> out;
  ASSERT_TRUE(readCities(bytes, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].name, "Richmond");
  EXPECT_EQ(out[0].admin, "VA");
  EXPECT_EQ(out[0].population, 230436);
  EXPECT_NEAR(out[0].lon, -77.43603, 1e-9);
  EXPECT_NEAR(out[1].lon, -77.29603, 1e-9);
  EXPECT_NEAR(out[1].lat, 36.65376, 1e-9);
  std::vector<City> cut;
  // The last latitude step takes three bytes, and these are cut off. The second record is then
  // shorter than its length says and is left out, while the first one stays.
  EXPECT_TRUE(readCities(bytes.substr(0, bytes.size() - 3), cut)) << "a damaged end stops quietly";
  EXPECT_EQ(cut.size(), 1u);
}

TEST(LabelText, FitsTheTwelveColumnsOfALabel) {
  struct Case {
    std::string in;
    int width;
    std::string out;
  } cases[] = {
      {"S\xc3\xa3o Tom\xc3\xa9", 12, "Sao Tome"},
      {"Washington, D.C.", 20, "Washington D.C."},
      {"\"Quoted\" \xe4\xb8\xad", 12, "Quoted"},
      {"NORTH CAROLINA", 12, "N CAROLINA"},
      {"DISTRICT OF COLUMBIA", 12, "D O COLUMBIA"},
      {"Philadelphia", 9, "Philadelp"},
      {"Texas", 12, "Texas"},
  };
  // asciiText comes first so that the width counts columns and not bytes: the accented first name
  // has ten bytes but eight letters and blanks. Words in front shrink to initials when a name is
  // too long, as the 20 characters of DISTRICT OF COLUMBIA become exactly 12; a single word has
  // nothing to shorten and is cut.
  for (const Case& c : cases) EXPECT_EQ(fitName(asciiText(c.in), c.width), c.out) << c.in;
}

TEST(LabelRange, CountyCirclesMatchTheCountyArea) {
  // The station draws a warning circle of ground radius range / 139.9
  // degrees round a county label: its area is the county's.
  for (double area : {0.02, 0.1, 0.5, 2.0}) {
    // An area of 0.5 square degrees is a circle of radius 0.399, so the range should be about
    // 55.8.
    double r = countyLabelRange(area) / 139.9;
    EXPECT_NEAR(M_PI * r * r, area, area * 0.02) << area;
  }
  // A place without area still needs a range for its label.
  EXPECT_GE(countyLabelRange(0), 1);
  EXPECT_GT(cityLabelRange(3000000, false), cityLabelRange(120000, false));
  EXPECT_EQ(cityLabelRange(120000, true), 2 * cityLabelRange(120000, false));
  EXPECT_GT(areaLabelRange(60, 5), areaLabelRange(0.3, 12));
}

// The set that set-up builds into the bundled program directory: every map
// within the limits and every indexed map present.
TEST(DefaultSet, EveryBuiltMapKeepsTheLimits) {
  namespace fs = std::filesystem;
  std::string home = std::string(TARVO_SOURCE_DIR) + "/data";
  if (!fs::exists(home + "/MAPS/BUILT.LST")) GTEST_SKIP() << "no default maps built (scripts/setup.sh builds them)";
  for (const char* ext : {"APR", "WOR"}) {
    std::string text, why;
    ASSERT_TRUE(readFile(home + "/MAPLISTS/MAPLIST." + std::string(ext), text));
    MapIndex ix;
    ASSERT_TRUE(parseIndex(text, ix, why)) << why;
    EXPECT_LE(int(ix.entries.size()), MaxIndexEntries);
    // addToIndex puts a new map before the first smaller one, which finds the right place only in
    // a list sorted like this.
    for (size_t i = 1; i < ix.entries.size(); ++i)
      EXPECT_LE(ix.entries[i].size, ix.entries[i - 1].size) << "largest first: " << ix.entries[i].file;
    for (const IndexEntry& e : ix.entries) {
      std::string bytes;
      ASSERT_TRUE(readFile(home + "/MAPS/" + e.file, bytes)) << e.file;
      ParsedMap m;
      EXPECT_TRUE(parseMapFile(bytes, m, why)) << e.file << ": " << why;
      // Eight characters, the dot and three more make twelve.
      EXPECT_LE(e.file.size(), 12u) << "8.3 names";
    }
  }
}

TEST(DefaultSet, CountyLabelsLeadWithTheirCode) {
  std::string home = std::string(TARVO_SOURCE_DIR) + "/data";
  std::string bytes, why;
  if (!readFile(home + "/MAPS/VA.MAP", bytes)) GTEST_SKIP() << "no default maps built";
  ParsedMap m;
  ASSERT_TRUE(parseMapFile(bytes, m, why)) << why;
  int counties = 0;
  bool county = false, city = false, collapsed = false;
  for (const Label& l : m.labels) {
    // rfind from position 0 can match at the start alone, so this asks whether the text begins
    // with VAC.
    if (l.text.rfind("VAC", 0) == 0) ++counties;
    // A label holds twelve characters: six of code, a blank and five of the name. County and city
    // both end in Fairf, so the code in front is all that tells them apart.
    if (l.text == "VAC059 Fairf") county = true;
    if (l.text == "VAC600 Fairf") city = true;
    if (l.text == "VAC610 Falls") collapsed = true;
  }
  EXPECT_EQ(counties, 133) << "95 counties and 38 independent cities";
  EXPECT_TRUE(county);
  EXPECT_TRUE(city) << "the city of the same name has its own code";
  EXPECT_TRUE(collapsed) << "Falls Church has no area in the data but keeps its label";
}

}  // namespace
}  // namespace tarvo::mapbuild
