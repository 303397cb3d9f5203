// Lines exported by GMT's coast tool as text (the GSHHG rivers and the DCW
// state outlines), and the borders inside a country drawn from its states'
// outlines.
#include <cmath>
#include <cstdlib>

#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {

std::vector<Line> readGmtDump(std::string_view bytes) {
  std::vector<Line> out;
  Line cur;
  auto flush = [&] {
    if (cur.size() >= 2) out.push_back(std::move(cur));
    cur.clear();
  };
  size_t p = 0;
  while (p < bytes.size()) {
    size_t e = bytes.find('\n', p);
    if (e == std::string_view::npos) e = bytes.size();
    std::string line(bytes.substr(p, e - p));
    p = e + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '>') {
      flush();
      continue;
    }
    char* end = nullptr;
    double lon = std::strtod(line.c_str(), &end);
    if (end == line.c_str()) continue;
    const char* rest = end;
    double lat = std::strtod(rest, &end);
    if (end == rest || lat < -90 || lat > 90 || lon < -360 || lon > 360) continue;
    if (lon > 180) lon -= 360;
    cur.push_back({lon, lat});
  }
  flush();
  return out;
}

namespace {

// Whether a line reaches farther than d (degrees) from its first point: the
// bits left between two stretches near the coast are dropped.
bool longerThan(const Line& l, double d) {
  for (const LonLat& p : l)
    if (std::fabs(p.lat - l.front().lat) > d || std::fabs(p.lon - l.front().lon) > d) return true;
  return false;
}

}  // namespace

std::vector<Line> innerBorders(const std::vector<Line>& outlines, const SegmentGrid& outer,
                               double gap) {
  std::vector<Line> out;
  SegmentGrid kept(0.1);
  for (const Line& ring : outlines)
    for (const auto& [nearOuter, run] : splitByNearness(ring, outer, gap)) {
      if (nearOuter) continue;
      // The neighbour's outline runs beside this one: drawn once.
      for (const auto& [nearKept, piece] : splitByNearness(run, kept, gap / 2)) {
        if (nearKept || piece.size() < 2 || !longerThan(piece, gap)) continue;
        kept.add(piece);
        out.push_back(piece);
      }
    }
  return out;
}

}  // namespace tarvo::mapbuild
