// Map files and indexes: the point encoding, fitting lines into a map's
// limits, writing the line format, and reading any map file back to check it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "core/text.h"
#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {

namespace {

constexpr const char* Eol = "\r\n";

// Rounding a tiny negative number leaves a sign on zero: -0.00001 with four decimals prints as
// "-0.0000". The sign is cut when no digit other than 0 is left, so "-0.5000" keeps its own.
std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    bool zero = s.find_first_not_of("-0.") == std::string::npos;
    if (zero) s = s.substr(1);
  }
  return s;
}

// A number with at most the given decimals, trailing zeros removed.
std::string shortNumber(double v, int decimals) {
  std::string s = fixed(v, decimals);
  // Zeros are stripped only behind a decimal point. Without this test a whole number such as "100"
  // would shrink to "1"; with it "28800.0" becomes "28800" and "5.60" becomes "5.6".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// Drawing order: water under county lines under coasts under borders.
int classRank(int c) {
  switch (c) {
    case ClassWater: return 0;
    case ClassCounty: return 1;
    case ClassCoast: return 2;
    case ClassBorder: return 3;
    default: return 4 + c;
  }
}

using UPt = std::pair<int, int>;

// Joins lines of one class that meet end to end, so that fewer polyline
// starts are needed.
std::vector<UnitLine> chainLines(const std::vector<UnitLine>& in) {
  std::vector<UnitLine> out;
  std::vector<int> classes;
  for (const UnitLine& l : in)
    if (std::find(classes.begin(), classes.end(), l.cls) == classes.end()) classes.push_back(l.cls);
  std::stable_sort(classes.begin(), classes.end(),
                   [](int a, int b) { return classRank(a) < classRank(b); });
  for (int cls : classes) {
    std::vector<const UnitLine*> ls;
    for (const UnitLine& l : in)
      if (l.cls == cls) ls.push_back(&l);
    // Both ends of each line are listed under their point; a closed line appears twice under the
    // same one. The used flags keep it from being taken twice.
    std::map<UPt, std::vector<size_t>> at;
    for (size_t i = 0; i < ls.size(); ++i) {
      at[ls[i]->pts.front()].push_back(i);
      at[ls[i]->pts.back()].push_back(i);
    }
    std::vector<char> used(ls.size(), 0);
    // Claims an unused line with an end at p and returns its index, or -1 when none is left. The
    // flag is set here, so the caller must add the line it gets.
    auto take = [&](const UPt& p) -> long {
      auto it = at.find(p);
      if (it == at.end()) return -1;
      for (size_t j : it->second)
        if (!used[j]) {
          used[j] = 1;
          return long(j);
        }
      return -1;
    };
    for (size_t i = 0; i < ls.size(); ++i) {
      if (used[i]) continue;
      used[i] = 1;
      std::vector<UPt> cur = ls[i]->pts;
      // Grows the chain at its tail until no unused line ends there, then the next loop does the
      // same at its head. A line that meets the chain with its far end is added in reverse, and
      // the shared point is skipped each time.
      for (long j; (j = take(cur.back())) >= 0;) {
        const auto& p = ls[size_t(j)]->pts;
        if (p.front() == cur.back()) cur.insert(cur.end(), p.begin() + 1, p.end());
        else cur.insert(cur.end(), p.rbegin() + 1, p.rend());
      }
      for (long j; (j = take(cur.front())) >= 0;) {
        const auto& p = ls[size_t(j)]->pts;
        std::vector<UPt> head;
        if (p.back() == cur.front()) head.assign(p.begin(), p.end() - 1);
        else head.assign(p.rbegin(), p.rend() - 1);
        cur.insert(cur.begin(), head.begin(), head.end());
      }
      out.push_back({cls, cur});
    }
  }
  return out;
}

struct Piece {
  int cls;
  MapLine pts;
  bool closed;
  double extent;  // largest side of its bounds on the ground, degrees
};

// Joins pieces of one class where exactly two pieces meet, so that the
// simplification is free to drop the old joints; where three or more lines
// meet (or the class changes) the point stays an end, so no line comes loose.
std::vector<Piece> mergeAtJoints(const std::vector<Piece>& in) {
  using Key = std::pair<double, double>;
  auto key = [](const MapPt& p) { return Key{p.west, p.lat}; };
  std::map<Key, std::vector<size_t>> at;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i].closed) continue;
    at[key(in[i].pts.front())].push_back(i);
    at[key(in[i].pts.back())].push_back(i);
  }
  std::vector<char> used(in.size(), 0);
  // The other piece at a joint of exactly two open pieces of one class.
  auto partner = [&](size_t self, const MapPt& p) -> long {
    auto it = at.find(key(p));
    // Any other count is either a free end or a junction of three or more, and both must stay
    // fixed ends so that simplification cannot move them.
    if (it == at.end() || it->second.size() != 2) return -1;
    // The two entries can both be this piece, when a short line starts and ends at one point but
    // has too few points to count as closed. The test for self below stops it from being joined to
    // itself.
    size_t o = it->second[0] == self ? it->second[1] : it->second[0];
    if (o == self || used[o] || in[o].cls != in[self].cls) return -1;
    return long(o);
  };
  std::vector<Piece> out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (used[i]) continue;
    used[i] = 1;
    Piece cur = in[i];
    if (!cur.closed) {
      // partner() needs the piece that really owns the current end, not the one the chain began
      // with. After A is joined to B, the next joint lists B and C, so the question must be asked
      // for B. The two ends are tracked apart because they grow separately.
      size_t lastFwd = i, lastBack = i;
      for (long j; (j = partner(lastFwd, cur.pts.back())) >= 0;) {
        used[size_t(j)] = 1;
        const MapLine& q = in[size_t(j)].pts;
        if (key(q.front()) == key(cur.pts.back())) cur.pts.insert(cur.pts.end(), q.begin() + 1, q.end());
        else cur.pts.insert(cur.pts.end(), q.rbegin() + 1, q.rend());
        lastFwd = size_t(j);
      }
      for (long j; (j = partner(lastBack, cur.pts.front())) >= 0;) {
        used[size_t(j)] = 1;
        const MapLine& q = in[size_t(j)].pts;
        MapLine head;
        if (key(q.back()) == key(cur.pts.front())) head.assign(q.begin(), q.end() - 1);
        else head.assign(q.rbegin(), q.rend() - 1);
        cur.pts.insert(cur.pts.begin(), head.begin(), head.end());
        lastBack = size_t(j);
      }
      // Joined pieces can turn out to be a ring, for instance a coast that came as several arcs.
      // More than three points are needed because the first is repeated: a triangle has four.
      cur.closed = cur.pts.size() > 3 && key(cur.pts.front()) == key(cur.pts.back());
      cur.extent = std::max(cur.extent, in[i].extent);
    }
    out.push_back(std::move(cur));
  }
  // A joined piece can be larger than its parts, so the extent is measured again. Longitude is
  // scaled by the cosine of the middle latitude: 2 degrees of width at 60° count as 1. fitAt
  // relies on this to decide which islands vanish.
  for (Piece& p : out) {
    double w0 = 1e9, w1 = -1e9, a0 = 1e9, a1 = -1e9;
    for (const MapPt& q : p.pts) {
      w0 = std::min(w0, q.west), w1 = std::max(w1, q.west);
      a0 = std::min(a0, q.lat), a1 = std::max(a1, q.lat);
    }
    p.extent = std::max((w1 - w0) * std::cos((a0 + a1) / 2 * DegToRad), a1 - a0);
  }
  return out;
}

