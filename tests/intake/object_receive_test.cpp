// Objects and items heard from other stations, fed as monitor lines through
// the receive path: each becomes a station record named for the object.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "intake/radio_fixture.h"

namespace tarvo::testing {
namespace {

// The record of a station from column 1 to 74, trailing blanks removed.
std::string recordOf(RadioStation& s, const std::string& name) {
  const int slot = s.slotOf(name);
  return slot < 0 ? "" : trimRight(s.st.stationLine[slot].mid(1, 74));
}

TEST(ReceivedObjects, EveryFormBecomesARecordWithItsOwner) {
  struct Case {
    const char* info;
    const char* name;
    const char* record;
  };
  const Case cases[] = {
      {";LEADER   *092345z4903.50N/07201.75W>Parade leader", "LEADER",
       "LEADER    *092345z4903.50N/07201.75W>Parade leader"},
      {"LEADER   *092345z4903.50N/07201.75W>Older form", "LEADER",
       "LEADER    *092345z4903.50N/07201.75W>Older form"},
      {")AID1!4903.50N/07201.75W-First aid", "AID1", "AID1      *011200z4903.50N/07201.75W-First aid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    RadioStation s;
    s.hear(std::string("K1ABC>APRS,WIDE*:") + c.info);
    EXPECT_EQ(recordOf(s, c.name), c.record);
    const int slot = s.slotOf(c.name);
    ASSERT_GE(slot, 1);
    EXPECT_EQ(s.st.stationLine[slot].mid(75, 6), "<1ABC>");
    EXPECT_GE(s.slotOf("K1ABC"), 1) << "the sender is a station of its own";
    EXPECT_EQ(s.st.statusCount, 0) << "an object is not a status text";
  }
}

TEST(ReceivedObjects, ANewerReportReplacesAndAKillIsMarked) {
  RadioStation s;
  s.hear("K1ABC>APRS:;LEADER   *092345z4903.50N/07201.75W>Parade leader");
  s.hear("K1ABC>APRS:;LEADER   *092350z4904.00N/07202.00W>Parade leader");
  EXPECT_EQ(recordOf(s, "LEADER"), "LEADER    *092350z4904.00N/07202.00W>Parade leader");
  s.hear("K1ABC>APRS:;LEADER   _092355z4904.00N/07202.00W>Parade over");
  EXPECT_EQ(recordOf(s, "LEADER"), "LEADER    -092355z4904.00N/07202.00W>Parade over");
  EXPECT_EQ(s.st.stationCount, 2);
}

TEST(ReceivedObjects, BadObjectsLeaveTheTablesAlone) {
  RadioStation s;
  // The older form needs a latitude hemisphere at information position 25.
  s.hear("K1ABC>APRS:LEADER   *092345z4903.50X/07201.75W>");
  EXPECT_EQ(s.slotOf("LEADER"), -1);
  // An object under the own call never replaces the own record.
  const std::string own = s.st.stationLine[0].str();
  s.hear("K1ABC>APRS:;W1AW     *092345z1000.00N/01000.00W>");
  EXPECT_EQ(s.st.stationLine[0].str(), own);
  // A new-form object is taken in any case; without a position it stays
  // unplaced and is not a text.
  s.hear("K1ABC>APRS:;LEADER   *092345z4903.50X/07201.75W>");
  EXPECT_EQ(recordOf(s, "LEADER"), "LEADER    @011200z0000.00N/00000.00W/");
  EXPECT_EQ(s.st.statusCount, 0);
}

}  // namespace
}  // namespace tarvo::testing
