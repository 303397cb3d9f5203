// Own objects: the area fields, the record editor and adding at the cursor.
#include "features/object_edit.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "features/features.h"
#include "map/map_fixture.h"
#include "transmit/transmit.h"
#include "transmit/transmit_fixture.h"

namespace tarvo::testing {
namespace {

struct ObjectStation : MapStation {
  void keys(const std::string& text) { display().pushText(text); }
};

TEST(AreaFields, ExtentCodesColoursAndShapes) {
  // The code is the square root of 1500 times the degrees plus 1, with the fraction dropped and
  // the result held to two digits. The 1 under the root makes an extent of 0 give code 1.
  EXPECT_EQ(AreaExtentCode(1), 38);      // sqrt 1501 = 38.7
  EXPECT_EQ(AreaExtentCode(0), 1);
  EXPECT_EQ(AreaExtentCode(0.1), 12);    // sqrt 151 = 12.3
  EXPECT_EQ(AreaExtentCode(6.5), 98);    // sqrt 9751 = 98.7
  EXPECT_EQ(AreaExtentCode(7), 99);      // sqrt 10501 = 102.5, cut
  EXPECT_EQ(AreaColourField(12), "12");
  // A colour below 10 gets a slash in front, so the field is two characters wide either way.
  EXPECT_EQ(AreaColourField(5), "/5");
  EXPECT_EQ(AreaColourField(0), "/0");
  // Filling adds 5 to the digit of a box, circle or triangle (4 becomes 9). A line uses the same
  // step for its direction: 1, or 6 when it runs west. An answer that is no shape gives the null
  // character.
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
  // The record's position is one corner of the area and the cursor gives the other, so the extents
  // are the differences between the two.
  s.st.cursorLat = 36;     // one degree north: code 38
  s.st.cursorLong = 96.9;  // 0.1 degree east: code 12
  s.st.zuluStamp = "011200z";
  std::string r = padTo("AREA1     +311000z3500.00N/09700.00Wl", 80);
  std::string answer;
  // B and Y are single keys for box and filled; the colour, the comment and the stamp end with
  // Enter, and the last Y accepts the record.
  s.keys("BY12\rflood zone\r\rY");
  std::string out = EditObjectRecord(s.st, r, answer);
  EXPECT_EQ(answer, "Y");
  // Reads as shape 9 (filled box), latitude code 38, colour 12 and longitude code 12. The colour
  // stands between the two extents.
  EXPECT_EQ(mid(out, 38, 7), "9381212");
  EXPECT_EQ(trimRight(mid(out, 46)), "flood zone");
  EXPECT_EQ(mid(out, 10, 1), "%");
  EXPECT_EQ(mid(out, 12, 7), "011200z");  // empty answer: the current stamp
}

TEST(EditObjectRecord, AreaWiderThan400MilesIsCutWithAWarning) {
  ObjectStation s;
  s.view(35, 97, 512);
  s.st.cursorLat = 43;  // eight degrees north: sqrt 12001 = 109.5, cut to 99
  s.st.cursorLong = 97.5;  // half a degree west: sqrt 751 = 27.4; west of centre
  s.st.zuluStamp = "011200z";
  std::string r = padTo("STORM     +311000z3500.00N\\09700.00Wl", 80);
  std::string answer;
  s.keys("CN\r\r\rY");  // circle, no fill, colour 5, comment, stamp
  std::string out = EditObjectRecord(s.st, r, answer);
  ASSERT_EQ(answer, "Y");
  // Shape 0 is the open circle, 99 the cut latitude code, /5 the colour taken for an empty answer
  // and 27 the longitude code. Lying west does not change a circle's digit.
  EXPECT_EQ(mid(out, 38, 7), "099/527");
  // Must stop the test here: front() on an empty list is undefined.
  ASSERT_FALSE(s.speaker().tones.empty());
  EXPECT_EQ(s.speaker().tones.front().freq, -1) << "the warning beeps";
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
  // The empty stamp answer would put 011200z into the record, so getting r back with 311000z shows
  // that N drops the edits already made.
  s.keys("\r\r\r\rN");
  EXPECT_EQ(EditObjectRecord(s.st, r, answer), r);
  EXPECT_EQ(answer, "N");
}

TEST(AddObject, MadeAtTheCursorNameTooLongRefused) {
  ObjectStation s;
  s.st.zuluStamp = "011200z";
  // Two prompts are left empty before the name and four after it; the final Y accepts the object.
  // The count below would stay 0 if a key were missing here.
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


TEST(AskCourseSpeed, WrittenAsThreeDigitsEach) {
  // 400 wraps to 040, but 360 is not turned into 000. A negative course loses its sign instead of
  // wrapping, so -90 gives 090 and not 270. Speed is held to three digits, so 1500 becomes 999. A
  // PHG extension is not read as a course: 0 is offered and the new field takes its place.
  struct Case {
    const char* name;
    const char* record;  // from column 38
    const char* keys;
    const char* field;   // columns 38-45 afterwards
  } cases[] = {
      {"new course and speed", "090/010/old", "45\r7\r", "045/007/"},
      {"empty answers keep the old ones", "090/010/old", "\r\r", "090/010/"},
      {"no course field: 0 offered", "PHG5130/x", "\r\r", "000/000/"},
      {"north stays 360", "", "360\r0\r", "360/000/"},
      {"past 360 goes round", "", "400\r1500\r", "040/999/"},
      {"negative course and speed", "", "-90\r-5\r", "090/005/"},
  };
  for (const Case& c : cases) {
    ObjectStation s;
    std::string r = padTo(std::string("CAR       +311000z3500.00N/09700.00W>") + c.record, 80);
    s.keys(c.keys);
    // The record is changed in place. The last argument tells whether it is the own record; with
    // false the station's own course must stay as it was.
    AskCourseSpeed(s.st, r, false);
    EXPECT_EQ(mid(r, 38, 8), c.field) << c.name;
    EXPECT_EQ(s.st.ownCourse, 0) << c.name;
  }
  ObjectStation own;
  std::string r = padTo("N0CALL    @311000z3500.00N/09700.00W>", 80);
  own.keys("270\r30\r");
  AskCourseSpeed(own.st, r, true);
  EXPECT_EQ(own.st.ownCourse, 270) << "the own record's course is the own course";
}

TEST(EditObjectRecord, DfObjectTakesABearingAndItsCommentAtColumn54) {
  ObjectStation s;
  // The range shows up in the report: log2 16 = 4 is the middle digit of 946, before quality 6.
  s.view(35, 97, 16);  // bearing lines of 2^4 miles
  s.st.zuluStamp = "011200z";
  std::string r = padTo("FOX       +311000z3500.00N/09700.00W\\", 80);
  std::string answer;
  // bearing 250 true, quality 6, comment, stamp, yes
  s.keys("250\r6fox heard here\r\rY");
  std::string out = EditObjectRecord(s.st, r, answer);
  ASSERT_EQ(answer, "Y");
  // From column 45 the bearing part "/250/946/" takes nine characters, which is why the comment
  // starts at column 54.
  EXPECT_EQ(trimRight(mid(out, 45)), "/250/946/fox heard here");
  EXPECT_EQ(s.st.beamHeadingTime, -1) << "an object's bearing is no own beam heading";
}


TEST(PositionObject, SaveThenUpdateTheOwnPositionAsAnObject) {
  ObjectStation s;
  s.st.zuluStamp = "011200z";
  s.st.stationLine[0] = padTo("N0CALL    @011200z3500.00N/09700.00W>090/010/Mobile", 80);
  s.keys("Car\r");
  PositionObject(s.st, "S");
  ASSERT_EQ(s.st.stationCount, 1);
  // The position and symbol are copied, but the mark at column 11 turns from @ into + and the
  // course and old comment give way to a fixed text.
  EXPECT_EQ(trimRight(s.st.stationLine[1].str()),
            "Car       +011200z3500.00N/09700.00W>Saved position");
  EXPECT_EQ(s.st.stationInterval[1], 5);
  // Due at once, so the new object does not wait for its first interval to pass.
  EXPECT_EQ(s.st.stationNextDue[1], s.st.now());

  // Later, from elsewhere: Up-pos offers the saved name.
  s.st.zuluStamp = "011300z";
  s.st.stationLine[0].setMid(19, "3510.00N/09710.00W>");
  // Pushed well ahead, so that the update setting it back to now can be told from a value that was
  // never touched.
  s.st.stationNextDue[1] = s.st.now() + 900;
  s.keys("\r");
  PositionObject(s.st, "U");
  // The update rewrites the record in its slot; a second object of the same name would make this
  // 2.
  ASSERT_EQ(s.st.stationCount, 1);
  EXPECT_EQ(trimRight(s.st.stationLine[1].str()),
            "Car       +011300z3510.00N/09710.00W>Saved position");
  EXPECT_EQ(s.st.stationNextDue[1], s.st.now());
}

TEST(PositionObject, RefusedWithoutPositionOrObject) {
  struct Case {
    const char* name;
    const char* own;
    const char* key;
    const char* keys;
  } cases[] = {
      {"no own position yet", "N0CALL    @011200z0000.00N/00000.00W>", "S", "Car\r"},
      {"update of an unknown name", "N0CALL    @011200z3500.00N/09700.00W>", "U", "Boat\r"},
      {"name too long", "N0CALL    @011200z3500.00N/09700.00W>", "S", "AVERYLONGNAME\r"},
      {"the own call", "N0CALL    @011200z3500.00N/09700.00W>", "S", "N0CALL\r"},
  };
  for (const Case& c : cases) {
    ObjectStation s;
    s.st.stationLine[0] = padTo(c.own, 80);
    // Copied before the call because the object named like the own call must not overwrite the own
    // record in slot 0.
    const std::string own = s.st.stationLine[0].str();
    s.keys(c.keys);
    PositionObject(s.st, c.key);
    EXPECT_EQ(s.st.stationCount, 0) << c.name;
    EXPECT_EQ(s.st.stationLine[0].str(), own) << c.name;
  }
}

TEST(SendObjectOnce, TheNetControlSendOfAHeardObject) {
  struct Case {
    const char* name;
    char live;
    int enabled;
    const char* sent;
  } cases[] = {
      {"heard object", '*', -1, ";LEADER   *011200z3900.00N/07700.00W-Net control\r"},
      {"objects switched off", '*', 0, ""},
  };
  for (const Case& c : cases) {
    TransmitStation s;
    s.st.objectsEnabled = c.enabled;
    s.st.stationCount = 1;
    s.st.stationLine[1] = std::string("LEADER    ") + c.live + "011200z3900.00N/07700.00W-Net control";
    s.st.stationNextDue[1] = s.st.now() + 300;
    // Not the 5 a newly made object gets, so a send that restarted the schedule would be noticed.
    s.st.stationInterval[1] = 100;
    s.st.lastCommandKey = "X";
    SendObjectOnce(s.st, 1);
    EXPECT_EQ(s.sent(), c.sent) << c.name;
    EXPECT_EQ(s.st.stationInterval[1], 100) << c.name << ": a single send keeps the schedule";
  }
}

}  // namespace
}  // namespace tarvo::testing
