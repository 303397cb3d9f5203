// FILE "Print>": what the log printer prints as it is heard.
#include <string>

#include "core/state.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/status_rows.h"

namespace tarvo {

void PrintMenu(State& st) {
  // The answers toggle the selection bits that the mode box shows as
  // "PRINT Blns,Msgs,Obj,Sta,Trf,Wx,Pos"; N clears them all.
  static const char keys[] = "BMOSTWP";
  const std::string a =
      AskKey(st, "PRINT:  Blns, Msgs, Obj, Sta, Trf, Wx, Pos  (toggle), None");
  if (a == "N") {
    st.printMode = 0;
  } else if (a.size() == 1) {
    for (int bit = 0; keys[bit]; ++bit)
      if (a[0] == keys[bit]) st.printMode ^= 1 << bit;
  }
  RefreshTopLine(st);  // the mode box shows the selection
}

}  // namespace tarvo
