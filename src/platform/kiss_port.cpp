// The KISS link as a COM port device: frames heard become monitor lines,
// the station's commands go to the text-mode command interpreter, converse
// lines go out as KISS frames, and a TCP link is brought back when it drops.
#include "platform/kiss_port.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace tarvo {

namespace {

constexpr double RetrySeconds = 5;       // between tries of a TCP link that is down
constexpr size_t ReadyLimit = 65536;     // monitor bytes kept for a station that does not read
constexpr int ReadBudget = 65536;        // link bytes taken in one pump


}  // namespace

KissPort::KissPort(Clock& clock, Opener open, double retrySeconds, std::string name)
    : clock_(clock),
      open_(std::move(open)),
      retry_(retrySeconds),
      name_(std::move(name)),
      tnc_({[this](const std::string& bytes) { ready_ += bytes; },
            [this](const TncSend& line) { send(line); },
            nullptr}) {
  connect();
}

double KissPort::clockNow() const { return localEpochSeconds(clock_.now()); }

void KissPort::setNotice(std::string text) { notice_ = std::move(text); }

std::string KissPort::takeNotice() {
  std::string n = std::move(notice_);
  notice_.clear();
  return n;
}

void KissPort::connect() {
  std::string why;
  decoder_.reset();
  up_ = false;
  tryStarted_ = clockNow();
  link_ = open_ ? open_(why) : nullptr;
  if (!link_) lose(tryStarted_);
}

void KissPort::lose(double now) {
  link_.reset();
  up_ = false;
  decoder_.reset();  // a frame cut off by the loss is not finished by the next link
  if (retry_ <= 0) {
    gone_ = true;
    return;
  }
  nextTry_ = now + retry_;
  if (!failedOnce_) {
    failedOnce_ = true;
    setNotice("KISS " + name_ + " down, retrying");
  }
}

void KissPort::pump() {
  if (gone_) return;
  const double now = clockNow();
  if (!link_) {
    // (A clock set back by more than a retry tries at once.)
    if (now < nextTry_ && now >= nextTry_ - 2 * retry_) return;
    connect();
    if (!link_) return;
  }
  if (link_->ready()) {
    if (!up_ && link_->alive()) {
      up_ = true;
      if (failedOnce_) setNotice("KISS " + name_ + " up");
      failedOnce_ = false;
    }
    if (up_) flushHeld();
    int budget = ReadBudget;
    while (budget > 0) {  // what came before a loss is still delivered
      int n = link_->waiting();
      if (n <= 0) break;
      std::string got = link_->read(std::min(n, budget));
      if (got.empty()) break;
      budget -= static_cast<int>(got.size());
      for (const KissFrame& f : decoder_.feed(got)) {
        MonitorLine m = FrameToMonitorLine(f.data);
        if (m.fate != FrameFate::Line) {
          ++dropped_;
          continue;
        }
        ready_ += m.line;
        ready_ += CrLf;
      }
    }
    dropOldestLines(ready_, ReadyLimit);
  } else if (link_->alive() && retry_ > 0 && now - tryStarted_ >= retry_) {
    lose(now);  // a connection that never comes is begun again
    return;
  }
  if (!link_->alive()) lose(now);
}

double KissPort::dataDueIn() {
  if (!ready_.empty()) return 0;
  if (gone_) return -1;
  if (!link_) return std::max(0.0, nextTry_ - clockNow());  // the next try
  if (!up_) return 0.1;  // a connection under way is looked at soon
  return link_->dataDueIn();  // otherwise the link's handle wakes the wait
}

bool KissPort::linked() {
  pump();
  return link_ && up_;
}

int KissPort::waiting() {
  pump();
  return static_cast<int>(ready_.size());
}

std::string KissPort::read(int n) {
  pump();
  return takeFront(ready_, n);
}

void KissPort::write(std::string_view bytes) {
  tnc_.write(bytes);
  pump();
}

void KissPort::send(const TncSend& line) {
  std::optional<std::string> frame = UiFrame(line.mycall, line.destination, line.path, line.text);
  if (!frame) {
    ++unsent_;
    return;
  }
  std::string bytes = KissEncode(*frame);
  heldBytes_ += bytes.size();
  held_.push_back(std::move(bytes));
  // A link down for long keeps the newest frames.
  while (heldBytes_ > HeldLimit && !held_.empty()) {
    heldBytes_ -= held_.front().size();
    held_.pop_front();
  }
  flushHeld();
}

void KissPort::flushHeld() {
  if (!link_ || !up_ || !link_->alive()) return;
  while (!held_.empty() && link_->alive()) {
    link_->write(held_.front());
    heldBytes_ -= held_.front().size();
    held_.pop_front();
  }
}

void registerKissPorts(SerialService& serial, Clock& clock) {
  serial.registerKind("kiss-tcp", [&clock](const std::string& arg, int) -> std::unique_ptr<SerialDevice> {
    if (arg.find(':') == std::string::npos) return nullptr;
    return std::make_unique<KissPort>(
        clock,
        [arg](std::string& notice) { return openHostDevice("tcp", arg, 0, notice, true); },
        RetrySeconds, arg);
  });
  serial.registerKind("kiss", [&clock](const std::string& arg, int baud) -> std::unique_ptr<SerialDevice> {
    auto port = std::make_unique<KissPort>(
        clock, [arg, baud](std::string& notice) { return openHostDevice("serial", arg, baud, notice); },
        0, arg);
    if (!port->alive()) return nullptr;
    return port;
  });
}

}  // namespace tarvo
