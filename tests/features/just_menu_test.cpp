/*
 * Feeds queued keys to the Just menu and checks what it leaves behind: the filter string it
 * changes by reference, the screen mode, the file name and the listed rows. On the map it returns
 * true and the caller redraws with the new filter. Where it has put up a list itself, on a station
 * page or because printing was asked for, it returns false. Printed lists are read back from disk
 * and compared with the station records.
 */
#include "features/just_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "ui/list_fixture.h"

namespace tarvo {
namespace {

using testing::ListStation;
using testing::row;
using testing::stationRecord;

// A few stations of each kind: mobiles (/>), weather (/_), a digipeater (/#).
struct JustStation : ListStation {
  JustStation() {
    // fill comes first because three of its records are then replaced. Slots 1, 3 and 6 stay
    // mobiles, 2 and 5 are weather and 4 is the digipeater.
    fill(6);
    st.stationLine[2] = stationRecord("WX2", ' ', '@', "231200z", '/', '_');
    st.stationLine[4] = stationRecord("DIGI4", ' ', '!', "231200z", '/', '#');
    st.stationLine[5] = stationRecord("WX5", ' ', '@', "231200z", '/', '_');
    st.screenMode = "OTHR";  // the map
  }
  void keys(const std::string& text) { display().pushText(text); }
  std::string listedCalls() {
    std::string out;
    // The call stands in the first nine columns of the list rows. Blank rows are skipped, so a gap
    // in the list would not show in the result.
    for (int r = 6; r <= 22; ++r) {
      std::string call = trimRight(left(row(*this, r), 9));
      if (!call.empty()) out += call + " ";
    }
    return out;
  }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Just, EachAnswerSetsItsClassAndTheMapRedraws) {
  struct Case {
    const char* key;
    const char* filter;
  } cases[] = {
      {"A", ""},    {"D", "DoD"}, {"H", "DoH"}, {"I", ""},    {"M", "DoM"},  {"N", "DoN"},
      {"O", "obj"}, {"S", "spcl"}, {"V", "DoV"}, {"W", "DoW"}, {"w", "DoW"},
      {"\r", "/k"},  // no answer: the filter stays
      {"Z", "/k"},   // not on the menu: the filter stays
      {"1", "/k"},   // no symbol picked in the chooser: the filter stays
  };
  for (const Case& c : cases) {
    JustStation s;
    std::string filter = "/k";
    s.keys(c.key);
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Just(s.st, filter));
    EXPECT_EQ(filter, c.filter);
    EXPECT_EQ(s.st.screenMode, "OTHR") << "the map stays; the caller redraws it";
    EXPECT_EQ(s.st.fileName, "O");
    if (std::string(c.key) == "I") {
      EXPECT_EQ(s.st.lastCommandKey, "*");
    }
  }
}

TEST(Just, OnAPositionsPageTheClassIsListedAndStillFiltersTheMap) {
  JustStation s;
  s.st.screenMode = "POS";
  std::string filter;
  s.keys("W");
  EXPECT_FALSE(Just(s.st, filter));
  EXPECT_EQ(filter, "DoW");
  EXPECT_EQ(s.st.screenMode, "POS-J");
  EXPECT_EQ(s.listedCalls(), "WX2 WX5 ");
}

TEST(Just, OnTheHeardPageTheClassNarrowsTheHeardList) {
  JustStation s;
  s.st.screenMode = "POH";
  // The h in front of the call marks the station as heard; with it on slot 3 the list must come
  // down to that one row.
  s.st.stationHeader[3] = "hST3>APRS";
  std::string filter;
  s.keys("H");
  EXPECT_FALSE(Just(s.st, filter));
  EXPECT_EQ(filter, "DoH");
  EXPECT_EQ(s.st.screenMode, "POH");
  EXPECT_EQ(trimRight(left(row(s, 6), 9)), "ST3");
  EXPECT_EQ(trimRight(row(s, 7)), "");
}

TEST(Just, PrintAsksTheMenuAgainAndWritesTheListToThePrinter) {
  JustStation s;
  const std::string lp = s.home.str() + "/fake-lp";
  {
    std::ofstream script(lp);
    // Stands in for the print command: it copies the file named by its first argument to
    // "printed", where the test can read it. The enclosing block closes the stream, so the script
    // is completely written before it is run.
    script << "#!/bin/sh\ncp \"$1\" \"" << s.home.str() << "/printed\"\n";
  }
  std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  s.st.printCommand = lp;
  std::string filter;
  // P, a file name, P again, Enter for the offered LPT1, then M.
  s.keys("Pmobiles.txt\rP\rM");
  EXPECT_FALSE(Just(s.st, filter));
  EXPECT_EQ(filter, "DoM");
  EXPECT_EQ(s.st.fileName, "LPT1");
  EXPECT_EQ(s.st.screenMode, "POS-J") << "printing lists even from the map";
  std::string want;
  // The mobiles are the slots the fixture did not replace, in slot order, each without its padding
  // and ended by CR LF.
  for (int slot : {1, 3, 6}) want += trimRight(s.st.stationLine[slot]) + "\r\n";
  EXPECT_EQ(readFile(s.home.str() + "/printed"), want);
  EXPECT_FALSE(std::filesystem::exists(s.home.str() + "/mobiles.txt")) << "the later answer wins";
}

TEST(Just, PrintToAFileKeepsTheNameAsTyped) {
  JustStation s;
  std::string filter;
  s.keys("PWx-List.txt\rW");
  EXPECT_FALSE(Just(s.st, filter));
  EXPECT_EQ(s.st.fileName, "Wx-List.txt");
  EXPECT_EQ(readFile(s.home.str() + "/Wx-List.txt"),
            trimRight(s.st.stationLine[2]) + "\r\n" + trimRight(s.st.stationLine[5]) + "\r\n");
}

TEST(Just, OnTheDigipeaterPageAsksForASearchText) {
  JustStation s;
  s.st.screenMode = "POD";
  s.st.pathLimit = 62;  // the limit mark off the rows compared
  for (int i = 1; i <= 6; ++i) s.st.stationHeader[i] = "*ST" + std::to_string(i) + ">APRS";
  // Replaces one of the headers just written. It is the one header with an h, so the search text
  // "h" finds this station alone.
  s.st.stationHeader[3] = "hST3>APRS";
  std::string filter = "DoW";
  s.keys("h\r");
  EXPECT_FALSE(Just(s.st, filter));
  EXPECT_EQ(filter, "DoW") << "the map filter is left alone";
  EXPECT_EQ(s.st.screenMode, "POD");
  EXPECT_EQ(trimRight(mid(row(s, 6), 1, 40)), "h ST3       >APRS");
  EXPECT_EQ(trimRight(row(s, 7)), " 62") << "only the one station, then the limit number";
}

}  // namespace
}  // namespace tarvo
