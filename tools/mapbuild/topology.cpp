// Reading TopoJSON and GeoJSON into one form: arcs of points, and shapes
// that refer to them.
#include <cmath>
#include <map>
#include <set>

#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {

using nlohmann::json;

namespace {

// Ids are turned to text so that shapes can be matched by string: the number 12 and the string
// "12" give the same id, while "04" keeps its zero and differs from 4. The key is tested first
// because operator[] on a const json object must not be given a key that is absent.
std::string idText(const json& g) {
  if (!g.contains("id")) return "";
  const json& id = g["id"];
  if (id.is_string()) return id.get<std::string>();
  if (id.is_number_integer()) return std::to_string(id.get<long long>());
  if (id.is_number()) return id.dump();
  return "";
}

// Takes the first two numbers of an array and ignores further ones, such as a height. When the
// array has the wrong form x and y are left as they were, so the callers set them beforehand.
bool numberPair(const json& p, double& x, double& y) {
  if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) return false;
  x = p[0].get<double>();
  y = p[1].get<double>();
  return std::isfinite(x) && std::isfinite(y);
}

// Entries that are not integers are dropped, and a value that is not an array gives an empty list.
// Negative entries are kept as they are; arcLine turns them into reversed arcs.
std::vector<int> refList(const json& a) {
  std::vector<int> out;
  if (!a.is_array()) return out;
  for (const json& r : a)
    if (r.is_number_integer()) out.push_back(r.get<int>());
  return out;
}

// Turns the position of a Point or MultiPoint into degrees. Such positions are absolute even in a
// quantized file, so scale and offset apply directly, without the running sum that readTopology
// keeps for arcs.
struct Decoder {
  bool quantized = false;
  double sx = 1, sy = 1, tx = 0, ty = 0;
  LonLat point(const json& p) const {
    double x = 0, y = 0;
    numberPair(p, x, y);
    if (quantized) return {x * sx + tx, y * sy + ty};
    return {x, y};
  }
};

void readTopoGeometry(const json& g, const Decoder& dec, std::vector<Shape>& out) {
  if (!g.is_object()) return;
  std::string type = jsonText(g, "type");
  // A collection is flattened: its members become shapes of their own in the same list, at any
  // depth, and the id and properties of the collection itself are not carried over.
  if (type == "GeometryCollection") {
    if (g.contains("geometries") && g["geometries"].is_array())
      for (const json& c : g["geometries"]) readTopoGeometry(c, dec, out);
    return;
  }
  Shape s;
  s.type = type;
  s.id = idText(g);
  if (g.contains("properties") && g["properties"].is_object()) s.properties = g["properties"];
  const json arcs = g.contains("arcs") ? g["arcs"] : json();
  if (type == "Polygon") {
    // Arc references are copied without checking them against the arc list; an index out of range
    // is dealt with later, when arcLine returns an empty line for it.
    std::vector<std::vector<int>> poly;
    if (arcs.is_array())
      for (const json& ring : arcs) poly.push_back(refList(ring));
    s.polygons.push_back(poly);
  } else if (type == "MultiPolygon") {
    if (arcs.is_array())
      for (const json& p : arcs) {
        std::vector<std::vector<int>> poly;
        if (p.is_array())
          for (const json& ring : p) poly.push_back(refList(ring));
        s.polygons.push_back(poly);
      }
  } else if (type == "LineString") {
    s.lines.push_back(refList(arcs));
  } else if (type == "MultiLineString") {
    if (arcs.is_array())
      for (const json& l : arcs) s.lines.push_back(refList(l));
  } else if (type == "Point") {
    if (g.contains("coordinates")) s.points.push_back(dec.point(g["coordinates"]));
  } else if (type == "MultiPoint") {
    if (g.contains("coordinates") && g["coordinates"].is_array())
      for (const json& p : g["coordinates"]) s.points.push_back(dec.point(p));
  }
  out.push_back(std::move(s));  // a shape without geometry keeps its id and name
}

// ------------------------------------------------------------ GeoJSON arcs

using Key = std::pair<long long, long long>;
// Rounds to steps of 1e-7 degree, about a centimetre on the ground, so that positions can be
// compared exactly and used as map keys. For example 12.34567891 and 12.34567889 both become
// 123456789.
Key keyOf(const LonLat& p) { return {std::llround(p.lon * 1e7), std::llround(p.lat * 1e7)}; }

