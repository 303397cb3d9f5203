// Records the error, shows a short word at the top right, and resumes.
#include "core/error_trap.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "core/state.h"
#include "core/text.h"
#include "platform/line_input.h"

namespace tarvo {

namespace {

constexpr int MaxRetries = 3;

// The trap writes where the operator is looking, even while a map is being
// drawn on the hidden page.
class OnVisiblePage {
 public:
  explicit OnVisiblePage(Screen& sc) : sc_(sc), saved_(sc.activePage()) {
    sc_.setActivePage(sc_.visiblePage());
  }
  ~OnVisiblePage() { sc_.setActivePage(saved_); }

 private:
  Screen& sc_;
  int saved_;
};

// The word stays inside the 20 columns of the top-right box. A text screen
// has no such box: the word is a line of its own where the cursor stands.
void word(State& st, const std::string& text) {
  if (st.textScreenMode) {
    st.io.screen.print(left(text, Screen::Columns - 1));
    return;
  }
  st.io.screen.print(left(text, 20), false);
}

// "NotFnd" after the file's name, the name shortened to its last part when
// the whole would not fit the top-right box.
std::string notFoundWord(const State& st) {
  std::string name = st.fileName;
  if (!st.textScreenMode && name.size() + 6 > 20) {
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() > 14) name = name.substr(name.size() - 14);
  }
  return name + "NotFnd";
}

// The red report box; returns after the operator answered.
[[noreturn]] void report(State& st, int number) {
  Screen& sc = st.io.screen;
  st.io.files.close(3);
  st.io.files.close(4);
  sc.print("");
  sc.print("***", false);
  sc.locate(13, 1);
  int ch = sc.cellHeight();
  sc.fillBox(0, 11 * ch, 639, 17 * ch, 12);
  sc.color(15, 12);
  if (number == ErrOutOfMemory) {
    sc.print("OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
  } else {
    sc.print("A$:" + st.pendingKey + "  C$:" + st.lastMenuAnswer + "  ES$" + st.decodeStage);
    st.channelBusy = 0;
  }
  sc.print("ERROR" + numText(number) + " See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit", false);
  sc.color(7, 0);
  LineInputResult answer = inputLine(st.io, "");
  if (answer.ended || upper(trim(answer.text)) == "Q") throw QuitProgram{};
  st.fileError = 0;
  throw ResumeMainLoop{};
}

}  // namespace

bool generalTrap(State& st, int number) {
  static_assert(MaxRetries > 0);
  st.fileError = number;
  st.errorCount += 1;
  Screen& sc = st.io.screen;
  OnVisiblePage page(sc);
  if (!st.textScreenMode) sc.locate(1, 61);
  switch (number) {
    case ErrDeviceIO:
      // Retry the failing statement, a few times at most so a dead device
      // cannot hold the station.
      word(st, "I/O-glitch-");
      if (++st.ioRetries <= MaxRetries) return true;
      st.ioRetries = 0;
      return false;
    case ErrBufferOverflow:
      if (st.secondDevice != "GPS") word(st, "Comm-buffer-overflow");
      if (st.decodeStage == "TNCcomms") st.decodeStage = "";
      return false;
    default:
      break;
  }
  st.jobs.sendMorse(st, "EH");
  if (number >= ErrDeviceTimeout && number <= ErrOutOfPaper) {
    word(st, "*DEVICE FAULT* ");
    st.jobs.refreshStatusRows(st);  // where the fault stays shown while the port is out
    return false;
  }
  switch (number) {
    case ErrFileNotFound:
      word(st, notFoundWord(st));
      st.io.files.close(3);
      return false;
    case ErrBadFileNumber:
      word(st, st.fileName + "-Bad #");
      st.io.files.close(3);
      st.io.files.close(5);
      return false;
    case ErrBadFileName:
      word(st, st.fileName + "BadNme");
      st.io.files.close(3);
      return false;
    case ErrPastEnd:
      return false;
    case ErrPathNotFound:
      word(st, "ERROR! Check your TARVO SUBDIRECTORIES");
      return false;
    case ErrSyntax:
      word(st, "SYNTAX-error");
      break;
    default:
      break;
  }
  report(st, number);
}

int errorNumberOfException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return ErrOutOfMemory;
  } catch (const std::invalid_argument&) {
    return ErrSyntax;
  } catch (...) {
    return ErrIllegalFunction;
  }
}

}  // namespace tarvo
