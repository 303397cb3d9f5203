// An operator's own map from any GeoJSON or TopoJSON file, and putting its
// entry into an index.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/text.h"
#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {

using nlohmann::json;

namespace {

// A number comes back as its JSON text, so an id of 12 can label a shape as "12". A missing key, a
// boolean, a null or a nested value gives an empty string, which means no label to the caller.
std::string propertyText(const json& props, const std::string& key) {
  if (!props.is_object() || !props.contains(key)) return "";
  const json& v = props[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return v.dump();
  return "";
}

// Text goes through val and its result stands as it is; the fallback serves for a missing key and
// for values that are neither number nor text.
double propertyNumber(const json& props, const std::string& key, double fallback) {
  if (!props.is_object() || !props.contains(key)) return fallback;
  const json& v = props[key];
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return val(v.get<std::string>());
  return fallback;
}

}  // namespace

bool buildCustomMap(const CustomMap& custom, const std::string& home, IndexEntry& entry, std::string& log,
                    std::string& error) {
  std::string bytes;
  if (!readFile(custom.input, bytes)) {
    error = "cannot read " + custom.input;
    return false;
  }
  // Parsing runs with exceptions off, so bad input yields a discarded value that has to be tested
  // before use.
  json doc = json::parse(bytes, nullptr, false);
  if (doc.is_discarded()) {
    error = custom.input + " is not JSON";
    return false;
  }
  Topology t;
  bool ok = doc.is_object() && jsonText(doc, "type") == "Topology" ? readTopology(doc, t, error)
                                                                      : readGeoJson(doc, t, error);
  if (!ok) {
    error = custom.input + ": " + error;
    return false;
  }
  std::string name = upper(custom.name);
  if (instr(name, ".") == 0) name += ".MAP";
  int dot = instr(name, ".");
  // instr counts from 1 and gives 0 for no match. For MYAREA.MAP the dot is at 7 and 10 - 7 leaves
  // three characters of extension; a dot at 2 to 9 means a base name of one to eight characters.
  // Slashes are refused because the name becomes part of a path below.
  if (dot < 2 || dot > 9 || int(name.size()) - dot > 3 || instr(name, "\\") || instr(name, "/")) {
    error = "the map name must be a DOS name of 8.3 characters, e.g. MYAREA.MAP";
    return false;
  }

  std::vector<SourceLine> lines;
  std::vector<Label> labels;
  // Arc numbers already drawn, kept across all objects and shapes. The first shape to use a shared
  // arc decides its class.
  std::set<int> drawn;
  // Gathers the drawn points and the label points, both for the test for an empty map and for the
  // box worked out when none was given.
  Line all;
  for (const auto& [object, shapes] : t.objects) {
    for (const Shape& s : shapes) {
      int cls = int(std::lround(propertyNumber(s.properties, "class", custom.lineClass)));
      if (cls < 1 || cls > 15) cls = custom.lineClass;
      auto addRefs = [&](const std::vector<int>& refs) {
        for (int r : refs) {
          // A negative reference means the arc is run backwards and stores its complement: -1 is
          // arc 0, -3 is arc 2. Direction does not matter for drawing, so both forms count as the
          // same arc.
          int i = r < 0 ? ~r : r;
          if (!drawn.insert(i).second) continue;  // a shared border once
          for (const Line& piece : dropArtificialEdges(arcLine(t, i), t.minLat)) {
            lines.push_back({cls, piece});
            all.insert(all.end(), piece.begin(), piece.end());
          }
        }
      };
      for (const auto& poly : s.polygons)
        for (const auto& ring : poly) addRefs(ring);
      for (const auto& l : s.lines) addRefs(l);
      std::string text = trimRight(left(asciiText(propertyText(s.properties, custom.labelKey)), LabelWidth));
      for (const LonLat& p : s.points) {
        all.push_back(p);
        if (!text.empty())
          labels.push_back({text, p.lat, p.lon, propertyNumber(s.properties, "range", custom.labelRange), 10});
      }
      double area = 0;
      LonLat c;
      if (!text.empty() && shapeArea(t, s, area, c))
        labels.push_back({text, c.lat, c.lon,
                          propertyNumber(s.properties, "range", areaLabelRange(area, int(text.size()))), 20});
    }
  }
  if (all.empty()) {
    error = custom.input + " holds no lines or points";
    return false;
  }
  Box area = custom.box;
  if (!custom.haveBox) {
    double lonSum = 0;
    for (const LonLat& p : all) lonSum += p.lon;
    // West-positive mean longitude, the middle of the 360-degree window the points are brought
    // into. Longitudes 170, 175 and -175 give -56.67, so the last one moves from 175 to -185 and
    // the box runs from -185 to -170.
    double centre = -lonSum / double(all.size());
    area = {1e9, -1e9, 1e9, -1e9};
    for (const LonLat& p : all) {
      double w = -p.lon;
      while (w < centre - 180) w += 360;
      while (w >= centre + 180) w -= 360;
      area.latMin = std::min(area.latMin, p.lat), area.latMax = std::max(area.latMax, p.lat);
      area.westMin = std::min(area.westMin, w), area.westMax = std::max(area.westMax, w);
    }
    // A map of a single point still covers a little ground.
    area.latMin -= 0.05, area.latMax += 0.05, area.westMin -= 0.05, area.westMax += 0.05;
  }
  std::string title = custom.title.empty() ? name : asciiText(custom.title);
  entry = entryFor(area, name, title);
  Box cover = coverFor(entry);
  Frame frame = frameFor(cover);
  BuiltMap m = buildMap(name, title, frame, lines, labels, (cover.westMin + cover.westMax) / 2);
  std::string out = writeMapFile(m, {"Built by tarvo-mapbuild from " + asciiText(custom.input), ""});
  // The text is parsed again before anything is written, so a map that cannot be read back leaves
  // the file on disk untouched.
  ParsedMap back;
  if (!parseMapFile(out, back, error)) {
    error = name + " does not read back: " + error;
    return false;
  }
  std::string path = home + "/MAPS/" + name;
  if (!writeFile(path, out)) {
    error = "cannot write " + path;
    return false;
  }
  log += describeMap(path, back) + "\n";
  if (m.droppedLabels) log += "  " + std::to_string(m.droppedLabels) + " labels left out (at most 199)\n";
  char tol[32];
  std::snprintf(tol, sizeof tol, "%.4f", m.tolerance);
  log += std::string("  simplified to ") + tol + " degrees\n";
  return true;
}

bool addToIndex(const std::string& indexPath, const IndexEntry& entry, std::string& error) {
  std::string text;
  if (!readFile(indexPath, text)) {
    error = "cannot read " + indexPath;
    return false;
  }
  MapIndex ix;
  // The parsed index serves as a check alone; the edits below are made on the text.
  if (!parseIndex(text, ix, error)) {
    error = indexPath + ": " + error;
    return false;
  }
  // Work on the lines themselves so that comments and blanks stay.
  std::vector<std::string> lines;
  for (size_t p = 0; p < text.size();) {
    size_t e = text.find('\n', p);
    if (e == std::string::npos) e = text.size();
    std::string l = text.substr(p, e - p);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    p = e + 1;
  }
  MapIndex one;
  one.entries.push_back(entry);
  std::string mine = writeIndex(one);
  // The entry's line is formatted by writing an index of one entry and cutting it out: 11 is the
  // length of the marker with its CRLF, and the 2 drops the CRLF at the end. This relies on
  // writeIndex ending with the entry.
  size_t begin = mine.find("* BEGIN *\r\n") + 11;
  std::string newLine = mine.substr(begin, mine.size() - begin - 2);
  size_t i = 0;
  while (i < lines.size() && trim(lines[i]) != "* BEGIN *") ++i;
  size_t insertAt = lines.size();
  bool replaced = false;
  int count = 0;
  for (size_t k = i + 1; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    if (l.empty() || l[0] == ' ' || l[0] == '*') continue;
    int comma = instr(l, ",");
    std::string file = upper(trim(comma ? left(l, comma - 1) : l));
    // A map already listed keeps its place, even if its size has changed, and does not count
    // against the limit.
    if (file == upper(entry.file)) {
      lines[k] = newLine;
      replaced = true;
      break;
    }
    ++count;
    // The size is the fourth field. In "A.MAP,40,75,60" the commas are at 6, 9 and 12, so it is
    // read from character 13.
    int c2 = comma ? instr(comma + 1, l, ",") : 0;
    int c3 = c2 ? instr(c2 + 1, l, ",") : 0;
    double size = c3 ? val(mid(l, c3 + 1)) : 0;
    // The new line goes before the first smaller map, after those of equal size, which keeps a
    // list sorted largest first in order.
    if (insertAt == lines.size() && size < entry.size) insertAt = k;
  }
  if (!replaced) {
    if (count + 1 > MaxIndexEntries) {
      error = indexPath + " already lists " + std::to_string(count) + " maps";
      return false;
    }
    lines.insert(lines.begin() + long(insertAt), newLine);
  }
  std::string out;
  // Lines end in CRLF whatever they had before; blank lines at the end are then cut so that
  // repeated runs do not pile them up.
  for (const std::string& l : lines) out += l + "\r\n";
  while (out.size() >= 4 && out.compare(out.size() - 4, 4, "\r\n\r\n") == 0) out.resize(out.size() - 2);
  if (!writeFile(indexPath, out)) {
    error = "cannot write " + indexPath;
    return false;
  }
  return true;
}

}  // namespace tarvo::mapbuild
