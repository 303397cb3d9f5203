// Key scripts for headless runs: one action per line.
//   +N               let N seconds of station time pass (no key meanwhile)
//   Enter, Esc, Tab, Space, Backspace, Up, Down, Left, Right, Home, End,
//   PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn, Ins, Del, F1..F10, Alt-A..Alt-Z,
//   Ctrl-A..Ctrl-Z   that key
//   X                a single character is that key typed
//   "text"           the characters of text typed one by one
//   snapshot F.png   the visible page as a PNG
//   screen F.txt     the visible page as its text grid
//   # ...            a comment; blank lines are skipped
// When the script has run out, the display asks the station to quit.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/display.h"

namespace tarvo {

class Clock;

// The key of a key name ("" when the name is unknown).
std::string keyFromName(const std::string& name);

class ScriptedDisplay : public HeadlessDisplay {
 public:
  ScriptedDisplay(Clock& clock, const Screen& screen) : clock_(clock), screen_(screen) {}
  // Loads script text; returns "" or a message naming the first bad line.
  std::string load(const std::string& text);
  std::string inkey() override;
  double eventDue() const override;
  // Files written by snapshot and screen actions, in order.
  const std::vector<std::string>& written() const { return written_; }

 private:
  double epochNow() const;
  Clock& clock_;
  const Screen& screen_;
  std::deque<std::string> actions_;
  double waitUntil_ = -1;
  std::vector<std::string> written_;
};

// Writes the text grid of the visible page to a file; false on failure.
bool writeScreenText(const Screen& screen, const std::string& path);

}  // namespace tarvo
