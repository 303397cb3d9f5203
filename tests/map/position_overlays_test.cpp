// Position overlay files read from the POS folder.
#include <gtest/gtest.h>

#include "core/tables.h"
#include "core/text.h"
#include "map/map_overlays.h"
#include "map_fixture.h"

namespace tarvo::testing {
namespace {

// A bare name gains the .POS ending, while a name with its own extension keeps it; both come out
// in upper case under POS\. An empty name, or one with a slash, a drive colon or a double dot,
// gives an empty result, so a typed name cannot lead out of the folder.
TEST(OverlayFileName, OnlyThePosFolder) {
  struct Case {
    const char* typed;
    const char* dosName;
  } cases[] = {
      {"DIGIS", "POS\\DIGIS.POS"},
      {"mine.txt", "POS\\MINE.TXT"},
      {"..\\SYSTEM\\CONFIG", ""},
      {"C:AUTOEXEC.BAT", ""},
      {"/etc/passwd", ""},
      {"a..b", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OverlayFileName(c.typed), c.dosName) << c.typed;
}

// Of the five lines only N0CALL-1 and W1AW become points. The eleven letters of TOOLONGNAME
// overrun the nine-column name field of a record, and W1AW shows that the text after the symbol
// may be empty.
const char* const Digis =
    "* Digipeaters of the valley\r\n"
    "N0CALL-1!3854.50N/07701.25W#Digi on the hill\r\n"
    "this line is no point\r\n"
    "TOOLONGNAME!3854.50N/07701.25W#x\r\n"
    "W1AW!3900.00N/07700.00W#\r\n";

TEST(PlotOverlayFile, AddModeKeepsThePointsAndNamesTheFirstBadLine) {
  MapStation m(350, 39, 77, 64);
  m.st.zuluStamp = "011200z";
  m.home.write("POS/DIGIS.POS", Digis);
  std::string bad = PlotOverlayFile(m.st, "POS\\DIGIS.POS", true, 256, true);
  EXPECT_EQ(bad, "this line is no point");
  ASSERT_EQ(m.st.stationCount, 2);
  // The name is padded to nine columns and followed by a blank status, which puts the type * in
  // column 11, ahead of the stamp taken from zuluStamp.
  EXPECT_EQ(trimRight(m.st.stationLine[1].str()),
            "N0CALL-1  *011200z3854.50N/07701.25W#Digi on the hill");
  EXPECT_EQ(mid(m.st.stationLine[2].str(), 1, 11), "W1AW      *");
  EXPECT_EQ(m.st.phgMode, 0);
  EXPECT_EQ(m.st.labelsOn, -1);
}

// A damaged or hostile file: control bytes in a point's name are kept as
// placeholders, as in the rest of its line.
TEST(PlotOverlayFile, ControlBytesInANameArriveAsPlaceholders) {
  struct Case {
    const char* name;
    std::string line;
    const char* record;
  };
  // Each bad byte turns into one dot, so the later columns keep their places. The first literal is
  // split because \x01A would be read as a single hex escape, and the second carries its length,
  // 28, because a plain C string would end at the NUL.
  const Case cases[] = {
      {"a start-of-heading byte", "N0CALL\x01" "A!3854.50N/07701.25W#hill",
       "N0CALL.A  *011200z3854.50N/07701.25W#hill"},
      {"a NUL", std::string("N0CAL\0-1!3854.50N/07701.25W#", 28), "N0CAL.-1  *011200z3854.50N/07701.25W#"},
      {"a lone carriage return", "ipt\rWn1AW!3900.00N/07700.00W#", "ipt.Wn1AW *011200z3900.00N/07700.00W#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapStation m(350, 39, 77, 64);
    m.st.zuluStamp = "011200z";
    m.home.write("POS/HOSTILE.POS", c.line + "\r\n");
    EXPECT_EQ(PlotOverlayFile(m.st, "POS\\HOSTILE.POS", true, 256, false), "");
    ASSERT_EQ(m.st.stationCount, 1);
    EXPECT_EQ(trimRight(m.st.stationLine[1].str()), c.record);
    EXPECT_EQ(TablesOutOfShape(m.st), "");
  }
}

TEST(PlotOverlayFile, OneTimeModeOnlyDraws) {
  MapStation m(350, 39, 77, 64);
  m.home.write("POS/DIGIS.POS", Digis);
  PlotOverlayFile(m.st, "POS\\DIGIS.POS", false, 256, true);
  EXPECT_EQ(m.st.stationCount, 0);
  // The digipeater symbol is drawn near the centre of the map.
  bool drawn = false;
  // W1AW lies exactly on the view's centre, pixel 320,175, so this box around it must catch its
  // symbol.
  for (int x = 300; x < 340; ++x)
    for (int y = 160; y < 190; ++y) drawn = drawn || m.px(x, y) != 0;
  EXPECT_TRUE(drawn);
}


// "Other": the operator picks a file of the POS folder by name.
TEST(PositionOverlayMenu, OtherListsThePosFolderOnTheTextPage) {
  Station s;  // two display pages
  FindScreen(s.st);
  LayOutScreenRows(s.st);
  s.st.mapCenterLat = 39;
  s.st.mapCenterLong = 77;
  s.st.mapRange = 64;
  ComputeViewScale(s.st);
  s.st.screenMode = " MP";
  s.home.write("POS/MINE.POS", "W1AW!3900.00N/07700.00W#\r\n");
  // This file has no points and is never picked; it shows that the list covers the whole folder.
  s.home.write("POS/CLUB.POS", "* nothing yet\r\n");
  // The keys are queued first because the menu reads them while it runs. The lower-case name still
  // finds MINE.POS.
  s.display().pushText("Omine\rO");
  PositionOverlayMenu(s.st);
  Screen& sc = s.st.io.screen;
  const std::string listed = sc.textRow(0, 1);
  EXPECT_NE(instr(listed, "MINE.POS"), 0) << listed;
  EXPECT_NE(instr(listed, "CLUB.POS"), 0) << listed;
  EXPECT_EQ(sc.visiblePage(), 1) << "the points are drawn on the map page, shown";
  bool drawn = false;
  for (int x = 300; x < 340; ++x)
    for (int y = 160; y < 190; ++y) drawn = drawn || sc.pixel(1, x, y) != 0;
  EXPECT_TRUE(drawn);
  EXPECT_EQ(s.st.overlayName, "MINE");
}

// With a single page the list has no page apart from the map, so a hint appears in row 1 from
// column 12 instead.
TEST(PositionOverlayMenu, OtherOnOnePageTellsWhereTheListIs) {
  MapStation m(350, 39, 77, 64);
  m.home.write("POS/MINE.POS", "W1AW!3900.00N/07700.00W#\r\n");
  m.display().pushText("Omine\rO");
  PositionOverlayMenu(m.st);
  EXPECT_EQ(trimRight(mid(m.st.io.screen.textRow(0, 1), 12)), "Do FILES-DOS then DIR POS for list");
}

}  // namespace
}  // namespace tarvo::testing
