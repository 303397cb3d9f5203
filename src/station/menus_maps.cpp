// The MAPS menu with its PLOTS and MAP-CONFIG submenus and the mile marker.
// Every answer leaves a follow-up code that the menu carries out last.
#include <algorithm>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "features/features.h"
#include "features/help_pages.h"
#include "files/config_file.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "map/map_index.h"
#include "map/map_labels.h"
#include "map/map_overlays.h"
#include "map/map_view.h"
#include "station/command_menus.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

// Follow-up codes.
enum FollowUp {
  // featuresPrompt returns a plain int that followUp reads by these values, so renumbering must be
  // matched there. A code without a case does nothing.
  Nothing = 0,
  FullDraw = 1,
  Stations = 2,
  Labels = 3,
  ZoomKeys = 4,
  Borders = 6,
  Alternate = 7,
  StoreView = 8,
  ReadIndex = 9,
};

const char* const MileMarkFile = "SYSTEM\\MILEMARK.DAT";

// Returns the follow-up code for the answer. Plots that have drawn over the present picture return
// Nothing, since a full draw afterwards would start the map afresh.
int plotsMenu(State& st) {
  const std::string a =
      AskKey(st, "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, cFormat, PwrHtGn, RngRngs, Traffic");
  if (a == "B") {
    st.bordersOn = -1;
    // Borders is also the follow-up of the SHOW menu's MapOverlaps; this flag, 0 here and -1
    // there, is what tells the two requests apart.
    st.bordersOverlap = 0;
    st.labelScale = st.mapRange / 2;
    return Borders;
  }
  if (a == "C") {
    const std::string m = AskKey(st, "Automatic, Enable, Disable");
    // A, E and D become 0, 1 and 2, and other answers become -1. The length test keeps an empty
    // answer or a two-character extended key away from the search.
    st.capGridMode = (m.size() == 1 ? instr("AED", m) : 0) - 1;
    // Disable needs the whole map redrawn to get rid of a grid already on it; the other modes just
    // draw over the picture.
    if (st.capGridMode == 2) return FullDraw;
    drawCapGrid(st, 64);
    return Nothing;
  }
  if (a == "D") {
    DfPlotMenu(st);  // draws its footprint over the picture itself
    return Nothing;
  }
  if (a == "P") {
    st.overlayDraw = 1;
    PhgPlotMenu(st);
    return FullDraw;
  }
  if (a == "G") {
    GridSquarePlot(st);
  } else if (a == "F") {
    // The cursor's position in compressed form: latitude and longitude.
    Record80 record = st.stationLine[0];
    const std::string table = padTo(record.mid(27, 1), 1);
    // The cursor position goes into a copy, so the own station's record keeps its position. A
    // blank table column is replaced by "/" before formatting.
    record.setMid(19, formatPosition(st.cursorLat, st.cursorLong, table == " " ? "/" : table));
    WriteArea(st, 4, 2, 8, mid(CompressPosition(record), 2, 8));
  } else if (a == "R") {
    RangeRings(st, -1);
  } else if (a == "T") {
    TrafficLines(st);
  }
  return Nothing;
}

// Directory listing on a cleared screen below a heading.
void listFiles(State& st, const std::string& heading, int row, const std::string& pattern) {
  Screen& sc = st.io.screen;
  UseTextPage(st);
  sc.clear();
  if (!heading.empty()) sc.print(heading);
  sc.locate(row, 1);
  PrintDirectory(st, pattern);
}

int mapConfigMenu(State& st) {
  const std::string a = AskKey(
      st, "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, OffsetDatum, Save");
  Screen& sc = st.io.screen;
  if (a == "B") {
    if (sc.colours() != 16) return Nothing;
    // AskNumber edits doubles, so the colours go through copies and are then rounded and held to 0
    // to 15: 17 becomes 15 and -3 becomes 0.
    double bg = st.textBackground, fg = st.textForeground;
    AskNumber(st, bg, "BACKground Color");
    AskNumber(st, fg, "Forground");
    st.textBackground = std::clamp(roundEven(bg), 0, 15);
    st.textForeground = std::clamp(roundEven(fg), 0, 15);
    sc.color(st.textForeground, st.textBackground);
    return Nothing;
  }
  if (a == "C") {
    std::string typed;
    AskText(st, st.mapListExtension, " Enter MAPLIST extension (USA,EAS,WES,MID,CEN,SE,NW,etc)",
            false, &typed);
    const std::string ext = upper(trim(typed));
    // An extension that is not recognised leaves the present one in force, and the index is read
    // again either way.
    if (IsMapListExtension(ext)) st.mapListExtension = ext;
    return ReadIndex;
  }
  if (a == "D") {
    listFiles(st, "MAP DISTRO's LOADED:", 5, "MAPS\\*.TXT");
  } else if (a == "L") {
    st.textScreenMode = 0;
    st.plainTextScreen = 0;
    sc.setActivePage(0);
    sc.setVisiblePage(0);
    listFiles(st, "", 1, "MAPLISTS\\*.*");
  } else if (a == "O") {
    AskNumber(st, st.mapOffsetNorth, "Offset map UP or DOWN(-). Enter offset in yards");
    AskNumber(st, st.mapOffsetWest, "Offset map LEFT or RIGHT(-). Enter offset in yards");
    return FullDraw;
  } else if (a == "S") {
    return StoreView;
  }
  return Nothing;
}