// One attempt at a given tolerance: drop tiny islands, simplify, round to the grid and chain.
// buildMap calls it repeatedly with the same pieces, which stay unchanged. At scale 100 and a
// tolerance of 0.005 degrees, rings less than 0.01 degrees across, one map unit, are left out.
std::vector<UnitLine> fitAt(const std::vector<Piece>& pieces, const Frame& f, double tol) {
  std::vector<UnitLine> lines;
  for (const Piece& p : pieces) {
    if (p.closed && p.extent < 2 * tol) continue;  // an island smaller than the detail kept
    MapLine s = simplify(p.pts, tol);
    UnitLine u{p.cls, {}};
    for (const MapPt& q : s) {
      // West-positive longitudes shrink towards the east, so the subtraction makes X grow eastward
      // from the origin; Y likewise grows southward.
      int x = int(std::lround((f.originWest - q.west) * f.scale));
      int y = int(std::lround((f.originLat - q.lat) * f.scale));
      // X stays at 1 or more in both formats, because 0 would be read as a polyline start. The
      // upper limits bind only the three-character encoding; plain points can be far larger.
      x = f.plain ? std::max(x, 1) : std::clamp(x, 1, MaxX);
      y = f.plain ? std::max(y, 0) : std::clamp(y, 0, MaxY);
      // Neighbours that round to the same grid point would cost a record and draw nothing. A line
      // that shrinks to a single point this way is dropped below.
      if (u.pts.empty() || u.pts.back() != UPt{x, y}) u.pts.push_back({x, y});
    }
    if (u.pts.size() >= 2) lines.push_back(std::move(u));
  }
  return chainLines(lines);
}

}  // namespace

