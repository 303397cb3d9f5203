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
void stripLeadingControls(std::string& line) {
  size_t k = 0;
  while (k < line.size()) {
    unsigned char c = static_cast<unsigned char>(line[k]);
    if (c >= 32 || c == 2) break;
    ++k;
  }
  if (k > 0) line.erase(0, k);
}

constexpr int LongestCall = 9;  // call and SSID, as in "KB2XYZ-15"

bool callCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

bool HeardPacketLine(std::string& line) {
  while (upper(left(line, 4)) == "CMD:") line = mid(line, 5);
  const int gt = instr(line, ">");
  if (gt < 2 || gt > LongestCall + 1) return false;
  for (int i = 1; i < gt; ++i)
    if (!callCharacter(line[i - 1])) return false;
  const int colon = instr(gt + 1, line, ":");
  return colon > gt + 1;
}

std::string HeardLinesOf(const std::string& bytes, int& count) {
  std::string kept;
  count = 0;
  int start = 1;
  for (int cr = instr(bytes, "\r"); cr > 0; cr = instr(start, bytes, "\r")) {
    std::string line = RemoveLineFeeds(mid(bytes, start, cr - start));
    start = cr + 1;
    if (!HeardPacketLine(line)) continue;
    kept += line + "\r";
    ++count;
  }
  return kept;
}

std::string RemoveLineFeeds(const std::string& line) {
  if (line.find('\n') == std::string::npos) return line;
  std::string out;
  out.reserve(line.size());
  for (char c : line)
    if (c != '\n') out += c;
  return out;
}

void TncLineOf(std::string_view bytes, std::string& line) {
  line.assign(bytes.substr(0, TncLineLimit));
  stripLeadingControls(line);
}

std::string ReadTncLine(State& st, double timeout) {
  std::string line;
  ReadTncLineInto(st, timeout, line);
  return line;
}

void ReadTncLineInto(State& st, double timeout, std::string& line) {
  SerialService& ser = st.io.serial;
  std::string& pending = st.tncInput;
  // A whole line already in the receive buffer goes straight into line,
  // without the carry-over buffer between.
  if (pending.empty() && timeout > 0 && ser.takeLine(1, '\r', TncLineLimit, line) > 0) {
    stripLeadingControls(line);
    return;
  }
  double start = st.now();
  line.clear();
  for (;;) {
    size_t cr = pending.find('\r');
    if (cr != std::string::npos) {
      line.assign(pending, 0, cr);
      pending.erase(0, cr + 1);
      break;
    }
    if (static_cast<int>(pending.size()) >= TncLineLimit) {
      line.assign(pending, 0, TncLineLimit);
      pending.erase(0, TncLineLimit);
      break;
    }
    double t = st.now();
    if (t < start) start = t;  // the clock passed midnight
    if (t - start >= timeout) {
      line.swap(pending);
      pending.clear();
      break;
    }
    // Take the bytes of this line only, up to its CR, in one slice: the
    // lines after it wait in the port's receive buffer, where the main loop
    // sees them.
    int n = ser.isOpen(1) ? ser.waiting(1) : 0;
    int room = TncLineLimit - static_cast<int>(pending.size());
    if (n <= 0) {
      st.io.clock->yieldSlice();
      continue;
    }
    ser.readUntil(1, '\r', std::min(n, room), pending);
  }
  stripLeadingControls(line);
}

}  // namespace tarvo
