// The prompt line at the foot of the screen, the notices of the top line and
// the questions every part of the station asks through them. While a question
// waits, nothing else runs: received packets stay in the port buffer.
#include <memory>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "platform/clock.h"
#include "platform/line_input.h"
#include "platform/signals.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

using namespace std::literals;

namespace {

constexpr double KeyWaitLimit = 30;   // seconds a one-key question waits
constexpr double KeyPollStep = 0.05;  // seconds between looks at the keyboard

// Bytes a weather station sends while a question waits are not wanted later.
void dropWeatherBytes(State& st) {
  if (st.weatherStationType == 0 || !st.io.serial.isOpen(2)) return;
  int n = st.io.serial.waiting(2);
  if (n > 0) st.io.serial.read(2, n);
}

// Status row 1 as used by the entry questions.
void showOnStatusRow1(State& st, const std::string& text, int colour) {
  WriteArea(st, StatusRow1(st), 1, Screen::Columns, text);
  FrameArea(st, 0, st.statusRow1Y1, Screen::Width - 1, st.statusRow1Y2, colour);
}

void clearStatusRow1(State& st) { showOnStatusRow1(st, "", AreaBackColour); }

// On simulated time a headless station has nobody at the keyboard, only the
// keys queued for it: a line question that has had no key for an hour of
// station time ends as if the keyboard had gone, so an unattended run never
// hangs. A real clock or a window waits for the operator as long as it takes.
constexpr double UnattendedLineLimit = 3600;

class UnattendedDisplay : public Display {
 public:
  UnattendedDisplay(Display& inner, Clock& clock) : inner_(inner), clock_(clock) {
    lastKey_ = clock_.timer();
  }
  bool supportsLines(int lines) const override { return inner_.supportsLines(lines); }
  bool supportsTextRows(int rows) const override { return inner_.supportsTextRows(rows); }
  bool supportsSecondPage() const override { return inner_.supportsSecondPage(); }
  void present(const Screen& screen) override { inner_.present(screen); }
  std::string inkey() override {
    std::string k = inner_.inkey();
    if (!k.empty()) lastKey_ = clock_.timer();
    return k;
  }
  bool quitRequested() const override {
    return inner_.quitRequested() || elapsed(clock_.timer(), lastKey_) > UnattendedLineLimit;
  }
  bool mouseReset() override { return inner_.mouseReset(); }
  MouseState mouse() override { return inner_.mouse(); }
  void moveMouse(int x, int y) override { inner_.moveMouse(x, y); }
  bool headless() const override { return inner_.headless(); }

 private:
  Display& inner_;
  Clock& clock_;
  double lastKey_ = 0;
};

LineInputResult readLine(State& st, const std::string& extra) {
  Platform& pf = st.io;
  if (!pf.clock->simulated() || !pf.display->headless()) return inputLine(pf, extra);
  struct Swap {
    Platform& pf;
    std::unique_ptr<Display> real;
    ~Swap() { pf.display = std::move(real); }
  } swap{pf, std::move(pf.display)};
  pf.display = std::make_unique<UnattendedDisplay>(*swap.real, *pf.clock);
  return inputLine(pf, extra);
}

// Reads a line after the question on status row 1, the answer one blank
// after it. A line cut off by the end of the keyboard counts as nothing typed.
LineInputResult readAnswer(State& st, const std::string& shown, const std::string& extra) {
  Screen& sc = st.io.screen;
  const int oldFg = sc.foreground(), oldBg = sc.background();
  int col = static_cast<int>(shown.size()) + 1;
  if (col > Screen::Columns) col = Screen::Columns;
  sc.color(AreaTextColour, AreaBackColour);
  sc.locate(StatusRow1(st), col);
  LineInputResult r = readLine(st, extra);
  sc.color(oldFg, oldBg);
  if (r.ended) r.text.clear();
  return r;
}

std::string questionText(const std::string& prompt, const std::string& def) {
  return " " + prompt + " [" + def + "]";
}

const char* const SuspendedNotice =
    " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**";

// While a line question waits on status row 1, a free prompt line says that
// packets wait too; the notice goes with the question.
class SuspendedWhileAsking {
 public:
  explicit SuspendedWhileAsking(State& st) : st_(st) {
    const Screen& sc = st.io.screen;
    shown_ = !st.textScreenMode && trim(sc.textRow(sc.activePage(), PromptRow(st))).empty();
    if (shown_) ShowPrompt(st_, SuspendedNotice, InfoColour);
  }
  ~SuspendedWhileAsking() {
    if (shown_) ShowPrompt(st_, "", 0);
  }

