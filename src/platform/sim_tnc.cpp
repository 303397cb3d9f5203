// The simulated TNC: command and converse modes, the transcript of what it
// put on the air, and the traffic it delivers at the serial line's pace.
#include "platform/sim_tnc.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/text.h"
#include "platform/clock.h"

namespace tarvo {

namespace {

constexpr size_t InputLimit = 256;        // a TNC's line buffer (PACLEN)
constexpr size_t QueueLimit = 65536;      // bytes the TNC holds before it drops
constexpr double LoopGap = 1;             // seconds between plays of a looped file

const char* const LineEnd = "\r\n";

struct CommandName {
  const char* name;
  int shortest;  // the shortest abbreviation the TNC takes
};
// In the order abbreviations are tried.
const CommandName Commands[] = {
    {"MYCALL", 2},  {"MYALIAS", 3}, {"UNPROTO", 2}, {"BTEXT", 2},    {"BEACON", 1},
    {"CONVERSE", 4}, {"K", 1},      {"DISCONNECT", 1}, {"ECHO", 1},  {"FLOW", 1},
    {"HBAUD", 2},   {"MONITOR", 1}, {"MAXFRAME", 3}, {"MCON", 2},    {"BKONDEL", 2},
};

std::string fullCommandName(const std::string& word) {
  for (const CommandName& c : Commands) {
    std::string name = c.name;
    if (static_cast<int>(word.size()) >= c.shortest && left(name, static_cast<int>(word.size())) == word)
      return name;
  }
  return word;
}

std::string firstWord(const std::string& s) {
  std::string t = trimLeft(s);
  int blank = instr(t, " ");
  return blank > 0 ? left(t, blank - 1) : t;
}

std::string afterFirstWord(const std::string& s) {
  std::string t = trimLeft(s);
  int blank = instr(t, " ");
  return blank > 0 ? trim(mid(t, blank + 1)) : "";
}

// "APZTRV VIA WIDE,WIDE" or "APZTRV V WIDE WIDE": the destination and the
// digipeaters joined by commas.
void parseUnproto(const std::string& arg, std::string& destination, std::string& path) {
  destination = upper(firstWord(arg));
  std::string rest = afterFirstWord(arg);
  std::string via = upper(firstWord(rest));
  path.clear();
  if (via != "VIA" && via != "V") return;
  std::string digis = upper(afterFirstWord(rest));
  std::string word;
  for (char c : digis + ",") {
    if (c == ',' || c == ' ') {
      if (!word.empty()) path += (path.empty() ? "" : ",") + word;
      word.clear();
    } else {
      word += c;
    }
  }
}

// Keeps a log to its newest LogKept entries once it holds twice as many.
template <typename T>
void boundLog(std::vector<T>& log) {
  if (log.size() >= 2 * SimulatedTnc::LogKept)
    log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(SimulatedTnc::LogKept));
}

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  if (!digit) return false;
  out = val(s);
  return true;
}

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool parseHex(const std::string& s, std::string& out) {
  std::string digits;
  for (char c : s)
    if (c != ' ' && c != '\t') digits += c;
  if (digits.size() % 2 != 0) return false;
  out.clear();
  for (int k = 1; k < static_cast<int>(digits.size()); k += 2) {
    int hi = hexValue(codeAt(digits, k)), lo = hexValue(codeAt(digits, k + 1));
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

}  // namespace

bool ParseSimTraffic(const std::string& text, std::vector<SimTrafficLine>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty() || left(raw, 1) == "#") continue;
    SimTrafficLine line;
    std::string content = raw;
    const std::string mark = left(raw, 1);
    if (mark == "+" || mark == "@") {
      int blank = instr(raw, " ");
      std::string number_text = blank > 0 ? mid(raw, 2, blank - 2) : mid(raw, 2);
      double at = 0;
      if (parseNumber(number_text, at)) {
        line.absolute = mark == "@";
        line.at = at;
        content = blank > 0 ? mid(raw, blank + 1) : "";
      }
    }
    if (left(content, 5) == ".hex ") {
      if (!parseHex(mid(content, 6), line.bytes)) {
        error = "line " + std::to_string(number) + ": bad hexadecimal bytes";
        return false;
      }
    } else if (left(content, 6) == ".text ") {
      line.bytes = mid(content, 7);
    } else if (left(content, 6) == ".line ") {
      line.bytes = mid(content, 7) + LineEnd;
    } else {
      line.bytes = content + LineEnd;
    }
    out.push_back(std::move(line));
  }
  return true;
}

