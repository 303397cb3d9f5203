// Writing a printed list: to a file the operator names, or through the
// host's print command for a printer name.
#include "ui/list_output.h"

#include "core/state.h"
#include "core/text.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr int InfoBox = 13;

// Column of the last c in s, 0 when there is none.
int instrLast(const std::string& s, char c) {
  int at = 0;
  for (int i = instr(s, std::string(1, c)); i > 0; i = instr(i + 1, s, std::string(1, c))) at = i;
  return at;
}

}  // namespace

bool ListGoesToFile(const State& st) { return upper(trim(st.fileName)) != "O"; }

bool IsPrinterName(const std::string& name) {
  const std::string n = upper(trim(name));
  return n == "LPT1" || n == "LPT2" || n == "LPT3" || n == "PRN";
}

void DeliverList(State& st, const std::string& text) {
  const std::string name = trim(st.fileName);
  if (IsPrinterName(name)) {
    // The printer takes the list from a file of its name in the program
    // directory, which stays there when no printer does.
    const std::string fileName = upper(name) + ".TXT";
    const std::string path = st.io.files.resolve(fileName);
    if (!writeHostFile(path, text)) {
      st.io.errors.raise(ErrDeviceFault);
      return;
    }
    if (!hostPrinterAvailable(st.printCommand)) {
      ShowPrompt(st, " No printer on this host: list written to " + fileName, InfoBox);
    } else if (printFile(st.printCommand, path)) {
      const std::string& cmd = st.printCommand;
      ShowPrompt(st, " List sent to the host printer (" + mid(cmd, instrLast(cmd, '/') + 1) + ")",
                 InfoBox);
    } else {
      ShowPrompt(st, " The printer refused the list: it is in " + fileName, InfoBox);
    }
    return;
  }
  const std::string path = st.io.files.resolveOperatorPath(name);
  if (path.empty()) {
    st.io.errors.raise(ErrBadFileName);
    return;
  }
  if (!writeHostFile(path, text)) {
    st.io.errors.raise(ErrPathNotFound);
    return;
  }
  ShowPrompt(st, " List written to " + name, InfoBox);
}

}  // namespace tarvo
