// Prompt line and notices. A placeholder until the prompt services exist:
// questions are answered with an empty key.
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

std::string AskKey(State& st, const std::string&, int) {
  st.lastCommandKey = "";
  return "";
}

void ShowTopNotice(State&, const std::string&, int) {}

}  // namespace tarvo