 private:
  State& st_;
  bool shown_ = false;
};

}  // namespace

void ShowPrompt(State& st, const std::string& text, int colour) {
  if (st.textScreenMode) return;
  WriteArea(st, PromptRow(st), 1, Screen::Columns, text);
  FrameArea(st, 0, st.promptBoxY1, Screen::Width - 1, st.promptBoxY2, colour);
}

std::string AskKey(State& st, const std::string& question) {
  std::string q = question == "H" ? "Hit any key to continue..." : question;
  ShowPrompt(st, " " + q + " ? _", QuestionColour);
  const double start = st.now();
  std::string key;
  while (!st.io.display->quitRequested() && !quitSignalled()) {
    dropWeatherBytes(st);
    key = st.io.display->inkey();
    if (!key.empty()) break;
    if (elapsed(st.now(), start) >= KeyWaitLimit) break;
    st.io.pause(KeyPollStep);
  }
  if (key == "\r" || key == "\n") key.clear();
  if (key.size() == 1) key = upper(key);  // an extended key keeps its scan code
  st.lastCommandKey = key;
  ShowPrompt(st, "", 0);
  return key;
}

void AskWithDefault(State& st, const std::string& prompt, const std::string& def) {
  showOnStatusRow1(st, questionText(prompt, def), QuestionColour);
}

std::string AskText(State& st, const std::string& def, const std::string& prompt, bool orN,
                    std::string* typedText) {
  AskWithDefault(st, prompt, def);
  LineInputResult r;
  {
    SuspendedWhileAsking notice(st);
    r = readAnswer(st, questionText(prompt, def), orN ? " or N ? " : " ");
  }
  clearStatusRow1(st);
  if (typedText) *typedText = r.text;
  if (r.text.empty()) return def;
  return upper(r.text);
}

void AskNumber(State& st, double& value, const std::string& prompt) {
  const std::string def = numText(value);
  AskWithDefault(st, prompt, def);
  LineInputResult r;
  {
    SuspendedWhileAsking notice(st);
    r = readAnswer(st, questionText(prompt, def), " ");
  }
  clearStatusRow1(st);
  if (!r.text.empty()) value = val(r.text);
}

void ShowTopNotice(State& st, const std::string& text, int colour) {
  if (st.textScreenMode) return;
  WriteArea(st, NoticeRow, NoticeCol, NoticeWidth, text);
  if (colour != 0) FrameArea(st, 85, st.noticeBoxY1, 434, st.noticeBoxY2, colour);
}

void ShowCountdownBox(State& st, const std::string& text, int colour) {
  if (st.textScreenMode) return;
  WriteArea(st, CountdownRow, CountdownCol, CountdownWidth, text);
  FrameArea(st, 436, st.noticeBoxY1, Screen::Width - 1, st.noticeBoxY2, colour);
}

void ShowModeBox(State& st, const std::string& text, int colour) {
  if (st.textScreenMode) return;
  WriteArea(st, ModeRow, ModeCol, ModeWidth, text);
  FrameArea(st, 424, st.modeBoxY1, Screen::Width - 1, st.modeBoxY2, colour);
}

void ShowFootText(State& st, int column, std::string_view text) {
  if (st.textScreenMode || st.bordersOn || st.hookedStation >= 0 || st.screenMode == "VIEW"sv) return;
  if (column < 1 || column > Screen::Columns) return;
  if (column > 2) ShowPrompt(st, "", 0);
  std::string_view shown = text;
  if (st.junkFilter) {
    for (char c : shown) {
      if (static_cast<unsigned char>(c) < ' ') {
        shown = "Embedded Ctrl-Chars.  Packet not displayed";
        break;
      }
    }
  }
  const std::string cut = left(shown, Screen::Columns - column);
  WriteArea(st, PromptRow(st), column, static_cast<int>(cut.size()), cut);
}

// The VIEW marker: a small filled bar in column 1 (always blank on the VIEW
// page, whose lines begin with a blank) of the newest line, the row above the
// text cursor once that line has ended. It is drawn in pixels on the text
// cells, so it scrolls up with its line as later lines arrive; 6 pixels wide
// and the cell height less 2 pixels above and below.
void ShowViewMarker(State& st, int colour) {
  if (st.screenMode != "VIEW"sv) return;
  Screen& sc = st.io.screen;
  int row = sc.cursorRow();
  if (sc.cursorCol() == 1 && row > 1) row -= 1;
  const int h = st.cellHeight;
  const int top = h * (row - 1);
  const int inset = h >= 8 ? 2 : 1;
  sc.fillBox(1, top + inset, 6, top + h - 1 - inset, colour);
}

}  // namespace tarvo
