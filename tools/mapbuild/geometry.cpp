// Lines on the earth: areas, cutting, wrapping, clipping and simplifying.
#include <algorithm>
#include <cmath>
#include <limits>

#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {

namespace {


// Distance from p to the segment a-b in a plane.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double len2 = dx * dx + dy * dy;
  // A zero-length segment takes t = 0, which avoids a division by zero and gives the distance to
  // a.
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double qx = ax + t * dx - px, qy = ay + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

// The ring with each longitude moved by whole turns to lie within 180° of
// the one before, so a ring that crosses the 180° meridian stays in one piece.
Line unwrapped(const Line& r) {
  Line u = r;
  // Each point is compared with its already moved neighbour, so a shift carries on: 179, -179,
  // -178 becomes 179, 181, 182.
  for (size_t i = 1; i < u.size(); ++i) {
    while (u[i].lon - u[i - 1].lon > 180) u[i].lon -= 360;
    while (u[i].lon - u[i - 1].lon < -180) u[i].lon += 360;
  }
  return u;
}

}  // namespace

// Shoelace sum in square degrees, positive for a counterclockwise ring and negative for a
// clockwise one. The square (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1.
double ringArea(const Line& ring) {
  Line r = unwrapped(ring);
  double a = 0;
  for (size_t i = 0; i + 1 < r.size(); ++i) a += r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
  // An open ring still needs the edge from its last point back to its first.
  if (r.size() > 2 && !(r.front() == r.back()))
    a += r.back().lon * r.front().lat - r.front().lon * r.back().lat;
  return a / 2;
}

LonLat ringCentroid(const Line& ring) {
  Line r = unwrapped(ring);
  auto normal = [](LonLat p) {
    while (p.lon >= 180) p.lon -= 360;
    while (p.lon < -180) p.lon += 360;
    return p;
  };
  double a = 0, cx = 0, cy = 0;
  size_t n = r.size();
  if (n == 0) return {};
  for (size_t i = 0; i < n; ++i) {
    const LonLat& p = r[i];
    // The modulo closes an open ring; where the two ends are equal, the extra edge adds 0.
    const LonLat& q = r[(i + 1) % n];
    double f = p.lon * q.lat - q.lon * p.lat;
    a += f;
    cx += (p.lon + q.lon) * f;
    cy += (p.lat + q.lat) * f;
  }
  if (std::fabs(a) < 1e-12) {  // no area: the mean of the points
    LonLat m;
    for (const LonLat& p : r) {
      m.lon += p.lon;
      m.lat += p.lat;
    }
    m.lon /= double(n);
    m.lat /= double(n);
    return normal(m);
  }
  // Since a is twice the signed area, the usual division by six areas becomes 3 * a, and the sign
  // cancels for either direction.
  return normal({cx / (3 * a), cy / (3 * a)});
}

double groundArea(const Line& r) {
  if (r.empty()) return 0;
  double lat = 0;
  for (const LonLat& p : r) lat += p.lat;
  lat /= double(r.size());
  // A degree of longitude shrinks with the cosine of the latitude, so the result is in square
  // degrees of latitude: a 1 by 1 ring near 60° gives about 0.5.
  return std::fabs(ringArea(r)) * std::cos(lat * DegToRad);
}

// Removes edges, not points: the run is flushed before the edge's second point is added, so that
// point starts the next run. A run left with one point vanishes.
std::vector<Line> dropArtificialEdges(const Line& line, double closeLat) {
  std::vector<Line> out;
  Line cur;
  auto flush = [&] {
    if (cur.size() >= 2) out.push_back(cur);
    cur.clear();
  };
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0) {
      const LonLat& a = line[i - 1];
      const LonLat& b = line[i];
      bool onMeridian = std::fabs(a.lon) >= 179.999 && std::fabs(b.lon) >= 179.999 &&
                        std::fabs(a.lon - b.lon) < 1e-6;
      bool across = std::fabs(a.lon - b.lon) > 180;
      // A closeLat of -80 or more switches this test off.
      bool closing = closeLat < -80 && a.lat <= closeLat + 1e-6 && b.lat <= closeLat + 1e-6;
      bool pole = a.lat <= -89.9 && b.lat <= -89.9;
      if (onMeridian || across || closing || pole) {
        flush();
      }
    }
    cur.push_back(line[i]);
  }
  flush();
  return out;
}

