// Reading a whole line from the keyboard with echo and editing.
#pragma once

#include <string>

namespace tarvo {

struct Platform;

struct LineInputResult {
  std::string text;
  bool ended = false;  // the display closed or the key script ran out
};

// Shows prompt at the text cursor, then echoes typed characters; Backspace
// deletes, Esc clears, Enter ends. At most maxLength characters are kept.
// The wait goes through the clock, so simulated time moves while it waits.
LineInputResult inputLine(Platform& pf, const std::string& prompt, int maxLength = 78);

}  // namespace tarvo
