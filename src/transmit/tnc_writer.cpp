// Sending to the TNC: packet lines with the path warnings, the ZipLan header
// and the copy for the second radio port; command lines; the pacing wait.
#include "transmit/tnc_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// How close to midnight a pacing wait looks again, so that a wait spanning
// midnight restarts its count there.
constexpr double MidnightMargin = 0.01;
constexpr double SecondsPerDay = 86400;
// Closer than this to the end counts as there (clock readings are doubles).
constexpr double PacingSlack = 1e-6;

std::vector<std::string> pathWarning(const State& st) {
  const int echo = instr(st.unprotoPath, "ECHO");
  const int gate = instr(st.unprotoPath, "GATE,");
  if (st.hfBand) {
    if (echo > 0)
      return {" You have ECHO in your HF path!  Every packet from ",
              " your station  will be  REPEATED by  ALL  stations ",
              " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! "};
    if (gate > 9)
      return {" Do you really need to digipeat on HF?.  This cuts ",
              " this very  precious  channel  capacity  in  HALF! "};
    return {};
  }
  if ((st.dualBandTnc != 0 && gate > 22) || (st.dualBandTnc == 0 && gate > 9))
    return {" You have GATE in your VHF path!  This is bad!  HF ",
            " is 4 times slower and there are 200 TIMES more of ",
            " you. This will totally kill the HF net nationwide "};
  return {};
}

void showPathWarning(State& st, const std::vector<std::string>& lines) {
  Screen& sc = st.io.screen;
  const double h = st.cellHeight;
  sc.fillBox(120, 5.5 * h, 540, 9.5 * h, 12);
  const int fg = sc.foreground(), bg = sc.background();
  sc.color(15, 12);
  int row = 7;
  for (const std::string& l : lines) {
    sc.locate(row++, 17);
    sc.print(l, false);
  }
  sc.color(fg, bg);
  SendMorse(st, "?");
}

}  // namespace

double PacingSeconds(const State& st, double seconds) {
  if (seconds > 0.1) return seconds;
  double d = seconds;
  if (st.tncBaud <= 1200)
    d *= 8;
  else if (st.tncBaud == 2400)
    d *= 4;
  else
    d *= 2;
  if (st.tncType >= 8) d *= 2;
  return d;
}

void PacingDelay(State& st, double seconds) {
  // A TNC played by the port itself has taken the line already.
  if (st.io.serial.answersAtOnce(1)) return;
  const double wait = PacingSeconds(st, seconds);
  double start = st.now();
  for (;;) {
    double t = st.now();
    if (t < start) start = t;  // midnight: count again from here
    double left = start + wait - t;
    if (left <= PacingSlack) return;
    // One sleep for the whole wait, cut short only where midnight falls in it.
    const double toMidnight = SecondsPerDay - t;
    st.io.clock->sleep(toMidnight < left ? std::max(toMidnight, MidnightMargin) : left);
  }
}

std::string TncSafeText(std::string_view text, long& removed) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (isControlByte(c))
      ++removed;
    else
      out += c;
  }
  return out;
}

void WriteTncText(State& st, std::string_view text, bool carriageReturn) {
  st.io.serial.write(1, TncSafeText(text, st.tncBytesRemoved), carriageReturn);
}

bool FitsTncLine(State& st, const std::string& text) {
  const int n = static_cast<int>(text.size());
  if (n <= LongestTncLine) return true;
  ShowPrompt(st, " Not sent: a line of " + numTextTrim(n) + " characters is longer than the TNC takes (" +
                     numTextTrim(LongestTncLine) + ")",
             12);
  return false;
}

void WriteTncLine(State& st, const std::string& text) {
  if (!FitsTncLine(st, text)) return;
  WriteTncText(st, text, true);
  PacingDelay(st, 0.05);
}

void SendToTnc(State& st, int kind, const std::string& text) {
  const std::string line = trimRight(text);
  const std::string ownCall = trimRight(st.stationLine[0].mid(col::Call, col::CallWidth));
  const std::string header = st.zipLanMode ? ownCall + ">APRZIP,ZDIGI:" : "";
  if (!FitsTncLine(st, header + line)) return;
  if (!st.textScreenMode && st.tncPresent) {
    ShowCountdownBox(st, "Sending to TNC ", 14);
    if (st.beepOption) st.io.speaker->tone(3000, 1);
  }
  if (kind == 2) {
    PacingDelay(st, 0.2);
    std::vector<std::string> warning = pathWarning(st);
    if (!warning.empty()) showPathWarning(st, warning);
  }
  if (!header.empty()) WriteTncText(st, header);
  WriteTncLine(st, line);
  if (kind > 1 && st.twoPortSwitch) {
    const std::string other = st.dualBandTnc == 2 ? "|0" : "~a";
    WriteTncText(st, st.hfBand ? "|A" : other);
    WriteTncLine(st, line);
    WriteTncText(st, st.hfBand ? other : "|A");
  }
  st.lastTransmitTime = st.now();
}

}  // namespace tarvo