std::vector<MapLine> toMapLines(const Line& line, double centreWest) {
  std::vector<MapLine> out;
  MapLine cur;
  for (const LonLat& p : line) {
    // Longitude changes sign to count westward, then moves into the 360° window around centreWest:
    // with centreWest 100, longitude 100 becomes -100 and then 260.
    double w = -p.lon;
    while (w < centreWest - 180) w += 360;
    while (w >= centreWest + 180) w -= 360;
    // Neighbours that land at opposite ends of the window would draw a line right across the map,
    // so the line is cut there.
    if (!cur.empty() && std::fabs(w - cur.back().west) > 180) {
      if (cur.size() >= 2) out.push_back(cur);
      cur.clear();
    }
    cur.push_back({w, p.lat});
  }
  if (cur.size() >= 2) out.push_back(cur);
  return out;
}

std::vector<MapLine> clipToBox(const MapLine& line, const Box& b) {
  std::vector<MapLine> out;
  MapLine cur;
  auto flush = [&] {
    if (cur.size() >= 2) out.push_back(cur);
    cur.clear();
  };
  // The loop below works on pairs of points and would never see a lone point.
  if (line.size() == 1) {
    if (b.contains(line[0].lat, line[0].west)) out.push_back(line);
    return out;
  }
  for (size_t i = 1; i < line.size(); ++i) {
    const MapPt& p = line[i - 1];
    const MapPt& q = line[i];
    // Liang-Barsky on x = west, y = lat.
    double t0 = 0, t1 = 1;
    double dx = q.west - p.west, dy = q.lat - p.lat;
    bool inside = true;
    // Narrows the part t0..t1 of the segment that lies inside one side: pp < 0 means it is
    // entering there, pp > 0 leaving. From west 0 to 10 with a box of 2 to 6, t0 becomes 0.2 and
    // t1 0.6.
    auto edge = [&](double pp, double qq) {
      if (pp == 0) {
        if (qq < 0) inside = false;
        return;
      }
      double r = qq / pp;
      if (pp < 0) {
        if (r > t1) inside = false;
        else if (r > t0) t0 = r;
      } else {
        if (r < t0) inside = false;
        else if (r < t1) t1 = r;
      }
    };
    edge(-dx, p.west - b.westMin);
    if (inside) edge(dx, b.westMax - p.west);
    if (inside) edge(-dy, p.lat - b.latMin);
    if (inside) edge(dy, b.latMax - p.lat);
    if (!inside) {
      flush();
      continue;
    }
    MapPt a{p.west + t0 * dx, p.lat + t0 * dy};
    MapPt c{p.west + t1 * dx, p.lat + t1 * dy};
    // Entering from outside starts a new run; otherwise the previous segment's end is already in
    // cur and joins on. Unclipped ends use the original point, free of rounding.
    if (t0 > 0) flush();
    if (cur.empty()) cur.push_back(t0 > 0 ? a : p);
    cur.push_back(t1 < 1 ? c : q);
    if (t1 < 1) flush();
  }
  flush();
  return out;
}

