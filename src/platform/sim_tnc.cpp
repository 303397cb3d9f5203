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

constexpr size_t QueueLimit = 65536;      // bytes the TNC holds before it drops
constexpr double LoopGap = 1;             // seconds between plays of a looped file


// Keeps a log to its newest LogKept entries once it holds twice as many.
template <typename T>
void boundLog(std::vector<T>& log) {
  // The cut comes before the caller's push, so a log that reached 4000 entries drops to 2000 and
  // then takes the new one. Erasing in blocks means the entries are moved once in about 2000
  // pushes, not on each one.
  if (log.size() >= 2 * SimulatedTnc::LogKept)
    log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(SimulatedTnc::LogKept));
}

// Takes only digits with at most one point, so "2.5", ".5" and "5." pass, while a sign, an
// exponent or a lone "." fails. On failure out keeps its value, which lets callers preset a
// default.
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

// Blanks and tabs are dropped before the digits are paired, so "00 FF 0D" and "00FF0D" give the
// same three bytes. An odd digit count fails, and no digits at all give an empty string and
// success. After a bad digit, out may hold the bytes decoded before it.
bool parseHex(const std::string& s, std::string& out) {
  std::string digits;
  for (char c : s)
    if (c != ' ' && c != '\t') digits += c;
  if (digits.size() % 2 != 0) return false;
  out.clear();
  // Positions count from 1 here, so k is the high digit of each pair and k + 1 the low one.
  for (int k = 1; k < static_cast<int>(digits.size()); k += 2) {
    int hi = hexValue(codeAt(digits, k)), lo = hexValue(codeAt(digits, k + 1));
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

}  // namespace

namespace {

// Skip marks comments and empty lines, which are no entries and must not be counted; Bad ends the
// reading of the whole file.
enum class TrafficEntry { Skip, Line, Bad };

// One line of a traffic file (its line end removed).
TrafficEntry parseTrafficLine(std::string& raw, SimTrafficLine& line) {
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  if (raw.empty() || raw[0] == '#') return TrafficEntry::Skip;
  line = SimTrafficLine{};
  // The whole line is the content until a valid time mark is found. "@60 X" has its blank at
  // position 4, so the number is the two characters from position 2 and the content starts at
  // position 5. If the number does not parse, as in "+hello", the line stays literal, mark
  // included, and follows the previous one without a delay.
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
    if (!parseHex(mid(content, 6), line.bytes)) return TrafficEntry::Bad;
  } else if (left(content, 6) == ".text ") {
    line.bytes = mid(content, 7);
  } else if (left(content, 5) == ".ack ") {
    // Leaves bytes empty, so the entry takes its place in the timing but puts nothing on the
    // serial line. A fractional count is cut: 2.9 becomes 2.
    std::istringstream words(mid(content, 6));
    std::string call, hearing, delay;
    words >> call >> hearing >> delay;
    double n = 1, d = 3;
    if (call.empty() || (!hearing.empty() && (!parseNumber(hearing, n) || n < 1)) ||
        (!delay.empty() && !parseNumber(delay, d)))
      return TrafficEntry::Bad;
    line.ackCall = upper(call);
    line.ackHearing = static_cast<int>(n);
    line.ackDelay = d;
  } else if (left(content, 6) == ".line ") {
    line.bytes = mid(content, 7) + CrLf;
  } else {
    line.bytes = content + CrLf;
  }
  return TrafficEntry::Line;
}

}  // namespace

// The number in the error counts every line of the text, comments included, so it matches what an
// editor shows. On failure, out still holds the entries read before the bad line.
bool ParseSimTraffic(const std::string& text, std::vector<SimTrafficLine>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    SimTrafficLine line;
    TrafficEntry e = parseTrafficLine(raw, line);
    if (e == TrafficEntry::Bad) {
      error = "line " + std::to_string(number) + ": bad hexadecimal bytes or .ack entry";
      return false;
    }
    if (e == TrafficEntry::Line) out.push_back(std::move(line));
  }
  return true;
}

