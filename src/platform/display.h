// What shows the screen and delivers keys and the mouse: an SDL window, or the
// headless double that tests and scripted runs drive.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/screen.h"

namespace tarvo {

class Clock;

struct MouseState {
  int x = 0, y = 0;
  bool left = false, right = false;
};

// Scan codes of the two-character extended keys (NUL + code).
namespace scan {
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
              F10 = 68;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
              PgDn = 81, Ins = 82, Del = 83;
constexpr int CtrlPgDn = 118, CtrlPgUp = 132;
// Alt + letter: the scan code of the letter's key.
int altLetter(char letter);  // 0 when not a letter
}  // namespace scan

// The two-character form of an extended key.
inline std::string extendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

class Display {
 public:
  virtual ~Display() = default;
  // Which modes the display can give (the start-up probes ask these).
  virtual bool supportsLines(int lines) const { return true; }
  virtual bool supportsTextRows(int rows) const { return true; }
  virtual bool supportsSecondPage() const { return true; }
  // Shows the visible page of the screen (cheap when nothing changed), and
  // takes in the host's pending events.
  virtual void present(const Screen& screen) = 0;
  // A key without waiting: "" when none, one character, or NUL + scan code.
  virtual std::string inkey() = 0;
  // True once the window was closed or a key script has ended.
  virtual bool quitRequested() const { return false; }
  // Mouse: reset reports whether one is present.
  virtual bool mouseReset() { return false; }
  virtual MouseState mouse() { return {}; }
  virtual void moveMouse(int x, int y) {}
  virtual bool headless() const { return true; }
  // Before an idle wait: takes in the host events that came so far and
  // gives true when there were any (the station goes on at once). Else
  // handle is the descriptor that turns readable when the next one comes,
  // or -1 when the display has none (then waitEvent is its wait).
  virtual bool takeEvents(int& handle) {
    handle = -1;
    return false;
  }
  // Waits up to s seconds for a host event (a key, the mouse, the window);
  // false at once when the display has no events to wait for.
  virtual bool waitEvent(double s) { return false; }
  // Seconds until the display has something for the station without any
  // host event (a queued key: 0; a key script's next action), or -1 when
  // nothing is planned.
  virtual double eventDue() const { return -1; }
};

// No window: keys come from a queue that tests (or a key script) fill.
class HeadlessDisplay : public Display {
 public:
  bool supportsLines(int lines) const override { return lines != 350 || allow350; }
  bool supportsTextRows(int rows) const override { return rows != 43 || allow43; }
  bool supportsSecondPage() const override { return allowSecondPage; }
  void present(const Screen&) override { ++presents; }
  std::string inkey() override;
  bool quitRequested() const override { return quit; }
  double eventDue() const override { return keys.empty() ? -1 : 0; }
  bool mouseReset() override { return mousePresent; }
  MouseState mouse() override { return mouseState; }
  void moveMouse(int x, int y) override {
    mouseState.x = x;
    mouseState.y = y;
  }

  // Queues keys: each string is one key ("a", or extendedKey(scan::F1)).
  void pushKey(const std::string& key) { keys.push_back(key); }
  void pushText(const std::string& text) {
    for (char c : text) keys.emplace_back(1, c);
  }

  bool allow350 = true;
  bool allow43 = true;
  bool allowSecondPage = true;
  bool mousePresent = false;
  bool quit = false;
  MouseState mouseState;
  std::deque<std::string> keys;
  long presents = 0;
};

}  // namespace tarvo
