// Keystroke dispatch: one key per main-loop pass.
#include "core/hooks.h"
#include "core/state.h"
#include "core/text.h"

namespace tarvo {

namespace {

// Quit: "Q" and "X" end with a backup, Esc ends at once, anything else
// returns to the station.
void quitCommand(State& st) {
  std::string a =
      AskKey(st, "Quit with changes, eXit and save, ESC with no saves, any key to resume");
  if (a == "\x1b") {
    st.quitRequested = -1;
  } else if (a == "X") {
    WriteBackup(st, "BAKS\\MAX-UP.BK");
    st.quitRequested = -1;
  } else if (a == "Q") {
    WriteBackup(st, "BAKS\\MAX-UP.BK");
    st.quitRequested = -1;
  }
}

}  // namespace

void dispatchKey(State& st) {
  std::string key;
  if (!st.pendingKey.empty()) {
    key = st.pendingKey;
    st.pendingKey.clear();
  } else {
    key = st.io.display->inkey();
  }
  if (key.empty()) return;
  if (key.size() == 1) key = upper(key);  // never an extended key's scan code
  st.lastCommandKey = key;
  if (key == "Q") quitCommand(st);
  // After every key.
  st.lastKeyTime = st.now();
  st.screenSaved = 0;
  st.lastCommandKey = "";
}

}  // namespace tarvo
