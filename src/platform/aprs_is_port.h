// The internet APRS network behind a COM port (mapping
// "aprs-is:HOST:PORT pass=N filter=TEXT range=KM"). To the station it looks
// like a text-mode TNC: every packet line from the server arrives as a
// monitor line (CR LF), server comments ("#" lines) pass as they are for the
// VIEW page, the station's commands are answered as a text-mode TNC answers
// them, and each converse line goes to the server as CALL>DEST,TCPIP*:info,
// but only after the server has verified the login.
//
// The passcode is the operator's own, given in the mapping; the port never
// works one out and never puts it in a notice.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial.h"
#include "platform/tnc_commands.h"

namespace tarvo {

class Clock;

// What the mapping says after "aprs-is:".
struct AprsIsSettings {
  std::string host;
  int port = 14580;
  std::string passcode = "-1";  // "-1": a receive-only login
  std::string filter;           // "" for the range around the own position
  int rangeKm = 100;
};
// "rotate.aprs2.net:14580 pass=12345 filter=m/50"; empty when the host is
// missing or the port number or passcode is not a number.
std::optional<AprsIsSettings> parseAprsIsSettings(std::string_view arg);

// The own station as the login needs it, asked for at each connection.
struct AprsIsStation {
  std::string call;       // "" while unknown: the TNC's MYCALL is used
  double lat = 0;         // degrees north
  double lonEast = 0;     // degrees east
  bool placed = false;    // a position is known
};

// "r/LAT/LON/KM" around the station, or "" when its position is unknown.
std::string rangeFilter(const AprsIsStation& me, int rangeKm);
// The login line, without its line end.
std::string aprsIsLoginLine(const std::string& call, const std::string& passcode,
                            const std::string& version, const std::string& filter);

class AprsIsPort : public SerialDevice {
 public:
  using Opener = std::function<std::unique_ptr<SerialDevice>(std::string& notice)>;
  using Whoami = std::function<AprsIsStation()>;
  static constexpr double SilenceSeconds = 120;  // no line for this long: the link is dead
  static constexpr double FirstRetrySeconds = 5;
  static constexpr double LongestRetrySeconds = 240;
  static constexpr size_t LineLimit = 512;      // longer server lines are cut off

  AprsIsPort(Clock& clock, Opener open, Whoami whoami, AprsIsSettings settings,
             std::string version);

  int waiting() override;
  std::string read(int n) override;
  void write(std::string_view bytes) override;
  std::string takeNotice() override;
  int pollHandle() const override { return link_ ? link_->pollHandle() : -1; }
  double dataDueIn() override;
  bool answersAtOnce() const override { return true; }
  bool fromTheInternet() const override { return true; }

  bool linked();                          // connected and logged in now
  bool verified() const { return login_ == Login::Verified; }
  double retryDelay() const { return delay_; }  // the wait before the next try
  const TncCommandInterpreter& tnc() const { return tnc_; }
  int linesWithheld() const { return withheld_; }  // converse lines dropped: login unverified

 private:
  double clockNow() const;
  void pump();
  void connect();
  void lose(double now, const std::string& why);
  void logIn();
  void serverLine(std::string line);
  void send(const TncSend& line);
  void flushPending();
  void withhold(int lines);
  void setNotice(std::string text) { notice_ = std::move(text); }

  Clock& clock_;
  Opener open_;
  Whoami whoami_;
  AprsIsSettings cfg_;
  std::string version_;
  std::string name_;       // HOST:PORT, for the notices
  std::unique_ptr<SerialDevice> link_;
  TncCommandInterpreter tnc_;
  double nextTry_ = 0;
  double tryStarted_ = 0;
  double lastHeard_ = 0;   // when the server last sent a line
  double delay_ = FirstRetrySeconds;
  bool up_ = false;        // connected, login sent
  enum class Login { Unknown, Verified, Unverified };
  Login login_ = Login::Unknown;  // the server's answer to this connection's login
  bool downShown_ = false;
  bool unverifiedShown_ = false;
  std::string partial_;    // a server line not yet ended
  std::string ready_;      // bytes the station may read
  std::deque<std::string> pending_;  // converse lines waiting for a verified login
  std::string notice_;
  int withheld_ = 0;
};

// Adds the device kind "aprs-is" to the serial service. whoami gives the
// call and position for the login; version goes into it.
void registerAprsIsPort(SerialService& serial, Clock& clock, AprsIsPort::Whoami whoami,
                        std::string version);

}  // namespace tarvo
