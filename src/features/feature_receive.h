// Received objects and items.
#pragma once

#include <string>

namespace tarvo {

struct State;

// A received ";" object (newForm) or the older form with "*" or "_" after a
// 9-character name; items arrive rewritten as objects.
void ReceiveObject(State& st, const std::string& line, int headerStart, int infoStart,
                   const std::string& sender, char flag, bool newForm);

}  // namespace tarvo