int showMenu(State& st) {
  const std::string a = AskKey(st, "SHOW:  Alternate(Map under this one), MapOverlaps");
  if (a == "A") {
    st.overlayDraw = 99;
    return Alternate;
  }
  if (a == "M") {
    st.bordersOn = -1;
    st.bordersOverlap = -1;
    return Borders;
  }
  return Nothing;
}

// The scan code a zoom answer of the menu stands for.
int zoomScan(const std::string& a) {
  if (a == "U") return scan::PgUp;
  if (a == "D") return scan::PgDn;
  return scan::Home;
}

void followUp(State& st, int code, const std::string& answer) {
  switch (code) {
    case FullDraw: DrawMap(st); break;
    case Stations: ReplotStations(st); break;
    case Labels: drawMapLabels(st); break;
    // The zoom answers take the same path as the real PgUp, PgDn and Home keys, so menu and
    // keyboard cannot drift apart.
    case ZoomKeys: ExtendedKey(st, extendedKey(zoomScan(answer))); break;
    case Borders: showMapBorders(st); break;
    case Alternate: showAlternateMap(st); break;
    case StoreView: SaveView(st); break;
    case ReadIndex:
      readMapIndex(st);
      RefreshStatusRows(st);
      break;
    default: break;
  }
}

// The comma-separated fields of a record, quotes and blanks removed.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> out;
  int start = 1;
  const int n = static_cast<int>(line.size());
  // Running to n + 1 yields a last empty field after a trailing comma: "A,B," gives three fields.
  // An empty line gives one empty field, so callers can read field 0 without a size check. Commas
  // inside quotes still split.
  while (start <= n + 1) {
    int comma = instr(start, line, ",");
    if (comma == 0) comma = n + 1;
    std::string f = trim(mid(line, start, comma - start));
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = mid(f, 2, static_cast<int>(f.size()) - 2);
    out.push_back(trim(f));
    start = comma + 1;
  }
  return out;
}

}  // namespace

void MapsMenu(State& st) {
  const std::string a = AskKey(
      st, "MAPS:  Config, Features, Lock, Mrkrs, Overlays, Plots, Show, Up,Dn,Home, <^>");
  st.lastMenuAnswer = a;
  int code = Nothing;
  // An extended key arrives as a zero character followed by its scan code. The four arrows pan;
  // other extended keys leave the code at Nothing.
  if (a.size() == 2 && a[0] == '\0') {
    const int sc = static_cast<unsigned char>(a[1]);
    if (sc == scan::Up || sc == scan::Down || sc == scan::Left || sc == scan::Right) {
      Pan(st, sc);  // the pan draws the map itself
    }
  } else if (a == "U" || a == "D" || a == "H") {
    code = ZoomKeys;
  } else if (a == "F") {
    code = featuresPrompt(st);
  } else if (a == "L") {
    lockMapSlot(st);
  } else if (a == "M") {
    MileMarker(st);
  } else if (a == "O") {
    PositionOverlayMenu(st);
  } else if (a == "C") {
    code = mapConfigMenu(st);
  } else if (a == "S") {
    code = showMenu(st);
  } else if (a == "P") {
    code = plotsMenu(st);
  }
  // The menu's drawing comes last, after the submenus have stored their settings, so the picture
  // shows the new values. The answer goes along because ZoomKeys needs it to pick the key.
  followUp(st, code, a);
}

// Each row holds road, direction, then a mile and coordinate for both ends of a stretch. The
// search does not stop at a match, so the last fitting row before END decides. When none fits, the
// result is false and both outputs stay untouched.
bool MileMarkerCoordinate(const std::vector<std::string>& lines, const std::string& road,
                          double mile, double& coordinate, bool& northSouth) {
  bool found = false;
  const std::string wanted = upper(trim(road));
  for (const std::string& line : lines) {
    const std::vector<std::string> f = fieldsOf(line);
    const std::string name = upper(f[0]);
    if (name == "END") break;
    if (f.size() < 6 || name != wanted) continue;
    const double m1 = val(f[2]), c1 = val(f[3]), m2 = val(f[4]), c2 = val(f[5]);
    // Only the first mile is compared, so a mile past the second end is extrapolated from that
    // row. Rows with equal miles are skipped because the next line divides by their difference.
    if (!(m1 < mile) || m2 == m1) continue;
    // Straight-line interpolation measured back from the second end. With mile 10 at 40.0 and mile
    // 30 at 41.0, mile 15 gives 41 - 15 * 1 / 20 = 40.25.
    coordinate = c2 - (m2 - mile) * (c2 - c1) / (m2 - m1);
    northSouth = upper(f[1]) == "NS";
    found = true;
  }
  return found;
}

void MileMarker(State& st) {
  // The road stays in the state and is offered as the default next time, while the mile starts
  // from 0 on each call.
  st.mileMarkRoad = AskText(st, st.mileMarkRoad, "Interstate");
  double mile = 0;
  AskNumber(st, mile, "MileMarker");
  std::vector<std::string> lines;
  if (!st.io.files.exists(MileMarkFile) || !st.io.files.readLines(MileMarkFile, lines)) return;
  double c = 0;
  bool northSouth = false;
  if (!MileMarkerCoordinate(lines, st.mileMarkRoad, mile, c, northSouth)) return;
  Screen& sc = st.io.screen;
  // A north-south road is marked by latitude, which is a horizontal line across the map; other
  // roads are marked by longitude, a vertical line.
  if (northSouth) {
    const double y = toScreenY(st, c);
    sc.line(10, y, 629, y, 15);
  } else {
    const double x = toScreenX(st, c);
    sc.line(x, 20, x, 2 * st.centreRow - 30, 15);
  }
}

}  // namespace tarvo
