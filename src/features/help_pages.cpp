// The help menu of F1 and "?": the command help, the path help, the new
// user's summary, the symbol chart, the README files and the CD map.
#include <algorithm>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "features/help_pages.h"
#include "map/symbols.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

constexpr double CdMapRange = 512;  // the CD map is drawn at this range at least

// The help page framed, with the room left in the station's tables where
// a memory report would stand.
void frameHelpPage(State& st) {
  Screen& sc = st.io.screen;
  const int bottom = st.cellHeight * st.textRows - 1;
  sc.box(0, 0, Screen::Width - 1, bottom, 7);
  sc.line(0, st.cellHeight, Screen::Width - 1, st.cellHeight, 7);
  sc.locate(1, 52);
  sc.print(" Memory:", false);
  sc.printNumber(StationCapacity - st.stationCount);
  sc.printNumber(ListCapacity - 1 - st.trafficCount);
}

void readmeFiles(State& st) {
  Screen& sc = st.io.screen;
  st.textScreenMode = -1;
  UseTextPage(st);
  sc.clear();
  sc.print("The following TXT files are available in the TARVO\\README directory.  You may");
  sc.print("select any of these files to review and use the PageDOWN and the DOWN arrow");
  sc.print("keys to scan through the file.  Although you can scan forward at will, you");
  sc.print("cannot scan backward but one full page.");
  sc.print("");
  PrintDirectory(st, "README\\*.*");
  sc.print("");
  std::string typed;
  AskText(st, st.lastReadme, "Enter filename", false, &typed);
  std::string name = trim(typed).empty() ? st.lastReadme : trim(typed);
  if (upper(name) == "END") return;
  st.lastReadme = name;
  if (left(name, 1) == "\\") {
    ShowTextFile(st, name, TextPlace::Full);
  } else {
    ShowTextFile(st, name, TextPlace::Readme);
  }
}

}  // namespace

void HelpMenu(State& st) {
  const std::string a = AskKey(st, "HELPs:  Digi, Files, Help, Maps, NEWuser, Symbols");
  st.lastMenuAnswer = a;
  if (a == "D") {
    st.screenMode = "VIA";
    ShowTextFile(st, "UNPROTO.sys", TextPlace::System);
    RefreshStatusRows(st);
  } else if (a == "H") {
    st.screenMode = "HELP";
    ShowTextFile(st, "TARVOHLP.sys", TextPlace::System);
    frameHelpPage(st);
  } else if (a == "M") {
    st.screenMode = "CD";
    st.mapRange = std::max(st.mapRange, CdMapRange);
  } else if (a == "N") {
    ShowTextFile(st, "SUMMARY.sys", TextPlace::System);
  } else if (a == "S") {
    // A page of its own: stations heard meanwhile are not plotted over it,
    // and Esc or Space bring the map back.
    st.screenMode = "SYM";
    st.textScreenMode = -1;
    UseTextPage(st);
    SymbolChart(st);
  } else if (a == "F") {
    readmeFiles(st);
  }
}

}  // namespace tarvo