Line readPositions(const json& a) {
  Line out;
  if (!a.is_array()) return out;
  for (const json& p : a) {
    double x = 0, y = 0;
    if (!numberPair(p, x, y)) continue;
    LonLat q{x, y};
    // Repeated neighbours are dropped because a point would otherwise count as its own neighbour
    // in buildArcs and could turn into a false junction.
    if (!out.empty() && keyOf(out.back()) == keyOf(q)) continue;
    out.push_back(q);
  }
  return out;
}

// A GeoJSON part before its arcs are found: a ring or a line, and where its
// arc references go.
struct Part {
  Line pts;
  bool ring = false;
  size_t shape = 0;
  int polygon = -1;  // -1 for a line
  int ringIndex = 0;
};

// Collects points into parts and reserves an empty slot in the shape for each ring or line;
// buildArcs fills the slots later. Unlike the TopoJSON reader, it gathers all members of a
// GeometryCollection into the one shape.
void readGeoGeometry(const json& g, size_t shape, std::vector<Part>& parts, Shape& s) {
  if (!g.is_object()) return;
  std::string type = jsonText(g, "type");
  const json c = g.contains("coordinates") ? g["coordinates"] : json();
  auto polygon = [&](const json& rings) {
    int pi = int(s.polygons.size());
    s.polygons.emplace_back();
    if (!rings.is_array()) return;
    int ri = 0;
    for (const json& r : rings) {
      Line pts = readPositions(r);
      // Rings are held without their closing point, so that neighbours can be taken modulo the
      // length; buildArcs puts the point back. A B C A is kept as three points, while A B A
      // shrinks to two and is skipped.
      if (pts.size() >= 2 && keyOf(pts.front()) == keyOf(pts.back())) pts.pop_back();
      if (pts.size() < 3) continue;
      s.polygons[pi].emplace_back();
      // The ring number advances only for rings that are kept, in step with the slot added just
      // above, so it stays a valid index when a ring is skipped.
      parts.push_back({pts, true, shape, pi, ri++});
    }
  };
  auto line = [&](const json& l) {
    Line pts = readPositions(l);
    if (pts.size() < 2) return;
    s.lines.emplace_back();
    parts.push_back({pts, false, shape, -1, int(s.lines.size()) - 1});
  };
  // Only the outermost geometry sets the type, so a shape read from a collection stays a
  // GeometryCollection when its members are read.
  if (s.type.empty()) s.type = type;
  if (type == "Polygon") {
    polygon(c);
  } else if (type == "MultiPolygon") {
    if (c.is_array())
      for (const json& p : c) polygon(p);
  } else if (type == "LineString") {
    line(c);
  } else if (type == "MultiLineString") {
    if (c.is_array())
      for (const json& l : c) line(l);
  } else if (type == "Point") {
    double x = 0, y = 0;
    if (numberPair(c, x, y)) s.points.push_back({x, y});
  } else if (type == "MultiPoint") {
    if (c.is_array())
      for (const json& p : c) {
        double x = 0, y = 0;
        if (numberPair(p, x, y)) s.points.push_back({x, y});
      }
  } else if (type == "GeometryCollection") {
    if (g.contains("geometries") && g["geometries"].is_array())
      for (const json& sub : g["geometries"]) readGeoGeometry(sub, shape, parts, s);
  }
}

