// Configuration file and command tail (filled by the configuration work).
#include "core/hooks.h"
#include "core/state.h"
#include "core/text.h"

namespace tarvo {

// "/XXX" selects the configuration extension; "/N" skips the backup reload.
void ReadCommandTail(State& st, const std::string& tail) {
  std::string t = upper(tail);
  for (int p = instr(1, t, "/"); p > 0; p = instr(p + 1, t, "/")) {
    std::string word = mid(t, p + 1);
    int end = instr(1, word, " ");
    if (end > 0) word = left(word, end - 1);
    int slash = instr(1, word, "/");
    if (slash > 0) word = left(word, slash - 1);
    if (word == "N")
      st.noBackupReload = -1;
    else if (static_cast<int>(word.size()) == 3)
      st.configExtension = word;
  }
}

bool ReadConfig(State& st) {
  st.fileName = "\\CFIG843." + st.configExtension;
  return st.io.files.exists(st.fileName);
}

void NewUserSetup(State&) {}

}  // namespace tarvo
