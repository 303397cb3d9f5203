// The decode tool: a headless station on simulated time whose channel 1 is
// an in-memory device fed one monitor line at a time.
#include "station/decode_tool.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "files/config_file.h"
#include "intake/intake.h"
#include "platform/platform.h"
#include "station/station.h"
#include "transmit/tnc_reader.h"

namespace tarvo {

using namespace std::literals;

namespace {


// "DDMM.MMN/DDDMM.MMW" with its hemisphere letters in place.
bool validPosition(const std::string& p) {
  if (p.size() != 18) return false;
  std::string ns = upper(mid(p, 8, 1)), ew = upper(mid(p, 18, 1));
  return (ns == "N" || ns == "S") && (ew == "E" || ew == "W") && mid(p, 5, 1) == "." && mid(p, 15, 1) == ".";
}

// The own position of the configuration file, or none. A passing station
// reads it on the tool's own platform, whose screen modes are put back as
// they were.
std::string configuredPosition(Platform& pf) {
  Screen& sc = pf.screen;
  const int rows = sc.textRows(), cell = sc.cellHeight(), fg = sc.foreground(), bg = sc.background();
  std::string p;
  {
    State st(pf);
    InstallStationJobs(st);
    if (ReadConfig(st)) p = st.stationLine[0].mid(col::Lat, col::PositionWidth);
  }
  sc.setTextRows(rows, cell);
  sc.color(fg, bg);
  return validPosition(p) ? p : "";
}

// Whether any byte of a text passes a test, sixteen bytes at a time: the
// test takes a byte or sixteen of them and answers alike.
using Lanes = unsigned char __attribute__((vector_size(16)));

template <typename Test>
bool anyByte(std::string_view text, Test test) {
  const char* p = text.data();
  const size_t n = text.size();
  if (n < sizeof(Lanes)) {  // a short text byte by byte
    for (size_t i = 0; i < n; ++i)
      if (test(static_cast<unsigned char>(p[i]))) return true;
    return false;
  }
  auto lanes = [&](size_t at) {
    Lanes v;
    std::memcpy(&v, p + at, sizeof v);
    return reinterpret_cast<Lanes>(test(v));
  };
  Lanes found{};
  for (size_t i = 0; i + sizeof found <= n; i += sizeof found) found |= lanes(i);
  found |= lanes(n - sizeof found);  // the last bytes, overlapping those before
  uint64_t half[2];
  std::memcpy(half, &found, sizeof half);
  return (half[0] | half[1]) != 0;
}

// A control byte: below 32, or 127. The answers' fields are nearly always
// clean.
bool holdsControl(std::string_view text) {
  return anyByte(text, [](auto c) { return (c < 32) | (c == 127); });
}

// A carriage return or a line feed.
bool holdsLineEnd(std::string_view text) {
  return anyByte(text, [](auto c) { return (c == '\r') | (c == '\n'); });
}

// Text less its trailing blanks, found from its end a word at a time.
std::string_view withoutTrailingBlanks(std::string_view text) {
  constexpr uint64_t Blanks = 0x2020202020202020ull;
  size_t n = text.size();
  for (uint64_t x; n >= 8; n -= 8) {
    std::memcpy(&x, text.data() + n - 8, 8);
    if (x == Blanks) continue;
    if constexpr (std::endian::native == std::endian::little) {
      // The highest byte that is not a blank is the last one of the text.
      return text.substr(0, n - 8 + static_cast<size_t>((63 - std::countl_zero(x ^ Blanks)) / 8) + 1);
    }
    break;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

// Runs of plain bytes go in one piece; a control byte becomes \xNN. put
// takes each piece.
template <typename Put>
void escapedRuns(std::string_view text, Put put) {
  static const char Hex[] = "0123456789ABCDEF";
  for (size_t i = firstControlByte(text); i < text.size(); i = firstControlByte(text)) {
    const auto u = static_cast<unsigned char>(text[i]);
    put(text.data(), i);
    const char esc[4] = {'\\', 'x', Hex[u >> 4], Hex[u & 15]};
    put(esc, 4);
    text.remove_prefix(i + 1);
  }
  put(text.data(), text.size());
}

void appendEscapedRuns(std::string& out, std::string_view text) {
  escapedRuns(text, [&](const char* p, size_t n) { out.append(p, n); });
}

// A field of an answer written at to; the end of what was written. A field
// is at most a quarter of the answer's room, so even escaped it fits.
char* writeField(char* to, std::string_view text) {
  text = withoutTrailingBlanks(text);
  if (!holdsControl(text)) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
  }
  escapedRuns(text, [&](const char* p, size_t n) {
    std::memcpy(to, p, n);
    to += n;
  });
  return to;
}

// A record from column col to its end as a field: the whole width copied in
// one fixed block, the end put after its last character that is no blank.
template <int W>
char* writeRecordField(char* to, const FixedText<W>& record, int col) {
  const std::string_view text = std::string_view(record).substr(static_cast<size_t>(col - 1));
  const std::string_view kept = withoutTrailingBlanks(text);
  if (holdsControl(kept)) return writeField(to, kept);
  std::memcpy(to, text.data(), static_cast<size_t>(W) - static_cast<size_t>(col - 1));
  return to + kept.size();
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  if (holdsControl(text))
    appendEscapedRuns(out, text);
  else
    out.append(text);  // the usual case: one piece
}

void AppendField(std::string& out, std::string_view text) {
  text = withoutTrailingBlanks(text);
  if (holdsControl(text))
    appendEscapedRuns(out, text);
  else
    out.append(text);
}

std::string EscapeControlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

const char* DecodeToolUsage() {
  return "       tarvo --decode [--call CALL] [--position DDMM.MMN/DDDMM.MMW]\n"
         "                      [--clock \"YYYY-MM-DD HH:MM:SS\"] [--step S] [--seed N] [--home DIR]\n"
         "  --decode   decode monitor lines from standard input, one result line each\n"
         "  --call     own call sign (default N0CALL)\n"
         "  --position own position (default the configuration's in --home)\n"
         "  --clock    start time (default 2026-01-01 12:00:00, zone offset 0)\n"
         "  --step     seconds the clock advances before each line (default 10)\n"
         "  --seed     random source of the vicinity placement\n";
}

bool ParseDecodeToolOptions(const std::vector<std::string>& args, DecodeToolOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--decode") continue;
    if (a != "--call" && a != "--position" && a != "--clock" && a != "--step" && a != "--seed" &&
        a != "--home") {
      error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    const std::string& v = args[++i];
    if (a == "--call") {
      o.call = trim(v);
    } else if (a == "--position") {
      if (!validPosition(v)) {
        error = "--position wants DDMM.MMN/DDDMM.MMW";
        return false;
      }
      o.position = v;
    } else if (a == "--clock") {
      DateTime t;
      if (!parseDateTime(v, t)) {
        error = "--clock wants \"YYYY-MM-DD HH:MM:SS\"";
        return false;
      }
      o.clock = v;
    } else if (a == "--step") {
      o.step = val(v);
      if (o.step < 0) o.step = 0;
    } else if (a == "--seed") {
      o.seed = static_cast<unsigned long>(val(v));
    } else {
      o.home = v;
    }
  }
  if (o.call.empty() || o.call.size() > 9) {
    error = "--call wants a call sign of 1 to 9 characters";
    return false;
  }
  return true;
}

bool WantsDecodeTool(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--decode") return true;
  return false;
}

struct DecodeSession::Parts {
  explicit Parts(const DecodeToolOptions& o, const DateTime& start)
      : platform(o.home, std::make_unique<HeadlessDisplay>(), std::make_unique<FakeClock>(start),
                 std::make_unique<SilentSpeaker>()),
        st(platform) {}
  Platform platform;
  State st;
  LoopbackDevice* tnc = nullptr;
  std::string written;
  double step = 10;
};

DecodeSession::DecodeSession(const DecodeToolOptions& o) {
  DateTime start;
  if (!parseDateTime(o.clock, start)) return;
  // Nothing is written under the program directory: logging stays off.
  parts_ = std::make_unique<Parts>(o, start);
  std::string position = o.position.empty() ? configuredPosition(parts_->platform) : o.position;
  if (position.empty()) position = "0000.00N/00000.00W";
  // The station's time starts at the given moment, whatever reading the
  // configuration did.
  parts_->platform.clock = std::make_unique<FakeClock>(start);
  State& st = parts_->st;
  InstallStationJobs(st);
  parts_->step = o.step;
  st.random.seed(static_cast<std::mt19937::result_type>(o.seed));
  st.zoneOffsetHours = 0;
  // Nobody looks at this station's screen: it runs as in the plain text
  // mode, so the foot of the map is not drawn for every line.
  st.textScreenMode = -1;
  refreshStamps(st);
  st.stationLine[0] = call9(o.call) + " @" + st.zuluStamp + position + "-";
  auto device = std::make_unique<LoopbackDevice>();
  parts_->tnc = device.get();
  parts_->platform.serial.attach(1, std::move(device), 1);
}

DecodeSession::~DecodeSession() {
  if (parts_) parts_->platform.serial.closeAll();
}

State* DecodeSession::state() { return parts_ ? &parts_->st : nullptr; }

const std::string& DecodeSession::written() const {
  static const std::string none;
  return parts_ ? parts_->written : none;
}

std::string DecodeSession::decode(std::string_view line) {
  std::string out;
  decodeInto(line, out);
  return out;
}

void DecodeSession::decodeInto(std::string_view line, std::string& out) {
  char answer[AnswerRoom];
  out.append(answer, answerAt(line, answer));
}

size_t DecodeSession::answerAt(std::string_view line, char* to) {
  if (!parts_) return 0;
  State& st = parts_->st;
  Platform& pf = parts_->platform;
  LoopbackDevice& tnc = *parts_->tnc;
  static_cast<FakeClock&>(*pf.clock).advance(parts_->step);
  refreshStamps(st);
  st.currentStation = -1;
  if (st.traceWord.size() == 4)
    std::memcpy(st.traceWord.data(), "Hrd:", 4);  // in place: words are mostly four letters
  else
    st.traceWord = "Hrd:";
  // A line goes to the station as the poll would take it from the port; one
  // with a carriage return (which would end the TNC line early), a line feed
  // or more bytes than a flood's backlog goes through the device, so that it
  // meets the port's own rules.
  const bool direct = line.size() < FloodBacklog && !holdsLineEnd(line);
  if (direct) {
    TncLineOf(line, st.rx.line);  // where the decoder reads it: no copy between
  } else {
    for (char c : line)
      if (c != '\r') tnc.input += c;
    tnc.input += '\r';
  }
  try {
    if (direct)
      HearTncLine(st, st.rx.line);
    else
      PollTnc(st);
  } catch (...) {
    // A failure inside the station leaves the tables as they are; the
    // line still gets its answer.
  }
  // Nothing of this line may leak into the next. With the device drained
  // only the receive buffer can hold any of it.
  st.tncInput.clear();
  if (!direct) {
    if (tnc.input.empty()) {
      if (const size_t left = pf.serial.unread(1).size()) pf.serial.skip(1, left);
    } else if (int n = pf.serial.waiting(1)) {
      pf.serial.read(1, n);
    }
    tnc.input.clear();
  }
  // What the station sent the TNC for this line.
  if (tnc.written.empty()) {
    parts_->written.clear();
  } else {
    parts_->written.swap(tnc.written);
    tnc.written.clear();
  }

  int slot = st.currentStation;
  if (slot < 0 || slot > st.stationCount) slot = -1;
  char* at = writeField(to, st.traceWord.view());
  *at++ = '\t';
  at = std::to_chars(at, at + 12, slot).ptr;
  *at++ = '\t';
  if (slot >= 0) {
    const Record80& record = st.stationLine[slot];
    at = writeRecordField(at, record, 1);
    *at++ = '\t';
    const int status = statusSlotOf(st, midView(record, col::Call, col::CallWidth));
    if (status >= 0) at = writeRecordField(at, st.statusLine[status], statusCol::Stamp);
  } else {
    *at++ = '\t';
  }
  return static_cast<size_t>(at - to);
}

int RunDecodeTool(const DecodeToolOptions& o, std::istream& in, std::ostream& out) {
  DecodeSession session(o);
  if (!session.state()) return 2;
  // The input is read and the answers written in large blocks; a line is
  // whatever lies between two line feeds, and a last line without one
  // counts when it holds anything.
  std::streambuf* source = in.rdbuf();
  // (Both buffers are left unwritten: pages no line reaches cost nothing.)
  constexpr size_t BlockSize = 1 << 16;
  const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
  std::string partial;
  // Answers gather in one buffer with room for the longest answer after
  // the flush mark.
  constexpr size_t Flush = 1 << 16;
  const auto answers = std::make_unique_for_overwrite<char[]>(Flush + DecodeSession::AnswerRoom + 1);
  size_t used = 0;
  auto answer = [&](std::string_view line) {
    used += session.answerAt(line, answers.get() + used);
    answers[used++] = '\n';
    if (used >= Flush) {
      out.write(answers.get(), static_cast<std::streamsize>(used));
      used = 0;
    }
  };
  for (;;) {
    const std::streamsize got = source ? source->sgetn(block.get(), static_cast<std::streamsize>(BlockSize)) : 0;
    if (got <= 0) break;
    std::string_view rest(block.get(), static_cast<size_t>(got));
    for (size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
      if (partial.empty()) {
        answer(rest.substr(0, nl));
      } else {
        partial.append(rest.data(), nl);
        answer(partial);
        partial.clear();
      }
      rest.remove_prefix(nl + 1);
    }
    partial.append(rest);
  }
  if (!partial.empty()) answer(partial);
  out.write(answers.get(), static_cast<std::streamsize>(used));
  out.flush();
  return 0;
}

int DecodeToolMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  DecodeToolOptions options;
  std::string error;
  if (!ParseDecodeToolOptions(args, options, error)) {
    std::cerr << "tarvo: " << error << "\n" << "usage:" << (DecodeToolUsage() + 6);
    return 2;
  }
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);  // reading a line need not flush the answers
  return RunDecodeTool(options, std::cin, std::cout);
}

}  // namespace tarvo