// Finds the arcs of the parts: a point where more than two distinct
// neighbours meet, or where a line ends, cuts the parts there; pieces that
// run over the same points are one arc.
void buildArcs(std::vector<Part>& parts, Topology& topo) {
  std::map<Key, std::set<Key>> neighbours;
  std::set<Key> ends;
  for (const Part& p : parts) {
    size_t n = p.pts.size();
    for (size_t i = 0; i < n; ++i) {
      Key k = keyOf(p.pts[i]);
      // Rings wrap round, so the first point has the last as a neighbour; lines do not. Because
      // the neighbours form a set, a border shared by two rings counts once, whichever way each
      // runs.
      if (p.ring || i > 0) neighbours[k].insert(keyOf(p.pts[(i + n - 1) % n]));
      if (p.ring || i + 1 < n) neighbours[k].insert(keyOf(p.pts[(i + 1) % n]));
    }
    if (!p.ring) {
      ends.insert(keyOf(p.pts.front()));
      ends.insert(keyOf(p.pts.back()));
    }
  }
  auto junction = [&](const LonLat& q) {
    Key k = keyOf(q);
    return ends.count(k) > 0 || neighbours[k].size() > 2;
  };
  std::map<std::vector<Key>, int> known;
  auto arcRef = [&](const Line& piece) {
    std::vector<Key> fwd, rev;
    for (const LonLat& q : piece) fwd.push_back(keyOf(q));
    rev.assign(fwd.rbegin(), fwd.rend());
    auto it = known.find(fwd);
    if (it != known.end()) return it->second;
    it = known.find(rev);
    // The complement marks a reversed arc, because a minus sign could not tell arc 0 from its
    // reverse: ~0 is -1 and ~2 is -3.
    if (it != known.end()) return ~it->second;
    int idx = int(topo.arcs.size());
    // The points of the first piece found stand for later ones with the same keys, so shapes on
    // both sides of a border get exactly the same coordinates.
    topo.arcs.push_back(piece);
    known[fwd] = idx;
    return idx;
  };
  for (Part& p : parts) {
    Line pts = p.pts;
    std::vector<int> refs;
    if (p.ring) {
      size_t n = pts.size(), start = n;
      for (size_t i = 0; i < n && start == n; ++i)
        if (junction(pts[i])) start = i;
      if (start == n) {
        // No junction: the whole ring is one arc, started at its least point
        // so that the same ring found twice is one arc.
        size_t least = 0;
        for (size_t i = 1; i < n; ++i)
          if (keyOf(pts[i]) < keyOf(pts[least])) least = i;
        Line ring(pts.begin() + long(least), pts.end());
        ring.insert(ring.end(), pts.begin(), pts.begin() + long(least));
        ring.push_back(ring.front());
        refs.push_back(arcRef(ring));
      } else {
        // Starting at a junction keeps the ring's first point from cutting an arc in the middle of
        // a shared border.
        Line ring(pts.begin() + long(start), pts.end());
        ring.insert(ring.end(), pts.begin(), pts.begin() + long(start));
        ring.push_back(ring.front());
        Line piece{ring[0]};
        for (size_t i = 1; i < ring.size(); ++i) {
          piece.push_back(ring[i]);
          if (i + 1 == ring.size() || junction(ring[i])) {
            refs.push_back(arcRef(piece));
            // The cut point ends one piece and begins the next, so consecutive arcs share it;
            // joinArcs drops the copy.
            piece = Line{ring[i]};
          }
        }
      }
    } else {
      Line piece{pts[0]};
      for (size_t i = 1; i < pts.size(); ++i) {
        piece.push_back(pts[i]);
        if (i + 1 == pts.size() || junction(pts[i])) {
          refs.push_back(arcRef(piece));
          piece = Line{pts[i]};
        }
      }
    }
    Shape& s = topo.objects["features"][p.shape];
    if (p.polygon >= 0)
      s.polygons[size_t(p.polygon)][size_t(p.ringIndex)] = refs;
    else
      s.lines[size_t(p.ringIndex)] = refs;
  }
}

}  // namespace

std::string jsonText(const json& obj, const char* key) {
  if (!obj.is_object()) return "";
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : "";
}

// The result is cleared first, so a document that is refused leaves an empty topology.
bool readTopology(const json& doc, Topology& out, std::string& error) {
  out = Topology();
  if (!doc.is_object() || jsonText(doc, "type") != "Topology" || !doc.contains("arcs") ||
      !doc["arcs"].is_array()) {
    error = "not a TopoJSON topology";
    return false;
  }
  Decoder dec;
  if (doc.contains("transform") && doc["transform"].is_object()) {
    const json& t = doc["transform"];
    if (t.contains("scale") && t.contains("translate") && numberPair(t["scale"], dec.sx, dec.sy) &&
        numberPair(t["translate"], dec.tx, dec.ty))
      dec.quantized = true;
  }
  for (const json& a : doc["arcs"]) {
    Line arc;
    double x = 0, y = 0;
    if (a.is_array()) {
      for (const json& p : a) {
        double dx = 0, dy = 0;
        if (!numberPair(p, dx, dy)) continue;
        if (dec.quantized) {
          // Quantized arcs hold steps from the point before, starting at zero for each arc. With
          // scale 0.01 and offset 10, the x values 100 and 1 give 11.00 and 11.01.
          x += dx;
          y += dy;
          arc.push_back({x * dec.sx + dec.tx, y * dec.sy + dec.ty});
        } else {
          arc.push_back({dx, dy});
        }
        out.minLat = std::min(out.minLat, arc.back().lat);
      }
    }
    out.arcs.push_back(std::move(arc));
  }
  if (doc.contains("objects") && doc["objects"].is_object())
    for (const auto& [name, obj] : doc["objects"].items()) readTopoGeometry(obj, dec, out.objects[name]);
  return true;
}