// Splits X into sixteens and Y into eighths; the third character holds both remainders. For X =
// 100, Y = 50 the parts are 6, 6 and 4 * 8 + 2 = 34, giving character codes 33, 33 and 61, or
// "!!=". The codes run from 27 to 154, so a point never contains CR, LF or the end-of-file
// character 26, but it may contain a comma or a space.
std::string encodePoint(int x, int y) {
  x = std::clamp(x, 0, MaxX);
  y = std::clamp(y, 0, MaxY);
  int a = x / 16, hi = x % 16, b = y / 8, lo = y % 8;
  std::string s;
  s += char(a + 27);
  s += char(b + 27);
  s += char(hi * 8 + lo + 27);
  return s;
}

bool decodePoint(std::string_view s, int& x, int& y) {
  if (s.size() < 3) return false;
  // Codes above 127 would be negative where char is signed, so the cast has to come before the
  // subtraction.
  int a = static_cast<unsigned char>(s[0]) - 27;
  int b = static_cast<unsigned char>(s[1]) - 27;
  int c = static_cast<unsigned char>(s[2]) - 27;
  // With each part within 0..127 the results cannot leave X 0..2047 and Y 0..1023. X = 0 is
  // accepted here; parseMapFile refuses it for points.
  if (a < 0 || a > 127 || b < 0 || b > 127 || c < 0 || c > 127) return false;
  int hi = c / 8, lo = c - 8 * hi;
  x = 16 * a + hi;
  y = 8 * b + lo;
  return true;
}

Frame frameFor(const Box& box) {
  Frame f;
  f.box = box;
  // The floor on both spans avoids a division by zero for a box without width or height.
  double spanW = std::max(box.westMax - box.westMin, 1e-6);
  double spanLat = std::max(box.latMax - box.latMin, 1e-6);
  // The tighter direction decides. A box 6 degrees wide and 4 high allows 2046 / 6 = 341 and 1023
  // / 4 = 255.75, so the scale becomes 255. One X unit is held back for the shift of the origin.
  double s = std::min((MaxX - 1) / spanW, MaxY / spanLat);
  // Rounding up could push the far edge past the limit. Below 10 a tenth is kept: the full 360
  // degrees allow 5.68 and get 5.6. writeMapFile prints one decimal, so the file states the scale
  // that was used.
  s = s >= 10 ? std::floor(s) : std::floor(s * 10) / 10;
  f.scale = std::max(s, 0.1);
  // The origin sits one unit west of the box so that no point gets X = 0.
  f.originWest = std::round((box.westMax + 1 / f.scale) * 1e6) / 1e6;
  // Six decimals are what writeMapFile prints, so the points are measured from the same origin
  // that a reader of the file gets.
  f.originLat = std::round(box.latMax * 1e6) / 1e6;
  return f;
}

