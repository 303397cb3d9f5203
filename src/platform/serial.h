// Serial channels on COM1-COM4. The configuration speaks of "COM1:" and so
// on; the host port mapping says what each COM port is on this PC.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace tarvo {

// The end of every line a TNC or a server sends.
inline constexpr char CrLf[] = "\r\n";

class Clock;

// Up to n bytes taken from the front of buf (none for n <= 0): how a port
// kind hands over the bytes it holds ready.
std::string takeFront(std::string& buf, int n);

// Keeps at most limit bytes of CR LF lines by dropping the oldest whole
// lines, so no cut line reaches the station as a packet of its own.
void dropOldestLines(std::string& lines, size_t limit);

// One device behind a COM port. Reads never block.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  virtual int waiting() = 0;                  // bytes ready now
  virtual std::string read(int n) = 0;        // at most n of the waiting bytes
  // The same bytes appended to out; gives how many. A device that holds its
  // bytes in memory hands them over without a string between.
  virtual int readInto(std::string& out, int n);
  virtual void write(std::string_view bytes) = 0;
  // Modem-control register: bit 0 DTR, bit 1 RTS.
  virtual int modemControl() { return mcr_; }
  virtual void setModemControl(int value) { mcr_ = value & 0xFF; }
  // False once the device has gone away (unplugged, connection closed).
  virtual bool alive() const { return true; }
  // False while the device is still being reached (a connection under way);
  // once the attempt is over alive() tells whether it was made.
  virtual bool ready() { return true; }
  // A line for the operator about a change of the device (a link lost, or
  // back), given once; "" when there is none.
  virtual std::string takeNotice() { return ""; }
  // What an idle station waits on: the host descriptor that becomes
  // readable when bytes arrive (-1 for none), and the seconds until the
  // device has bytes by its own timing (0: it holds some now; below 0: it
  // does not know).
  virtual int pollHandle() const { return -1; }
  virtual double dataDueIn() { return -1; }
  // True for a device that plays the TNC itself (the KISS and APRS-IS
  // links): it takes a line the moment it is written and answers at once,
  // so there is no pacing wait to keep; its echo comes mixed with the lines
  // it received meanwhile, which are not to be thrown away with it.
  virtual bool answersAtOnce() const { return false; }
  // True for a device whose lines come from the internet (APRS-IS), not
  // off a radio channel: they take no air time.
  virtual bool fromTheInternet() const { return false; }

 protected:
  int mcr_ = 0;
};

// An in-memory device: what the station writes is kept in `written`; bytes
// given with feed() are read back by the station. Tests use it as a peer.
class LoopbackDevice : public SerialDevice {
 public:
  int waiting() override { return static_cast<int>(input.size()); }
  std::string read(int n) override;
  int readInto(std::string& out, int n) override;
  void write(std::string_view bytes) override { written.append(bytes); }
  bool alive() const override { return !gone; }
  double dataDueIn() override { return input.empty() ? -1 : 0; }
  void feed(std::string_view bytes) { input.append(bytes); }
  std::string input;
  std::string written;
  bool gone = false;
};

// How one COM port is realised on the host, parsed from a mapping text:
//   serial:/dev/ttyUSB0        a termios serial device (baud from the open)
//   tcp:host:port              a TCP connection (network TNC, KISS-less)
//   gpsd:host:port             gpsd's NMEA watch (a GPS shared with other programs)
//   pty                        a new pseudo-terminal; its name is reported
//   sim:FILE ...               the simulated TNC (sim_tnc.h, registered at start-up)
//   kiss-tcp:host:port         a KISS TNC over TCP (kiss_port.h, registered at start-up)
//   kiss:DEVICE                a KISS TNC on a serial line or pseudo-terminal
//   aprs-is:host:port OPTIONS  the internet APRS network (aprs_is_port.h)
//   none                       no device
struct PortMapping {
  std::string kind;  // "serial", "tcp", "gpsd", "pty", "sim", "none" or a registered kind
  std::string arg;   // the rest after the first ':'
};
PortMapping parsePortMapping(std::string_view text);

// Opens a host device for a kind that speaks its own protocol over one:
// "serial" (a termios line at baud) or "tcp" ("host:port"). With
// connectLater a TCP connection is only begun: the device is not ready()
// until it is made, and not alive() when it is refused. Empty, with the
// reason in notice, when it cannot be opened.
std::unique_ptr<SerialDevice> openHostDevice(std::string_view kind, const std::string& arg,
                                             int baud, std::string& notice,
                                             bool connectLater = false);

class SerialService {
 public:
  static constexpr int Channels = 4;
  static constexpr int BufferLimit = 65536;  // receive bytes kept per channel