// Uses the same line parser as playback, so the count agrees with the entries nextTrafficLine will
// find as long as the file is unchanged. One entry is reused for all lines, which keeps the memory
// independent of the file's length.
bool CheckSimTrafficFile(const std::string& path, size_t& lines, std::string& error) {
  lines = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string raw;
  int number = 0;
  SimTrafficLine line;
  while (std::getline(in, raw)) {
    ++number;
    TrafficEntry e = parseTrafficLine(raw, line);
    if (e == TrafficEntry::Bad) {
      error = "line " + std::to_string(number) + ": bad hexadecimal bytes or .ack entry";
      return false;
    }
    if (e == TrafficEntry::Line) ++lines;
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
      // A negative delay is the mark for no echo. parseNumber takes no sign, so "off" is the only
      // way to get it from an argument.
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

// The interpreter calls back into this object through the captured this pointer: replies go to the
// queue, converse lines to transmit, and command lines to the bounded log.
SimulatedTnc::SimulatedTnc(Clock& clock, SimTncOptions options, std::vector<SimTrafficLine> traffic)
    : clock_(clock),
      opt_(std::move(options)),
      traffic_(std::move(traffic)),
      tnc_({[this](const std::string& bytes) { respond(bytes); },
            [this](const TncSend& line) { transmit(line); },
            [this](const std::string& line) {
              boundLog(commands_);
              commands_.push_back(line);
              ++commandCount_;
            }}) {
  // Due times are divided by speed, so zero or a negative value is replaced before any traffic is
  // scheduled.
  if (opt_.speed <= 0) opt_.speed = 1;
  trafficLines_ = traffic_.size();
  trafficBase_ = clockNow();
  trafficCursor_ = trafficBase_;
  wireFree_ = trafficBase_;
}

// The delegated constructor starts with no traffic in memory; the file's line count is then put in
// place. A file that does not open gives a count of 0, and the TNC runs without traffic.
SimulatedTnc::SimulatedTnc(Clock& clock, SimTncOptions options, const std::string& trafficFile, size_t lines)
    : SimulatedTnc(clock, std::move(options)) {
  trafficFile_.open(trafficFile, std::ios::binary);
  if (opt_.speed <= 0) opt_.speed = 1;
  trafficLines_ = trafficFile_ ? lines : 0;
  trafficBase_ = clockNow();
  trafficCursor_ = trafficBase_;
  wireFree_ = trafficBase_;
}

// Gives the same entry on repeated calls until trafficLineDone, so dataDueIn can look ahead
// without using it up. In file mode the pointer refers to fileLine_, which the next read
// overwrites. If the file ends early, the count shrinks to the entries found, and a count of 0
// stops the looping too.
const SimTrafficLine* SimulatedTnc::nextTrafficLine() {
  if (nextTraffic_ >= trafficLines_) return nullptr;
  if (!trafficFile_.is_open()) return &traffic_[nextTraffic_];
  std::string raw;
  while (!fileLineRead_ && std::getline(trafficFile_, raw))
    fileLineRead_ = parseTrafficLine(raw, fileLine_) == TrafficEntry::Line;
  if (!fileLineRead_) {
    trafficLines_ = nextTraffic_;  // the file got shorter while it played
    return nullptr;
  }
  return &fileLine_;
}

void SimulatedTnc::trafficLineDone() {
  ++nextTraffic_;
  fileLineRead_ = false;
}

void SimulatedTnc::restartTraffic() {
  nextTraffic_ = 0;
  fileLineRead_ = false;
  if (trafficFile_.is_open()) {
    // The last read may have left the stream in its end-of-file or failed state, which has to be
    // cleared for the reads after the seek to work.
    trafficFile_.clear();
    trafficFile_.seekg(0);
  }
}

double SimulatedTnc::clockNow() const { return localEpochSeconds(clock_.now()); }

void SimulatedTnc::enqueue(double due, const std::string& bytes) {
  if (bytes.empty()) return;
  // upper_bound places an entry behind those with the same due time, so lines due together leave
  // in the order they were queued.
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
  enqueue(clockNow() + std::max(0.0, delay), line + CrLf);
}

// An entry stops counting once it is queued, even if its bytes still wait for the serial line.
int SimulatedTnc::trafficLeft() const {
  return static_cast<int>(trafficLines_ - std::min(nextTraffic_, trafficLines_));
}

// Moves the entries due by now from the file to the queue. At the end of a looped file the new
// play starts at least LoopGap after the last due time and after the old start. Even a file whose
// entries all have time 0 therefore moves forward, and the loop ends once a start lies beyond now.
void SimulatedTnc::scheduleTraffic(double now) {
  while (trafficLines_ > 0) {
    const SimTrafficLine* t = nextTrafficLine();
    if (!t) {
      if (!opt_.loop || trafficLines_ == 0) return;
      restartTraffic();
      trafficBase_ = std::max(trafficCursor_ + LoopGap, trafficBase_ + LoopGap);
      trafficCursor_ = trafficBase_;
      fileCursor_ = 0;
      firstPlay_ = false;
      continue;
    }
    // File time of the line; in the first play the rush comes off it.
    const double fileAt = t->absolute ? t->at : fileCursor_ + t->at;
    const double rush = firstPlay_ ? opt_.rush : 0;
    // With rush=60 and speed=2, a line at file time 90 is due (90 - 60) / 2 = 15 s after the
    // start, and one at 40 is due at once. fileCursor_ stays in unscaled file time, so the
    // relative times of later lines are not scaled twice.
    const double due = trafficBase_ + std::max(0.0, fileAt - rush) / opt_.speed;
    // Entries are taken strictly in file order: an "@" entry with an earlier time still waits for
    // the lines above it.
    if (due > now) return;
    // A burst of traffic faster than the serial line waits in the file while
    // the TNC is full, rather than pushing out lines it already holds.
    if (queuedBytes_ > 0 && queuedBytes_ + t->bytes.size() > QueueLimit) return;
    // A later entry for the same call replaces the earlier one, so answerers_ holds one entry per
    // station and the newest count and delay apply.
    if (!t->ackCall.empty()) {
      auto same = [&](const SimTrafficLine& a) { return a.ackCall == t->ackCall; };
      answerers_.erase(std::remove_if(answerers_.begin(), answerers_.end(), same), answerers_.end());
      answerers_.push_back(*t);
    }
    enqueue(due, t->bytes);
    trafficCursor_ = due;
    fileCursor_ = fileAt;
    // Has to come last, because t may point to the entry that the next read overwrites.
    trafficLineDone();
  }
}

// Moves bytes from the queue over the wire to ready_ by the time that has passed; nothing runs
// between calls. A byte takes 10 bit times, so at 9600 baud 0.1 s carries 96 bytes. A line on the
// wire has left the queue's byte count and can no longer be dropped by enqueue.
void SimulatedTnc::pump() {
  const double now = clockNow();
  scheduleTraffic(now);
  const double byteTime = opt_.baud > 0 ? 10.0 / opt_.baud : 0;
  for (;;) {
    if (wire_.empty()) {
      if (queue_.empty() || queue_.front().due > now) return;
      // An idle line saves up no time: with the wire free since 5 and a line due at 10, sending
      // starts at 10. If the wire is busy until 12, it starts at 12.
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
    // The cap at 1e9 comes before the conversion, since a double too large for size_t has no
    // defined result.
    size_t k = std::min(wire_.size(), static_cast<size_t>(std::min(done, 1e9)));
    ready_.append(wire_, 0, k);
    wire_.erase(0, k);
    // Advances by the bytes delivered, not to now, so the fraction carries over: when 2.6 byte
    // times have passed, 2 bytes go out and 0.6 counts towards the next.
    wireFree_ += static_cast<double>(k) * byteTime;
    if (!wire_.empty()) return;
  }
}

int SimulatedTnc::waiting() {
  pump();
  return static_cast<int>(std::min<size_t>(ready_.size(), 1 << 30));
}

// Pumps first, so 0 means that bytes can be read now or are overdue. With 48 bytes left on the
// wire at 9600 baud, just after a byte was completed, it gives 0.05 s. It gives -1 when nothing is
// on the wire or queued and no traffic remains.
double SimulatedTnc::dataDueIn() {
  pump();
  if (!ready_.empty()) return 0;
  const double now = clockNow();
  const double byteTime = opt_.baud > 0 ? 10.0 / opt_.baud : 0;
  if (!wire_.empty()) return std::max(0.0, wireFree_ + static_cast<double>(wire_.size()) * byteTime - now);
  double due = -1;
  if (!queue_.empty()) due = queue_.front().due;
  if (const SimTrafficLine* t = nextTrafficLine()) {
    double at = t->absolute ? trafficBase_ + t->at / opt_.speed : trafficCursor_ + t->at / opt_.speed;
    if (due < 0 || at < due) due = at;
  } else if (opt_.loop && trafficLines_ > 0) {
    due = now + LoopGap;  // the file starts again
  }
  return due < 0 ? -1 : std::max(0.0, due - now);
}

std::string SimulatedTnc::read(int n) {
  pump();
  return takeFront(ready_, n);
}

// Input is not paced by the baud rate: command logging and transmit have run by the time this
// returns.
void SimulatedTnc::write(std::string_view bytes) { tnc_.write(bytes); }

void SimulatedTnc::transmit(const TncSend& line) {
  SimTransmission tx;
  tx.time = clock_.timer();
  tx.mycall = line.mycall;
  tx.destination = line.destination;
  tx.path = line.path;
  tx.text = line.text;
  tx.port = line.port;
  boundLog(transcript_);
  transcript_.push_back(tx);
  ++transmissionCount_;
  if (opt_.hearOwnDelay >= 0 && !line.path.empty())
    hear(line.mycall + ">" + line.destination + "," + opt_.digipeater + "*:" + line.text,
         opt_.hearOwnDelay);
  // Stands apart from the echo, so stations answer even with echo=off or an empty path.
  answerMessage(line);
}

// A message ":ADDRESSEE:text{NN}" to a station of an ".ack" entry: that
// station counts its hearings of the number and answers on the one asked for.
void SimulatedTnc::answerMessage(const TncSend& line) {
  // The addressee fills the nine characters between the two colons, and the text starts at index
  // 11. In ":W1AW     :Hello{12" the brace is at index 16 and the number is "12"; for "{12}" the
  // closing brace is cut off. A message without a number gets no answer.
  const std::string& t = line.text;
  if (t.size() < 12 || t[0] != ':' || t[10] != ':') return;
  scheduleTraffic(clockNow());  // the entries due by now are in force
  if (answerers_.empty()) return;
  const std::string to = trimRight(mid(t, 2, 9));
  const size_t open = t.rfind('{');
  if (open == std::string::npos || open < 11) return;
  std::string number = t.substr(open + 1);
  const int close = instr(number, "}");
  if (close > 0) number = left(number, close - 1);
  if (number.empty()) return;
  for (const SimTrafficLine& a : answerers_) {
    if (a.ackCall != to) continue;
    // Hearings are counted per addressee and number, as in "W1AW{12". With a count of 4, the first
    // three hearings and those after the fourth bring no answer. The counts outlast a restart of
    // the traffic and a replaced ".ack" entry.
    int times = 0;
    for (auto& [key, n] : heard_)
      if (key == to + "{" + number) times = ++n;
    if (times == 0) heard_.emplace_back(to + "{" + number, times = 1);
    if (times == a.ackHearing)
      hear(to + ">APRS," + opt_.digipeater + "*::" + padTo(line.mycall, 9) + ":ack" + number,
           a.ackDelay);
    return;
  }
}

// The factory keeps a reference to the clock, which must outlive the service's use of it, but its
// own copy of home. It returns null for a bad argument or a traffic file that fails the check.
void registerSimulatedTnc(SerialService& serial, Clock& clock, const std::string& home) {
  serial.registerKind("sim", [&clock, home](const std::string& arg, int baud) -> std::unique_ptr<SerialDevice> {
    SimTncOptions options;
    // The configured rate goes in first, so that a baud= option can override it.
    options.baud = baud;
    std::string file, error;
    if (!ParseSimArgument(arg, file, options, error)) return nullptr;
    if (file.empty()) return std::make_unique<SimulatedTnc>(clock, options);
    std::filesystem::path p(file);
    std::error_code ec;
    if (p.is_relative() && !std::filesystem::exists(p, ec) && !home.empty())
      p = std::filesystem::path(home) / p;
    size_t lines = 0;
    // Supplies the entry count that the file-playing constructor needs.
    if (!CheckSimTrafficFile(p.string(), lines, error)) return nullptr;
    return std::make_unique<SimulatedTnc>(clock, options, p.string(), lines);
  });
}

}  // namespace tarvo
