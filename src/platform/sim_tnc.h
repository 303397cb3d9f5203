// A TAPR-style TNC in software: a test peer for the TNC link and the radio
// of a demo station (COM port mapping "sim:FILE [options]").
//
// It answers the station's commands as a text-mode TNC does (see
// platform/tnc_commands.h). Each converse line is "transmitted": it goes into
// the transcript and, when the unproto path names a digipeater and hearing
// back is on, it comes back after a delay as the monitor line
// MYCALL>DEST,DIGI*:text.
//
// Traffic file: monitor lines the TNC "hears", one per line:
//   # a comment                      (ignored, as are empty lines)
//   +2.5 N0CALL>APRS,WIDE*:>hello    2.5 s after the previous line
//   @60 N0CALL>APRS:>one minute      60 s after the traffic started
//   N0CALL>APRS:>bare                right after the previous line
//   +1 .text cmd:                    the text without a line end
//   .hex 00 FF 0D                    bytes given in hexadecimal
//   .line +literal line              the rest as a line, even if it starts
//                                    with "+", "@", "." or "#"
//   .ack W1AW 4 2.5                  from here on W1AW answers each numbered
//                                    message the station sends it, on hearing
//                                    it the 4th time, with "ack" + its number
//                                    2.5 s later (count and delay may be left
//                                    out: 1 and 3)
// Times are seconds (fractions allowed) on the clock the TNC is given, so a
// station on simulated time gets the traffic in simulated time; the option
// speed=N plays it N times faster. Each line is sent followed by CR LF, and
// every byte takes 10 / baud seconds on the serial line.
//
// Mapping options, after the file name, separated by blanks:
//   echo=S     hear own packets back after S seconds (default 3); echo=off never
//   digi=CALL  the digipeater that repeats them (default DIGI)
//   speed=N    traffic time scale (default 1)
//   rush=S     the first S seconds of traffic at once when the TNC starts
//              (as fast as the serial line carries them), the rest S seconds
//              early, so a demo has a picture from its first minute
//   baud=N     serial rate instead of the configured one (0 = no pacing)
//   loop       play the traffic file again and again
#pragma once

#include <deque>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tnc_commands.h"
#include "platform/serial.h"

namespace tarvo {

class Clock;

struct SimTncOptions {
  int baud = 9600;                    // serial rate; 0 delivers at once
  double hearOwnDelay = 3;            // seconds; below 0 own packets are never heard
  std::string digipeater = "DIGI";
  double speed = 1;                   // traffic time scale
  double rush = 0;                    // seconds of traffic time played at once at the start
  bool loop = false;
};

// One entry of a traffic file.
struct SimTrafficLine {
  bool absolute = false;  // at counts from the start, else from the previous line
  double at = 0;          // seconds
  std::string bytes;      // what the TNC sends, line end included
  // An ".ack" entry: the station that answers, on which hearing, how late.
  std::string ackCall;
  int ackHearing = 1;
  double ackDelay = 3;
};

// One packet put on the air.
struct SimTransmission {
  double time = 0;  // seconds since midnight
  std::string mycall, destination, path, text;
  std::string port;  // "HF", "VHF" or "" (the only port)
};

class SimulatedTnc : public SerialDevice {
 public:
  explicit SimulatedTnc(Clock& clock, SimTncOptions options = {},
                        std::vector<SimTrafficLine> traffic = {});
  // Plays a traffic file read as it goes: only the next line is held, so a
  // file of any length takes the same memory. The file was checked with
  // CheckSimTrafficFile, which gave its number of lines.
  SimulatedTnc(Clock& clock, SimTncOptions options, const std::string& trafficFile, size_t lines);

  int waiting() override;
  std::string read(int n) override;
  void write(std::string_view bytes) override;
  // The time until the line on the serial line is complete, or until the
  // next queued or traffic line is due.
  double dataDueIn() override;

  // A monitor line heard delay seconds from now (CR LF is added).
  void hear(const std::string& line, double delay = 0);

  // The transcript and the command log keep the newest LogKept entries at
  // least (older ones go in blocks), so a TNC that runs for weeks stays small.
  static constexpr size_t LogKept = 2000;
  bool commandMode() const { return tnc_.commandMode(); }
  // The packets put on the air, oldest first.
  const std::vector<SimTransmission>& transcript() const { return transcript_; }
  // The command lines received in command mode, as they came.
  const std::vector<std::string>& commands() const { return commands_; }
  // How many packets and command lines came since the start, the dropped included.
  long transmissionCount() const { return transmissionCount_; }
  long commandCount() const { return commandCount_; }
  const std::string& mycall() const { return tnc_.mycall(); }
  const std::string& unprotoDestination() const { return tnc_.unprotoDestination(); }
  const std::string& unprotoPath() const { return tnc_.unprotoPath(); }  // "WIDE,WIDE" or ""
  // The argument last given to a command (by its full name, upper case).
  std::string setting(const std::string& name) const { return tnc_.setting(name); }
  // Traffic lines not yet delivered (0 once a non-looping file is played).
  int trafficLeft() const;

 private:
  struct Outgoing {
    double due;
    std::string bytes;
  };
  double clockNow() const;
  void respond(const std::string& bytes);
  void enqueue(double due, const std::string& bytes);
  void scheduleTraffic(double now);
  void pump();
  void transmit(const TncSend& line);
  void answerMessage(const TncSend& line);
  // The next traffic line of this play of the file, or none at its end.
  const SimTrafficLine* nextTrafficLine();
  void trafficLineDone();
  void restartTraffic();

  Clock& clock_;
  SimTncOptions opt_;
  std::vector<SimTrafficLine> traffic_;  // given in memory
  std::ifstream trafficFile_;            // or read from a file
  SimTrafficLine fileLine_;              // the file's next line, once read
  bool fileLineRead_ = false;
  size_t trafficLines_ = 0;              // lines in one play
  std::vector<SimTrafficLine> answerers_;  // the ".ack" entries played so far
  std::vector<std::pair<std::string, int>> heard_;  // addressee + number, times heard
  size_t nextTraffic_ = 0;
  double trafficBase_ = 0;   // start of the current play of the file
  double trafficCursor_ = 0; // due time of the previous traffic line
  double fileCursor_ = 0;    // file time of the previous traffic line
  bool firstPlay_ = true;    // the rush belongs to the first play only

  std::deque<Outgoing> queue_;  // by due time
  std::string wire_;            // bytes on the serial line now
  double wireFree_ = 0;         // when the last byte sent was complete
  std::string ready_;           // bytes the station may read
  size_t queuedBytes_ = 0;

  TncCommandInterpreter tnc_;
  std::vector<SimTransmission> transcript_;
  std::vector<std::string> commands_;
  long transmissionCount_ = 0;
  long commandCount_ = 0;
};

// Parses a traffic file. False, with the line number in error, on a
// malformed ".hex" line.
bool ParseSimTraffic(const std::string& text, std::vector<SimTrafficLine>& out, std::string& error);
// Reads a traffic file through once, line by line, as ParseSimTraffic
// would take it; counts its entries in lines.
bool CheckSimTrafficFile(const std::string& path, size_t& lines, std::string& error);

// Parses a mapping argument "FILE [option ...]"; the file may be absent.
bool ParseSimArgument(const std::string& arg, std::string& file, SimTncOptions& options,
                      std::string& error);

// Adds the device kind "sim" to the serial service. A relative traffic-file
// name is looked up in the working directory, then in home.
void registerSimulatedTnc(SerialService& serial, Clock& clock, const std::string& home = "");

}  // namespace tarvo
