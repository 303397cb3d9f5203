#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

using testing::Station;

// A Davis loop packet: the 15 bytes after the start-of-block byte. Words are
// low byte first.
std::string davisRecord(int outsideTenthsF, int speed, int direction, int baroThousandthsInHg,
                        int humidity, int rainCount) {
  auto word = [](int v) {
    unsigned w = static_cast<unsigned>(v) & 0xFFFF;
    return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
  };
  return word(700) + word(outsideTenthsF) + std::string(1, static_cast<char>(speed)) + word(direction) +
         word(baroThousandthsInHg) + std::string(1, '\x28') + std::string(1, static_cast<char>(humidity)) +
         word(rainCount) + word(0);
}

// Rain history as it stands in the first slot of the hour with nothing
// fallen, counter last read as last.
void historyAt(State& st, int counter, int last) {
  for (int k = 0; k <= 5; ++k) st.rainSlots[k] = counter;
  st.rainSlots[7] = 0;
  for (int k = 0; k <= 24; ++k) st.rainHours[k] = counter;
  st.rainHours[26] = 12;
  st.lastRainCount = last;
}

TEST(WeatherDecode, RecordsHeardFromOtherStations) {
  struct Case {
    const char* name;
    std::string record;
    int mode;
    const char* report;
  };
  const std::vector<Case> cases = {
      // Data logger: gust 160 tenths km/h, direction byte 0x40, 65.0 F,
      // counter 18, 1013.1 mb, humidity 50.0 %, date and time fields empty.
      {"ultimeter 2000 data logger",
       " !!00A00040028A0012279302BC01F4" + std::string(20, '-'), 42,
       "_090/...g010t065#0018p......h50b10131dU2kr"},
      {"north wind written 360, humidity 100 written h00",
       " !!00A00000028A0012279302BC03E8" + std::string(20, '-'), 42,
       "_360/...g010t065#0018p......h00b10131dU2kr"},
      // Packet mode with the 1-minute speed and today's rain; -5.0 F is
      // 0xFFCE tenths.
      {"packet mode, -5 F", "LTW00A00080FFCE00122793------------03E8--------00050050", 49,
       "_180/005g010t-05#0018P005....h00b10131dUpkm"},
      {"packet mode of 51 characters", "LTW00A00080028A00122793------------01F4--------0050", 49,
       "_180/005g010t065#0018p......h50b10131dUpkm"},
      // Ultimeter II: direction digit 4 (90 degrees), 10 mph, 121 - 56 = 65 F.
      {"ultimeter II in mph", " *40A7900000012", 14, "_090/010g...t065#0018p.......dUIIr"},
      {"ultimeter II in km/h", " #4117900000012", 14, "_090/010g...t065#0018p.......dUIIr"},
      {"ultimeter II with a dry gauge", " *40A7900000000", 14, "_090/010g...t065r...p.......dUIIr"},
      {"cut record", " !!00A00040028A", 42, ""},
      {"nothing", "", 42, ""},
  };
  for (const auto& c : cases) {
    Station s;
    EXPECT_EQ(DecodeWeatherRecord(s.st, c.record, -1, 100, c.mode), c.report) << c.name;
  }
}

TEST(WeatherDecode, MissingFieldsStayBlank) {
  Station s;
  // Gust, direction, temperature, barometer and humidity all dashes.
  const std::string record = " !!------------0012------------" + std::string(20, '-');
  EXPECT_EQ(DecodeWeatherRecord(s.st, record, -1, 100, 42), "_.../...g...t...#0018p......dU2kr");
}

TEST(WeatherDecode, GarbageOfEveryRecordLengthStaysAReport) {
  // Bytes no record holds, at each length a family uses: whatever comes
  // out is a weather report of the right parts, or nothing.
  for (int n : {15, 43, 47, 51, 55}) {
    for (char fill : {'\0', '\xFF', 'z', ' ', '!'}) {
      for (int type : {-1, -4}) {
        Station s;
        s.st.weatherStationType = type;
        std::string record(static_cast<size_t>(n), fill);
        if (n > 15) record.replace(1, 2, "!!");
        for (int remote : {0, -1}) {
          const std::string r = DecodeWeatherRecord(s.st, record, remote, 100, 0);
          if (r.empty()) continue;
          EXPECT_TRUE(r[0] == '_' || r[0] == '/') << n << " " << int(fill) << ": " << r;
          if (r[0] == '_') {
            EXPECT_EQ(mid(r, 5, 1), "/") << r;
          }
          for (char c : r) EXPECT_TRUE(c >= ' ' && c <= '~') << n << " " << int(fill) << ": " << r;
        }
      }
    }
  }
}

TEST(WeatherDecode, OwnDavisStation) {
  struct Case {
    const char* name;
    int type;
    double altitude;
    const char* report;
  };
  // -5.0 F, 10 mph from the north, 29.920 inHg, 100 %, 127 counts of 0.2 mm
  // (100 hundredths) after 95 at the last reading. First reading: the gust
  // average moves a tenth of the way (1), the speed 0.4 of the way (4).
  const std::vector<Case> cases = {
      {"with barometer", -4, 0, "_360/004g001t-05r100p100....h00b10129dDvs"},
      {"barometer reduced to sea level at 1000 ft", -4, 1000, "_360/004g001t-05r100p100....h00b10536dDvs"},
      {"without barometer", -5, 0, "_360/004g001t-05r100p100....h00dDvs"},
  };
  for (const auto& c : cases) {
    Station s;
    s.st.weatherStationType = c.type;
    s.st.groundAltitude = c.altitude;
    historyAt(s.st, 0, 95);
    EXPECT_EQ(DecodeWeatherRecord(s.st, davisRecord(-50, 10, 0, 29920, 100, 127), 0, 127, 0), c.report)
        << c.name;
  }
}

