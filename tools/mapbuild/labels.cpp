// Label texts and the ranges at which labels show, and splitting a set of
// labels that is too large for one map.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/text.h"
#include "mapbuild/mapbuild.h"

namespace tarvo::mapbuild {

namespace {

// Base letters of U+00C0..U+00FF and U+0100..U+017F; '*' drops the character.
constexpr std::string_view Latin1 = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
constexpr std::string_view LatinA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Two significant digits: ranges stay readable in the files.
double roundRange(double r) {
  if (r <= 0) return 0;
  // p is the place value of the second digit: for 347 it is 10, giving 350.
  double p = std::pow(10.0, std::floor(std::log10(r)) - 1);
  return std::round(r / p) * p;
}

}  // namespace

// Decodes UTF-8 by hand and maps each character to one ASCII letter or to nothing: the bytes C3 A9
// give U+00E9, which becomes e.
std::string asciiText(std::string_view s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    size_t len = 1;
    if (c >= 0xF0) len = 4, cp = c & 0x07;
    else if (c >= 0xE0) len = 3, cp = c & 0x0F;
    else if (c >= 0xC0) len = 2, cp = c & 0x1F;
    else if (c >= 0x80) len = 1, cp = 0xFFFD;
    // A sequence cut off by the end of the text stops the loop; what came before is kept.
    if (i + len > s.size()) break;
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    char ch = 0;
    if (cp >= 32 && cp < 127) ch = char(cp);
    else if (cp >= 0xC0 && cp < 0x100) ch = Latin1[cp - 0xC0];
    else if (cp >= 0x100 && cp < 0x180) ch = LatinA[cp - 0x100];
    if (ch == 0 || ch == '*' || ch == ',' || ch == '"') continue;
    out += ch;
  }
  return trim(out);
}

std::string fitName(const std::string& name, int width) {
  std::string s = trim(name);
  if (int(s.size()) <= width) return s;
  std::vector<std::string> words;
  for (int p = 1; p <= int(s.size());) {
    int sp = instr(p, s, " ");
    // Positions here count from 1, and 0 means no further space, so the last word runs to the end.
    if (sp == 0) sp = int(s.size()) + 1;
    if (sp > p) words.push_back(mid(s, p, sp - p));
    p = sp + 1;
  }
  auto joined = [&] {
    std::string j;
    for (const std::string& w : words) j += (j.empty() ? "" : " ") + w;
    return j;
  };
  // Words shrink to initials from the left until the name fits; the last word stays whole. "New
  // York City" at width 10 passes "N York City" (11) and returns "N Y City".
  for (size_t w = 0; w + 1 < words.size(); ++w) {
    words[w] = left(words[w], 1);
    if (int(joined().size()) <= width) return joined();
  }
  return trimRight(left(joined(), width));
}

double areaLabelRange(double area, int len) {
  // The square root stands for the area's width, and longer labels get a smaller range: area 4
  // with 10 characters gives 2 * 2000 / 10 = 400.
  double r = std::sqrt(std::max(area, 0.0)) * 2000.0 / std::max(len, 4);
  return std::clamp(roundRange(r), 1.0, 8192.0);
}

double countyLabelRange(double area) {
  // The station's warning circle has radius (range / 2) x pixels per degree
  // / 51 on a screen whose x pixels are 1.3714 per degree of latitude on the
  // ground: a ground radius of range / 139.9 degrees.
  double r = 139.9 * std::sqrt(std::max(area, 0.0) / 3.14159265358979);
  return std::max(1.0, std::round(r * 10) / 10);
}

double cityLabelRange(long pop, bool capital) {
  static const struct {
    long pop;
    double range;
  } steps[] = {{2000000, 512}, {1000000, 256}, {500000, 128}, {250000, 64},
               {100000, 32},   {50000, 16},    {25000, 8},    {10000, 4}};
  double r = 2;
  // The steps run from large to small, so the first match is the highest one reached: 600000 gives
  // 128, or 256 for a capital.
  for (const auto& s : steps)
    if (pop >= s.pop) {
      r = s.range;
      break;
    }
  return capital ? r * 2 : r;
}

// Splits by count, not by distance: halves by latitude, then each half by longitude, until each
// group fits. Ten points with limit 4 give groups of 2, 3, 2 and 3. Names are appended in step
// with the groups, so names must come in empty for the indexes to match.
std::vector<std::vector<int>> splitByLimit(const std::vector<LonLat>& pts, int limit,
                                           std::vector<std::string>& names) {
  std::vector<std::vector<int>> out;
  std::vector<int> all(pts.size());
  std::iota(all.begin(), all.end(), 0);
  struct Job {
    std::vector<int> idx;
    std::string name;
  };
  std::vector<Job> todo{{all, ""}};
  while (!todo.empty()) {
    Job j = std::move(todo.front());
    todo.erase(todo.begin());
    // A limit below 1 counts as 1; otherwise a single point would be split forever.
    if (int(j.idx.size()) <= std::max(limit, 1)) {
      out.push_back(j.idx);
      names.push_back(j.name);
      continue;
    }
    std::vector<int> byLat = j.idx;
    std::stable_sort(byLat.begin(), byLat.end(),
                     [&](int a, int b) { return pts[size_t(a)].lat > pts[size_t(b)].lat; });
    size_t half = byLat.size() / 2;
    std::vector<int> north(byLat.begin(), byLat.begin() + long(half));
    std::vector<int> south(byLat.begin() + long(half), byLat.end());
    std::vector<Job> parts;
    for (auto [part, ns] : {std::pair{north, "N"}, std::pair{south, "S"}}) {
      std::stable_sort(part.begin(), part.end(),
                       [&](int a, int b) { return pts[size_t(a)].lon < pts[size_t(b)].lon; });
      // A half with one point gives an empty W group, which is still output with its name.
      size_t h = part.size() / 2;
      parts.push_back({std::vector<int>(part.begin(), part.begin() + long(h)), j.name + ns + "W"});
      parts.push_back({std::vector<int>(part.begin() + long(h), part.end()), j.name + ns + "E"});
    }
    // Quadrants keep their place in the order: NW, NE, SW, SE.
    todo.insert(todo.begin(), parts.begin(), parts.end());
  }
  // Puts the indexes back in input order after the sorting by position.
  for (auto& g : out) std::sort(g.begin(), g.end());
  return out;
}

}  // namespace tarvo::mapbuild
