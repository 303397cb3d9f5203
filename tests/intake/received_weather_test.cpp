/*
 * Sends packets through a RadioStation's receive path and compares the weather text this leaves in
 * the station record. One test covers raw hexadecimal weather records. The other hears a report
 * with a position, then one without, and runs the stored text through FormatWeather to check the
 * displayed values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "intake/radio_fixture.h"

namespace tarvo {
namespace {

using testing::RadioStation;

// The weather report a heard packet leaves in the station's record (from
// the symbol column on, trailing blanks removed).
std::string reportOf(RadioStation& s, const std::string& call) {
  const int slot = s.slotOf(call);
  // Slot 0 is refused along with negative slots, and the marker text makes a packet that stored
  // nothing fail with a readable mismatch.
  if (slot < 1) return "(no record)";
  return trimRight(s.st.stationLine[slot].mid(col::Symbol));
}

TEST(ReceivedWeather, RawStationRecordsDecode) {
  struct Case {
    const char* name;
    std::string info;
    const char* report;
  };
  const std::vector<Case> cases = {
      // Gust 160 tenths km/h, direction byte 0x40, 65.0 F, counter 18,
      // 1013.1 mb, humidity 50.0 %.
      {"data logger", "!!00A00040028A0012279302BC01F4" + std::string(20, '-'),
       "_090/...g010t065#0018p......h50b10131dU2kr"},
      {"packet mode", "$ULTW00A00080FFCE00122793------------03E8--------00050050",
       "_180/005g010t-05#0018P005....h00b10131dUpkm"},
      {"ultimeter II", "*40A7900000012", "_090/010g...t065#0018p.......dUIIr"},
  };
  for (const auto& c : cases) {
    RadioStation s;
    s.hear("K1ABC>APRS:" + c.info);
    EXPECT_EQ(reportOf(s, "K1ABC"), c.report) << c.name;
    EXPECT_EQ(s.st.traceWord, "WX:") << c.name;
  }
}

TEST(ReceivedWeather, PositionReportsAndPositionlessReportsCarryTheirFields) {
  RadioStation s;
  s.hear("K1ABC>APRS:!4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900wRSW");
  EXPECT_EQ(reportOf(s, "K1ABC"), "_220/004g005t077r000p000P000h50b09900wRSW");
  WeatherTexts w = FormatWeather(s.st, s.st.stationLine[s.slotOf("K1ABC")].mid(col::Symbol));
  EXPECT_EQ(w.wind, "220:004g005mph ");
  EXPECT_EQ(w.temperature, "077" + std::string(1, static_cast<char>(248)) + "F ");
  EXPECT_EQ(w.barometer, "0990.0");

  // Later the station sends its weather without a position.
  s.hear("K1ABC>APRS:_10090556c090s010g015t-05r012p030P020h00b10132wRSW");
  // The c and s fields become the direction/speed pair after the symbol, and the report's own time
  // stamp is not kept.
  EXPECT_EQ(reportOf(s, "K1ABC"), "_090/010g015t-05r012p030P020h00b10132wRSW");
  EXPECT_EQ(s.st.stationLine[s.slotOf("K1ABC")].mid(col::Lat, col::PositionWidth), "4903.50N/07201.75W");
  w = FormatWeather(s.st, s.st.stationLine[s.slotOf("K1ABC")].mid(col::Symbol));
  EXPECT_EQ(w.rain, "R00.12\"");
}

}  // namespace
}  // namespace tarvo
