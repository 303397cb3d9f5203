// The path book: which path a message, bulletin or object takes, and the
// TNC command that changes it only when the path really changes.
#include "transmit/path_book.h"

#include <algorithm>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "platform/screen.h"
#include "transmit/tnc_setup.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

constexpr double ChangeGap = 5;  // seconds after the last transmission
constexpr int PresetWidth = 64;
constexpr double ShareLimit = 50;  // percent one alternate path may take

std::string nameOf(const std::string& preset) { return left(preset, 2); }

// S: a new path, or a new text for a name already in the book.
void savePath(State& st) {
  ShowPrompt(st, " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)",
             QuestionColour);
  std::string typed;
  AskText(st, "", "Path NAME, VIA and DIGIs", false, &typed);
  const std::string entry = left(upper(typed), PresetWidth);
  if (entry.size() <= 4) return;
  int slot = 0, lastFree = 0;
  for (int i = 1; i <= PathPresets; ++i) {
    if (slot == 0 && nameOf(st.pathPreset[i]) == nameOf(entry)) slot = i;
    if (left(st.pathPreset[i], 1) == "*") lastFree = i;
  }
  if (slot == 0) slot = lastFree > 0 ? lastFree : PathPresets;  // a full book gives up its last entry
  st.pathPreset[slot] = entry;
}

void deletePath(State& st) {
  std::string typed;
  AskText(st, "", " Delete which TWO letter path name", false, &typed);
  const std::string name = upper(typed);
  if (name.empty()) return;
  for (int i = 1; i <= PathPresets; ++i)
    if (nameOf(st.pathPreset[i]) == left(name, 2)) st.pathPreset[i] = "*";
}

// A: up to three alternate paths with their shares; an empty name ends the
// list there.
void alternatePaths(State& st) {
  for (int slot = 1; slot < AltPathSlots; ++slot) {
    std::string typed;
    AskText(st, st.altPathName[slot], "Enter up to 3 two character Alt paths (Hit ENTER when done)",
            false, &typed);
    if (trimRight(typed).empty()) {
      for (int k = slot; k < AltPathSlots; ++k) {
        st.altPathName[k].clear();
        st.altPathPercent[k] = 0;
      }
      return;
    }
    st.altPathName[slot] = left(upper(typed), 2);
    double share = st.altPathPercent[slot];
    AskNumber(st, share, "Enter PERCENTAGE for " + st.altPathName[slot] + " Path");
    st.altPathPercent[slot] = std::clamp(share, 0.0, ShareLimit);
  }
}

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

void SelectPathSet(State& st, int set) { ChoosePath(st, set != 0); }

void ShowPathBookPage(State& st) {
  // The normal path takes what the alternates leave.
  st.altPathPercent[0] = 100;
  for (int k = 1; k < AltPathSlots; ++k) st.altPathPercent[0] -= st.altPathPercent[k];
  OpenPage(st, "DigiP", 1, 9);
  Screen& sc = st.io.screen;
  sc.print(" DIGIPEATER PATHS SAVED ", false);
  WriteAt(st, 2, 58, " AltPATH Usage (%) ");
  for (int i = 1; i <= PathPresets; ++i) {
    std::string line = padTo(st.pathPreset[i], PresetWidth);
    for (int k = 0; k < AltPathSlots; ++k)
      if (!st.altPathName[k].empty() && st.altPathName[k] == nameOf(st.pathPreset[i]))
        line += numText(st.altPathPercent[k]);
    WriteAt(st, 3 + i, 1, line);
  }
  PageFooter(st, 0);
}

void PathBookMenu(State& st) {
  std::string prompt = "Enter/List/Save/Del/Alt,";
  for (int i = 1; i <= PathPresets; ++i) prompt += (i > 1 ? ", " : " ") + nameOf(st.pathPreset[i]);
  const std::string a = AskText(st, "", prompt);
  if (a == "D") {
    ShowPathBookPage(st);
    deletePath(st);
  } else if (a == "S") {
    ShowPathBookPage(st);
    savePath(st);
  } else if (a == "L") {
    ShowPathBookPage(st);
  } else if (a == "A") {
    ShowPathBookPage(st);
    alternatePaths(st);
  } else if (a == "E" || a.empty()) {
    // nothing
  } else if (UseNamedPath(st, a)) {
    // The chosen preset becomes the normal path.
    st.altPathName[0] = left(a, 2);
    st.unprotoPath = st.tncPath;
    RefreshStatusRows(st);  // the status row shows the normal path
  } else {
    ShowPrompt(st, "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.",
               QuestionColour);
  }
  if (st.screenMode == "DigiP") ShowPathBookPage(st);
}

}  // namespace tarvo
