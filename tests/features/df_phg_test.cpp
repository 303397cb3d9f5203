// DF bearings and the PHG digits of the own record.
#include "features/df_phg.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "features/features.h"
#include "support/station_fixture.h"

namespace tarvo::testing {
namespace {

TEST(DfBearing, RelativeMagneticAndTrue) {
  struct Case {
    const char* name;
    const char* answer;
    double course, variation;
    int bearing;
    bool zeroCourse;
  } cases[] = {
      {"45 relative, course 300", "45R", 300, 0, 345, false},
      {"45 relative, course 0", "45R", 0, 0, 0, true},
      {"350 magnetic, variation 20", "350M", 0, 20, 10, false},
      {"true bearing", "123", 300, 20, 123, false},
      {"relative past north", "200R", 270, 0, 110, false},
  };
  for (const Case& c : cases) {
    bool zero = false;
    EXPECT_EQ(DfBearing(c.answer, c.course, c.variation, zero), c.bearing) << c.name;
    EXPECT_EQ(zero, c.zeroCourse) << c.name;
  }
}

TEST(PhgDigits, PowerHeightGainDirection) {
  EXPECT_EQ(PhgPowerDigit(50), 7);
  EXPECT_EQ(PhgPowerDigit(1500), 9);
  EXPECT_EQ(PhgPowerDigit(1), 1);
  EXPECT_EQ(PhgPowerDigit(0), 0);
  EXPECT_EQ(PhgHeightDigit(160), 4);
  EXPECT_EQ(PhgHeightDigit(20), 1);
  EXPECT_EQ(PhgHeightDigit(100000), 9);
  EXPECT_EQ(PhgGainDigit(0.5), 0);
  EXPECT_EQ(PhgGainDigit(3), 3);
  EXPECT_EQ(PhgDirectionDigit(360), 8);
  EXPECT_EQ(PhgDirectionDigit(20), 0);
  EXPECT_EQ(PhgDirectionDigit(90), 2);
}

struct DfStation : Station {
  void keys(const std::string& text) { display().pushText(text); }
};

TEST(EnterDfReport, WritesTheBearingFieldsOfTheOwnRecord) {
  DfStation s;
  s.st.stationLine[0] = padTo("N0CALL    +011200z3900.00N/07700.00W>", 80);
  s.st.mapRange = 16;  // log2 16 = 4
  s.st.ownCourse = 300;
  s.keys("45R\r7");
  EnterDfReport(s.st);
  EXPECT_EQ(mid(s.st.stationLine[0].str(), 37, 1), "\\");
  EXPECT_EQ(trimRight(mid(s.st.stationLine[0].str(), 45)), "/345/947/DFreport");
  EXPECT_EQ(s.st.positionInterval, 5);
}

TEST(EnterPhg, ExtensionInFrontOfTheOldComment) {
  DfStation s;
  s.st.stationLine[0] = padTo("N0CALL    +011200z3900.00N/07700.00W-Home station", 80);
  s.keys("50\r160\r3\r360\r");
  EnterPhg(s.st);
  EXPECT_EQ(trimRight(mid(s.st.stationLine[0].str(), 38)), "PHG7438/Home station");
}

}  // namespace
}  // namespace tarvo::testing