Frame fineFrameFor(const Box& box) {
  Frame f;
  f.box = box;
  // At this scale a box one degree wide already spans 28800 units, far beyond MaxX, so such a
  // frame needs the plain format and fitAt must not clamp its upper end.
  f.scale = FineScale;
  f.plain = true;
  f.originWest = std::round((box.westMax + 1 / f.scale) * 1e6) / 1e6;
  f.originLat = std::round(box.latMax * 1e6) / 1e6;
  return f;
}

int recordCount(const std::vector<UnitLine>& lines) {
  int n = 0;
  // The extra 1 is the start record holding the class, so a line of two points costs three
  // records.
  for (const UnitLine& l : lines) n += 1 + int(l.pts.size());
  return n;
}

BuiltMap buildMap(const std::string& name, const std::string& title, const Frame& frame,
                  const std::vector<SourceLine>& lines, std::vector<Label> labels,
                  double centreWest) {
  BuiltMap m;
  m.name = name;
  m.title = title;
  m.frame = frame;
  std::vector<Piece> pieces;
  for (const SourceLine& sl : lines) {
    // Each source line may break up twice: first where it jumps across the far side of the map,
    // then at the edges of the box. The pieces keep the class of their source line.
    for (const MapLine& ml : toMapLines(sl.pts, centreWest)) {
      for (MapLine& c : clipToBox(ml, frame.box)) {
        Piece p{sl.cls, c, false, 0};
        p.closed = c.size() > 3 && c.front().west == c.back().west && c.front().lat == c.back().lat;
        double w0 = 1e9, w1 = -1e9, a0 = 1e9, a1 = -1e9;
        for (const MapPt& q : c) {
          w0 = std::min(w0, q.west), w1 = std::max(w1, q.west);
          a0 = std::min(a0, q.lat), a1 = std::max(a1, q.lat);
        }
        p.extent = std::max((w1 - w0) * std::cos((a0 + a1) / 2 * DegToRad), a1 - a0);
        pieces.push_back(std::move(p));
      }
    }
  }
  pieces = mergeAtJoints(pieces);
  // The smallest tolerance on a ladder from half a map unit that fits.
  const double t0 = 0.5 / frame.scale;
  auto tolAt = [&](int k) { return t0 * std::pow(1.2, k); };
  int lo = 0, hi = 80;
  std::vector<UnitLine> best = fitAt(pieces, frame, tolAt(lo));
  if (recordCount(best) > MaxRecords) {
    // Binary search: lo is a step known to be too fine, hi the coarsest step or one that fitted.
    // About seven tries replace up to eighty. It counts on the records falling as the tolerance
    // grows. Step 80 itself is not tried here, hence the second check below.
    while (hi - lo > 1) {
      int midK = (lo + hi) / 2;
      if (recordCount(fitAt(pieces, frame, tolAt(midK))) <= MaxRecords) hi = midK;
      else lo = midK;
    }
    best = fitAt(pieces, frame, tolAt(hi));
    lo = hi;
    if (recordCount(best) > MaxRecords) {
      // Still too many lines: keep the longest until the map is full.
      std::stable_sort(best.begin(), best.end(),
                       [](const UnitLine& a, const UnitLine& b) { return a.pts.size() > b.pts.size(); });
      std::vector<UnitLine> kept;
      int n = 0;
      for (const UnitLine& l : best) {
        // A line that does not fit is passed over rather than ending the loop, since a shorter one
        // further on may still fill the space.
        if (n + 1 + int(l.pts.size()) > MaxRecords) continue;
        n += 1 + int(l.pts.size());
        kept.push_back(l);
      }
      // Sorting by length has mixed the classes, and chainLines puts them back into drawing order.
      // Joining can only lower the count, so the limit still holds.
      best = chainLines(kept);
    }
  }
  m.tolerance = tolAt(lo);
  m.lines = std::move(best);
  m.records = recordCount(m.lines);

  std::vector<Label> inside;
  for (Label& l : labels) {
    // Brings the label into the same 360-degree window as the lines. With centreWest 180, a label
    // at 170° east starts as -170 and becomes 190, which a box across the date line can contain.
    double w = -l.lon;
    while (w < centreWest - 180) w += 360;
    while (w >= centreWest + 180) w -= 360;
    if (!frame.box.contains(l.lat, w)) continue;
    l.lon = -w;
    // Trimmed after the cut because the cut can fall behind a space: "LITTLE ROCK AFB" is cut to
    // "LITTLE ROCK " and then loses the blank.
    l.text = trimRight(left(l.text, LabelWidth));
    if (!l.text.empty()) inside.push_back(l);
  }
  // The stable sort keeps the caller's order among equal priorities, which decides who stays at
  // the limit.
  std::stable_sort(inside.begin(), inside.end(),
                   [](const Label& a, const Label& b) { return a.priority > b.priority; });
  if (int(inside.size()) > MaxLabels) {
    // Counts labels lost to the limit, not those outside the box or without text.
    m.droppedLabels = int(inside.size()) - MaxLabels;
    inside.resize(MaxLabels);
  }
  m.labels = std::move(inside);
  return m;
}