  using Factory = std::function<std::unique_ptr<SerialDevice>(const std::string& arg, int baud)>;

  explicit SerialService(ErrorSink& errors) : errors_(errors) {}

  // Host mapping of COM ports 1-4. A program-directory file "PORTS.MAP" of
  // lines "COM1=serial:/dev/ttyUSB0" is read first; environment variables
  // TARVO_COM1..TARVO_COM4 override it.
  void setMapping(int port, std::string_view device);
  std::string mapping(int port) const;
  void loadMappingText(std::string_view text);  // lines "COMn=kind:arg", "#" comments
  void loadMappingEnvironment();
  // Adds a device kind (start-up registers "sim", "kiss-tcp", "kiss" and
  // "aprs-is").
  void registerKind(const std::string& kind, Factory make);

  // Opens channel (1..4) on COM port (1..4) at baud. A port with no device
  // raises ErrDeviceTimeout (24) and leaves the channel closed; the station
  // runs on without it. Returns whether the channel is open.
  bool open(int channel, int port, int baud);
  // Puts a device on a channel directly (tests, and the two-station set-up).
  void attach(int channel, std::unique_ptr<SerialDevice> device, int port = 0);
  void close(int channel);
  void closeAll();
  bool isOpen(int channel) const;
  int portOf(int channel) const;  // COM port number, 0 when closed
  bool alive(int channel) const;  // open and its device still there
  bool answersAtOnce(int channel) const;  // its device does (SerialDevice::answersAtOnce)
  bool fromTheInternet(int channel) const;  // its device's lines do (SerialDevice::fromTheInternet)

  // Bytes received and not yet read; never blocks. At most BufferLimit are
  // kept: on overflow the oldest go and ErrBufferOverflow (69) is raised once
  // until the station catches up. A device that vanishes raises
  // ErrDeviceFault (25) once; what it sent before is still delivered.
  int waiting(int channel);
  std::string read(int channel, int n);           // at most n waiting bytes
  // Line ends (CR) among the bytes an overflow dropped since the channel
  // was opened: the lines the station never got.
  long linesLost(int channel) const;
  // Appends to out the waiting bytes up to and including the first stop
  // byte, at most n of them, in one slice; gives how many were taken.
  int readUntil(int channel, char stop, int n, std::string& out);
  // The bytes received and not yet read, as they stand: the device is not
  // asked for more. Valid until the next call on the channel.
  std::string_view unread(int channel);
  // Drops the first n unread bytes (all of them when fewer), as reading them
  // would.
  void skip(int channel, size_t n);
  // A line from the unread bytes: out becomes the bytes before the first stop
  // byte among the first limit of them, or those limit bytes when there is
  // none; they are dropped with the stop byte. Gives how many were dropped:
  // 0 when there is neither (nothing changes). A buffer holding just that
  // line changes hands whole, out's storage going to the buffer.
  size_t takeLine(int channel, char stop, size_t limit, std::string& out);
  void write(int channel, std::string_view text, bool carriageReturn = false);
  int modemControl(int channel);
  void setModemControl(int channel, int value);
  SerialDevice* device(int channel);
  // For an idle wait: the descriptors of the open channels, and the seconds
  // until one of them has work for the station (0 when a line of more than
  // five bytes waits on channel 1 or a device holds bytes now; below 0 when
  // no device knows).
  double idleHandles(std::vector<int>& handles);
  // A notice from the last open (the name of a new pseudo-terminal, or why
  // the port could not be opened).
  const std::string& lastNotice() const { return notice_; }
  // The latest notice of a channel's device (SerialDevice::takeNotice), once.
  std::string takeNotice(int channel);

 private:
  struct Channel {
    std::unique_ptr<SerialDevice> dev;
    int port = 0;
    std::string rx;          // received bytes; those before head are read already
    size_t head = 0;
    bool overflowed = false; // bytes were dropped since the buffer last had room
    long linesLost = 0;      // CRs among the dropped bytes
    bool faultShown = false; // the loss of the device was raised
    std::string notice;      // the device's latest notice, not yet taken
  };
  Channel* chan(int channel);
  void pump(Channel& c);  // moves what the device has into the receive buffer
  void consumed(Channel& c, size_t n);  // n bytes at head were read
  std::unique_ptr<SerialDevice> makeDevice(int port, int baud);
  ErrorSink& errors_;
  std::array<std::string, 5> mapping_{};  // index by port 1..4
  std::array<Channel, Channels + 1> ch_{};
  std::map<std::string, Factory> kinds_;
  std::string notice_;
};

}  // namespace tarvo