bool ParseSimArgument(const std::string& arg, std::string& file, SimTncOptions& options,
                      std::string& error) {
  file.clear();
  std::istringstream in(arg);
  std::string word;
  bool first = true;
  while (in >> word) {
    int eq = instr(word, "=");
    if (first && eq == 0 && word != "loop") {
      file = word;
      first = false;
      continue;
    }
    first = false;
    std::string key = eq > 0 ? left(word, eq - 1) : word;
    std::string value = eq > 0 ? mid(word, eq + 1) : "";
    double number = 0;
    if (key == "loop" && eq == 0) {
      options.loop = true;
    } else if (key == "echo" && value == "off") {
      options.hearOwnDelay = -1;
    } else if (key == "echo" && parseNumber(value, number)) {
      options.hearOwnDelay = number;
    } else if (key == "digi" && !value.empty()) {
      options.digipeater = upper(value);
    } else if (key == "speed" && parseNumber(value, number) && number > 0) {
      options.speed = number;
    } else if (key == "rush" && parseNumber(value, number) && number >= 0) {
      options.rush = number;
    } else if (key == "baud" && parseNumber(value, number)) {
      options.baud = static_cast<int>(number);
    } else {
      error = "unknown option \"" + word + "\"";
      return false;
    }
  }
  return true;
}

SimulatedTnc::SimulatedTnc(Clock& clock, SimTncOptions options, std::vector<SimTrafficLine> traffic)
    : clock_(clock), opt_(std::move(options)), traffic_(std::move(traffic)) {
  if (opt_.speed <= 0) opt_.speed = 1;
  trafficBase_ = clockNow();
  trafficCursor_ = trafficBase_;
  wireFree_ = trafficBase_;
}

double SimulatedTnc::clockNow() const {
  // A count that runs on through midnight, so schedules never go backwards.
  DateTime t = clock_.now();
  return static_cast<double>(daysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600.0 +
         t.minute * 60.0 + t.second;
}

void SimulatedTnc::enqueue(double due, const std::string& bytes) {
  if (bytes.empty()) return;
  auto at = std::upper_bound(queue_.begin(), queue_.end(), due,
                             [](double d, const Outgoing& o) { return d < o.due; });
  queue_.insert(at, Outgoing{due, bytes});
  queuedBytes_ += bytes.size();
  // A TNC that is not read drops what it cannot hold, oldest first.
  while (queuedBytes_ > QueueLimit && !queue_.empty()) {
    queuedBytes_ -= queue_.front().bytes.size();
    queue_.pop_front();
  }
}

void SimulatedTnc::respond(const std::string& bytes) { enqueue(clockNow(), bytes); }

void SimulatedTnc::hear(const std::string& line, double delay) {
  enqueue(clockNow() + std::max(0.0, delay), line + LineEnd);
}

int SimulatedTnc::trafficLeft() const {
  return static_cast<int>(traffic_.size() - std::min(nextTraffic_, traffic_.size()));
}

void SimulatedTnc::scheduleTraffic(double now) {
  while (!traffic_.empty()) {
    if (nextTraffic_ >= traffic_.size()) {
      if (!opt_.loop) return;
      nextTraffic_ = 0;
      trafficBase_ = std::max(trafficCursor_ + LoopGap, trafficBase_ + LoopGap);
      trafficCursor_ = trafficBase_;
      fileCursor_ = 0;
      firstPlay_ = false;
    }
    const SimTrafficLine& t = traffic_[nextTraffic_];
    // File time of the line; in the first play the rush comes off it.
    const double fileAt = t.absolute ? t.at : fileCursor_ + t.at;
    const double rush = firstPlay_ ? opt_.rush : 0;
    const double due = trafficBase_ + std::max(0.0, fileAt - rush) / opt_.speed;
    if (due > now) return;
    // A burst of traffic faster than the serial line waits in the file while
    // the TNC is full, rather than pushing out lines it already holds.
    if (queuedBytes_ > 0 && queuedBytes_ + t.bytes.size() > QueueLimit) return;
    enqueue(due, t.bytes);
    trafficCursor_ = due;
    fileCursor_ = fileAt;
    ++nextTraffic_;
  }
}

void SimulatedTnc::pump() {
  const double now = clockNow();
  scheduleTraffic(now);
  const double byteTime = opt_.baud > 0 ? 10.0 / opt_.baud : 0;
  for (;;) {
    if (wire_.empty()) {
      if (queue_.empty() || queue_.front().due > now) return;
      wireFree_ = std::max(wireFree_, queue_.front().due);
      wire_ = std::move(queue_.front().bytes);
      queuedBytes_ -= wire_.size();
      queue_.pop_front();
    }
    if (byteTime == 0) {
      ready_ += wire_;
      wire_.clear();
      wireFree_ = now;
      continue;
    }
    double done = std::floor((now - wireFree_) / byteTime + 1e-9);
    if (done < 1) return;
    size_t k = std::min(wire_.size(), static_cast<size_t>(std::min(done, 1e9)));
    ready_.append(wire_, 0, k);
    wire_.erase(0, k);
    wireFree_ += static_cast<double>(k) * byteTime;
    if (!wire_.empty()) return;
  }
}

int SimulatedTnc::waiting() {
  pump();
  return static_cast<int>(std::min<size_t>(ready_.size(), 1 << 30));
}

std::string SimulatedTnc::read(int n) {
  pump();
  if (n <= 0) return "";
  size_t take = std::min(ready_.size(), static_cast<size_t>(n));
  std::string out = ready_.substr(0, take);
  ready_.erase(0, take);
  return out;
}

std::string SimulatedTnc::setting(const std::string& name) const {
  auto it = settings_.find(upper(name));
  return it == settings_.end() ? "" : it->second;
}

bool SimulatedTnc::portEscape(const std::string& text) {
  if (text == "~a" || text == "|0") {
    port_ = "HF";
    return true;
  }
  if (text == "|A") {
    port_ = "VHF";
    return true;
  }
  return false;
}

void SimulatedTnc::write(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\x03') {
      commandMode_ = true;
      input_.clear();
      respond(std::string(LineEnd) + "cmd:");
      continue;
    }
    if (c == '\n') continue;
    if (c == '\r') {
      std::string line = std::move(input_);
      input_.clear();
      if (commandMode_)
        commandLine(line);
      else
        converseLine(line);
      continue;
    }
    if (c == '\b' || c == '\x7f') {
      if (!input_.empty()) input_.pop_back();
      continue;
    }
    if (!commandMode_ && input_.size() == 2 && portEscape(input_)) input_.clear();
    if (input_.size() >= InputLimit) {
      // A full buffer goes out as it is, as a TNC sends a full frame.
      std::string line = std::move(input_);
      input_.clear();
      if (commandMode_)
        commandLine(line);
      else
        converseLine(line);
    }
    input_ += c;
  }
  if (!commandMode_ && input_.size() == 2 && portEscape(input_)) input_.clear();
}

