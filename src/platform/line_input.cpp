#include "platform/line_input.h"

#include "platform/platform.h"
#include "platform/signals.h"

namespace tarvo {

LineInputResult inputLine(Platform& pf, const std::string& prompt, int maxLength) {
  Screen& sc = pf.screen;
  LineInputResult r;
  sc.print(prompt, false);
  int startRow = sc.cursorRow();
  int startCol = sc.cursorCol();
  auto redraw = [&](size_t oldLen) {
    sc.locate(startRow, startCol);
    std::string shown = r.text;
    if (oldLen > shown.size()) shown.append(oldLen - shown.size(), ' ');
    int room = Screen::Columns - startCol + 1;
    if (static_cast<int>(shown.size()) > room) shown.resize(room > 0 ? room : 0);
    sc.print(shown, false);
    int col = startCol + static_cast<int>(r.text.size());
    sc.locate(startRow, col > Screen::Columns ? Screen::Columns : col);
  };
  while (true) {
    if (pf.display->quitRequested() || quitSignalled()) {  // Ctrl-C ends a question too
      r.ended = true;
      return r;
    }
    std::string k = pf.display->inkey();
    if (k.empty()) {
      pf.pause(0.02);
      continue;
    }
    size_t oldLen = r.text.size();
    if (k.size() == 2 && k[0] == '\0') continue;  // extended keys do not edit here
    char c = k[0];
    if (c == '\r' || c == '\n') break;
    if (c == '\b' || c == 127) {
      if (!r.text.empty()) r.text.pop_back();
    } else if (c == 27) {
      r.text.clear();
    } else if (static_cast<unsigned char>(c) >= 32 && static_cast<int>(r.text.size()) < maxLength) {
      r.text.push_back(c);
    }
    redraw(oldLen);
  }
  return r;
}

}  // namespace tarvo
