/*
 * Feeds Mic-E packets to DecodeMicE and checks the plain position report it writes back into the
 * received line, with the status text, telemetry and emergency flag it reports. Each test first
 * calls prepare(), which sets the header columns the decoder relies on, and then passes the
 * destination call again as an argument, because part of the position is coded in it. One test
 * goes on to DecodePosition, which reads the rewritten line as if it had arrived in that form. The
 * layout of the rewritten field is fixed by column, and several checks depend on that.
 */
#include <gtest/gtest.h>

#include "decode_fixture.h"

namespace tarvo::testing {
namespace {

// Longitude 072 45.12 ("dI("), speed 36 knots, course 088 ("oXt"), symbol
// ">" on table "/". The destination carries latitude 33 25.64.
struct MicECase {
  // Also becomes the test name, after other characters are replaced by underscores.
  const char* name;
  const char* dest;
  const char* info;
  // Passed to the decoder, and expected back as the trace word.
  const char* form;
  const char* rewritten;  // the new information field, trailing blanks removed
  const char* status;
  bool emergency;
};

// Information bytes carry their value plus 28: "d" is 100 - 28 = 72 degrees, "I" 45 minutes, "("
// 12 hundredths. For "oXt" the values are 83, 60 and 88: speed is 830 + 6 - 800 = 36, course is 0
// * 100 + 88. In the altitude row the three characters before "}" count in base 91 from 33: 1 *
// 8281 + 19 * 91 + 51 = 10061, less 10000 is 61 metres, or 200 feet.
const MicECase Cases[] = {
    {"S32U6T", "S32U6T", "`dI(oXt>/Hello", "Mic-E", "/011200z3325.64N/07245.12W>088/036/Mic-E/M3/Returning.",
     ">Mic-E: Hello", false},
    {"all digits: emergency, south, east", "332564", "`dI(oXt>/", "Mic-E",
     "/011200z3325.64S/07245.12E>088/036/Mic-E/M7/EMERGENCY!", "", true},
    {"180-189 become 100-109", "S32UVT", "`qI(oXt>/", "Mic-E",
     "/011200z3325.64N/10545.12W>088/036/Mic-E/M3/Returning.", "", false},
    {"190-199 become 000-009, minutes 60-69 become 00-09", "S32UVT", "`{[(oXt>/", "Mic-E",
     "/011200z3325.64N/00503.12W>088/036/Mic-E/M3/Returning.", "", false},
    {"course above 399", "S32U6T", "`dI(o\\t>/", "Mic-E",
     "/011200z3325.64N/07245.12W>088/036/Mic-E/M3/Returning.", "", false},
    {"ambiguity", "S32UKK", "`dI(oXt>/", "Mic-E", "/011200z3325.  N/07245.12E>088/036/Mic-E/M3/Returning.", "",
     false},
    {"custom message", "A32U6T", "`dI(oXt>/", "Mic-E", "/011200z0325.64N/07245.12W>088/036/Mic-E/M3/Custom 3", "",
     false},
    {"L among the message places is custom", "S3LU6T", "`dI(oXt>/", "Mic-E",
     "/011200z33 5.64N/07245.12W>088/036/Mic-E/M3/Custom 3", "", false},
    {"L past them is not", "S32UL6", "`dI(oXt>/", "Mic-E", "/011200z3325. 6N/07245.12E>088/036/Mic-E/M3/Returning.",
     "", false},
    {"TH-D7 with only its mark", "S32U6T", "`dI(oXt>/>", "TH-D7",
     "@011200z3325.64N/07245.12W>088/036/TH-D7/M3/Returning.", "", false},
    {"TH-D7 altitude", "S32U6T", "`dI(oXt>/>\"4T}x", "TH-D7",
     "@011200z3325.64N/07245.12W>088/036/TH-D7/M3/Returning./A=000200", ">TH-D7:>x", false},
    {"D-700", "S32U6T", "`dI(oXt>/]hello", "D-700", "@011200z3325.64N/07245.12W>088/036/D-700/M3/Returning.",
     ">D-700:]hello", false},
    {"older form: table / and text at info 9", "S32U6T", "\x1c" "dI(oXt>Hi", "Old-b",
     "/011200z3325.64N/07245.12W>088/036/Old-b/M3/Returning.", ">Mic-E: Hi", false},
};

class MicE : public DecodeTest, public ::testing::WithParamInterface<MicECase> {};

TEST_P(MicE, Rewrites) {
  const MicECase& c = GetParam();
  prepare(std::string("N0CA-9>") + c.dest + ",WIDE:" + c.info);
  MicEResult r = DecodeMicE(st, c.dest, c.form);
  EXPECT_EQ(trimRight(mid(st.rx.line, st.rx.infoStart + 1)), c.rewritten);
  // The header up to and including the colon must survive, since only the information field is
  // replaced.
  EXPECT_EQ(left(st.rx.line, st.rx.infoStart), std::string("N0CA-9>") + c.dest + ",WIDE:");
  EXPECT_EQ(r.statusText, c.status);
  EXPECT_EQ(r.emergency, c.emergency);
  // prepare() does not reset this flag. The wanted 0 depends on googletest building a new fixture,
  // and with it a new station, for each row.
  EXPECT_EQ(st.rx.emergencyReported, c.emergency ? -1 : 0);
  EXPECT_EQ(st.traceWord, c.form);
}

INSTANTIATE_TEST_SUITE_P(Packets, MicE, ::testing::ValuesIn(Cases), [](const auto& info) {
  std::string n = info.param.name;
  // googletest accepts only letters, digits and underscores here, and the names must differ, so
  // two case names that differ just in punctuation would clash.
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A field that is cut short or holds bytes of FF must still give a report with everything in its
// column. The type takes column 1, the stamp 2 to 8, latitude ends with N in 16, longitude with W
// in 26, and the form name starts behind the slash in 35.
TEST_F(DecodeTest, MicEShortFieldKeepsColumns) {
  for (const char* info : {"`", "`d", "`dI(oX", "`\xff\xff\xff\xff\xff\xff"}) {
    SCOPED_TRACE(info);
    prepare(std::string("N0CA-9>S32U6T:") + info);
    DecodeMicE(st, "S32U6T", "Mic-E");
    std::string field = mid(st.rx.line, st.rx.infoStart + 1);
    EXPECT_EQ(mid(field, 16, 1), "N");
    EXPECT_EQ(mid(field, 26, 1), "W");
    EXPECT_EQ(mid(field, 35, 10), "/Mic-E/M3/");
  }
}

TEST_F(DecodeTest, MicETelemetryForms) {
  struct Case {
    const char* info;
    const char* form;
    const char* telemetry;
    const char* status;
  };
  // Hex pairs give one value each: "7F" is 127. A lower-case digit counts as 0, so "7f" is 7 * 16
  // + 0 = 112. Two pairs fill the first and third places, five pairs fill all of them. In the row
  // with the 1D byte the values are the raw codes, "!" being 33. What follows the values is the
  // status text.
  const Case cases[] = {
      {"`dI(oXt>/`7F00rest", "Mic-E", "T#MIC,127,---,000,---,---", ">Mic-E: rest"},
      {"`dI(oXt>/`7f00", "Mic-E", "T#MIC,112,---,000,---,---", ""},  // lower case counts 0
      {"`dI(oXt>/'0102030A0Fxyz", "Mic-E", "T#MIC,001,002,003,010,015", ">Mic-E: xyz"},
      {"\x1d" "dI(oXt>\x1d!\"#$%tx", "Mic-b", "T#MIC,033,034,035,036,037", ">Mic-E: tx"},
      {"`dI(oXt>/plain", "Mic-E", "", ">Mic-E: plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    prepare(std::string("N0CA-9>S32U6T:") + c.info);
    int before = st.trafficCount;
    MicEResult r = DecodeMicE(st, "S32U6T", c.form);
    EXPECT_EQ(r.telemetryText, c.telemetry);
    EXPECT_EQ(r.statusText, c.status);
    if (*c.telemetry) {
      // Must stop the test on failure, because the count is the index of the newest line read
      // next.
      ASSERT_EQ(st.trafficCount, before + 1);
      EXPECT_EQ(st.trafficLine[st.trafficCount].str(),
                padTo(std::string("N0CA-9    011200 ") + c.telemetry, 80));
    } else {
      EXPECT_EQ(st.trafficCount, before);
    }
  }
}

// A long text is kept whole, however it is put together.
TEST_F(DecodeTest, MicELongStatusTextKeptWhole) {
  // The prefix ">Mic-E: " adds 8 characters, so the whole texts are 256, 257 and 308 long.
  for (size_t length : {248u, 249u, 300u}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    prepare("N0CA-9>S32U6T:`dI(oXt>/" + text);
    MicEResult r = DecodeMicE(st, "S32U6T", "Mic-E");
    EXPECT_EQ(r.statusText, ">Mic-E: " + text);
    EXPECT_EQ(trimRight(mid(st.rx.line, st.rx.infoStart + 1)),
              "/011200z3325.64N/07245.12W>088/036/Mic-E/M3/Returning.");
  }
}

// prepare() leaves the traffic log alone, so the second round meets the line logged by the first.
// The same telemetry from the same station must not add another.
TEST_F(DecodeTest, MicETelemetryRepeatNotLoggedTwice) {
  for (int i = 0; i < 2; ++i) {
    prepare("N0CA-9>S32U6T:`dI(oXt>/`7F00");
    DecodeMicE(st, "S32U6T", "Mic-E");
  }
  EXPECT_EQ(st.trafficCount, 1);
}

TEST_F(DecodeTest, MicEThroughPositionBranch) {
  prepare("N0CA-9>S32U6T,WIDE:`dI(oXt>/Hello");
  DecodeMicE(st, "S32U6T", "Mic-E");
  // The decoder has replaced the information field in the received line, and this call reads that
  // line, so the order of the two calls matters.
  DecodePosition(st);
  EXPECT_EQ(record(), "/011200z3325.64N/07245.12W>088/036/Mic-E/M3/Returning.");
  EXPECT_EQ(st.workLine.mid(51, 4), "/M3/");  // where the plotting reads the message code
  EXPECT_EQ(st.rx.newPositionMarked, -1);
  EXPECT_EQ(st.rx.statusPending, -1);
  EXPECT_EQ(st.rx.statusText, ">Mic-E: Hello");

  // The Mic-E text does not stick to the next report.
  decode("N0CA-9>APRS:!4903.50N/07201.75W-");
  EXPECT_EQ(st.rx.statusPending, 0);

  // Nor to a report of another line after a Mic-E packet that went no further.
  prepare("N0CA-9>S32U6T,WIDE:`dI(oXt>/Hello");
  DecodeMicE(st, "S32U6T", "Mic-E");
  decode("N0CB>APRS:!4903.50N/07201.75W-");
  EXPECT_EQ(st.rx.statusPending, 0);
}

}  // namespace
}  // namespace tarvo::testing