// The first three lines carry their number ahead of a remark. A title or note must not contain a
// line break, as the format word has to stay on the eighth line.
std::string writeMapFile(const BuiltMap& m, const std::vector<std::string>& notes) {
  std::string s;
  int polylines = int(m.lines.size());
  s += fixed(m.frame.originLat, 6) + ", origin latitude (north edge)" + Eol;
  s += fixed(m.frame.originWest, 6) + ", origin longitude (west edge, west positive)" + Eol;
  s += shortNumber(m.frame.scale, 1) + ", map units per degree" + Eol;
  s += "0, " + m.title + Eol;
  s += "0, " + std::to_string(m.records) + " point records in " + std::to_string(polylines) +
       " lines, " + std::to_string(m.labels.size()) + " labels, tolerance " +
       shortNumber(m.tolerance, 4) + " degrees" + Eol;
  // Exactly two lines are written: missing notes become empty ones and further notes are ignored.
  // That keeps the header at seven lines.
  for (size_t i = 0; i < 2; ++i) s += "0, " + (i < notes.size() ? notes[i] : std::string()) + Eol;
  if (m.frame.plain) {
    // "0, 0" and the class code on the next line start a polyline; "0, -1"
    // ends the vectors, and the labels follow at once.
    s += std::string("Plain") + Eol;
    for (const UnitLine& l : m.lines) {
      s += std::string("0, 0") + Eol + std::to_string(l.cls) + Eol;
      for (const auto& [x, y] : l.pts) s += std::to_string(x) + ", " + std::to_string(y) + Eol;
    }
    s += std::string("0, -1") + Eol;
  } else {
    s += std::string("LineFormat") + Eol;
    // One text line per polyline: the class, a comma, then the points without separators. Class 6
    // with the single point 100, 50 would read "6,!!=".
    for (const UnitLine& l : m.lines) {
      s += std::to_string(l.cls) + ",";
      for (const auto& [x, y] : l.pts) s += encodePoint(x, y);
      s += Eol;
    }
    s += std::string("-1,") + Eol;
  }
  // Longitudes go back to west positive here. The text must be free of commas, or parseMapFile
  // would split it into extra fields.
  for (const Label& l : m.labels)
    s += l.text + "," + fixed(l.lat, 4) + "," + fixed(-l.lon, 4) + "," + shortNumber(l.range, 1) + Eol;
  return s;
}

namespace {

// Accepts LF and CR LF endings. A final line without an ending is kept, and an ending at the very
// end adds no empty line. A lone end-of-file character on the last line is dropped.
std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < bytes.size()) {
    size_t e = bytes.find('\n', p);
    if (e == std::string_view::npos) e = bytes.size();
    std::string l(bytes.substr(p, e - p));
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    p = e + 1;
  }
  if (!lines.empty() && lines.back() == "\x1a") lines.pop_back();
  return lines;
}