TEST(WeatherDecode, DavisHumidityAboveHundredIsNotReported) {
  Station s;
  s.st.weatherStationType = -5;
  historyAt(s.st, 0, 0);
  EXPECT_EQ(DecodeWeatherRecord(s.st, davisRecord(655, 0, 90, 0, 255, 0), 0, 0, 0),
            "_090/000g000t066r...p.......dDvs");
}

TEST(WeatherDecode, WindSmoothing) {
  struct Step {
    int speed;
    const char* speedGust;  // speed and gust fields
  };
  // From a steady 10 mph: 12 mph lies above the gust average (10.2) but
  // below 1.6 times it, so the gust takes it; 30 mph is a jump, so the gust
  // only moves a tenth of the way (12 -> 12*0.9 + 3 = 13.8).
  const std::vector<Step> steps = {{12, "011g012"}, {30, "018g014"}};
  Station s;
  s.st.weatherStationType = -5;
  s.st.smoothedWind = 10;
  s.st.gustTrack = 10;
  for (const auto& step : steps) {
    const std::string r = DecodeWeatherRecord(s.st, davisRecord(650, step.speed, 90, 0, 50, 0), 0, 0, 0);
    EXPECT_EQ(mid(r, 6, 7), step.speedGust) << step.speed;
  }
}

TEST(WeatherDecode, RainHistoryByTenMinuteSlots) {
  struct Reading {
    int hour, minute, counter;
    const char* rain;  // rain-hour and rain-day fields
  };
  // Gauge in hundredths. The 12:10 reading opens slot 1 and stores 14
  // there, so the 12:15 reading counts from 14 (not from its own 15); at
  // 13:10 the last hour counts from what slot 1 held since 12:10.
  const std::vector<Reading> readings = {
      {12, 0, 10, "r000p000"}, {12, 5, 12, "r002p002"}, {12, 10, 14, "r004p004"},
      {12, 15, 15, "r001p005"}, {13, 10, 30, "r016p020"}, {13, 12, 31, "r017p001"},
  };
  Station s;
  s.st.weatherStationType = -5;
  for (const auto& r : readings) {
    char hhmmss[9];
    std::snprintf(hhmmss, sizeof hhmmss, "%02d:%02d:00", r.hour, r.minute);
    s.clock().setTime(hhmmss);
    const std::string report = DecodeWeatherRecord(s.st, davisRecord(650, 0, 90, 0, 50, r.counter), 0, 100, 0);
    EXPECT_EQ(mid(report, 17, 8), r.rain) << r.hour << ":" << r.minute;
  }
}

TEST(WeatherDecode, RainRestartAndImplausibleJump) {
  Station s;
  s.st.weatherStationType = -5;
  historyAt(s.st, 40, 40);
  auto rain = [&](int counter) {
    return mid(DecodeWeatherRecord(s.st, davisRecord(650, 0, 90, 0, 50, counter), 0, 100, 0), 17, 8);
  };
  EXPECT_EQ(rain(45), "r005p005");
  s.st.rainSlots[7] = 9;  // ZeroRn
  EXPECT_EQ(rain(45), "r000p000");
  EXPECT_EQ(DecodeWeatherRecord(s.st, davisRecord(650, 0, 90, 0, 50, 70), 0, 100, 0),
            "/Trblshting Aid. Send to author: ");
  EXPECT_EQ(rain(71), "r026p026");  // the next good reading counts again
}

TEST(WeatherDecode, OwnUltimeter2000) {
  Station s;
  s.st.weatherStationType = -1;
  historyAt(s.st, 18, 18);
  // Local data logger record: the gust figure is the speed the averages take.
  const std::string record = " !!00A00040028A0012279302BC01F4" + std::string(20, '-');
  EXPECT_EQ(DecodeWeatherRecord(s.st, record, 0, 100, 0), "_090/004g001t065r000p000....h50b10131dU2k");
}

TEST(WeatherFormat, ShortTexts) {
  struct Case {
    const char* name;
    int metric;
    const char* report;
    WeatherTexts texts;
  };
  const std::string deg(1, static_cast<char>(248));
  const std::vector<Case> cases = {
      {"full report", 0, "_090/005g010t065r012p030....h50b10132dU2k",
       {"090:005g010mph ", "065" + deg + "F ", "", "R00.12\"", "1013.2"}},
      {"raw counter", 0, "_090/...g010t065#0018p......h50b10131dU2kr",
       {"090:...g010mph ", "065" + deg + "F ", "", "#00.18\"", "1013.1"}},
      {"dry hour: the day's rain", 0, "_180/010g...t032r000p030....",
       {"180:010g...mph ", "032" + deg + "F ", "", "p00.30\"", ""}},
      {"metric", 1, "_180/010g...t032r000p030....", {"180:016g...kph ", "0" + deg + "C  ", "", "p00.30\"", ""}},
      {"dew point", 0, "_270/000g000t050d045r...", {"270:000g000mph ", "050" + deg + "F ", "Dew045" + deg, "", ""}},
      {"too short for any field", 0, "_t050", {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    Station s;
    s.st.metricDisplay = c.metric;
    WeatherTexts w = FormatWeather(s.st, c.report);
    EXPECT_EQ(w.wind, c.texts.wind) << c.name;
    EXPECT_EQ(w.temperature, c.texts.temperature) << c.name;
    EXPECT_EQ(w.dewPoint, c.texts.dewPoint) << c.name;
    EXPECT_EQ(w.rain, c.texts.rain) << c.name;
    EXPECT_EQ(w.barometer, c.texts.barometer) << c.name;
  }
}

}  // namespace
}  // namespace tarvo
