// tarvo-mapbuild: builds the station's map files and indexes.
//
//   tarvo-mapbuild --default DATADIR HOME [--stamp TEXT]
//       the default map set from the npm packages under DATADIR/node_modules
//       into HOME/MAPS and HOME/MAPLISTS (MAPLIST.APR and MAPLIST.WOR)
//   tarvo-mapbuild --from FILE.geojson --name NAME.MAP [--home DIR]
//       [--title TEXT] [--class N] [--label-key KEY] [--label-range R]
//       [--box SOUTH,NORTH,WEST,EAST] [--add-to MAPLIST.EXT]
//       an operator's own map from a GeoJSON or TopoJSON file
//   tarvo-mapbuild --check FILE...
//       reads map files back and tells their records, labels and bounds
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "mapbuild/mapbuild.h"

using namespace tarvo;
using namespace tarvo::mapbuild;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: tarvo-mapbuild --default DATADIR HOME [--stamp TEXT]\n"
               "       tarvo-mapbuild --from FILE --name NAME.MAP [--home DIR] [--title TEXT]\n"
               "                      [--class N] [--label-key KEY] [--label-range R]\n"
               "                      [--box SOUTH,NORTH,WEST,EAST] [--add-to MAPLIST.EXT]\n"
               "       tarvo-mapbuild --check FILE...\n");
  return 2;
}

int check(const std::vector<std::string>& files) {
  int bad = 0;
  for (const std::string& f : files) {
    std::string bytes, why;
    ParsedMap m;
    if (!readFile(f, bytes)) {
      std::printf("%s: cannot read\n", f.c_str());
      ++bad;
    } else if (!parseMapFile(bytes, m, why)) {
      std::printf("%s: BAD: %s\n", f.c_str(), why.c_str());
      ++bad;
    } else {
      std::printf("%s\n", describeMap(f, m).c_str());
    }
  }
  return bad ? 1 : 0;
}

// The list of files the default build wrote, headed by its stamp; files of
// an earlier build that this one no longer makes are removed.
bool writeStamp(const std::string& home, const std::string& stamp, const std::vector<std::string>& files) {
  std::string listPath = home + "/MAPS/BUILT.LST";
  std::string old;
  std::set<std::string> now(files.begin(), files.end());
  if (readFile(listPath, old)) {
    size_t p = old.find('\n');
    while (p != std::string::npos && p + 1 < old.size()) {
      size_t e = old.find('\n', p + 1);
      std::string n = trimRight(old.substr(p + 1, (e == std::string::npos ? old.size() : e) - p - 1));
      if (!n.empty() && !now.count(n) && n.find("..") == std::string::npos) {
        std::error_code ec;
        std::filesystem::remove(home + "/" + n, ec);
      }
      p = e;
    }
  }
  std::string list = stamp + "\n";
  for (const std::string& n : files) list += n + "\n";
  return writeFile(listPath, list);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) return usage();
  if (a[0] == "--check") {
    if (a.size() < 2) return usage();
    return check({a.begin() + 1, a.end()});
  }
  if (a[0] == "--default") {
    if (a.size() < 3) return usage();
    std::string stamp = "unstamped";
    for (size_t i = 3; i + 1 < a.size(); i += 2)
      if (a[i] == "--stamp") stamp = a[i + 1];
    std::string log, error;
    std::vector<std::string> written;
    if (!buildDefaultSet(a[1], a[2], log, error, written)) {
      std::fprintf(stderr, "tarvo-mapbuild: %s\n", error.c_str());
      return 1;
    }
    std::fputs(log.c_str(), stdout);
    if (!writeStamp(a[2], stamp, written)) {
      std::fprintf(stderr, "tarvo-mapbuild: cannot write %s/MAPS/BUILT.LST\n", a[2].c_str());
      return 1;
    }
    return 0;
  }
  if (a[0] == "--from") {
    CustomMap custom;
    std::string home = "data", addTo;
    if (a.size() < 2) return usage();
    custom.input = a[1];
    for (size_t i = 2; i < a.size(); ++i) {
      if (i + 1 >= a.size()) return usage();
      const std::string& k = a[i];
      const std::string& v = a[++i];
      if (k == "--name") custom.name = v;
      else if (k == "--home") home = v;
      else if (k == "--title") custom.title = v;
      else if (k == "--class") custom.lineClass = int(val(v));
      else if (k == "--label-key") custom.labelKey = v;
      else if (k == "--label-range") custom.labelRange = val(v);
      else if (k == "--add-to") addTo = v;
      else if (k == "--box") {
        // SOUTH,NORTH,WEST,EAST in degrees; longitudes west positive.
        std::vector<double> n;
        for (int p = 1; p <= int(v.size());) {
          int c = instr(p, v, ",");
          if (c == 0) c = int(v.size()) + 1;
          n.push_back(val(mid(v, p, c - p)));
          p = c + 1;
        }
        if (n.size() != 4) return usage();
        custom.haveBox = true;
        custom.box = {n[0], n[1], n[3], n[2]};
      } else {
        return usage();
      }
    }
    if (custom.name.empty()) return usage();
    std::string log, error;
    IndexEntry e;
    if (!buildCustomMap(custom, home, e, log, error)) {
      std::fprintf(stderr, "tarvo-mapbuild: %s\n", error.c_str());
      return 1;
    }
    std::fputs(log.c_str(), stdout);
    MapIndex one;
    one.entries.push_back(e);
    std::string line = writeIndex(one);
    line = line.substr(line.find("* BEGIN *") + 11);
    std::printf("Index entry: %s", line.c_str());
    if (!addTo.empty()) {
      std::string path = addTo.find('/') == std::string::npos ? home + "/MAPLISTS/" + addTo : addTo;
      if (!addToIndex(path, e, error)) {
        std::fprintf(stderr, "tarvo-mapbuild: %s\n", error.c_str());
        return 1;
      }
      std::printf("Added to %s\n", path.c_str());
    }
    return 0;
  }
  return usage();
}
