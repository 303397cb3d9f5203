/*
 * Tests the telemetry page by writing lines straight into a station's traffic log and event ring,
 * drawing the page with ShowTelemetry and reading the screen rows back. Row 2 carries the title,
 * rows 4 to 6 the table header and the rows from 7 on the values, newest report first. The lines
 * must be in place before ShowTelemetry runs, since the checks read what that call drew. Each test
 * or table case builds its own Station, so no definition leaks into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

using testing::Station;

// A telemetry text as the traffic log keeps it: call, local stamp, text.
void logLine(State& st, const std::string& call, const std::string& stamp, const std::string& text) {
  // The count is raised before the write, so it is also the index of the newest line. With a
  // six-digit stamp the text starts in column 18: nine for the call, a blank, the stamp, a blank.
  st.trafficLine[++st.trafficCount] = padTo(call, 9) + " " + stamp + " " + text;
}

// A definition message as the event ring keeps it.
void definition(State& st, const std::string& from, const std::string& text) {
  // Padding and cutting to 11 keeps the colon in column 12 whatever the sender's length.
  // "K2DEF>K1ABC" fills the 11 exactly; a longer call would lose the end of the addressee.
  st.eventLine[++st.eventIndex] = left(padTo(from + ">K1ABC", 11), 11) + ":" + text;
}

std::string row(Station& s, int r) { return trimRight(s.st.io.screen.textRow(0, r)); }

// The first table row (row 7) below the three header rows.
std::string firstRow(Station& s) {
  ShowTelemetry(s.st, true);
  return row(s, 7);
}

TEST(TelemetryPage, DefaultDefinitions) {
  Station s;
  logLine(s.st, "K1ABC", "011230", "T#005,138,045,100,000,255,10101010");
  ShowTelemetry(s.st, true);
  EXPECT_EQ(s.st.screenMode, "TLM");
  EXPECT_EQ(row(s, 2), "   APRS TELEMETRY FOR the APRS Mic-Encoder");
  EXPECT_EQ(row(s, 4),
            "CALL   SER TIME Battery DIGI>1 Temp  Rate  AD-4 Bit 1 Bit2 Bit Bit Bit X  Y  Z");
  EXPECT_EQ(row(s, 5), "                .1volts SSID=0 Deg F Pot   unit");
  EXPECT_EQ(row(s, 6),
            "------ --- ---- ------- ------ ----- ----- ---- ----- ---- --- --- --- -- -- --");
  // Unscaled values; bits 1, 3, 5 and 7 are set (sense 1) and named.
  EXPECT_EQ(row(s, 7), "K1ABC  005 1230  138     45     100   0     255 Bit 1 ...  Bit ... Bit .. Y  ..");
}

TEST(TelemetryPage, ScalingAndTitles) {
  struct Case {
    const char* name;
    std::vector<std::string> definitions;  // event-ring texts, oldest first
    std::string ownLine;                   // own outgoing announcement, "" none
    const char* rowStart;                  // the row up to the first analog value
    const char* titleRow;
  };
  // The first analog value is 138 throughout, and a,b,c give a*138*138 + b*138 + c. So 0,0.1,0
  // gives 13.8 and 0.01,0,5 gives 190.44 + 5 = 195.44. With two definitions the newer 0,0.5,1
  // gives 70, where the older would give 276.
  const std::vector<Case> cases = {
      {"EQNS 0,0.1,0 gives 13.8", {"EQNS.0,0.1,0,0,1,0,0,1,0,0,1,0,0,1,0"}, "", "K1ABC  005 1230  13.8",
       "   APRS TELEMETRY FOR the APRS Mic-Encoder"},
      {"quadratic term", {"EQNS.0.01,0,5"}, "", "K1ABC  005 1230  195.44",
       "   APRS TELEMETRY FOR the APRS Mic-Encoder"},
      {"message number cut from the bits", {"BITS.11111111,Balloon{5"}, "", "K1ABC  005 1230  138",
       "   APRS TELEMETRY FOR Balloon"},
      {"last of two stations wins", {"EQNS.0,2,0", "EQNS.0,0.5,1"}, "", "K1ABC  005 1230  70",
       "   APRS TELEMETRY FOR the APRS Mic-Encoder"},
      {"own announcement wins over the ring", {"EQNS.0,2,0"}, "EQNS.0,10,0", "K1ABC  005 1230  1380",
       "   APRS TELEMETRY FOR the APRS Mic-Encoder"},
  };
  for (const auto& c : cases) {
    Station s;
    for (const auto& d : c.definitions) definition(s.st, "K2DEF", d);
    if (!c.ownLine.empty()) {
      s.st.outgoingLine[1] = std::string(13, ' ') + c.ownLine;
      s.st.outgoingCount = 1;
    }
    logLine(s.st, "K1ABC", "011230", "T#005,138,045,100,000,255,10101010");
    // Only the start of the row is compared, up to the first analog value, so the other columns
    // are free to differ between cases.
    EXPECT_EQ(left(firstRow(s), static_cast<int>(std::string(c.rowStart).size())), c.rowStart) << c.name;
    EXPECT_EQ(row(s, 2), c.titleRow) << c.name;
  }
}

TEST(TelemetryPage, NamesWithAMessageNumberAndNewestFirst) {
  Station s;
  definition(s.st, "K2DEF", "PARM.Volts,Amps{12");
  logLine(s.st, "K1ABC", "011230", "T#005,138,045,100,000,255,00000000");
  // The status line sits between two reports to show that it takes no table row: K1ABC must follow
  // K3GHI directly, and row 9 stays blank.
  logLine(s.st, "K2DEF", "011231", ">just a status");
  // Mic-E telemetry: dash fields read 0, no bits.
  logLine(s.st, "K3GHI", "011232", "T#MIC,127,000,---,---,---");
  ShowTelemetry(s.st, true);
  EXPECT_EQ(row(s, 4), "CALL   SER TIME Volts   Amps");
  EXPECT_EQ(row(s, 7), "K3GHI  MIC 1232  127     0      0     0     0   ...   ...  ... ... ... .. .. ..");
  EXPECT_EQ(left(row(s, 8), 10), "K1ABC  005");
  EXPECT_EQ(row(s, 9), "");
}

TEST(TelemetryPage, LongNamesAreCutToTheirColumnsWithABlankBetween) {
  Station s;
  // The first five names head the analog columns and the next four the bits. Names are cut by
  // column, so "Current" becomes "Curren" and "Light" becomes "Ligh".
  definition(s.st, "K2DEF", "PARM.Battery,Current,Temp,Pressure,Light,Heater,Mains,Aux1,Aux2");
  logLine(s.st, "K1ABC", "011230", "T#005,138,045,100,000,255,11100000");
  ShowTelemetry(s.st, true);
  EXPECT_EQ(row(s, 4), "CALL   SER TIME Battery Curren Temp  Press Ligh Heate Main Aux Aux");
  EXPECT_EQ(row(s, 7), "K1ABC  005 1230  138     45     100   0     255 Heate Main Aux ... ... .. .. ..");
}

}  // namespace
}  // namespace tarvo
