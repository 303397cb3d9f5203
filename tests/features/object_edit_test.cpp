// Own objects: the area fields, the record editor and adding at the cursor.
#include "features/object_edit.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "features/features.h"
#include "map/map_fixture.h"

namespace tarvo::testing {
namespace {

struct ObjectStation : MapStation {
  void keys(const std::string& text) { display().pushText(text); }
};

TEST(AreaFields, ExtentCodesColoursAndShapes) {
  EXPECT_EQ(AreaExtentCode(1), 38);      // sqrt 1501 = 38.7
  EXPECT_EQ(AreaExtentCode(0), 1);
  EXPECT_EQ(AreaExtentCode(0.1), 12);    // sqrt 151 = 12.3
  EXPECT_EQ(AreaExtentCode(6.5), 98);    // sqrt 9751 = 98.7
  EXPECT_EQ(AreaExtentCode(7), 99);      // sqrt 10501 = 102.5, cut
  EXPECT_EQ(AreaColourField(12), "12");
  EXPECT_EQ(AreaColourField(5), "/5");
  EXPECT_EQ(AreaColourField(0), "/0");
  struct Case {
    const char* answer;
    bool filled, westward;
    char digit;
  } shapes[] = {
      {"B", false, false, '4'}, {"B", true, false, '9'}, {"C", false, false, '0'},
      {"C", true, false, '5'},  {"T", false, false, '3'}, {"T", true, false, '8'},
      {"L", false, false, '1'}, {"L", false, true, '6'},  {"X", false, false, '\0'},
      {"4", false, false, '\0'},
  };
  for (const Case& c : shapes)
    EXPECT_EQ(AreaShapeDigit(c.answer, c.filled, c.westward), c.digit) << c.answer;
}

TEST(EditObjectRecord, AreaBoxFilledWithBrightColour) {
  ObjectStation s;
  s.view(35, 97, 16);
  s.st.cursorLat = 36;     // one degree north: code 38
  s.st.cursorLong = 96.9;  // 0.1 degree east: code 12
  s.st.zuluStamp = "011200z";
  std::string r = padTo("AREA1     +311000z3500.00N/09700.00Wl", 80);
  std::string answer;
  s.keys("BY12\rflood zone\r\rY");
  std::string out = EditObjectRecord(s.st, r, answer);
  EXPECT_EQ(answer, "Y");
  EXPECT_EQ(mid(out, 38, 7), "9381212");
  EXPECT_EQ(trimRight(mid(out, 46)), "flood zone");
  EXPECT_EQ(mid(out, 10, 1), "%");
  EXPECT_EQ(mid(out, 12, 7), "011200z");  // empty answer: the current stamp
}

TEST(EditObjectRecord, SameStampKeptAndNLeavesTheRecord) {
  ObjectStation s;
  s.st.zuluStamp = "011200z";
  std::string r = padTo("CAR       +311000z3500.00N/09700.00W>090/010/old", 80);
  std::string answer;
  s.keys("180\r5\r\rS\rY");
  std::string out = EditObjectRecord(s.st, r, answer);
  EXPECT_EQ(mid(out, 12, 7), "311000z");  // S keeps the stamp
  EXPECT_EQ(mid(out, 38, 8), "180/005/");
  EXPECT_EQ(trimRight(mid(out, 46)), "old");
  s.keys("\r\r\r\rN");
  EXPECT_EQ(EditObjectRecord(s.st, r, answer), r);
  EXPECT_EQ(answer, "N");
}

TEST(AddObject, MadeAtTheCursorNameTooLongRefused) {
  ObjectStation s;
  s.st.zuluStamp = "011200z";
  s.keys("\r\rShelter1\r\r\r\r\rY");
  AddObjectAtCursor(s.st);
  ASSERT_EQ(s.st.stationCount, 1);
  EXPECT_EQ(mid(s.st.stationLine[1].str(), 1, 9), "Shelter1 ");  // case kept
  EXPECT_EQ(s.st.stationLine[1].at(11), '+');
  EXPECT_EQ(s.st.stationInterval[1], 5);
  // A name longer than nine characters is refused.
  s.keys("\r\rAVERYLONGNAME\r");
  AddObjectAtCursor(s.st);
  EXPECT_EQ(s.st.stationCount, 1);
}

}  // namespace
}  // namespace tarvo::testing
