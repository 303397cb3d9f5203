/*
 * Checks SendMorse by what it leaves behind: the list of tones a recording speaker kept, and the
 * top row of the active screen page. Each case builds a fresh Station, sets the beep option and
 * any speed or screen mode, and only then sends a text, because the outcome depends on those
 * settings. Tones are compared as frequency and length in clock ticks, silences included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transmit/transmit.h"
#include "core/text.h"
#include "support/station_fixture.h"
#include "transmit/morse.h"

namespace tarvo::testing {
namespace {

// At 20 words per minute one unit is 15 / 20 = 0.75 clock ticks (about
// 41 ms); a dash and the gap after a character are 3 units, 2.25 ticks.
constexpr double Dot = 0.75, Dash = 2.25;
// A silence is recorded as an element of its own at 20000, so rests count in the sizes and
// positions compared below.
constexpr double Tone = 800, Rest = 20000;

using Tones = std::vector<RecordingSpeaker::Tone>;

std::string describe(const Tones& tones) {
  std::string s;
  for (const auto& t : tones) s += " " + numTextTrim(t.freq) + "/" + numTextTrim(t.ticks);
  return s;
}

TEST(Morse, LettersSignsAndSpacesAtTwentyWordsPerMinute) {
  struct Case {
    const char* name;
    const char* text;
    Tones tones;
  };
  // Each mark is followed by a rest of one unit, and a character ends with a further rest of
  // three. The blank in "E E" adds seven rests, four of 2.25 and three of 0.75 ticks: 11.25 ticks,
  // or 15 units.
  const Case cases[] = {
      {"R: dot dash dot", "R",
       {{Tone, Dot}, {Rest, Dot}, {Tone, Dash}, {Rest, Dot}, {Tone, Dot}, {Rest, Dot}, {Rest, Dash}}},
      {"?: dot dot dash dash dot dot", "?",
       {{Tone, Dot}, {Rest, Dot}, {Tone, Dot}, {Rest, Dot}, {Tone, Dash}, {Rest, Dot}, {Tone, Dash},
        {Rest, Dot}, {Tone, Dot}, {Rest, Dot}, {Tone, Dot}, {Rest, Dot}, {Rest, Dash}}},
      {"lower case sounds as upper case", "r",
       {{Tone, Dot}, {Rest, Dot}, {Tone, Dash}, {Rest, Dot}, {Tone, Dot}, {Rest, Dot}, {Rest, Dash}}},
      {"= ends before the A after it", "=",
       {{Tone, Dash}, {Rest, Dot}, {Tone, Dot}, {Rest, Dot}, {Tone, Dot}, {Rest, Dot}, {Tone, Dot},
        {Rest, Dot}, {Tone, Dash}, {Rest, Dot}, {Rest, Dash}}},
      {"a blank is a word space", "E E",
       {{Tone, Dot}, {Rest, Dot}, {Rest, Dash},
        {Rest, Dash}, {Rest, Dot}, {Rest, Dash}, {Rest, Dot}, {Rest, Dash}, {Rest, Dot}, {Rest, Dash},
        {Tone, Dot}, {Rest, Dot}, {Rest, Dash}}},
      {"0: five dashes", "0",
       {{Tone, Dash}, {Rest, Dot}, {Tone, Dash}, {Rest, Dot}, {Tone, Dash}, {Rest, Dot}, {Tone, Dash},
        {Rest, Dot}, {Tone, Dash}, {Rest, Dot}, {Rest, Dash}}},
      {"a character without a code makes no pause", "#T#",
       {{Tone, Dash}, {Rest, Dot}, {Rest, Dash}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    s.st.beepOption = -1;
    SendMorse(s.st, c.text);
    const Tones& got = s.speaker().tones;
    // Must stop the test on a mismatch: the loop below indexes both lists by the size of the
    // recorded one.
    ASSERT_EQ(got.size(), c.tones.size()) << describe(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].freq, c.tones[i].freq) << "element " << i << describe(got);
      EXPECT_DOUBLE_EQ(got[i].ticks, c.tones[i].ticks) << "element " << i << describe(got);
    }
  }
}

TEST(Morse, SpeedSetsTheUnitAndFiveIsTheSlowest) {
  struct Case {
    double wpm;
    double unit;  // ticks
  };
  // The unit is 15 / speed ticks, so 10 gives 1.5. Speed 2 would give 7.5 but is held at the 3
  // ticks of speed 5.
  const Case cases[] = {{20, 0.75}, {10, 1.5}, {30, 0.5}, {5, 3}, {2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wpm);
    Station s;
    s.st.beepOption = -1;
    s.st.cwSpeed = c.wpm;
    SendMorse(s.st, "E");
    // "E" is one dot: the mark, its one-unit rest, then the three-unit gap at index 2.
    ASSERT_EQ(s.speaker().tones.size(), 3u);
    EXPECT_DOUBLE_EQ(s.speaker().tones[0].ticks, c.unit);
    EXPECT_DOUBLE_EQ(s.speaker().tones[2].ticks, 3 * c.unit);
  }
}

TEST(Morse, SilentWithBeepsOffOrOnThePlainTextScreen) {
  struct Case {
    const char* name;
    int beeps, textScreen;
  };
  // The second row has beeps on, so there the silence comes from the screen mode alone.
  const Case cases[] = {{"beeps off", 0, 0}, {"plain text screen", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    s.st.beepOption = c.beeps;
    s.st.textScreenMode = c.textScreen;
    SendMorse(s.st, "test de N0CALL");
    EXPECT_TRUE(s.speaker().tones.empty());
    EXPECT_EQ(instr(s.st.io.screen.textRow(s.st.io.screen.activePage(), 1), "Paused"), 0);
  }
}

TEST(Morse, LongTextsShowTheNotice) {
  struct Case {
    const char* text;
    bool notice;
  };
  // 3 characters show no notice and 14 do; the exact limit between them is not pinned here.
  const Case cases[] = {{"QST", false}, {"test de N0CALL", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Station s;
    s.st.beepOption = -1;
    SendMorse(s.st, c.text);
    EXPECT_EQ(instr(s.st.io.screen.textRow(s.st.io.screen.activePage(), 1), "Paused - Sending CW") > 0,
              c.notice);
  }
}

}  // namespace
}  // namespace tarvo::testing
