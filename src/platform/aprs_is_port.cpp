// The APRS-IS link as a COM port device: the login, server lines as monitor
// lines, converse lines to the server once verified, a link that falls
// silent given up, and reconnection with a growing wait.
#include "platform/aprs_is_port.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/clock.h"

namespace tarvo {

namespace {

constexpr double ConnectSeconds = 20;   // longest a connection is waited for
constexpr size_t ReadyLimit = 65536;    // line bytes kept for a station that does not read
constexpr int ReadBudget = 65536;       // link bytes taken in one pump
constexpr size_t PendingLimit = 64;     // converse lines kept until the login is answered


bool isNumber(std::string_view s, bool sign) {
  if (sign && !s.empty() && s.front() == '-') s.remove_prefix(1);
  if (s.empty() || s.size() > 9) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::string w;
  for (char c : std::string(s) + " ") {
    if (c == ' ' || c == '\t') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  return out;
}

std::string degrees(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

std::optional<AprsIsSettings> parseAprsIsSettings(std::string_view arg) {
  std::vector<std::string> w = words(arg);
  if (w.empty()) return std::nullopt;
  AprsIsSettings s;
  const std::string& where = w[0];
  size_t colon = where.rfind(':');
  s.host = colon == std::string::npos ? where : where.substr(0, colon);
  if (colon != std::string::npos) {
    std::string port = where.substr(colon + 1);
    if (!isNumber(port, false) || std::stoi(port) < 1 || std::stoi(port) > 65535) return std::nullopt;
    s.port = std::stoi(port);
  }
  if (s.host.empty()) return std::nullopt;
  bool inFilter = false;
  for (size_t k = 1; k < w.size(); ++k) {
    const std::string& o = w[k];
    if (o.starts_with("pass=")) {
      if (!isNumber(o.substr(5), true)) return std::nullopt;
      s.passcode = o.substr(5);
      inFilter = false;
    } else if (o.starts_with("range=")) {
      if (!isNumber(o.substr(6), false) || std::stoi(o.substr(6)) < 1) return std::nullopt;
      s.rangeKm = std::stoi(o.substr(6));
      inFilter = false;
    } else if (o.starts_with("filter=")) {
      s.filter = o.substr(7);
      inFilter = true;
    } else if (inFilter) {
      s.filter += " " + o;  // a filter of several terms
    } else {
      return std::nullopt;
    }
  }
  return s;
}

std::string rangeFilter(const AprsIsStation& me, int rangeKm) {
  if (!me.placed) return "";
  return "r/" + degrees(me.lat) + "/" + degrees(me.lonEast) + "/" + std::to_string(rangeKm);
}

std::string aprsIsLoginLine(const std::string& call, const std::string& passcode,
                            const std::string& version, const std::string& filter) {
  std::string line = "user " + call + " pass " + passcode + " vers TARVO " + version;
  if (!filter.empty()) line += " filter " + filter;
  return line;
}

AprsIsPort::AprsIsPort(Clock& clock, Opener open, Whoami whoami, AprsIsSettings settings,
                       std::string version)
    : clock_(clock),
      open_(std::move(open)),
      whoami_(std::move(whoami)),
      cfg_(std::move(settings)),
      version_(std::move(version)),
      name_(cfg_.host + ":" + std::to_string(cfg_.port)),
      tnc_({[this](const std::string& bytes) { ready_ += bytes; },
            [this](const TncSend& line) { send(line); },
            nullptr}) {
  connect();
}

double AprsIsPort::clockNow() const { return localEpochSeconds(clock_.now()); }

std::string AprsIsPort::takeNotice() {
  std::string n = std::move(notice_);
  notice_.clear();
  return n;
}

void AprsIsPort::connect() {
  std::string why;
  up_ = false;
  login_ = Login::Unknown;
  partial_.clear();
  tryStarted_ = clockNow();
  link_ = open_ ? open_(why) : nullptr;
  if (!link_) lose(tryStarted_, "");
}

void AprsIsPort::lose(double now, const std::string& why) {
  link_.reset();
  up_ = false;
  login_ = Login::Unknown;
  partial_.clear();  // half a line from the old link is not finished by the next
  nextTry_ = now + delay_;
  setNotice("APRS-IS " + name_ + (why.empty() ? "" : " " + why) + " down, retrying in " +
            std::to_string(static_cast<int>(delay_)) + " s");
  delay_ = std::min(delay_ * 2, LongestRetrySeconds);
}

void AprsIsPort::logIn() {
  AprsIsStation me = whoami_ ? whoami_() : AprsIsStation{};
  std::string call = upper(trim(me.call));
  if (call.empty()) call = tnc_.mycall();
  std::string filter = cfg_.filter.empty() ? rangeFilter(me, cfg_.rangeKm) : cfg_.filter;
  link_->write(aprsIsLoginLine(call, cfg_.passcode, version_, filter) + CrLf);
}

void AprsIsPort::pump() {
  const double now = clockNow();
  if (!link_) {
    // (A clock set back far tries at once.)
    if (now < nextTry_ && now >= nextTry_ - 2 * LongestRetrySeconds) return;
    connect();
    if (!link_) return;
  }
  if (!link_->ready()) {
    if (now - tryStarted_ >= ConnectSeconds || now < tryStarted_) lose(now, "");
    return;
  }
  if (!up_) {
    if (!link_->alive()) {
      lose(now, "");
      return;
    }
    up_ = true;
    lastHeard_ = now;
    logIn();
  }
  // A station that falls behind leaves the rest with the network, which
  // then slows the server down, instead of taking lines only to drop them.
  int budget = ready_.size() >= ReadyLimit ? 0 : std::min(ReadBudget, static_cast<int>(ReadyLimit - ready_.size()));
  while (budget > 0) {  // what came before a loss is still delivered
    int n = link_->waiting();
    if (n <= 0) break;
    std::string got = link_->read(std::min(n, budget));
    if (got.empty()) break;
    budget -= static_cast<int>(got.size());
    lastHeard_ = now;
    for (char c : got) {
      if (c == '\r' || c == '\n') {
        if (!partial_.empty()) serverLine(std::move(partial_));
        partial_.clear();
      } else if (partial_.size() < LineLimit) {
        partial_ += c;
      }
    }
  }
  dropOldestLines(ready_, ReadyLimit);
  if (budget <= 0) lastHeard_ = now;  // lines wait unread: the link is not silent
  if (!link_->alive()) {
    lose(now, "");
  } else if (now < lastHeard_) {
    lastHeard_ = now;  // the clock was set back
  } else if (now - lastHeard_ >= SilenceSeconds) {
    lose(now, "silent");
  }
}

void AprsIsPort::serverLine(std::string line) {
  if (line.front() == '#') {
    std::vector<std::string> w = words(line);
    // "# logresp CALL verified, server NAME" or "... unverified, ..."
    if (w.size() >= 4 && w[1] == "logresp") {
      std::string word = w[3];
      if (!word.empty() && word.back() == ',') word.pop_back();
      login_ = word == "verified" ? Login::Verified : Login::Unverified;
      delay_ = FirstRetrySeconds;  // the server answered: a working link
      setNotice("APRS-IS " + name_ +
                (login_ == Login::Verified ? " login verified" : " login unverified, receive only"));
      ready_ += line;
      ready_ += CrLf;
      flushPending();
      return;
    }
  }
  ready_ += line;
  ready_ += CrLf;
}

double AprsIsPort::dataDueIn() {
  if (!ready_.empty()) return 0;
  const double now = clockNow();
  if (!link_) return std::max(0.0, nextTry_ - now);  // the next try
  if (!up_) return 0.1;  // a connection under way is looked at soon
  return std::max(0.0, lastHeard_ + SilenceSeconds - now);  // when silence ends the link
}

bool AprsIsPort::linked() {
  pump();
  return link_ && up_;
}

int AprsIsPort::waiting() {
  pump();
  return static_cast<int>(ready_.size());
}

std::string AprsIsPort::read(int n) {
  pump();
  return takeFront(ready_, n);
}

void AprsIsPort::write(std::string_view bytes) {
  pump();
  tnc_.write(bytes);
}

void AprsIsPort::send(const TncSend& line) {
  if (login_ == Login::Unverified) {
    withhold(1);
    return;
  }
  // Until the server has answered the login, lines wait (the newest kept).
  pending_.push_back(line.mycall + ">" + line.destination + ",TCPIP*:" + line.text + CrLf);
  if (pending_.size() > PendingLimit) pending_.pop_front();
  flushPending();
}

void AprsIsPort::withhold(int lines) {
  withheld_ += lines;
  if (lines > 0 && !unverifiedShown_) {
    unverifiedShown_ = true;
    setNotice("APRS-IS: nothing is sent without a verified login");
  }
}

void AprsIsPort::flushPending() {
  if (login_ == Login::Unverified) {
    withhold(static_cast<int>(pending_.size()));
    pending_.clear();
    return;
  }
  if (!link_ || !up_ || login_ != Login::Verified) return;
  while (!pending_.empty() && link_->alive()) {
    link_->write(pending_.front());
    pending_.pop_front();
  }
}

void registerAprsIsPort(SerialService& serial, Clock& clock, AprsIsPort::Whoami whoami,
                        std::string version) {
  serial.registerKind("aprs-is", [&clock, whoami, version](const std::string& arg,
                                                            int) -> std::unique_ptr<SerialDevice> {
    std::optional<AprsIsSettings> s = parseAprsIsSettings(arg);
    if (!s) return nullptr;
    std::string where = s->host + ":" + std::to_string(s->port);
    return std::make_unique<AprsIsPort>(
        clock,
        [where](std::string& notice) { return openHostDevice("tcp", where, 0, notice, true); },
        whoami, *s, version);
  });
}

}  // namespace tarvo
