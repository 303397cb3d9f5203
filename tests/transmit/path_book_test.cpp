/*
 * Checks the book of named digipeater paths, from the presets on its page to the command that
 * gives the TNC a new path. A name is looked up among twelve presets and its path is compared with
 * the one the TNC holds; only a difference sends a break, a UN command and "conv". Messages,
 * alternates and the menu all end in that same exchange. sent() returns what was written since its
 * last call, so an empty result means no new command. Most tests put the last transmission a
 * minute back, so that a path change need not wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "transmit/path_book.h"
#include "transmit/transmit.h"
#include "transmit_fixture.h"

namespace tarvo::testing {
namespace {

TEST(PathBook, TheTncHearsACommandOnlyWhenThePathChanges) {
  TransmitStation s;
  s.st.lastTransmitTime = s.st.now() - 60;
  ChoosePath(s.st, true);  // no alternates: the normal path, which the TNC holds
  EXPECT_EQ(s.sent(), "");

  const double before = s.st.now();
  // A packet only 1 s old makes the change wait: the command may not go out until 5 s after it, so
  // the clock has to advance by more than 4 s during the call.
  s.st.lastTransmitTime = before - 1;
  EXPECT_TRUE(UseNamedPath(s.st, "RW"));
  EXPECT_EQ(s.sent(), "\x03UN APZTRV VIA RELAY,WIDE\rconv\r");
  EXPECT_EQ(s.st.tncPath, " VIA RELAY,WIDE");
  EXPECT_GT(s.st.now() - (before - 1), 5) << "the change waited past 5 s after the last packet";

  EXPECT_TRUE(UseNamedPath(s.st, "RW"));
  EXPECT_EQ(s.sent(), "") << "the same path twice: no command";

  EXPECT_FALSE(UseNamedPath(s.st, "ZZ"));
  EXPECT_EQ(s.sent(), "");
  EXPECT_EQ(s.st.tncPath, " VIA RELAY,WIDE") << "a name not in the book changes nothing";
}

TEST(PathBook, AMessageLineWithAPathNameGoesByThatPath) {
  TransmitStation s;
  s.st.lastTransmitTime = s.st.now() - 60;
  s.st.outgoingCount = 2;
  // The first two characters choose the path: "T3" is a preset, while "To" means the normal path.
  // They are dropped from the packet, which begins with ":" and the addressee in 9 columns.
  s.st.outgoingLine[1] = "T3 W1AW     :traced{10}";
  s.st.outgoingLine[2] = "To K1ABC    :normal{11}";
  for (int i = 1; i <= 2; ++i) {
    s.st.outgoingNextDue[i] = s.st.now() - 1;
    s.st.outgoingInterval[i] = 8;
  }
  SendMessages(s.st);
  // The second message needs a command of its own, since the TNC still holds TRACE3-3 from the
  // first.
  EXPECT_EQ(s.sent(),
            "\x03UN APZTRV VIA TRACE3-3\rconv\r:W1AW     :traced{10}\r"
            "\x03UN APZTRV VIA WIDE\rconv\r:K1ABC    :normal{11}\r");
}

}  // namespace
}  // namespace tarvo::testing

namespace tarvo::testing {
namespace {

// The path book with the keys of one menu answer typed beforehand.
struct PathBookStation : TransmitStation {
  PathBookStation() { st.lastTransmitTime = st.now() - 60; }
  // The keys are typed ahead because the menu reads its answers within the one call.
  void menu(const std::string& keys) {
    display().pushText(keys);
    PathBookMenu(st);
  }
};

TEST(PathBookPage, EveryPresetWithTheSharesAndTheNormalPathTakingTheRest) {
  PathBookStation s;
  s.st.altPathName = {"W1", "RW", "T3", "WW"};
  // Index 0 belongs to the normal path and is recomputed when the page is drawn: 100 - 150 = -50.
  // A negative share is shown, not raised to 0.
  s.st.altPathPercent = {0, 50, 50, 50};
  ShowPathBookPage(s.st);
  EXPECT_EQ(s.st.screenMode, "DigiP");
  EXPECT_EQ(s.st.altPathPercent[0], -50) << "100 less the three shares";
  EXPECT_EQ(mid(s.row(2), 3, 24), " DIGIPEATER PATHS SAVED ");
  EXPECT_EQ(mid(s.row(2), 58, 19), " AltPATH Usage (%) ");
  const std::string blank64(64, ' ');
  // Presets 1 to 12 appear on rows 4 to 15. The share starts at column 65, three wide, and stands
  // only beside a path in use.
  const std::string rows[] = {
      "*" + blank64.substr(1),
      "*" + blank64.substr(1),
      "*" + blank64.substr(1),
      "*" + blank64.substr(1),
      "*" + blank64.substr(1),
      padTo("NO VIA NONE", 64),
      padTo("RW VIA RELAY,WIDE", 64) + " 50",
      padTo("T3 VIA TRACE3-3", 64) + " 50",
      padTo("TR VIA TRACE,TRACE,TRACE", 64),
      padTo("W1 VIA WIDE", 64) + "-50",
      padTo("W3 VIA WIDE3-3", 64),
      padTo("WW VIA WIDE,WIDE", 64) + " 50",
  };
  for (int i = 0; i < 12; ++i) EXPECT_EQ(trimRight(s.row(4 + i)), trimRight(rows[i])) << "preset " << i + 1;
}

TEST(PathBookMenu, SavingAndDeletingEntries) {
  struct Case {
    const char* name;
    std::string keys;
    int preset;          // the preset to look at
    std::string entry;   // what it holds afterwards
  };
  // Presets 1 to 5 are free at the start, so a new name lands in 5, the last of them, while RW is
  // found in 7 and stays there. Names and paths are stored in capitals, and "XY V", with four
  // characters, is too short to store.
  const Case cases[] = {
      {"a new name goes to the last free entry", "S\rw2 via wide2-2\r", 5, "W2 VIA WIDE2-2"},
      {"a name in the book is replaced in place", "S\rRW VIA RELAY,WIDE2-2\r", 7, "RW VIA RELAY,WIDE2-2"},
      {"four characters or fewer store nothing", "S\rXY V\r", 5, "*"},
      {"delete frees every entry of that name", "D\rT3\r", 8, "*"},
      {"an empty answer to delete frees nothing", "D\r\r", 5, "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathBookStation s;
    s.menu(c.keys);
    EXPECT_EQ(s.st.pathPreset[c.preset], c.entry);
    EXPECT_EQ(s.st.screenMode, "DigiP") << "the list page stays up, drawn again";
  }
  {
    PathBookStation s;  // a full book gives up its last entry
    // Fills the five free presets, so that the save has to overwrite preset 12, which held WW.
    for (int i = 1; i <= 5; ++i) s.st.pathPreset[i] = "F" + std::to_string(i) + " VIA WIDE";
    s.menu("S\rZZ VIA WIDE2-1\r");
    EXPECT_EQ(s.st.pathPreset[12], "ZZ VIA WIDE2-1");
    EXPECT_EQ(s.st.pathPreset[5], "F5 VIA WIDE");
  }
}

TEST(PathBookMenu, AlternatePathsAndTheirShares) {
  {
    PathBookStation s;  // shares above 50 are cut; an empty name ends the list
    // After "A" the answers alternate between name and share. 80 is cut to 50, and 100 - 50 - 50
    // leaves 0 for the normal path.
    s.menu("A\rrw\r80\rT3\r50\r\r");
    EXPECT_EQ(s.st.altPathName[1], "RW");
    EXPECT_EQ(s.st.altPathPercent[1], 50);
    EXPECT_EQ(s.st.altPathName[2], "T3");
    EXPECT_EQ(s.st.altPathPercent[2], 50);
    EXPECT_EQ(s.st.altPathName[3], "");
    EXPECT_EQ(trimRight(s.row(10)), padTo("RW VIA RELAY,WIDE", 64) + " 50");
    EXPECT_EQ(s.st.altPathPercent[0], 0);
  }
  {
    PathBookStation s;  // an empty first answer clears every alternate
    s.st.altPathName = {"", "RW", "T3", "WW"};
    s.st.altPathPercent = {0, 10, 20, 30};
    s.menu("A\r\r");
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(s.st.altPathName[k], "") << k;
      EXPECT_EQ(s.st.altPathPercent[k], 0) << k;
    }
  }
}

TEST(PathBookMenu, ANameBecomesTheNormalPath) {
  {
    PathBookStation s;
    // An answer that is none of the menu letters is looked up as a path name, in either case. A
    // hit changes the normal path and tells the TNC at once; a miss changes neither.
    s.menu("t3\r");
    EXPECT_EQ(s.sent(), "\x03UN APZTRV VIA TRACE3-3\rconv\r");
    EXPECT_EQ(s.st.unprotoPath, " VIA TRACE3-3");
    EXPECT_EQ(s.st.altPathName[0], "T3");
    EXPECT_NE(instr(s.row(StatusRow2(s.st)), "VIA TRACE3-3"), 0) << "the status row shows the new path";
  }
  {
    PathBookStation s;
    s.menu("ZZ\r");
    EXPECT_EQ(s.sent(), "");
    EXPECT_EQ(s.st.unprotoPath, " VIA WIDE");
    EXPECT_EQ(trimRight(s.promptLine()), "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");
  }
}

TEST(PathBook, PathSetOneDrawsAnAlternateAndSetZeroKeepsThePath) {
  PathBookStation s;
  s.st.altPathName = {"", "T3", "", ""};
  // A share of 100 takes the chance out of the draw, so the expected command is certain.
  s.st.altPathPercent = {0, 100, 0, 0};  // drawn every time
  SelectPathSet(s.st, 1);
  EXPECT_EQ(s.sent(), "\x03UN APZTRV VIA TRACE3-3\rconv\r");
  SelectPathSet(s.st, 0);
  EXPECT_EQ(s.sent(), "") << "the TNC holds the path already";
}

}  // namespace
}  // namespace tarvo::testing
