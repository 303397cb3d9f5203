// Weather-service warnings and the traffic of other stations, kept in the
// event ring; and the weather alarm limits.
#include <algorithm>
#include <string>
#include <string_view>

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
char kindMarker(const std::string& addressee) {
  const std::string word = mid(padTo(addressee, 9), 5, 5);
  const int at = instr(MarkerText, word);
  return at > 1 ? MarkerText[at - 2] : ':';
}

// Whether the text holds ":ACK" at column col, in either case.
bool ackAt(std::string_view line, int col) {
  const std::string_view t = midView(line, col, 4);
  if (t.size() != 4) return false;
  for (size_t k = 0; k < 4; ++k) {
    const char c = t[k] >= 'a' && t[k] <= 'z' ? static_cast<char>(t[k] - 'a' + 'A') : t[k];
    if (c != ":ACK"[k]) return false;
  }
  return true;
}

// The last n characters of v (all of it when shorter).
std::string_view rightView(std::string_view v, int n) {
  return n <= 0 ? std::string_view() : v.substr(v.size() - std::min(v.size(), static_cast<size_t>(n)));
}

}  // namespace

void StoreWarning(State& st, const std::string& line, int infoPosition, const std::string& source,
                  const std::string& addressee) {
  const int p = infoPosition;
  if (ackAt(line, p + 10)) return;
  const std::string_view text = midView(line, p + 11);
  const std::string_view compared = trimRightView(text).substr(0, ComparedWidth);
  // A stored event holds the text only where its untrimmed columns do; the
  // trimming is looked at for those alone.
  for (int i = 1; i <= MessageRows; ++i) {
    const std::string_view event = st.eventLine[i].str();
    if (midView(event, 13, static_cast<int>(compared.size())) != compared) continue;
    if (midView(trimRightView(event), 13, ComparedWidth) == compared) return;
  }

  st.eventIndex += 1;
  if (st.eventIndex > MessageRows || st.eventIndex < 1) st.eventIndex = 1;
  const std::string_view call = trimRightView(source).substr(0, 9);
  const int rest = 11 - static_cast<int>(call.size()) - 1;
  Pieces<11> head;
  head.add(call).add('>').add(rightView(trimRightView(addressee), rest));
  Pieces<Record80::width> event;
  event.pad(head, 11).add(kindMarker(addressee)).add(text);
  Record80& stored = st.eventLine[st.eventIndex];
  stored = event.view();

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
