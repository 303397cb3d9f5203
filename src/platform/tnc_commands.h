// The text-mode TNC as the station talks to it, for every device that stands
// in for one (the simulated TNC, the KISS link): command mode with its
// prompt, the settings the station reads back, and converse mode, whose
// lines go on the air.
//
// It starts in converse mode. Control-C enters command mode and prints
// "cmd:" without a carriage return. In command mode every line is echoed
// (while ECHO is on, the default) and answered with "cmd:"; MYCALL,
// UNPROTO, BTEXT and MYALIAS without an argument report their value
// ("UN " alone answers "UNPROTO APZTRV VIA WIDE"); CONVERSE, CONV and K
// return to converse mode; every other command is accepted and remembered,
// so the lines of any initialisation file pass quietly. In converse mode
// each line is handed on to be sent from MYCALL to the unproto destination
// via its path. The port escapes "~a" and "|0" (HF) and "|A" (VHF) at the
// start of a line choose the radio port of what follows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tarvo {

// One converse line to put on the air.
struct TncSend {
  std::string mycall, destination;
  std::string path;  // digipeaters joined by commas ("WIDE1-1,WIDE2-1"), or ""
  std::string text;
  std::string port;  // "HF", "VHF" or "" (the only port)
};

class TncCommandInterpreter {
 public:
  struct Events {
    std::function<void(const std::string&)> reply;    // bytes the TNC prints back
    std::function<void(const TncSend&)> send;         // a converse line to transmit
    std::function<void(const std::string&)> command;  // each command line as it came
  };
  explicit TncCommandInterpreter(Events events) : events_(std::move(events)) {}

  // Bytes from the station, in any pieces.
  void write(std::string_view bytes);

  bool commandMode() const { return commandMode_; }
  const std::string& mycall() const { return mycall_; }
  const std::string& unprotoDestination() const { return destination_; }
  const std::string& unprotoPath() const { return path_; }  // "WIDE,WIDE" or ""
  // The argument last given to a command (by its full name, upper case).
  std::string setting(const std::string& name) const;

 private:
  void lineEnded(std::string line);
  void commandLine(const std::string& line);
  void converseLine(const std::string& line);
  bool portEscape(const std::string& text);
  void reply(const std::string& bytes) {
    if (events_.reply) events_.reply(bytes);
  }

  Events events_;
  bool commandMode_ = false;
  bool echo_ = true;
  std::string input_;  // the line being typed by the station
  std::string mycall_ = "NOCALL";
  std::string destination_ = "CQ";
  std::string path_;
  std::string port_;
  std::map<std::string, std::string> settings_;
};

}  // namespace tarvo
