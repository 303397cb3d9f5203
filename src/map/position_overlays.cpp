// Position overlay files: fixed points read from the POS folder and plotted
// like heard stations, once or kept in the station table.
#include <string>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map/map_overlays.h"
#include "map/plot_station.h"
#include "platform/screen.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// Turns a menu key into a file name under POS, then feeds that file's lines one by one through the
// station plotter. Each accepted line is rewritten as a station record in the slot just past the
// last station, because PlotStation takes a slot number and not text. Raising the station count
// afterwards keeps the point; blanking the slot makes it a one-time overlay. Label and PHG modes
// in the shared state are changed for the run and set again at its end.
constexpr int NameWidth = 9;
constexpr int NoticeColour = 14;

// The row for 'O' leaves the name to the operator but still supplies the range limit and PHG
// setting for the typed file.
struct OverlayChoice {
  char letter;
  const char* name;  // "" for the name typed by the operator
  bool regional;     // the MAPLIST extension instead of ".POS"
  double rangeLimit;
  bool phg;
};

constexpr OverlayChoice Choices[] = {
    {'A', "ATV", false, 256, true},       {'C', "CRASHES", true, 128, false},
    {'D', "DIGIS", false, 256, true},     {'F', "FREQS", false, 1024, true},
    {'G', "GATES", false, 512, false},    {'N', "NWSPOSNS", false, 128, false},
    {'O', "", false, 128, false},         {'R', "RSHACKS", true, 128, false},
    {'S', "STORES", false, 128, false},   {'V', "VOICE", true, 128, false},
    {'W', "NWR", true, 128, false},       {'Z', "ZIPCODES", true, 128, false},
};

// With two display pages the points are drawn on the map page, shown.
void showMapPage(State& st) {
  if (st.singlePage) return;
  st.io.screen.setActivePage(1);
  st.io.screen.setVisiblePage(1);
}

}  // namespace

// Returns "" for a blank name or one with a path separator, colon or "..", so the result stays
// directly under POS. "gates" gives "POS\GATES.POS", while "gates.txt" keeps its own extension.
std::string OverlayFileName(const std::string& name) {
  std::string n = trim(name);
  if (n.empty() || n.find_first_of("\\/:") != std::string::npos || n.find("..") != std::string::npos)
    return "";
  if (n.find('.') == std::string::npos) n += ".POS";
  return "POS\\" + upper(n);
}

// Returns the first rejected line, or "" if there was none; an unreadable file also gives "".
std::string PlotOverlayFile(State& st, const std::string& dosName, bool add, double rangeLimit,
                            bool phg) {
  std::vector<std::string> lines;
  if (!st.io.files.readLines(dosName, lines)) {
    ShowTopNotice(st, "File not found: " + dosName, NoticeColour);
    return "";
  }
  // The limit itself still shows labels: with 256, a range of 256 leaves them alone and 257 turns
  // them off.
  if (st.mapRange > rangeLimit) st.labelsOn = 0;
  if (phg) st.phgMode = -1;
  std::string firstBad;
  for (const std::string& raw : lines) {
    std::string line = trimRight(raw);
    if (line.empty()) continue;
    if (line[0] == '*') {
      ShowTopNotice(st, line, NoticeColour);
      continue;
    }
    std::size_t bang = line.find('!');
    std::string position = bang == std::string::npos ? "" : padTo(line.substr(bang + 1), 18);
    // The name before the '!' must have 1 to 9 characters, so an index of 0 or above 9 is rejected
    // along with a bad position.
    if (bang == std::string::npos || bang == 0 || bang > NameWidth ||
        !positionTextValid(left(position, 18))) {
      if (firstBad.empty()) firstBad = line;
      continue;
    }
    int slot = st.stationCount + 1;
    if (slot > StationCapacity) break;
    // Padding the name to 10 puts the '*' at index 10 whatever the name's length; the current
    // stamp and the text after the '!' follow.
    st.stationLine[slot] = padTo(printableText(line.substr(0, bang)), NameWidth + 1) + "*" +
                           st.zuluStamp + printableText(line.substr(bang + 1));
    int drawn = 0;
    PlotStation(st, 0, slot, "", 0, 0, drawn);
    // The last slot is never kept, so it stays free for plotting: once the count is
    // StationCapacity - 1, further points are drawn there and blanked.
    if (add && slot < StationCapacity) {
      st.stationCount = slot;
    } else {
      st.stationLine[slot] = "";
    }
  }
  st.phgMode = 0;
  st.labelsOn = -1;
  if (!firstBad.empty()) ShowTopNotice(st, "Bad overlay line: " + left(firstBad, 24), NoticeColour);
  return firstBad;
}

void PositionOverlayMenu(State& st) {
  std::string a = AskKey(
      st, "ATV, Crashes, Digis, Freqs, Gates, NWS, Other, RShcks, Stores, Voice, WX, Zips");
  if (a.size() != 1) return;
  const OverlayChoice* choice = nullptr;
  for (const OverlayChoice& c : Choices)
    if (c.letter == a[0]) choice = &c;
  if (!choice) return;
  std::string name;
  Screen& sc = st.io.screen;
  if (choice->letter == 'O') {
    if (!st.singlePage) {
      UseTextPage(st);  // the list on the text page; the map stays on its own
      sc.clear();
      sc.locate(1, 1);
      PrintDirectory(st, "POS\\*.*");
    } else {
      ShowTopNotice(st, "Do FILES-DOS then DIR POS for list", NoticeColour);
    }
    std::string typed = AskText(st, st.overlayName, "Enter Other filename");
    st.overlayName = typed;
    name = OverlayFileName(typed);
    showMapPage(st);
    if (name.empty()) {
      ShowTopNotice(st, "Overlay files come from the POS folder only", NoticeColour);
      return;
    }
  } else {
    // The name already contains a dot here, so OverlayFileName adds no second extension.
    name = OverlayFileName(std::string(choice->name) + "." +
                           (choice->regional ? st.mapListExtension : std::string("POS")));
  }
  showMapPage(st);
  if (!st.io.files.exists(name)) {
    ShowTopNotice(st, "File not found: " + name, NoticeColour);
    return;
  }
  // Any answer other than "A" plots the points once without keeping them.
  bool add = AskKey(st, "[A] Add to p-list or Onetime-Overlay [O]") == "A";
  PlotOverlayFile(st, name, add, choice->rangeLimit, choice->phg);
}

}  // namespace tarvo