// Positions count from 1, and instr gives 0 when no comma is left. There is at least one field,
// even for an empty line, so callers may read f[0] unchecked. Blanks around the fields are kept.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  int p = 1;
  while (true) {
    int c = instr(p, line, ",");
    if (c == 0) {
      f.push_back(mid(line, p));
      break;
    }
    f.push_back(mid(line, p, c - p));
    p = c + 1;
  }
  return f;
}

}  // namespace

bool parseMapFile(std::string_view bytes, ParsedMap& m, std::string& error) {
  m = ParsedMap();
  std::vector<std::string> lines = splitLines(bytes);
  if (lines.size() < 8) {
    error = "shorter than the header";
    return false;
  }
  m.originLat = val(lines[0]);
  m.originWest = val(lines[1]);
  m.scale = val(lines[2]);
  // Written as a negated test so that a value that is not a number fails as well.
  if (!(m.scale > 0)) {
    error = "no scale on line 3";
    return false;
  }
  std::string fmt = trim(lines[7]);
  // The format word has to begin the eighth line. Anything else there, "Plain" included, means
  // plain.
  m.format = instr(fmt, "Compressed") == 1 ? "Compressed" : instr(fmt, "LineFormat") == 1 ? "LineFormat" : "plain";
  size_t i = 8;
  bool vectorsEnded = false;
  auto point = [&](int x, int y) { m.records.push_back({x, y}); };
  auto lineNo = [&](size_t k) { return "line " + std::to_string(k + 1) + ": "; };
  // The end mark sets the flag and continues, so i still moves on by one and the label loop begins
  // on the line after it.
  for (; i < lines.size() && !vectorsEnded; ++i) {
    const std::string& l = lines[i];
    if (m.format == "LineFormat") {
      int comma = instr(l, ",");
      if (comma == 0) {
        error = lineNo(i) + "no comma after the class code";
        return false;
      }
      int code = int(std::lround(val(left(l, comma - 1))));
      if (code == -1) {
        vectorsEnded = true;
        continue;
      }
      // Only the first comma separates; a later one is point data, since 44 is a valid point code.
      std::string pts = mid(l, comma + 1);
      if (pts.size() % 3 != 0) {
        error = lineNo(i) + "points are not whole three-character groups";
        return false;
      }
      m.records.push_back({0, code});
      ++m.polylines;
      for (int p = 1; p <= int(pts.size()); p += 3) {
        int x = 0, y = 0;
        if (!decodePoint(mid(pts, p, 3), x, y)) {
          error = lineNo(i) + "a point character outside 27..154";
          return false;
        }
        // The records mark a polyline start by X = 0, so such a point could not be told from a
        // start.
        if (x == 0) {
          error = lineNo(i) + "a point with X = 0 (reads as a polyline start)";
          return false;
        }
        point(x, y);
      }
    } else if (m.format == "Compressed") {
      std::string t = trimRight(l);
      if (t == " 0,0" || t == " 0,-1") {
        // Both marks are followed by a line of their own. After a start it holds the class; after
        // the end mark it is skipped. The plain format differs: there the labels follow the end
        // mark directly.
        if (i + 1 < lines.size()) ++i;
        if (t == " 0,-1") {
          vectorsEnded = true;
          continue;
        }
        m.records.push_back({0, int(std::lround(val(lines[i])))});
        ++m.polylines;
        continue;
      }
      int x = 0, y = 0;
      // Decodes the untrimmed line, because a point may end in a space, code 32.
      if (!decodePoint(l, x, y) || l.size() != 3) {
        error = lineNo(i) + "not a three-character point";
        return false;
      }
      if (x == 0) {
        error = lineNo(i) + "a point with X = 0";
        return false;
      }
      point(x, y);
    } else {
      std::vector<std::string> f = fields(l);
      int x = int(std::lround(val(f[0])));
      int y = f.size() > 1 ? int(std::lround(val(f[1]))) : 0;
      if (x == 0) {
        if (y == -1) {
          vectorsEnded = true;
          continue;
        }
        // A start on the last line has no class to follow. The break leaves i on this line, so the
        // label loop sees it and refuses a bare "0, 0" for having too few fields.
        if (i + 1 >= lines.size()) break;
        ++i;
        m.records.push_back({0, int(std::lround(val(lines[i])))});
        ++m.polylines;
        continue;
      }
      point(x, y);
    }
  }
  for (; i < lines.size(); ++i) {
    if (trim(lines[i]).empty()) continue;
    std::vector<std::string> f = fields(lines[i]);
    if (f.size() < 4) {
      error = lineNo(i) + "a label needs text, latitude, longitude and range";
      return false;
    }
    Label lb;
    lb.text = trimLeft(f[0]);
    lb.lat = val(f[1]);
    // Files hold west-positive longitudes, labels in memory east-positive ones.
    lb.lon = -val(f[2]);
    lb.range = val(f[3]);
    if (int(lb.text.size()) > LabelWidth) {
      error = lineNo(i) + "label text longer than " + std::to_string(LabelWidth) + " characters";
      return false;
    }
    m.labels.push_back(lb);
  }
  // Polyline starts are left out, as their Y is a class and not a position. A map without points
  // keeps all four bounds at 0.
  bool first = true;
  for (const auto& [x, y] : m.records) {
    if (x == 0) continue;
    if (first) m.minX = m.maxX = x, m.minY = m.maxY = y, first = false;
    m.minX = std::min(m.minX, x), m.maxX = std::max(m.maxX, x);
    m.minY = std::min(m.minY, y), m.maxY = std::max(m.maxY, y);
  }
  // The limits are checked last, so the caller still gets the whole parsed map when one is broken.
  if (int(m.records.size()) > MaxRecords) {
    error = std::to_string(m.records.size()) + " point records, more than " + std::to_string(MaxRecords);
    return false;
  }
  if (int(m.labels.size()) > MaxLabels) {
    error = std::to_string(m.labels.size()) + " labels, more than " + std::to_string(MaxLabels);
    return false;
  }
  return true;
}