void SimulatedTnc::commandLine(const std::string& line) {
  boundLog(commands_);
  commands_.push_back(line);
  ++commandCount_;
  if (echo_) respond(line + LineEnd);
  std::string reply;
  const std::string word = upper(firstWord(line));
  const std::string arg = afterFirstWord(line);
  if (portEscape(trim(line))) {
    respond("cmd:");
    return;
  }
  const std::string name = fullCommandName(word);
  if (name.empty()) {
    respond("cmd:");
    return;
  }
  if (name == "CONVERSE" || name == "K") {
    commandMode_ = false;
    return;
  }
  if (name == "MYCALL") {
    if (arg.empty())
      reply = "MYCALL " + mycall_;
    else
      mycall_ = upper(firstWord(arg));
  } else if (name == "UNPROTO") {
    if (arg.empty())
      reply = "UNPROTO " + destination_ + (path_.empty() ? "" : " VIA " + path_);
    else
      parseUnproto(arg, destination_, path_);
  } else if (name == "BTEXT" || name == "MYALIAS") {
    if (arg.empty()) reply = name + " " + setting(name);
  } else if (name == "ECHO") {
    std::string v = upper(firstWord(arg));
    if (v == "ON") echo_ = true;
    if (v == "OFF") echo_ = false;
  }
  if (!arg.empty()) settings_[name] = arg;
  respond(reply.empty() ? "cmd:" : reply + LineEnd + "cmd:");
}

void SimulatedTnc::converseLine(const std::string& line) {
  if (line.empty()) return;
  SimTransmission tx;
  tx.time = clock_.timer();
  tx.mycall = mycall_;
  tx.destination = destination_;
  tx.path = path_;
  tx.text = line;
  tx.port = port_;
  boundLog(transcript_);
  transcript_.push_back(tx);
  ++transmissionCount_;
  if (opt_.hearOwnDelay >= 0 && !path_.empty())
    hear(mycall_ + ">" + destination_ + "," + opt_.digipeater + "*:" + line, opt_.hearOwnDelay);
}

void registerSimulatedTnc(SerialService& serial, Clock& clock, const std::string& home) {
  serial.registerKind("sim", [&clock, home](const std::string& arg, int baud) -> std::unique_ptr<SerialDevice> {
    SimTncOptions options;
    options.baud = baud;
    std::string file, error;
    if (!ParseSimArgument(arg, file, options, error)) return nullptr;
    std::vector<SimTrafficLine> traffic;
    if (!file.empty()) {
      std::filesystem::path p(file);
      std::error_code ec;
      if (p.is_relative() && !std::filesystem::exists(p, ec) && !home.empty())
        p = std::filesystem::path(home) / p;
      std::ifstream in(p, std::ios::binary);
      if (!in) return nullptr;
      std::ostringstream text;
      text << in.rdbuf();
      if (!ParseSimTraffic(text.str(), traffic, error)) return nullptr;
    }
    return std::make_unique<SimulatedTnc>(clock, options, std::move(traffic));
  });
}

}  // namespace tarvo
