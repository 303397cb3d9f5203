// The text-file pager of the help pages, the path help and the telephone
// directory, and the directory listings printed beside it.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "features/help_pages.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr int FileChannel = 4;
constexpr double IdleLimit = 80;    // seconds without a key end the viewer
constexpr double KeyPollStep = 0.05;
constexpr int PagerColour = 11;

const char* const PagerHint =
    " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.";

// The pager's hint on the prompt line, shown on the text screen as well.
void showHint(State& st, const std::string& text, int colour) {
  WriteArea(st, PromptRow(st), 1, Screen::Columns, text);
  FrameArea(st, 0, st.promptBoxY1, Screen::Width - 1, st.promptBoxY2, colour);
}

}  // namespace

std::string TextFilePath(const std::string& name, TextPlace place) {
  std::string path = name;
  if (instr(right(name, 5), ".") == 0) path += ".TXT";
  if (place == TextPlace::Readme) return "README\\" + path;
  if (place == TextPlace::System) return "SYSTEM\\" + path;
  return path;
}

void ShowTextFile(State& st, const std::string& name, TextPlace place) {
  Screen& sc = st.io.screen;
  FileService& files = st.io.files;
  const std::string path = TextFilePath(name, place);
  // 1.
  st.textScreenMode = -1;
  UseTextPage(st);
  sc.clear();
  sc.print("Loading " + path + "...");
  st.fileName = path;
  if (!files.open(FileChannel, path, FileService::Mode::Input)) {
    showHint(st, "", 0);
    return;
  }
  // 2.
  showHint(st, PagerHint, PagerColour);
  sc.locate(1, 1);
  sc.print(std::string(Screen::Columns, ' '), false);  // the loading line goes
  sc.locate(1, 1);
  // 3. A page at a time; the keys decide when the next lines come.
  const int pageLines = st.textRows - (place == TextPlace::System ? 2 : 3);
  int shown = 0;
  double lastKey = st.now();
  while (!files.eof(FileChannel)) {
    while (shown < pageLines && !files.eof(FileChannel)) {
      sc.print(files.lineInput(FileChannel));
      ++shown;
    }
    if (files.eof(FileChannel)) break;
    std::string key = st.io.display->inkey();
    if (key.size() == 1) key = upper(key);
    if (!key.empty()) {
      lastKey = st.now();
      if (key == extendedKey(scan::PgDn) || key == " " || key == "\r") {
        shown = 0;
      } else if (key == extendedKey(scan::Down)) {
        shown -= 1;
      } else if (key == "Q" || key == "\x1b") {
        break;
      }
      continue;
    }
    if (elapsed(st.now(), lastKey) > IdleLimit || st.io.display->quitRequested() || quitSignalled()) break;
    st.io.pause(KeyPollStep);
  }
  // 4.
  files.close(FileChannel);
  showHint(st, "", 0);
}

}  // namespace tarvo
