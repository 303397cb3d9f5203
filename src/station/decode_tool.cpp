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

// Whether a text holds a control byte (below 32, or 127), sixteen bytes at a
// time: the answers' fields are nearly always clean.
using Lanes = unsigned char __attribute__((vector_size(16)));

Lanes controlLanes(const char* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return reinterpret_cast<Lanes>((v < 32) | (v == 127));
}

bool holdsControl(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  Lanes found{};
  if (n < sizeof found) {  // a short text byte by byte
    for (size_t i = 0; i < n; ++i)
      if (isControlByte(p[i])) return true;
    return false;
  }
  for (size_t i = 0; i + sizeof found <= n; i += sizeof found) found |= controlLanes(p + i);
  found |= controlLanes(p + n - sizeof found);  // the last bytes, overlapping those before
  uint64_t half[2];
  std::memcpy(half, &found, sizeof half);
  return (half[0] | half[1]) != 0;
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

// Runs of plain bytes go in one piece; a control byte becomes \xNN.
void appendEscapedRuns(std::string& out, std::string_view text) {
  static const char Hex[] = "0123456789ABCDEF";
  for (size_t i = firstControlByte(text); i < text.size(); i = firstControlByte(text)) {
    const auto u = static_cast<unsigned char>(text[i]);
    out.append(text.data(), i);
    const char esc[4] = {'\\', 'x', Hex[u >> 4], Hex[u & 15]};
    out.append(esc, 4);
    text.remove_prefix(i + 1);
  }
  out.append(text);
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
  if (!parts_) return;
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
  // with a carriage return (which would end the TNC line early) or longer
  // than a flood's backlog goes through the device, so that it meets the
  // port's own rules.
  const bool direct = line.size() < FloodBacklog && line.find('\r') == std::string_view::npos;
  if (direct) {
    TncLineOf(line, st.tncLine);
  } else {
    for (char c : line)
      if (c != '\r') tnc.input += c;
    tnc.input += '\r';
  }
  try {
    if (direct)
      HearTncLine(st, st.tncLine);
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
  AppendField(out, st.traceWord);
  char number[16];
  number[0] = '\t';
  char* end = std::to_chars(number + 1, number + sizeof number, slot).ptr;
  *end++ = '\t';
  out.append(number, static_cast<size_t>(end - number));
  if (slot >= 0) {
    const Record80& record = st.stationLine[slot];
    AppendField(out, record);
    out += '\t';
    const int status = statusSlotOf(st, midView(record, col::Call, col::CallWidth));
    if (status >= 0) AppendField(out, midView(st.statusLine[status], statusCol::Stamp));
  } else {
    out += '\t';
  }
}

int RunDecodeTool(const DecodeToolOptions& o, std::istream& in, std::ostream& out) {
  DecodeSession session(o);
  if (!session.state()) return 2;
  // The input is read and the answers written in large blocks; a line is
  // whatever lies between two line feeds, and a last line without one
  // counts when it holds anything.
  std::streambuf* source = in.rdbuf();
  std::vector<char> block(1 << 16);
  std::string partial, answers;
  answers.reserve(1 << 17);
  auto answer = [&](std::string_view line) {
    session.decodeInto(line, answers);
    answers += '\n';
    if (answers.size() >= (1 << 16)) {
      out.write(answers.data(), static_cast<std::streamsize>(answers.size()));
      answers.clear();
    }
  };
  for (;;) {
    const std::streamsize got = source ? source->sgetn(block.data(), static_cast<std::streamsize>(block.size())) : 0;
    if (got <= 0) break;
    std::string_view rest(block.data(), static_cast<size_t>(got));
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
  out.write(answers.data(), static_cast<std::streamsize>(answers.size()));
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
