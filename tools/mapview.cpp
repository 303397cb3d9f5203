// tarvo-mapview: draws a map file onto a 640 x 350 PNG with the station's
// projection and line colours, to look at a map before the station uses it.
//
//   tarvo-mapview FILE.MAP OUT.png [LAT WEST RANGE]
//
// Without a view the whole map is shown. Labels are written as the station
// writes them (ending at their point), when the range is within theirs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/text.h"
#include "mapbuild/mapbuild.h"
#include "platform/screen.h"

using namespace tarvo;
using namespace tarvo::mapbuild;

int main(int argc, char** argv) {
  if (argc != 3 && argc != 6) {
    std::fprintf(stderr, "usage: tarvo-mapview FILE.MAP OUT.png [LAT WEST RANGE]\n");
    return 2;
  }
  std::string bytes, why;
  ParsedMap m;
  if (!readFile(argv[1], bytes) || !parseMapFile(bytes, m, why)) {
    std::fprintf(stderr, "tarvo-mapview: %s: %s\n", argv[1], why.empty() ? "cannot read" : why.c_str());
    return 1;
  }
  double west0 = m.originWest - m.maxX / m.scale, west1 = m.originWest - m.minX / m.scale;
  double lat0 = m.originLat - m.maxY / m.scale, lat1 = m.originLat - m.minY / m.scale;
  double lat = (lat0 + lat1) / 2, west = (west0 + west1) / 2;
  double cosLat = std::cos(lat / 57.296);
  double range = std::max((lat1 - lat0) / 2 / 0.0175, (west1 - west0) / 2 * cosLat / 0.02333) * 1.05;
  if (argc == 6) {
    lat = val(argv[3]);
    west = val(argv[4]);
    range = val(argv[5]);
    cosLat = std::cos(lat / 57.296);
  }
  Screen scr;
  scr.setMode(350);
  double ppd = 10000 / range, kx = 1.3714 * cosLat;
  auto sx = [&](double w) { return (west - w) * ppd * kx + 320; };
  auto sy = [&](double a) { return (lat - a) * ppd + 175; };
  int colour = 0;
  bool have = false;
  double px = 0, py = 0;
  for (const auto& [x, y] : m.records) {
    if (x == 0) {
      colour = y;
      have = false;
      continue;
    }
    double qx = sx(m.originWest - x / m.scale), qy = sy(m.originLat - y / m.scale);
    if (have && std::fabs(qx) < 20000 && std::fabs(qy) < 20000 && std::fabs(px) < 20000 &&
        std::fabs(py) < 20000)
      scr.line(px, py, qx, qy, colour);
    px = qx, py = qy, have = true;
  }
  int shown = 0;
  for (const Label& l : m.labels) {
    if (range > l.range) continue;
    std::string t = l.text;
    int c = 1;
    double x = sx(-l.lon), y = sy(l.lat);
    if (mid(t, 1, 1) == "$" && t.size() > 3) {
      int d = codeAt(t, 3);
      c = d >= 'A' ? d - 'A' + 10 : d - '0';
      if (c == 0) c = 7;
      scr.circle(x, y, 2, c);
      t = mid(t, 4);
    }
    int row = int(std::lround(y / 14)), col = int(std::lround(x / 8)) - int(t.size());
    if (row < 1 || row > 25 || col < 1 || col + int(t.size()) > 80) continue;
    scr.locate(row, col);
    scr.color(c);
    scr.print(t, false);
    ++shown;
  }
  if (!scr.writePng(argv[2])) {
    std::fprintf(stderr, "tarvo-mapview: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: view %.3f %.3f range %.1f, %d labels shown\n", argv[2], lat, west, range, shown);
  return 0;
}
