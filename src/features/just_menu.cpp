// The JUST menu: one key picks the class of stations; "P" first asks where
// the list is to be printed.
#include "features/just_menu.h"

#include "core/state.h"
#include "core/text.h"
#include "map/symbols.h"
#include "ui/digipeater_page.h"
#include "ui/list_output.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

const char* const JustQuestion =
    "JUST:  1sym, All, Digis, HF, Icons, Mobles, NonQTH, Objs, Print, Spcl, VHF,WX";

// The class an answer puts into the filter; false for an answer that sets none.
bool classOf(const std::string& answer, std::string& cls) {
  static const struct {
    const char* key;
    const char* cls;
  } classes[] = {{"A", ""},    {"D", "DoD"}, {"H", "DoH"},  {"I", ""},    {"M", "DoM"},
                 {"N", "DoN"}, {"O", "obj"}, {"S", "spcl"}, {"V", "DoV"}, {"W", "DoW"}};
  for (const auto& c : classes) {
    if (answer == c.key) {
      cls = c.cls;
      return true;
    }
  }
  return false;
}

}  // namespace

bool Just(State& st, std::string& filter) {
  if (st.screenMode == "POD") {
    DigipeaterPage(st, AskText(st, "", "Enter Search String"));
    return false;
  }
  st.fileName = "O";
  std::string answer = AskKey(st, JustQuestion);
  while (answer == "P") {
    // The name is kept as typed: a host path is case-sensitive.
    std::string typed;
    const std::string given = AskText(st, "LPT1", "Print to <filename> or", false, &typed);
    st.fileName = trim(typed).empty() ? given : trim(typed);
    answer = AskKey(st, JustQuestion);
  }
  std::string cls;
  if (answer == "1") {
    // The chooser leaves its own text in fileName; the print choice stays.
    const std::string output = st.fileName;
    const std::string picked = PickSymbol(st);
    st.fileName = output;
    if (!picked.empty()) filter = picked;
  } else if (classOf(answer, cls)) {
    filter = cls;
    if (answer == "I") st.lastCommandKey = "*";
  }
  if (st.screenMode == "POH") {
    ShowHeardPage(st, filter);
    return false;
  }
  if (ListGoesToFile(st) || left(st.screenMode, 3) == "POS") {
    ShowJustPage(st, filter);
    return false;
  }
  return true;
}

}  // namespace tarvo