std::string describeMap(const std::string& name, const ParsedMap& m) {
  return name + ": " + m.format + ", " + std::to_string(m.records.size()) + " records (" +
         std::to_string(m.polylines) + " lines), " + std::to_string(m.labels.size()) + " labels, X " +
         std::to_string(m.minX) + ".." + std::to_string(m.maxX) + ", Y " + std::to_string(m.minY) +
         ".." + std::to_string(m.maxY) + ", scale " + shortNumber(m.scale, 3) + ", origin " +
         shortNumber(m.originLat, 4) + " " + shortNumber(m.originWest, 4) + " W";
}

std::string writeIndex(const MapIndex& ix) {
  std::string s;
  s += fixed(ix.lat, 4) + ", default latitude" + (ix.newUserDefault ? " (DEFAULT)" : "") + Eol;
  s += fixed(ix.west, 4) + ", default longitude (west positive)" + Eol;
  s += shortNumber(ix.range, 3) + ", default range" + Eol;
  // The count is there for other readers; parseIndex skips this line and counts the entries
  // itself.
  s += std::to_string(ix.entries.size()) + ", maps" + Eol;
  for (const std::string& n : ix.notes) s += n + Eol;
  s += std::string("* BEGIN *") + Eol;
  // The comment comes last because it may contain commas, which parseIndex puts back together.
  for (const IndexEntry& e : ix.entries)
    s += e.file + ", " + fixed(e.lat, 4) + ", " + fixed(e.west, 4) + ", " + shortNumber(e.size, 1) +
         (e.comment.empty() ? "" : ", " + e.comment) + Eol;
  return s;
}

