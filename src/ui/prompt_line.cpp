// Prompt line and notices. Placeholders until the prompt services exist:
// questions are answered with an empty key and nothing is drawn.
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void ShowPrompt(State&, const std::string&, int) {}
std::string AskKey(State& st, const std::string&) {
  st.lastCommandKey = "";
  return "";
}
void AskWithDefault(State&, const std::string&, const std::string&) {}
std::string AskText(State&, const std::string& def, const std::string&, bool, std::string* typed) {
  if (typed) *typed = "";
  return def;
}
void AskNumber(State&, double&, const std::string&) {}
void ShowTopNotice(State&, const std::string&, int) {}
void ShowCountdownBox(State&, const std::string&, int) {}
void ShowModeBox(State&, const std::string&, int) {}
void ShowFootText(State&, int, const std::string&) {}
void ShowViewMarker(State&, int) {}

}  // namespace tarvo
