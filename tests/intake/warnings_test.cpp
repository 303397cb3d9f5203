// The warning store: weather-service bulletins and the traffic of other
// stations in the event ring, fed as monitor lines through the receive path.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "decode/decoders.h"
#include "transmit/transmit.h"
#include "intake/radio_fixture.h"

namespace tarvo::testing {
namespace {

// Feeds messages to the receive path, or types them as the operator, and checks the lines that
// reach the event ring. A stored line is the source, ">", the last five characters of the
// addressee without its trailing blanks, a marker for the kind, and the text. The ring has slots 1
// to 40, and eventIndex names the slot written last.
std::string eventOf(RadioStation& s, int slot) { return trimRight(s.st.eventLine[slot].str()); }

TEST(Warnings, TheAddresseeGivesTheKindMarker) {
  struct Case {
    const char* addressee;
    const char* stored;
  };
  // Cutting to five characters keeps the hyphen of a four-letter kind: "NWS-WARN" gives "-WARN",
  // but "NWS-WATCH" gives "WATCH". An addressee that is no weather kind gets ":" as its marker.
  const Case cases[] = {
      {"NWS-WARN ", "N0NWS>-WARN!011500z,TSTORM,ME_Z001"},
      {"NWS-WATCH", "N0NWS>WATCH?011500z,TSTORM,ME_Z001"},
      {"NWS-ADVIS", "N0NWS>ADVIS+011500z,TSTORM,ME_Z001"},
      {"NWS-DRILL", "N0NWS>DRILL*011500z,TSTORM,ME_Z001"},
      {"NWS-CANCL", "N0NWS>CANCL-011500z,TSTORM,ME_Z001"},
      {"NWS-TEST ", "N0NWS>-TEST=011500z,TSTORM,ME_Z001"},
      {"K2DEF    ", "N0NWS>K2DEF:011500z,TSTORM,ME_Z001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addressee);
    RadioStation s;
    s.hear(std::string("N0NWS>APRS::") + c.addressee + ":011500z,TSTORM,ME_Z001");
    ASSERT_EQ(s.st.eventIndex, 1);
    EXPECT_EQ(eventOf(s, 1), c.stored);
  }
}

TEST(Warnings, RepeatsAndAcknowledgementsAreNotStored) {
  RadioStation s;
  s.hear("N0NWS>APRS::NWS-WARN :011500z,TSTORM,ME_Z001");
  s.hear("N0NWS>APRS::NWS-WARN :011500z,TSTORM,ME_Z001");
  // Source and addressee both differ here, yet the line is dropped, so the text alone decides what
  // counts as a repeat.
  s.hear("K1ABC>APRS::NWS-WATCH:011500z,TSTORM,ME_Z001");
  EXPECT_EQ(s.st.eventIndex, 1) << "the same text is kept once";
  s.hear("K1ABC>APRS::K2DEF    :ack12");
  s.hear("K1ABC>APRS::K2DEF    :ACK13");
  EXPECT_EQ(s.st.eventIndex, 1);
}

TEST(Warnings, TheFortyFirstOverwritesTheOldest) {
  RadioStation s;
  // The number makes each text different; equal texts would be dropped as repeats and the ring
  // would never fill.
  for (int n = 1; n <= 41; ++n)
    s.hear("N0NWS>APRS::NWS-ADVIS:warning number " + std::to_string(n));
  EXPECT_EQ(s.st.eventIndex, 1);
  EXPECT_EQ(eventOf(s, 1), "N0NWS>ADVIS+warning number 41");
  EXPECT_EQ(eventOf(s, 2), "N0NWS>ADVIS+warning number 2");
  EXPECT_EQ(eventOf(s, 40), "N0NWS>ADVIS+warning number 40");
}

// The operator's own lines to "NWS-" names are kept with the heard ones,
// under the source MY-WX; other addressees are not.
TEST(Warnings, OwnLinesToTheWeatherServiceAreStoredAsMine) {
  struct Case {
    const char* keys;
    const char* stored;  // "" when nothing is stored
  };
  const Case cases[] = {
      {"NWS-WARN\rtornado on the ground near Elm\r", "MY-WX>-WARN!tornado on the ground near Elm{10}"},
      {"NWS-CANCL\rall clear\r", "MY-WX>CANCL-all clear{10}"},
      {"K1ABC\rtornado on the ground near Elm\r", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RadioStation s;
    // MessageEntry reaches the warning store through this job, so it is set before the message is
    // typed.
    s.st.jobs.storeWarning = StoreWarning;
    s.display().pushText(c.keys);
    s.st.lastCommandKey = "S";
    MessageEntry(s.st, "");
    // The message is queued for sending in every row, so an empty event slot for K1ABC means it
    // was not stored, not that the entry failed.
    ASSERT_EQ(s.st.outgoingCount, 1);
    EXPECT_EQ(eventOf(s, 1), c.stored);
    EXPECT_EQ(s.st.eventIndex, *c.stored ? 1 : 0);
  }
}

}  // namespace
}  // namespace tarvo::testing
