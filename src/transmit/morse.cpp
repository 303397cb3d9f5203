// Morse code on the speaker: one unit of 15 / words-per-minute clock ticks,
// dots of one unit, dashes of three, a unit between elements and three
// after each character.
#include "transmit/morse.h"

#include <cctype>
#include <string>
#include <string_view>

#include "core/state.h"
#include "core/text.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

// Each character followed by its code; the leading blanks give a blank its
// word space. The "A" after "=" only ends that code.
constexpr std::string_view MorseTable =
    "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**"
    "M--N-*O---P*--*Q--*-R*-*S***T-U**-V***-W*--X-**-Y-*--Z--**"
    ".*-*-*-,--**--=-***-A/-**-*?**--**"
    "1*----2**---3***--4****-5*****6-****7--***8---**9----*0-----";

constexpr double SlowestWpm = 5;

bool element(char c) { return c == '*' || c == '-' || c == ' '; }

}  // namespace

std::string MorsePattern(char c) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t at = MorseTable.find(u);
  if (at == std::string_view::npos) return "";
  std::string code;
  for (size_t i = at + 1; i < MorseTable.size() && code.size() < 16 && element(MorseTable[i]); ++i)
    code += MorseTable[i];
  return code;
}

void SendMorse(State& st, const std::string& text) {
  if (st.textScreenMode || !st.beepOption) return;
  if (text.size() > 3) ShowCountdownBox(st, "Paused - Sending CW", QuestionColour);
  if (st.cwSpeed < SlowestWpm) st.cwSpeed = SlowestWpm;
  const double unit = 15 / st.cwSpeed;  // clock ticks
  Speaker& sp = *st.io.speaker;
  for (char c : text) {
    const std::string code = MorsePattern(c);
    if (code.empty()) continue;
    for (char e : code) {
      if (e == '*') sp.tone(MorseToneHz, unit);
      if (e == '-') sp.tone(MorseToneHz, 3 * unit);
      if (e == ' ') sp.tone(MorseSilenceHz, 3 * unit);
      sp.tone(MorseSilenceHz, unit);
    }
    sp.tone(MorseSilenceHz, 3 * unit);
  }
}

}  // namespace tarvo
