/*
 * Runs the text pager and the help menu on a test station and reads the result back from a dump of
 * the active screen page. A test writes its files under the station's home, queues keys or loads a
 * timed key script, and then makes the call, which returns once the viewer has ended. Waiting is
 * measured on the station's own clock, read before and after the call, so the idle limit can be
 * checked to within a second. The closing tests turn to the shipped data files and check that they
 * are present and narrow enough for the screen.
 */
#include <gtest/gtest.h>

#include "core/error_trap.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/text.h"
#include "features/help_pages.h"
#include "platform/key_script.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {
namespace {

struct HelpStation : Station {
  HelpStation() {
    FindScreen(st);  // 43 rows: a SYSTEM page is 41 lines, a README page 40
    LayOutScreenRows(st);
  }
  // A file of n numbered lines "line 1" .. "line n".
  void writeLines(const std::string& rel, int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + numTextTrim(i) + "\r\n";
    home.write(rel, text);
  }
  std::string screenText() { return st.io.screen.textDump(st.io.screen.activePage()); }
  bool shows(const std::string& text) { return screenText().find(text + "\n") != std::string::npos; }
};

TEST(TextFilePath, PrefixAndExtension) {
  struct Case {
    std::string name;
    TextPlace place;
    std::string path;
  };
  // A short ending such as .A or .doc is kept as the extension, while the six letters of .LONGER
  // do not count as one and .TXT is added. Full puts no directory in front but still adds the
  // extension.
  const Case cases[] = {
      {"AEA", TextPlace::Readme, "README\\AEA.TXT"},
      {"ports.doc", TextPlace::Readme, "README\\ports.doc"},
      {"UNPROTO.sys", TextPlace::System, "SYSTEM\\UNPROTO.sys"},
      {"NOTES.A", TextPlace::Readme, "README\\NOTES.A"},
      {"A.B.LONGER", TextPlace::Readme, "README\\A.B.LONGER.TXT"},
      {"\\MAPS\\AREA", TextPlace::Full, "\\MAPS\\AREA.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFilePath(c.name, c.place), c.path) << c.name;
}

TEST(Pager, AShortFileIsShownWholeAndTheViewerEndsAtItsEnd) {
  HelpStation s;
  s.writeLines("README/SHORT.TXT", 5);
  const double start = s.st.now();
  ShowTextFile(s.st, "SHORT", TextPlace::Readme);
  EXPECT_LT(s.st.now() - start, 1) << "no key was waited for";
  EXPECT_TRUE(s.shows("line 1"));
  EXPECT_TRUE(s.shows("line 5"));
  // File number 4 must be free again however the viewer ends; the tests for the idle limit, the
  // leave keys and a missing file check the same.
  EXPECT_FALSE(s.st.io.files.isOpen(4));
  EXPECT_NE(s.st.textScreenMode, 0);
}

TEST(Pager, OnePageAtATimeUntilAKeyAsksForMore) {
  struct Case {
    std::string key;  // pressed once while the first page is full
    int lastShown;
  };
  // After the one key no other comes, so the viewer sits on its last page until the idle limit
  // closes it; q ends it at once. Down scrolls one line (40 + 1), the other paging keys a whole
  // page (40 + 40).
  const Case cases[] = {
      {"", 40},                        // no key: the first page only
      {extendedKey(scan::Down), 41},   // one more line
      {extendedKey(scan::PgDn), 80},   // the next page
      {" ", 80},
      {"\r", 80},
      {"q", 40},                       // ends there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(numText(c.lastShown) + " after [" + c.key + "]");
    HelpStation s;
    s.writeLines("README/LONG.TXT", 200);
    if (!c.key.empty()) s.display().pushKey(c.key);
    ShowTextFile(s.st, "LONG", TextPlace::Readme);
    // The pair fixes the exact end of the page: the file has 200 lines, so the next line is absent
    // because of the pager and not because the text ran out.
    EXPECT_TRUE(s.shows("line " + numTextTrim(c.lastShown)));
    EXPECT_FALSE(s.shows("line " + numTextTrim(c.lastShown + 1)));
  }
}

TEST(Pager, EightySecondsWithoutAKeyCloseTheViewer) {
  HelpStation s;
  // The file must be longer than a page, or the viewer would end without waiting.
  s.writeLines("SYSTEM/TARVOHLP.sys", 300);
  const double start = s.st.now();
  ShowTextFile(s.st, "TARVOHLP.sys", TextPlace::System);
  const double waited = s.st.now() - start;
  EXPECT_GT(waited, 80);
  EXPECT_LT(waited, 81);
  EXPECT_TRUE(s.shows("line 41")) << "a SYSTEM page has two lines more";
  EXPECT_FALSE(s.shows("line 42"));
  EXPECT_FALSE(s.st.io.files.isOpen(4));
}

TEST(Pager, AKeyRestartsTheIdleTime) {
  HelpStation s;
  s.writeLines("README/LONG.TXT", 200);
  // A page every 50 s: never 80 s without a key.
  auto script = std::make_unique<ScriptedDisplay>(*s.st.io.clock, s.st.io.screen);
  // load returns an error text, empty when the script was understood. The last +200 outlasts the
  // idle limit, so no key arrives after the second Space.
  ASSERT_EQ(script->load("+50\nSpace\n+50\nSpace\n+200\n"), "");
  s.platform->display = std::move(script);
  const double start = s.st.now();
  ShowTextFile(s.st, "LONG", TextPlace::Readme);
  EXPECT_TRUE(s.shows("line 120"));
  EXPECT_FALSE(s.shows("line 121"));
  const double waited = s.st.now() - start;
  EXPECT_GT(waited, 180);
  EXPECT_LT(waited, 181);
}

TEST(Pager, QOrEscLeavesBeforeTheEnd) {
  for (const char* leave : {"Q", "Esc"}) {
    SCOPED_TRACE(leave);
    HelpStation s;
    s.writeLines("README/LONG.TXT", 200);
    auto script = std::make_unique<ScriptedDisplay>(*s.st.io.clock, s.st.io.screen);
    ASSERT_EQ(script->load(std::string("+1\n") + leave + "\n+100\n"), "");
    s.platform->display = std::move(script);
    const double start = s.st.now();
    ShowTextFile(s.st, "LONG", TextPlace::Readme);
    EXPECT_TRUE(s.shows("line 40"));
    EXPECT_FALSE(s.shows("line 41"));
    EXPECT_FALSE(s.st.io.files.isOpen(4));
    EXPECT_LT(s.st.now() - start, 2) << "left at the key, not at the idle limit";
  }
}

TEST(Pager, AMissingFileIsNamedOnTheTextScreen) {
  HelpStation s;
  ErrorTrap trap(s.st);
  // The trap has to be the error target before the viewer runs, because opening the file is meant
  // to fail.
  s.platform->errors.target = &trap;
  const double start = s.st.now();
  ShowTextFile(s.st, "NOSUCH", TextPlace::Readme);
  EXPECT_FALSE(s.st.io.files.isOpen(4));
  EXPECT_TRUE(s.shows("Loading README\\NOSUCH.TXT..."));
  EXPECT_TRUE(s.shows("README\\NOSUCH.TXTNotFnd"));
  EXPECT_LT(s.st.now() - start, 1);
}

TEST(HelpMenu, FilesListsTheReadmeDirectoryAndOpensTheAnswer) {
  struct Case {
    std::string typed;
    std::string shown;      // a line the chosen file shows
    std::string lastReadme;
  };
  // The answer is remembered as typed, so "guide" stays in small letters although it opens
  // GUIDE.TXT. A leading backslash starts at the home directory instead of README. "end" opens
  // nothing and leaves the remembered name alone.
  const Case cases[] = {
      {"guide", "GUIDE text", "guide"},
      {"ports.doc", "ports text", "ports.doc"},
      {"\\NOTES.TXT", "notes text", "\\NOTES.TXT"},
      {"", "GUIDE text", "GUIDE"},  // Enter takes the last one asked for
      {"end", "", "GUIDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HelpStation s;
    s.st.lastReadme = "GUIDE";
    s.home.write("README/GUIDE.TXT", "GUIDE text\r\n");
    s.home.write("README/ports.doc", "ports text\r\n");
    s.home.write("NOTES.TXT", "notes text\r\n");
    s.display().pushKey("F");
    s.display().pushText(c.typed + "\r");
    HelpMenu(s.st);
    if (!c.shown.empty()) {
      EXPECT_TRUE(s.shows(c.shown));
    } else {
      // No file was opened, so the directory listing is still up. A name in it need not end its
      // row, hence the plain search instead of shows.
      EXPECT_NE(s.screenText().find("GUIDE.TXT"), std::string::npos);
    }
    EXPECT_EQ(s.st.lastReadme, c.lastReadme);
  }
}

TEST(HelpMenu, PagesAndTheCdMap) {
  HelpStation s;
  s.home.write("SYSTEM/UNPROTO.sys", "about paths\r\n");
  s.home.write("SYSTEM/TARVOHLP.sys", "about keys\r\n");
  s.home.write("SYSTEM/SUMMARY.sys", "first minutes\r\n");
  s.display().pushKey("D");
  HelpMenu(s.st);
  EXPECT_EQ(s.st.screenMode, "VIA");
  EXPECT_TRUE(s.shows("about paths"));
  s.display().pushKey("H");
  HelpMenu(s.st);
  EXPECT_EQ(s.st.screenMode, "HELP");
  EXPECT_EQ(mid(s.st.io.screen.textRow(s.st.io.screen.activePage(), 1), 52, 8), " Memory:");
  s.display().pushKey("N");
  HelpMenu(s.st);
  EXPECT_TRUE(s.shows("first minutes"));
  // A range other than 512, so that the change made by the M entry can be seen.
  s.st.mapRange = 64;
  s.display().pushKey("M");
  HelpMenu(s.st);
  EXPECT_EQ(s.st.screenMode, "CD");
  EXPECT_EQ(s.st.mapRange, 512);
}

// The shipped help and README files fit the 80-column pager.
TEST(ShippedHelp, EveryFileIsThereAndFitsTheScreen) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(TARVO_SOURCE_DIR) / "data";
  for (const char* name : {"SYSTEM/TARVOHLP.sys", "SYSTEM/UNPROTO.sys", "SYSTEM/SUMMARY.sys"})
    EXPECT_TRUE(fs::exists(data / name)) << name;
  // The Files entry offers a README file that is there.
  HelpStation s;
  EXPECT_TRUE(fs::exists(data / "README" / (s.st.lastReadme + ".TXT"))) << s.st.lastReadme;
  // Counted so that empty directories cannot pass: without files the width check below would have
  // nothing to fail on.
  int files = 0;
  for (const fs::path& dir : {data / "SYSTEM", data / "README"}) {
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string ext = upper(e.path().extension().string());
      if (ext != ".SYS" && ext != ".TXT") continue;
      // Glyph data and the demo's station list are data, not for the pager.
      if (e.path().filename() == "CHARS.SYS" || e.path().filename() == "DEMO.TXT") continue;
      ++files;
      std::ifstream in(e.path(), std::ios::binary);
      std::string line;
      int n = 0;
      while (std::getline(in, line)) {
        ++n;
        // The file is read in binary, so getline leaves the carriage return, which must not count
        // towards the width.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_LE(line.size(), 79u) << e.path().filename() << " line " << n;
      }
    }
  }
  EXPECT_GE(files, 6);
}

// The command help's first row keeps columns 52 on free: the room left in
// the tables is written there when the page is framed.
TEST(ShippedHelp, TheCommandHelpTitleLeavesRoomForTheMemoryReport) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/data/SYSTEM/TARVOHLP.sys", std::ios::binary);
  std::string title;
  ASSERT_TRUE(std::getline(in, title));
  EXPECT_LE(trimRight(title).size(), 51u) << title;
}

}  // namespace
}  // namespace tarvo::testing
