// Weather-service warnings and the traffic of other stations, kept in the
// event ring; and the weather alarm limits.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// The kind markers: each stands in front of its word.
const char* const MarkerText = "!WARN ?WATCH+ADVIS*DRILL-CANCL=TEST ";
constexpr int ComparedWidth = 68;
constexpr int BeepWarnings = 16;  // beepOption bit

// Column 12 of a stored line: the marker of the addressee's kind word.
std::string kindMarker(const std::string& addressee) {
  const std::string word = mid(padTo(addressee, 9), 5, 5);
  const int at = instr(MarkerText, word);
  return at > 1 ? mid(MarkerText, at - 1, 1) : ":";
}

}  // namespace

void StoreWarning(State& st, const std::string& line, int infoPosition, const std::string& source,
                  const std::string& addressee) {
  const int p = infoPosition;
  if (upper(mid(line, p + 10, 4)) == ":ACK") return;
  const std::string text = mid(line, p + 11);
  const std::string compared = left(trimRight(text), ComparedWidth);
  for (int i = 1; i <= MessageRows; ++i)
    if (mid(trimRight(st.eventLine[i].str()), 13, ComparedWidth) == compared) return;

  st.eventIndex += 1;
  if (st.eventIndex > MessageRows || st.eventIndex < 1) st.eventIndex = 1;
  const std::string call = left(trimRight(source), 9);
  const int rest = 11 - static_cast<int>(call.size()) - 1;
  const std::string head = padTo(call + ">" + right(trimRight(addressee), rest), 11);
  Record80& stored = st.eventLine[st.eventIndex];
  stored = head + kindMarker(addressee) + text;

  if (st.screenMode == "TRAF" && !st.textScreenMode) {
    st.io.screen.locate(st.textRows - 1, 1);
    st.io.screen.print(stored.str(), false);
  }
  if (st.beepOption & BeepWarnings) {
    st.io.speaker->beep();
    ShowTopNotice(st, trimRight(stored.str()), 13);
  }
}


}  // namespace tarvo
