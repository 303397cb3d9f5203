/*
 * Tests the weather alarms and the WX menu through the colours, settings, records and screen rows
 * they leave behind. WeatherAlarmTest is given a record directly and weighs its report and
 * position against the limits in the state. The menu tests put their keys in the buffer first and
 * then call WeatherAlarms, which reads them. With the message window up the same function shows
 * sending times instead, so the tests of that draw the window beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "features/features.h"
#include "map/geometry.h"
#include "support/station_fixture.h"
#include "ui/ui_fixture.h"

namespace tarvo {
namespace {

using testing::Station;

// A weather station's record: 49 03.50 N, 72 01.75 W, and its report.
std::string weatherRecord(const std::string& report, const std::string& position = "4903.50N/07201.75W") {
  // Call, type and time fill columns 1 to 18 and the position 19 to 36, so the report starts in
  // column 37. A position passed in must keep its 18 characters, or the report shifts.
  return padTo("K1ABC    " + std::string(" @011200z") + position + report, 80);
}

// Map centred on the station, alarms reaching 10 miles (1/6 degree).
struct AlarmStation : Station {
  AlarmStation() {
    st.mapCenterLat = 49 + 3.5 / 60;
    st.mapCenterLong = 72 + 1.75 / 60;
    st.alarmRange = 10;
  }
};

TEST(WeatherAlarm, LimitsAndRange) {
  struct Case {
    const char* name;
    double high, low, rain, wind;
    std::string report, position;
    int colour;
  };
  const std::string here = "4903.50N/07201.75W";
  // The 9 passed in comes back when there is no alarm, 12 replaces it on an alarm. Heat, wind and
  // rain alarm at the limit, cold only below it. Rain is reported in hundredths of an inch but
  // limited in tenths: r050 is 5 tenths and alarms at 5, r049 does not. A wind threshold of 0
  // switches that alarm off. The last two positions lie 12 minutes north and 15 minutes west of
  // the centre, both beyond the 10 minutes that the range allows.
  const std::vector<Case> cases = {
      {"start values, a mild day", 999, -99, 99, 99, "_220/004g005t077r000p000", here, 9},
      {"start values, 999 F", 999, -99, 99, 99, "_220/004g005t999r000p000", here, 12},
      {"start values, -99 F is not below -99", 999, -99, 99, 99, "_220/004g005t-99r000p000", here, 9},
      {"start values, 99 mph", 999, -99, 99, 99, "_220/099g105t077r000p000", here, 12},
      {"start values, 9.9 inches in the hour", 999, -99, 99, 99, "_220/004g005t077r990p000", here, 12},
      {"hot: at the limit", 90, -99, 99, 99, "_220/004g005t090r000p000", here, 12},
      {"hot: below the limit", 90, -99, 99, 99, "_220/004g005t089r000p000", here, 9},
      {"cold: below the limit", 999, 10, 99, 99, "_220/004g005t-05r000p000", here, 12},
      {"cold: at the limit", 999, 10, 99, 99, "_220/004g005t010r000p000", here, 9},
      {"windy: at the threshold", 999, -99, 99, 20, "_220/020g025t077r000p000", here, 12},
      {"wind alarm off", 999, -99, 99, 0, "_220/120g125t077r000p000", here, 9},
      {"rain: half an inch against 5 tenths", 999, -99, 5, 99, "_220/004g005t077r050p000", here, 12},
      {"rain: 0.49 inch", 999, -99, 5, 99, "_220/004g005t077r049p000", here, 9},
      {"missing fields never alarm", 999, 10, 5, 1, "_.../...g...t...r...p...", here, 9},
      {"too far north", 999, -99, 99, 99, "_220/004g005t999r000p000", "4915.50N/07201.75W", 9},
      {"too far west", 999, -99, 99, 99, "_220/004g005t999r000p000", "4903.50N/07216.75W", 9},
  };
  for (const auto& c : cases) {
    AlarmStation s;
    s.st.highTempLimit = c.high;
    s.st.lowTempLimit = c.low;
    s.st.rainLimit = c.rain;
    s.st.windAlarmThreshold = c.wind;
    EXPECT_EQ(WeatherAlarmTest(s.st, weatherRecord(c.report, c.position), 9), c.colour) << c.name;
  }
}

TEST(WeatherAlarm, SettingsChangeRestartOrClear) {
  AlarmStation s;
  s.st.stationCount = 1;
  s.st.stationLine[1] = weatherRecord("_220/004g005t999");
  // An alarm leaves two marks, the slot number in the state and the A in the station's record; the
  // C key further down has to clear both.
  s.st.stationLine[1].setAt(col::Flag, 'A');
  s.st.alarmStation = 1;

  s.display().pushText("H90\r");
  EXPECT_TRUE(WeatherAlarmSettings(s.st));
  EXPECT_EQ(s.st.highTempLimit, 90);
  const std::string line = s.st.io.screen.textRow(0, s.st.io.screen.textRows() - 1);
  EXPECT_EQ(left(line, 17), " WEATHER ALARMS: ");
  EXPECT_EQ(mid(line, 28, 3), " 90");
  EXPECT_EQ(mid(line, 37, 3), "-99");
  EXPECT_EQ(s.st.alarmStation, 1);  // a limit changed, the alarm stays

  // Z and C act at once, without the Enter that ends a typed limit.
  s.display().pushText("Z");
  WeatherAlarmSettings(s.st);
  EXPECT_EQ(s.st.rainSlots[7], 9);

  s.display().pushText("C");
  WeatherAlarmSettings(s.st);
  EXPECT_EQ(s.st.alarmStation, -1);
  EXPECT_EQ(s.st.stationLine[1].at(col::Flag), ' ');
}

TEST(WxMenu, Switches) {
  struct Case {
    const char* keys;
    // A pointer to member lets one loop check whichever field of State the keys change.
    int State::*value;
    int expected;
  };
  const std::vector<Case> cases = {
      {"M", &State::metricDisplay, -1},   {"L", &State::weatherLogOn, -1},
      {"DJ", &State::wxOnlyMap, -1},      {"DN", &State::warningAreasOn, 0},
      {"CT", &State::labelFormat, 9},     {"CB", &State::labelFormat, 8},
      {"CW", &State::labelFormat, 1},     {"CN", &State::labelsOn, 0},
  };
  for (const auto& c : cases) {
    Station s;
    // DN has to turn this to 0, so it must start switched on, or the case would pass without the
    // key doing anything.
    s.st.warningAreasOn = -1;
    s.display().pushText(c.keys);
    WeatherAlarms(s.st);
    EXPECT_EQ(s.st.*c.value, c.expected) << c.keys;
  }
}

TEST(WxMenu, ShowCountysCirclesTheMarkedLabels) {
  Station s;
  s.st.mapCenterLat = 39;
  s.st.mapCenterLong = 77;
  State::MapSlot& slot = s.st.mapSlot[s.st.currentSlot];
  // A marked label half a degree north of the centre, and a plain one
  // as far south.
  slot.labelCount = 2;
  slot.labelText[1] = "MD_Howard";
  slot.labelLat[1] = 39.5;
  slot.labelLong[1] = 77;
  slot.labelText[2] = "Columbia";
  slot.labelLat[2] = 38.5;
  slot.labelLong[2] = 77;
  // The two labels share range and longitude and lie equally far from the centre, so the map view
  // gives no reason to circle one and not the other; the text has to decide.
  slot.labelRange[1] = slot.labelRange[2] = 16;
  s.display().pushText("DS");
  EXPECT_FALSE(WeatherAlarms(s.st)) << "the circles stay on the map shown";
  const int x = static_cast<int>(toScreenX(s.st, 77));
  EXPECT_EQ(s.st.io.screen.pixel(0, x, static_cast<int>(toScreenY(s.st, 39.5))), 5);
  EXPECT_NE(s.st.io.screen.pixel(0, x, static_cast<int>(toScreenY(s.st, 38.5))), 5);
}

TEST(WxMenu, ManualEntry) {
  struct Case {
    const char* name;
    int metric;
    std::vector<const char*> answers;
    const char* weather;  // the own record from column 37, trailing blanks removed
  };
  // The answers are direction, wind, gust, temperature, dew point, rain, barometer and remark, and
  // an empty reading leaves its field out. Direction 400 falls back to 000; a dew point of 60 over
  // a temperature of 50 and a barometer of 8000 are dropped. In metric, 16.1 km/h becomes 10 mph,
  // 32.2 becomes 20 and 0 C becomes 32 F, while 2S gives the snow field s002 in place of rain.
  const std::vector<Case> cases = {
      {"all fields", 0, {"0", "10", "15", "-5", "-10", "12", "10132", "Sunny"},
       "_000/010g015t-05d-10r012b10132/dos Manual"},
      {"dew point above the temperature, low barometer", 0, {"400", "5", "8", "50", "60", "", "8000", ""},
       "_000/005g008t050/dos Manual"},
      {"metric, snow", 1, {"90", "16.1", "32.2", "0", "", "2S", "", ""}, "_090/010g020t032s002/dos Manual"},
  };
  for (const auto& c : cases) {
    Station s;
    s.st.metricDisplay = c.metric;
    s.st.statusLine[0] = "N0CALL";
    std::string keys = "E";
    for (const char* a : c.answers) keys += std::string(a) + "\r";
    s.display().pushText(keys);
    WeatherAlarms(s.st);
    EXPECT_EQ(trimRight(s.st.stationLine[0].mid(col::Symbol)), c.weather) << c.name;
    EXPECT_EQ(s.st.stationLine[0].at(col::Table), 'M') << c.name;
    EXPECT_EQ(s.st.stationLine[0].at(col::Type), '@') << c.name;
    EXPECT_EQ(s.st.positionInterval, 15) << c.name;
  }
}

TEST(WxMenu, ManualEntryWritesTheOwnStatus) {
  Station s;
  s.st.statusLine[0] = "N0CALL";
  // The three bare Enters skip dew point, rain and barometer. The remark is the last answer and
  // goes into the own status, not into the weather record.
  s.display().pushText("E90\r5\r8\r50\r\r\r\rLight snow\r");
  WeatherAlarms(s.st);
  EXPECT_EQ(trimRight(s.st.statusLine[0].mid(statusCol::OwnText)), "Light snow");
  EXPECT_EQ(s.st.statusLine[0].mid(18, 1), ">");
}

TEST(WxMenu, ManualEntryIsLockedOut) {
  Station s;
  s.st.lockOption = -1;
  // The whole record is copied beforehand, so that a change in any column would show.
  const std::string before = s.st.stationLine[0].str();
  s.display().pushText("E");
  EXPECT_FALSE(WeatherAlarms(s.st));
  EXPECT_EQ(s.st.stationLine[0].str(), before);
}

// With the message window up, W tells when each outgoing line goes out
// next, in front of the line, instead of opening the WX menu.
TEST(WxMenu, InTheMessageWindowShowsTheNextTransmissions) {
  Station s;
  testing::useShape(s, testing::Shapes[0]);
  const double now = s.st.now();
  s.st.outgoingCount = 3;
  // The time takes the three columns in front of the addressee, whether they held To or a path
  // such as W2: 7 seconds are shown as 7, 200 seconds as 3m with the rest cut off, and a time
  // already past as two dashes. The numbers in braces are not shown.
  s.st.outgoingLine[1] = "To K1ABC    :hello    {10}";
  s.st.outgoingNextDue[1] = now + 7;
  s.st.outgoingLine[2] = "W2 BLN1     :net tonight{11}";
  s.st.outgoingNextDue[2] = now + 200;
  s.st.outgoingLine[3] = "To NWS-WARN :storm{12}";
  s.st.outgoingNextDue[3] = now - 5;
  s.st.incomingCount = 1;
  s.st.incomingLine[1] = "K1ABC    :hi there{3}";
  s.st.screenMode = "READ";
  DrawMessageWindow(s.st);
  // 43 rows: the four lines stand on rows 37-40, above the status rows.
  ASSERT_EQ(left(testing::row(s, 37), 8), "To K1ABC");

  s.display().pushText("M");  // would toggle the metric display in the menu
  EXPECT_FALSE(WeatherAlarms(s.st));
  EXPECT_EQ(s.st.metricDisplay, 0) << "the WX menu stayed shut";
  EXPECT_EQ(trimRight(testing::row(s, 37)), "7  K1ABC    :hello");
  EXPECT_EQ(trimRight(testing::row(s, 38)), "3m BLN1     :net tonight");
  EXPECT_EQ(trimRight(testing::row(s, 39)), "-- NWS-WARN :storm");
  EXPECT_EQ(trimRight(testing::row(s, 40)), "Fm K1ABC    :hi there");

  // On the plain text screen the window is not up: the menu answers.
  s.st.textScreenMode = -1;
  s.display().pushText("M");
  WeatherAlarms(s.st);
  EXPECT_EQ(s.st.metricDisplay, -1);
}

// Acknowledged lines and lines kept for the log never go out again: they
// show no time rather than the "--" of an overdue line.
TEST(WxMenu, LinesThatNeverGoOutAgainShowNoTime) {
  struct Case {
    const char* name;
    std::string line;
    double dueIn;
    std::string row;
  } cases[] = {
      {"waiting", "To K1ABC    :hello    {10}", 45, "45 K1ABC    :hello"},
      {"overdue", "To K1ABC    :hello    {10}", -5, "-- K1ABC    :hello"},
      {"acknowledged", "To K1ABC    *ACK* o    {10}", -5, "   K1ABC    *ACK* o"},
      {"kept in the log", "To LOG      :note to self", -5, "   LOG      :note to self"},
      {"kept, not sent", "To MSG      :for later", -5, "   MSG      :for later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    testing::useShape(s, testing::Shapes[0]);
    s.st.outgoingCount = 1;
    s.st.outgoingLine[1] = c.line;
    // The last three cases are past due by the same 5 seconds as the overdue one, so the blank in
    // place of a time must come from the text of the line.
    s.st.outgoingNextDue[1] = s.st.now() + c.dueIn;
    s.st.screenMode = "READ";
    DrawMessageWindow(s.st);
    s.display().pushText("W");
    WeatherAlarms(s.st);
    // A single message takes the lowest row of the window, row 40, just as the last of four does
    // in the test before.
    EXPECT_EQ(trimRight(testing::row(s, 40)), c.row);
  }
}

}  // namespace
}  // namespace tarvo
