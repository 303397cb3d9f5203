// Line building from the bytes the TNC sends on channel 1.
#include <algorithm>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "transmit/tnc_reader.h"

namespace tarvo {

namespace {

// Removes leading control characters, one at a time, up to a printable one
// or a code 2 (which stays).
std::string stripLeadingControls(const std::string& line) {
  int k = 1;
  const int n = static_cast<int>(line.size());
  while (k <= n) {
    int c = codeAt(line, k);
    if (c >= 32 || c == 2) break;
    ++k;
  }
  return mid(line, k);
}

}  // namespace

std::string RemoveLineFeeds(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line)
    if (c != '\n') out += c;
  return out;
}

std::string ReadTncLine(State& st, double timeout) {
  SerialService& ser = st.io.serial;
  double start = st.now();
  std::string line;
  for (;;) {
    int cr = instr(st.tncInput, "\r");
    if (cr > 0) {
      line = left(st.tncInput, cr - 1);
      st.tncInput = mid(st.tncInput, cr + 1);
      break;
    }
    if (static_cast<int>(st.tncInput.size()) >= TncLineLimit) {
      line = left(st.tncInput, TncLineLimit);
      st.tncInput = mid(st.tncInput, TncLineLimit + 1);
      break;
    }
    double t = st.now();
    if (t < start) start = t;  // the clock passed midnight
    if (t - start >= timeout) {
      line = st.tncInput;
      st.tncInput.clear();
      break;
    }
    // Take the bytes of this line only, up to its CR: the lines after it
    // wait in the port's receive buffer, where the main loop sees them.
    int n = ser.isOpen(1) ? ser.waiting(1) : 0;
    int room = TncLineLimit - static_cast<int>(st.tncInput.size());
    if (n <= 0) {
      st.io.clock->yieldSlice();
      continue;
    }
    for (int k = std::min(n, room); k > 0; --k) {
      std::string c = ser.read(1, 1);
      if (c.empty()) break;
      st.tncInput += c;
      if (c == "\r") break;
    }
  }
  return stripLeadingControls(line);
}

}  // namespace tarvo
