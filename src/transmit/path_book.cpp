// The path book: which path a message, bulletin or object takes, and the
// TNC command that changes it only when the path really changes.
#include "transmit/path_book.h"

#include <string>

#include "core/state.h"
#include "core/text.h"
#include "transmit/tnc_setup.h"
#include "transmit/tnc_writer.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr double ChangeGap = 5;  // seconds after the last transmission

}  // namespace

void ChangeTncPath(State& st) {
  if (st.nextPath == st.tncPath) return;
  // A path change right after a packet would cut into its transmission.
  if (st.now() - st.lastTransmitTime <= ChangeGap) {
    ShowCountdownBox(st, "Pause, changing DIGI ", 9);
    while (st.now() - st.lastTransmitTime <= ChangeGap && st.now() >= st.lastTransmitTime)
      st.io.pause(0.1);
    ShowCountdownBox(st, repeatChar(' ', 21), 12);
  }
  st.io.serial.write(1, std::string(1, TncBreakCharacter));  // into command mode
  PacingDelay(st, 0.1);
  WriteTncLine(st, st.unprotoCommand + st.nextPath);
  PacingDelay(st, 0.005 * static_cast<double>(st.nextPath.size()));
  WriteTncLine(st, "conv");
  PacingDelay(st, 0.1);
  st.tncPath = st.nextPath;
  DiscardTncEcho(st);
}

bool UseNamedPath(State& st, const std::string& name) {
  const std::string key = left(name, 2);
  if (key.size() < 2) return false;
  for (int i = 1; i <= PathPresets; ++i) {
    if (left(st.pathPreset[i], 2) != key) continue;
    st.nextPath = trimRight(mid(st.pathPreset[i], 3));
    ChangeTncPath(st);
    return true;
  }
  return false;
}

void ChoosePath(State& st, bool draw) {
  if (draw) {
    st.nextPath = st.unprotoPath;
    for (int slot = 1; slot < AltPathSlots; ++slot)
      if (1 - st.altPathPercent[slot] / 100 < st.randomFraction()) UseNamedPath(st, st.altPathName[slot]);
  }
  ChangeTncPath(st);
}

}  // namespace tarvo
