// A KISS TNC behind a COM port (mappings "kiss-tcp:HOST:PORT" for Dire
// Wolf's KISS TCP port, "kiss:DEVICE" for a serial KISS TNC or Dire Wolf's
// KISS pseudo-terminal). To the station it looks like a text-mode TNC: every
// UI frame heard arrives as its monitor line (CR LF), the station's commands
// are answered as a text-mode TNC answers them, and each converse line goes
// out as a UI frame from MYCALL to the unproto destination via its path.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kiss.h"
#include "platform/tnc_commands.h"
#include "platform/serial.h"

namespace tarvo {

class Clock;

class KissPort : public SerialDevice {
 public:
  // Opens the link to the KISS TNC; empty, with the reason in notice, when
  // it cannot be reached now.
  using Opener = std::function<std::unique_ptr<SerialDevice>(std::string& notice)>;
  // Bytes the port keeps for a link that is down (oldest dropped beyond).
  static constexpr size_t HeldLimit = 65536;

  // With retrySeconds above 0 a link that drops or refuses is opened again
  // that often on the clock, and frames sent meanwhile wait for it; with 0
  // the port ends when its link goes away (a device unplugged). name says
  // which link the notices are about.
  KissPort(Clock& clock, Opener open, double retrySeconds, std::string name);

  int waiting() override;
  std::string read(int n) override;
  void write(std::string_view bytes) override;
  bool alive() const override { return !gone_; }
  std::string takeNotice() override;
  bool answersAtOnce() const override { return true; }
  int pollHandle() const override { return link_ ? link_->pollHandle() : -1; }
  double dataDueIn() override;

  bool linked();  // the link is up now
  // Frames heard and not passed on (too long, not UI, bad addresses), and
  // converse lines that could not be framed (a bad call in MYCALL or UNPROTO).
  int framesDropped() const { return decoder_.dropped() + dropped_; }
  int linesDropped() const { return unsent_; }
  const TncCommandInterpreter& tnc() const { return tnc_; }

 private:
  double clockNow() const;
  void pump();
  void connect();
  void lose(double now);  // the link went away: retry later, or end the port
  void send(const TncSend& line);
  void flushHeld();
  void setNotice(std::string text);

  Clock& clock_;
  Opener open_;
  double retry_;
  std::string name_;
  std::unique_ptr<SerialDevice> link_;
  double nextTry_ = 0;   // when a link that is down is tried again
  double tryStarted_ = 0;  // when the link now being reached was begun
  bool up_ = false;      // the link was ready at the last look
  bool gone_ = false;    // a link that is not retried went away
  bool failedOnce_ = false;  // the down notice was given for this outage
  KissDecoder decoder_;
  TncCommandInterpreter tnc_;
  std::string ready_;    // bytes the station may read
  std::deque<std::string> held_;  // KISS frames waiting for the link
  size_t heldBytes_ = 0;
  std::string notice_;
  int dropped_ = 0;
  int unsent_ = 0;
};

// Adds the device kinds "kiss-tcp" and "kiss" to the serial service. A TCP
// link is retried every few seconds of the clock; a serial one is opened
// once at the configured baud rate.
void registerKissPorts(SerialService& serial, Clock& clock);

}  // namespace tarvo
