// The message window at the foot of the screen and the messages page.
#include <algorithm>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

// Draws the stored outgoing and incoming message lines as a framed block near the bottom of the
// screen, and a help page that ends with the same block. Counts and lines come from State, so both
// views show the same messages.
constexpr int WindowColour = 13;

// A message line as the window shows it: cut before its "{" number, when
// a "{" stands in its last 6 characters.
std::string shownText(const std::string& line) {
  // Positions count from 1, and the floor of 1 lets a line under six characters be searched whole.
  // For "HELLO{12" the search starts at 3 and finds the brace at 6, leaving "HELLO".
  const int from = std::max(1, static_cast<int>(line.size()) - 5);
  const int brace = instr(from, line, "{");
  return brace > 0 ? left(line, brace - 1) : line;
}

// Each entry fills one screen row and sentences run on across entries, so a changed wording may
// need the following rows wrapped again.
const char* const HelpLines[] = {
    "TARVO has one page for FROM/TO messages.  More msgs will be rejected.   Use S to",
    "send, E to erase your lines or K to kill old msgs.  Use F2 to REPLY to last msg",
    "Use  /XX after TO call to indicate which OPS-DIGI path to use.   To copy a msg,",
    "enter a single digit line#.  Send shorterm Bulletins to BLN# & longterm announ-",
    "ncements to BLNA, or to groups as BLN#GRP.  Msgs are saved on the LIST-LOG page",
    "& LOGS directory if LOG is on. Msgs to LOG & MSG are saved but not sent. If 1st",
    "msg is to REPLY, TARVO AutoAnswers incoming msgs.  W shows WHEN is next xmission",
    "",
    "Hit N to see NTS traffic and ALT-N to send NTS traffic.",
};

}  // namespace

// The READ suffix is added before the early returns, so it is set even when nothing is drawn;
// testing for it first keeps it from piling up. Outgoing lines come first because the second frame
// encloses just the top rows. With 25 text rows and 3 lines, the block starts at row 20.
void DrawMessageWindow(State& st) {
  if (right(st.screenMode, 4) != "READ") st.screenMode += "READ";  // the messages are seen
  if (st.textScreenMode) return;
  Screen& sc = st.io.screen;
  const int outgoing = std::clamp(st.outgoingCount, 0, MessageRows);
  const int incoming = std::clamp(st.incomingCount, 0, MessageRows);
  const int lines = incoming + outgoing;
  if (lines <= 0) return;
  const int top = std::max(1, st.textRows - 2 - lines);
  int row = top;
  auto put = [&](const std::string& text) {
    if (row > sc.textRows()) return;
    sc.locate(row++, 1);
    sc.print(padTo(text, Screen::Columns), false);
  };
  for (int i = 1; i <= outgoing; ++i) put(shownText(st.outgoingLine[i]));
  for (int i = 1; i <= incoming; ++i) put("Fm " + padTo(shownText(st.incomingLine[i]), 77));
  const int h = st.cellHeight;
  FrameArea(st, 0, (top - 1) * h, Screen::Width - 1, sc.lines() - 1, WindowColour);
  if (outgoing > 0)
    FrameArea(st, 0, (top - 1) * h, Screen::Width - 1, (top - 1 + outgoing) * h - 1, WindowColour);
}

// The window is drawn last, so where a tall block reaches the help rows, from row 4 down, the
// messages win.
void ShowMessagesPage(State& st) {
  Screen& sc = st.io.screen;
  OpenPage(st, "READ", WindowColour, 5);
  sc.print(left(" MESSAGES TO/FROM YOU and MSGgroups " + st.messageGroups, Screen::Columns - 2), false);
  int row = 4;
  for (const char* help : HelpLines) WriteAt(st, row++, 1, help);
  PageFooter(st, WindowColour);
  DrawMessageWindow(st);
}

}  // namespace tarvo
