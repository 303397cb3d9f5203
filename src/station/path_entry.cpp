// The path entry: the digipeater path the TNC puts on every packet, read
// back from the TNC before and after the operator changes it, so that
// unprotoPath always holds what the TNC has accepted.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "station/command_menus.h"
#include "transmit/tnc_setup.h"
#include "transmit/tnc_writer.h"
#include "ui/prompt_line.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {


// The unproto command line for an answer: a path typed with its leading
// " VIA ", no path at all, or bare digipeater names.
std::string unprotoLine(const State& st, const std::string& answer) {
  if (left(answer, 2) == " V") return st.unprotoCommand + answer;
  if (answer.empty()) return st.unprotoCommand;
  return st.unprotoCommand + " VIA " + answer;
}

}  // namespace

void PathEntry(State& st) {
  // 1. Command mode.
  st.io.serial.write(1, std::string(1, TncBreakCharacter));
  PacingDelay(st, 0.5);
  RefreshStatusRows(st);
  // 2. - 3.
  ReadPathBack(st);
  const std::string answer = AskText(st, st.unprotoPath, "Enter a new path");
  // 4.
  WriteTncLine(st, unprotoLine(st, answer));
  // 5. The TNC takes its time over a long path; then what it accepted.
  PacingDelay(st, 0.003 * static_cast<double>(answer.size()) + 0.2);
  ReadPathBack(st);
  st.tncPath = st.unprotoPath;
  PacingDelay(st, 0.02);
  WriteTncLine(st, "conv");
  RefreshStatusRows(st);
  DiscardTncEcho(st);
}

}  // namespace tarvo