bool parseIndex(std::string_view text, MapIndex& ix, std::string& error) {
  ix = MapIndex();
  std::vector<std::string> lines = splitLines(text);
  if (lines.size() < 5) {
    error = "shorter than an index header";
    return false;
  }
  ix.lat = val(lines[0]);
  // The search starts at character 15, past the beginning of the word "default" in the remark.
  // After "38.0000, " that word starts at 10, while the marker itself starts at 28.
  ix.newUserDefault = instr(15, lines[0], "DEFAULT") > 0;
  ix.west = val(lines[1]);
  ix.range = val(lines[2]);
  size_t i = 4;
  for (; i < lines.size() && trim(lines[i]) != "* BEGIN *"; ++i) ix.notes.push_back(lines[i]);
  if (i >= lines.size()) {
    error = "no \"* BEGIN *\" line";
    return false;
  }
  for (++i; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // Lines that start with a blank or an asterisk are not entries. They and lines with fewer than
    // four fields are passed over without an error, so reading an index and writing it back loses
    // them.
    if (l.empty() || l[0] == ' ' || l[0] == '*') continue;
    std::vector<std::string> f = fields(l);
    if (f.size() < 4) continue;
    IndexEntry e;
    e.file = trim(f[0]);
    e.lat = val(f[1]);
    e.west = val(f[2]);
    e.size = val(f[3]);
    // Restores commas inside the comment: the fields " Virginia" and " east" become "Virginia,
    // east" after the trim.
    for (size_t k = 4; k < f.size(); ++k) e.comment += (k > 4 ? "," : "") + f[k];
    e.comment = trim(e.comment);
    ix.entries.push_back(e);
  }
  return true;
}

IndexEntry entryFor(const Box& a, const std::string& file, const std::string& comment) {
  IndexEntry e;
  e.file = file;
  e.comment = comment;
  e.lat = (a.latMin + a.latMax) / 2;
  e.west = (a.westMin + a.westMax) / 2;
  // The box is widest on the ground at its edge nearest the equator, so that latitude sets the
  // width. A box across the equator uses 0.
  double equatorward = std::min(std::fabs(a.latMin), std::fabs(a.latMax));
  if (a.latMin < 0 && a.latMax > 0) equatorward = 0;
  double hh = (a.latMax - a.latMin) / 2 * 60;
  // Half the width counts 45 per degree against 60 for the height, so at the equator a box must be
  // more than a third wider than high before its width decides.
  double hw = (a.westMax - a.westMin) / 2 * 45 * std::cos(equatorward * DegToRad);
  // For latitudes 36 to 40 and longitudes 75 to 84, hh is 120 and hw about 163.8. With the margin
  // that gives 173.02, rounded up to 174. Even an empty box gets size 1.
  e.size = std::ceil(std::max(hh, hw) * 1.05 + 1);
  e.lat = std::round(e.lat * 1e4) / 1e4;
  e.west = std::round(e.west * 1e4) / 1e4;
  return e;
}

Box coverFor(const IndexEntry& e) {
  double latHalf = e.size * 1.1 / 60;
  Box b;
  b.latMin = std::max(e.lat - latHalf, -89.9);
  b.latMax = std::min(e.lat + latHalf, 89.9);
  // Here the edge nearest the pole counts, where the same size spans the most degrees. The cap at
  // 72 keeps the cosine from nearing zero and the width from growing without bound.
  double poleward = std::min(std::max(std::fabs(b.latMin), std::fabs(b.latMax)), 72.0);
  // Size 174 at latitude 38 gives 3.19 degrees up and down and about 5.65 to each side, enough to
  // cover the 9-degree box it came from. The edges may pass 180, since buildMap measures
  // longitudes from its own centre.
  double wHalf = std::min(180.0, e.size * 1.1 / (45 * std::cos(poleward * DegToRad)));
  b.westMin = e.west - wHalf;
  b.westMax = e.west + wHalf;
  return b;
}

bool writeFile(const std::string& path, std::string_view bytes) {
  // Binary mode keeps the CR LF endings and the point characters as they are. An existing file is
  // replaced; the directory must already exist.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(f);
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  // An empty file gives an empty string and true. When the file cannot be opened, bytes keeps its
  // old content.
  std::ostringstream ss;
  ss << f.rdbuf();
  bytes = ss.str();
  return true;
}

}  // namespace tarvo::mapbuild
