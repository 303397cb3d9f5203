// Small map files written as bytes by the tests: polylines of points given
// in map units or as positions, in the plain, compressed or line format,
// with labels, and map indexes listing them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/text.h"
#include "map_fixture.h"

namespace tarvo::testing {

struct MapPoint {
  int x = 0, y = 0;  // map units east and south of the origin
};

struct MapLine {
  int cls = 0;
  std::vector<MapPoint> points;
};

struct MapLabel {
  std::string text;
  double lat = 0, lon = 0, range = 0;
};

struct MapFile {
  double originLat = 36, originLong = 98, scale = 600;
  std::vector<MapLine> lines;
  std::vector<MapLabel> labels;

  // The map units of a position (west-positive longitude).
  MapPoint at(double lat, double lon) const {
    return {static_cast<int>(std::lround((originLong - lon) * scale)),
            static_cast<int>(std::lround((originLat - lat) * scale))};
  }
  MapFile& line(int cls, std::vector<MapPoint> pts) {
    lines.push_back({cls, std::move(pts)});
    return *this;
  }
  MapFile& label(const std::string& text, double lat, double lon, double range) {
    labels.push_back({text, lat, lon, range});
    return *this;
  }

  // The three bytes of a point: 7 bits each, from code 27.
  static std::string point(MapPoint p) {
    int a = p.x / 16, hi = p.x % 16, b = p.y / 8, lo = p.y % 8;
    std::string s;
    s += static_cast<char>(a + 27);
    s += static_cast<char>(b + 27);
    s += static_cast<char>(hi * 8 + lo + 27);
    return s;
  }

  std::string header(const std::string& format) const {
    return numText(originLat) + "  origin latitude\n" + numText(originLong) +
           "  origin longitude\n" + numText(scale) + "  units per degree\n0\n0\n0\n0\n" + format +
           "\n";
  }
  std::string labelLines() const {
    std::string s;
    for (const MapLabel& l : labels)
      s += l.text + "," + numText(l.lat) + "," + numText(l.lon) + "," + numText(l.range) + "\n";
    return s;
  }
  std::string plain() const {
    std::string s = header("Plain");
    for (const MapLine& l : lines) {
      s += "0, 0\n" + numText(l.cls) + "\n";
      for (MapPoint p : l.points) s += numText(p.x) + "," + numText(p.y) + "\n";
    }
    return s + "0, -1\n0\n" + labelLines();
  }
  std::string compressed() const {
    std::string s = header("Compressed");
    for (const MapLine& l : lines) {
      s += " 0,0\n" + numText(l.cls) + "\n";
      for (MapPoint p : l.points) s += point(p) + "\n";
    }
    return s + " 0,-1\n0\n" + labelLines();
  }
  std::string lineFormat() const {
    std::string s = header("LineFormat");
    for (const MapLine& l : lines) {
      s += numTextTrim(l.cls) + ",";
      for (MapPoint p : l.points) s += point(p);
      s += "\n";
    }
    return s + "-1,\n" + labelLines();
  }
};

// One index entry: name, centre and half-height in minutes.
struct IndexEntry {
  std::string name;
  double lat = 0, lon = 0, size = 0;
};

inline std::string indexText(double lat, double lon, double range,
                             const std::vector<IndexEntry>& entries) {
  std::string s = numText(lat) + "  default latitude\n" + numText(lon) + "  default longitude\n" +
                  numText(range) + "  default range\n0\nmaps from the largest to the smallest\n"
                  "* BEGIN *\n";
  for (const IndexEntry& e : entries)
    s += e.name + ", " + numText(e.lat) + ", " + numText(e.lon) + ", " + numText(e.size) +
         "  comment\n";
  return s;
}

}  // namespace tarvo::testing