bool readGeoJson(const json& doc, Topology& out, std::string& error) {
  out = Topology();
  if (!doc.is_object()) {
    error = "not a GeoJSON object";
    return false;
  }
  std::vector<const json*> features;
  std::string type = jsonText(doc, "type");
  if (type == "FeatureCollection") {
    if (!doc.contains("features") || !doc["features"].is_array()) {
      error = "a FeatureCollection without features";
      return false;
    }
    for (const json& f : doc["features"]) features.push_back(&f);
  } else {
    // Anything but a collection is taken as one feature, which also lets a bare geometry through.
    features.push_back(&doc);
  }
  std::vector<Part> parts;
  std::vector<Shape>& shapes = out.objects["features"];
  for (const json* f : features) {
    if (!f->is_object()) continue;
    Shape s;
    s.id = idText(*f);
    const json* geom = f;
    if (jsonText(*f, "type") == "Feature") {
      if (f->contains("properties") && (*f)["properties"].is_object()) s.properties = (*f)["properties"];
      geom = f->contains("geometry") ? &(*f)["geometry"] : nullptr;
    }
    // The shape is added even without geometry. Reading the geometry adds no shapes, so the
    // reference to the last one stays valid during the call.
    shapes.push_back(s);
    if (geom) readGeoGeometry(*geom, shapes.size() - 1, parts, shapes.back());
  }
  if (shapes.empty()) {
    error = "no features";
    return false;
  }
  // This must wait until every feature is read, because a point may become a junction only through
  // a later feature.
  buildArcs(parts, out);
  for (const Line& a : out.arcs)
    for (const LonLat& p : a) out.minLat = std::min(out.minLat, p.lat);
  return true;
}

Line arcLine(const Topology& topo, int ref) {
  bool reversed = ref < 0;
  size_t i = size_t(reversed ? ~ref : ref);
  if (i >= topo.arcs.size()) return {};
  Line l = topo.arcs[i];
  if (reversed) std::reverse(l.begin(), l.end());
  return l;
}

Line joinArcs(const Topology& topo, const std::vector<int>& refs) {
  Line out;
  for (int r : refs) {
    Line a = arcLine(topo, r);
    if (a.empty()) continue;
    size_t from = (!out.empty() && out.back() == a.front()) ? 1 : 0;
    out.insert(out.end(), a.begin() + long(from), a.end());
  }
  return out;
}

// Counts how often the chosen shapes refer to each arc, in either direction. A border between two
// chosen shapes gets 2, an outer edge 1; an empty id list chooses every shape.
std::vector<int> arcUse(const Topology& topo, const std::string& object,
                        const std::vector<std::string>& ids) {
  std::vector<int> use(topo.arcs.size(), 0);
  auto it = topo.objects.find(object);
  if (it == topo.objects.end()) return use;
  std::set<std::string> wanted(ids.begin(), ids.end());
  auto count = [&](const std::vector<int>& refs) {
    for (int r : refs) {
      size_t i = size_t(r < 0 ? ~r : r);
      if (i < use.size()) ++use[i];
    }
  };
  for (const Shape& s : it->second) {
    if (!wanted.empty() && !wanted.count(s.id)) continue;
    for (const auto& poly : s.polygons)
      for (const auto& ring : poly) count(ring);
    for (const auto& l : s.lines) count(l);
  }
  return use;
}

// The first ring of a polygon adds to the area and the others are holes. Outer rings of 10 and 3
// with a hole of 2 in the first give 11, and the centre is that of the ring of 10. If no outer
// ring has a positive area the result is false and centre is not set.
bool shapeArea(const Topology& topo, const Shape& s, double& area, LonLat& centre) {
  area = 0;
  double largest = 0;
  for (const auto& poly : s.polygons) {
    for (size_t r = 0; r < poly.size(); ++r) {
      Line ring = joinArcs(topo, poly[r]);
      double a = groundArea(ring);
      if (r == 0) {
        area += a;
        if (a > largest) {
          largest = a;
          centre = ringCentroid(ring);
        }
      } else {
        area -= a;
      }
    }
  }
  if (area < 0) area = 0;
  return largest > 0;
}

Line shapePoints(const Topology& topo, const Shape& s) {
  Line out;
  for (const auto& poly : s.polygons)
    for (const auto& ring : poly) {
      Line l = joinArcs(topo, ring);
      out.insert(out.end(), l.begin(), l.end());
    }
  for (const auto& refs : s.lines) {
    Line l = joinArcs(topo, refs);
    out.insert(out.end(), l.begin(), l.end());
  }
  out.insert(out.end(), s.points.begin(), s.points.end());
  return out;
}

}  // namespace tarvo::mapbuild