// Douglas-Peucker with a stack of index ranges instead of recursion. Points are only marked in
// keep, so the order of the ranges doesn't affect the output order. tol is in degrees of latitude,
// as k scales west at the line's mean latitude.
MapLine simplify(const MapLine& line, double tol) {
  size_t n = line.size();
  if (n <= 2 || tol <= 0) return line;
  double lat = 0;
  for (const MapPt& p : line) lat += p.lat;
  double k = std::cos(lat / double(n) * DegToRad);
  std::vector<char> keep(n, 0);
  keep[0] = keep[n - 1] = 1;
  bool closed = line.front().west == line.back().west && line.front().lat == line.back().lat;
  std::vector<std::pair<size_t, size_t>> stack;
  if (closed) {
    // A ring: split at the point farthest from its start.
    size_t far = 0;
    double best = -1;
    for (size_t i = 1; i + 1 < n; ++i) {
      double dx = (line[i].west - line[0].west) * k, dy = line[i].lat - line[0].lat;
      double d = dx * dx + dy * dy;
      if (d > best) {
        best = d;
        far = i;
      }
    }
    if (far == 0) return line;
    keep[far] = 1;
    stack.push_back({0, far});
    stack.push_back({far, n - 1});
  } else {
    stack.push_back({0, n - 1});
  }
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (b <= a + 1) continue;
    double best = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      double d = segmentDistance(line[i].west * k, line[i].lat, line[a].west * k, line[a].lat,
                                 line[b].west * k, line[b].lat);
      if (d > best) {
        best = d;
        at = i;
      }
    }
    // Otherwise everything strictly between a and b is dropped, as the chord is close enough.
    if (best > tol) {
      keep[at] = 1;
      stack.push_back({a, at});
      stack.push_back({at, b});
    }
  }
  if (closed) {
    // Keep a triangle at least, so a small island stays a shape.
    size_t kept = 0;
    for (char c : keep) kept += c;
    // The start counts twice, as first and last point, so a triangle needs four; three would be a
    // line out and back.
    if (kept < 4) {
      size_t third = 0;
      double best = -1;
      size_t far = 0;
      // Only one inner point is marked at this stage, the far one from the split above.
      for (size_t i = 1; i + 1 < n; ++i)
        if (keep[i]) far = i;
      for (size_t i = 1; i + 1 < n; ++i) {
        if (keep[i]) continue;
        double d = segmentDistance(line[i].west * k, line[i].lat, line[0].west * k, line[0].lat,
                                   line[far].west * k, line[far].lat);
        if (d > best) {
          best = d;
          third = i;
        }
      }
      // Index 0 is the start, so it can stand for no point found.
      if (third) keep[third] = 1;
    }
  }
  MapLine out;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(line[i]);
  return out;
}

void SegmentGrid::add(const Line& line) {
  for (size_t i = 1; i < line.size(); ++i) {
    const LonLat& a = line[i - 1];
    const LonLat& b = line[i];
    // floor, unlike a plain cast, keeps cells on both sides of zero apart: -0.5 goes to -1, not 0.
    // The segment is stored in every cell of its bounding box.
    int x0 = int(std::floor(std::min(a.lon, b.lon) / cell_));
    int x1 = int(std::floor(std::max(a.lon, b.lon) / cell_));
    int y0 = int(std::floor(std::min(a.lat, b.lat) / cell_));
    int y1 = int(std::floor(std::max(a.lat, b.lat) / cell_));
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > 10000) continue;  // a wrap-around edge
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) cells_[{x, y}].push_back({a, b});
  }
}

// Looks only at the cell of p and its eight neighbours, so a segment farther off can be missed.
// With nothing stored there the result is the largest double.
double SegmentGrid::distance(const LonLat& p) const {
  double best = std::numeric_limits<double>::max();
  int cx = int(std::floor(p.lon / cell_)), cy = int(std::floor(p.lat / cell_));
  double k = std::cos(p.lat * DegToRad);
  for (int x = cx - 1; x <= cx + 1; ++x) {
    for (int y = cy - 1; y <= cy + 1; ++y) {
      auto it = cells_.find({x, y});
      if (it == cells_.end()) continue;
      for (const auto& [a, b] : it->second)
        best = std::min(best, segmentDistance(p.lon * k, p.lat, a.lon * k, a.lat, b.lon * k, b.lat));
    }
  }
  return best;
}

std::vector<std::pair<bool, Line>> splitByNearness(const Line& line, const SegmentGrid& grid,
                                                   double d) {
  std::vector<std::pair<bool, Line>> out;
  if (line.size() < 2) return out;
  std::vector<char> nearPt(line.size());
  for (size_t i = 0; i < line.size(); ++i) nearPt[i] = grid.near(line[i], d);
  for (size_t i = 1; i < line.size(); ++i) {
    LonLat mid{(line[i - 1].lon + line[i].lon) / 2, (line[i - 1].lat + line[i].lat) / 2};
    // The middle is tested too, so a long segment that only touches the grid's lines at its ends
    // doesn't count as near.
    bool segNear = nearPt[i - 1] && nearPt[i] && grid.near(mid, d);
    if (out.empty() || out.back().first != segNear) {
      // The new run repeats the point where the last one ended, so the runs meet without a gap.
      out.push_back({segNear, Line{line[i - 1]}});
    }
    out.back().second.push_back(line[i]);
  }
  return out;
}

}  // namespace tarvo::mapbuild
