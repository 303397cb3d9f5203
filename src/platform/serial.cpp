// Serial channels: the COM port mapping, the host devices behind it (termios
// serial lines, TCP connections, pseudo-terminals, registered kinds) and the
// per-channel receive buffer the station reads from.
#include "platform/serial.h"
#include "platform/gpsd_port.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tarvo {

namespace {

// A single budget for all the addresses a host name resolves to, counted from the end of the name
// lookup. If the first address uses up 1500 ms, 500 ms are left for the next.
constexpr int ConnectTimeoutMs = 2000;
constexpr int WriteBudgetMs = 250;  // longest a write waits for a full device

// Changes ASCII letters alone, whatever the locale; other bytes pass through as they are.
std::string lowerText(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The result points into the caller's text, so that text must outlive it. Text of nothing but
// blanks gives an empty view.
std::string_view trimView(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::string comName(int port) { return "COM" + std::to_string(port); }

struct BaudRate {
  int rate;
  speed_t code;
};
// Kept in rising order, which settles ties in nearestBaud: the first of two equally near entries
// wins. 14400 lies 4800 from both 9600 and 19200, so it becomes 9600.
const BaudRate BaudTable[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},
    {150, B150},       {200, B200},       {300, B300},       {600, B600},
    {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// The standard rate nearest to the one asked for.
const BaudRate& nearestBaud(int baud) {
  const BaudRate* best = &BaudTable[0];
  // Negative means no entry has been compared yet, so the first one is taken whatever its gap.
  long bestGap = -1;
  for (const BaudRate& b : BaudTable) {
    long gap = std::labs(static_cast<long>(b.rate) - baud);
    if (bestGap < 0 || gap < bestGap) {
      best = &b;
      bestGap = gap;
    }
  }
  return *best;
}

// A null baud leaves the line speed alone, as the pseudo-terminal wants. The tcgetattr() call
// doubles as the test for a terminal: an ordinary file fails it, and openTty then reports that the
// path is no serial device.
bool makeRaw(int fd, const BaudRate* baud) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return false;
  cfmakeraw(&tio);
  // cfmakeraw() does not touch the stop bits or the hardware handshake, so both are cleared here:
  // the line runs at 8 data bits, no parity, one stop bit. CLOCAL makes it ignore carrier detect,
  // so a cable without that signal still works.
  tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  // With software flow control off in both directions, the XON and XOFF bytes (0x11 and 0x13)
  // arrive as data instead of being swallowed by the driver.
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With both at zero a read returns at once even when nothing has come, so a read of 0 bytes on a
  // tty does not by itself mean the end; fill() asks hungUp() before giving the device up.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (baud) {
    cfsetispeed(&tio, baud->code);
    cfsetospeed(&tio, baud->code);
  }
  return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// A device on a host file descriptor. Reads take what the descriptor has
// without waiting; a descriptor that reports the far end gone ends the device.
class FdDevice : public SerialDevice {
 public:
  enum class Kind { Tty, Pty, Socket };
  // Takes ownership of both descriptors, which the destructor closes. With connecting set, fd is a
  // non-blocking socket whose connect() is still in progress, and ready() finds out how it ended.
  FdDevice(int fd, Kind kind, int heldFd = -1, bool connecting = false)
      : fd_(fd), held_(heldFd), kind_(kind), connecting_(connecting) {
    modemControl();  // starts from the lines as the host has them
  }
  ~FdDevice() override {
    if (fd_ >= 0) ::close(fd_);
    if (held_ >= 0) ::close(held_);
  }

  // Bytes already in buf_ are counted even after the device has died, so what came before the loss
  // can still be read.
  int waiting() override {
    if (!ready()) return static_cast<int>(buf_.size());
    fill(SerialService::BufferLimit);
    return static_cast<int>(buf_.size());
  }

  std::string read(int n) override {
    if (n <= 0) return "";
    // The descriptor is asked again only when buf_ cannot satisfy the request, so a read after
    // waiting() is normally served from memory.
    if (static_cast<int>(buf_.size()) < n && ready()) fill(SerialService::BufferLimit);
    size_t take = std::min(buf_.size(), static_cast<size_t>(n));
    std::string out = buf_.substr(0, take);
    buf_.erase(0, take);
    return out;
  }

  // Sends as much as the device takes within one time budget for the whole text, not one per
  // attempt. After a partial write the front is cut off and the loop goes on with the rest. A
  // failed connection leaves alive_ false, so the loop is never entered.
  void write(std::string_view bytes) override {
    if (!ready()) return;  // nothing goes out before the connection is made
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WriteBudgetMs);
    while (alive_ && !bytes.empty()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; without it the
      // SIGPIPE signal would by default end the program.
      ssize_t r = kind_ == Kind::Socket
                      ? ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT)
                      : ::write(fd_, bytes.data(), bytes.size());
      if (r > 0) {
        bytes.remove_prefix(static_cast<size_t>(r));
        continue;
      }
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) return;  // the device does not take more: the rest is dropped
        // The result of the wait is not needed: whether the device has room or the time ran out,
        // the loop tries once more and the deadline check decides.
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left));
        continue;
      }
      alive_ = false;  // EIO, EPIPE, ECONNRESET...: the device is gone
    }
  }

  // On a tty the two low bits are refreshed from the host and the others keep their last set
  // value: with mcr_ at 0x0B, DTR on and RTS off, the result is 0x09. A socket or pseudo-terminal
  // returns what was last set.
  int modemControl() override {
    int bits = 0;
    if (kind_ == Kind::Tty && ::ioctl(fd_, TIOCMGET, &bits) == 0)
      mcr_ = (mcr_ & ~3) | ((bits & TIOCM_DTR) ? 1 : 0) | ((bits & TIOCM_RTS) ? 2 : 0);
    return mcr_;
  }

  void setModemControl(int value) override {
    // Stored before the tty check, so a device without real control lines still reads back what
    // was written to it.
    mcr_ = value & 0xFF;
    int bits = 0;
    if (kind_ != Kind::Tty || ::ioctl(fd_, TIOCMGET, &bits) != 0) return;
    // The lines are read, changed and written back as a whole, because TIOCMSET sets them
    // together; the ones other than DTR and RTS keep their state.
    bits = (mcr_ & 1) ? (bits | TIOCM_DTR) : (bits & ~TIOCM_DTR);
    bits = (mcr_ & 2) ? (bits | TIOCM_RTS) : (bits & ~TIOCM_RTS);
    ::ioctl(fd_, TIOCMSET, &bits);
  }

  bool alive() const override { return alive_; }
  // A dead descriptor is withheld because poll() reports a hang-up at once every time, which would
  // turn an idle wait into a busy loop.
  int pollHandle() const override { return alive_ ? fd_ : -1; }
  double dataDueIn() override { return buf_.empty() ? -1 : 0; }

  // Once the connection attempt is over, made or refused (then not alive).
  bool ready() override {
    // A socket polls writable both when the connection is made and when it is refused, so SO_ERROR
    // is read to tell the two apart. Either way connecting_ is cleared and later calls return true
    // without asking the host.
    if (connecting_ && alive_) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 0) <= 0) return false;  // still under way
      int soErr = 0;
      socklen_t len = sizeof soErr;
      if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soErr, &len) != 0 || soErr != 0) alive_ = false;
    }
    connecting_ = false;
    return true;
  }

 private:
  // Reads until the descriptor runs dry, buf_ reaches limit or the device ends. With 65000 bytes
  // held and a limit of 65536, the next read asks for 536 at most.
  void fill(size_t limit) {
    char tmp[4096];
    while (alive_ && buf_.size() < limit) {
      size_t room = std::min(sizeof tmp, limit - buf_.size());
      ssize_t r = kind_ == Kind::Socket ? ::recv(fd_, tmp, room, MSG_DONTWAIT)
                                        : ::read(fd_, tmp, room);
      if (r > 0) {
        buf_.append(tmp, static_cast<size_t>(r));
        // A short read is taken as the end of what is ready, which saves a further call just to be
        // told so.
        if (static_cast<size_t>(r) < room) return;
        continue;
      }
      if (r == 0) {
        // A socket at its end is closed; a hung-up tty reads 0 and polls HUP.
        if (kind_ == Kind::Socket || hungUp()) alive_ = false;
        return;
      }
      if (errno == EINTR) continue;
      // EAGAIN merely says that nothing is waiting; other errors, such as EIO from an unplugged
      // adapter, end the device.
      if (errno != EAGAIN && errno != EWOULDBLOCK) alive_ = false;
      return;
    }
  }

  // poll() reports these three conditions though only POLLIN is asked for.
  bool hungUp() const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
  }

  int fd_;
  int held_;  // the slave side of a pseudo-terminal, kept open by TARVO
  Kind kind_;
  bool connecting_;  // a TCP connection begun and not yet made
  bool alive_ = true;
  std::string buf_;
};

std::unique_ptr<SerialDevice> openTty(const std::string& path, int baud, const std::string& com,
                                      std::string& notice) {
  if (path.empty()) {
    notice = com + ": no serial device named";
    return nullptr;
  }
  // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the line from
  // becoming the program's controlling terminal.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    notice = com + ": cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  const BaudRate& rate = nearestBaud(baud);
  if (!makeRaw(fd, &rate)) {
    notice = com + ": " + path + " is not a serial device";
    ::close(fd);
    return nullptr;
  }
  // An odd rate is no failure: the device opens at the nearest one and the notice says which, so a
  // notice alone does not mean the open failed.
  if (rate.rate != baud)
    notice = com + ": " + std::to_string(baud) + " baud is not a standard rate; using " +
             std::to_string(rate.rate);
  return std::make_unique<FdDevice>(fd, FdDevice::Kind::Tty);
}

std::unique_ptr<SerialDevice> openPty(const std::string& com, std::string& notice) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  char name[128] = {0};
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
      ::ptsname_r(master, name, sizeof name) != 0) {
    // The text is built before close(), which could change errno.
    notice = com + ": cannot make a pseudo-terminal: " + std::strerror(errno);
    if (master >= 0) ::close(master);
    return nullptr;
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  // Holding the slave open keeps the master readable while no program is on
  // the other side, and lets that program come and go; raw mode passes every
  // byte through unchanged.
  int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0 || !makeRaw(slave, nullptr)) {
    notice = com + ": cannot open the pseudo-terminal " + name;
    if (slave >= 0) ::close(slave);
    ::close(master);
    return nullptr;
  }
  // Set on success too, since the name is chosen by the system and the other program needs it to
  // connect.
  notice = com + " is the pseudo-terminal " + name;
  return std::make_unique<FdDevice>(master, FdDevice::Kind::Pty, slave);
}

std::unique_ptr<SerialDevice> openTcp(const std::string& arg, const std::string& com,
                                      std::string& notice, bool connectLater = false) {
  // "host:port" or "[v6 address]:port".
  std::string host, port;
  // Brackets keep the colons of an IPv6 address apart from the one before the port: "[::1]:2947"
  // gives host "::1" and port "2947". Malformed text leaves host or port empty, and the check
  // below catches every such case.
  if (!arg.empty() && arg[0] == '[') {
    size_t close = arg.find(']');
    if (close != std::string::npos && close + 1 < arg.size() && arg[close + 1] == ':') {
      host = arg.substr(1, close - 1);
      port = arg.substr(close + 2);
    }
  } else {
    size_t colon = arg.rfind(':');
    if (colon != std::string::npos) {
      host = arg.substr(0, colon);
      port = arg.substr(colon + 1);
    }
  }
  if (host.empty() || port.empty()) {
    notice = com + ": give the network device as tcp:host:port";
    return nullptr;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int gai = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (gai != 0) {
    notice = com + ": cannot find " + arg + ": " + ::gai_strerror(gai);
    return nullptr;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ConnectTimeoutMs);
  int err = ETIMEDOUT;
  int fd = -1;
  bool underWay = false;
  // Tries the addresses in the resolver's order until one is accepted. With connectLater the first
  // attempt under way is accepted, so later addresses are not tried if it is refused afterwards.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0) {
      err = errno;
      continue;
    }
    int r = ::connect(s, a->ai_addr, a->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS && connectLater) {
      // The device finishes the connection itself; the caller never waits.
      r = 0;
      underWay = true;
    } else if (r != 0 && errno == EINPROGRESS) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now())
                      .count();
      pollfd p{s, POLLOUT, 0};
      // Starts as a timeout so that an expired wait, or no time left to wait at all, is reported
      // as one; a finished attempt overwrites it with its own result.
      int soErr = ETIMEDOUT;
      socklen_t len = sizeof soErr;
      if (left > 0 && ::poll(&p, 1, static_cast<int>(left)) > 0 &&
          ::getsockopt(s, SOL_SOCKET, SO_ERROR, &soErr, &len) == 0 && soErr == 0)
        r = 0;
      else
        errno = soErr;
    }
    if (r == 0) {
      fd = s;
    } else {
      // Saved before close() can change it; the notice tells the error of the last address tried.
      err = errno;
      ::close(s);
    }
  }
  ::freeaddrinfo(found);
  if (fd < 0) {
    notice = com + ": cannot connect to " + arg + ": " + std::strerror(err);
    return nullptr;
  }
  // Sends short commands at once instead of letting TCP hold them back to join them with later
  // ones.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return std::make_unique<FdDevice>(fd, FdDevice::Kind::Socket, -1, underWay);
}

}  // namespace

// No COM port is known here, so the kind itself takes the port name's place at the start of
// notices. It must be in lower case already, and baud has no effect on "tcp".
std::unique_ptr<SerialDevice> openHostDevice(std::string_view kind, const std::string& arg,
                                             int baud, std::string& notice, bool connectLater) {
  if (kind == "serial") return openTty(arg, baud, std::string(kind), notice);
  if (kind == "tcp") return openTcp(arg, std::string(kind), notice, connectLater);
  notice = std::string(kind) + ": not a host device kind";
  return nullptr;
}

void dropOldestLines(std::string& lines, size_t limit) {
  if (lines.size() <= limit) return;
  // The first line start at or after size - limit follows a CR LF there.
  const size_t over = lines.size() - limit;
  // Starting two bytes early finds a line end that finishes exactly at the cut. For
  // "AA\r\nBB\r\nCC\r\n" (12 bytes) and limit 8 the search starts at 2 and keeps the last two
  // lines; with limit 7 it starts at 3 and keeps only "CC\r\n". With no line end left, everything
  // goes.
  const size_t cut = lines.find(CrLf, over >= 2 ? over - 2 : 0);
  lines.erase(0, cut == std::string::npos ? lines.size() : cut + 2);
}

std::string takeFront(std::string& buf, int n) {
  // Must come before the cast below, which would turn a negative n into a huge count.
  if (n <= 0) return "";
  size_t take = std::min(buf.size(), static_cast<size_t>(n));
  std::string out = buf.substr(0, take);
  buf.erase(0, take);
  return out;
}

int SerialDevice::readInto(std::string& out, int n) {
  const std::string got = read(n);
  out.append(got);
  return static_cast<int>(got.size());
}

std::string LoopbackDevice::read(int n) { return takeFront(input, n); }

int LoopbackDevice::readInto(std::string& out, int n) {
  if (n <= 0) return 0;
  const size_t take = std::min(input.size(), static_cast<size_t>(n));
  // Needs n to cover all of the input; pump() empties a fully read buffer beforehand so that this
  // case can arise.
  if (out.empty() && take == input.size()) {
    // Everything into an empty buffer: the storage changes hands, no copy.
    out.swap(input);
    input.clear();
    return static_cast<int>(take);
  }
  out.append(input, 0, take);
  input.erase(0, take);
  return static_cast<int>(take);
}

// Splits at the first colon, so "TCP: host:8001" gives kind "tcp" and arg "host:8001". The kind is
// lowered to match registered names, while arg keeps its case for paths and host names.
PortMapping parsePortMapping(std::string_view text) {
  std::string_view t = trimView(text);
  if (t.empty()) return {"none", ""};
  // Tested before the colon search, because a device path may itself contain colons.
  if (t.front() == '/') return {"serial", std::string(t)};  // a bare device path
  size_t colon = t.find(':');
  if (colon == std::string_view::npos) return {lowerText(t), ""};
  return {lowerText(trimView(t.substr(0, colon))), std::string(trimView(t.substr(colon + 1)))};
}

// Changes only the stored text; a channel already open keeps its device, and the new mapping
// counts from the next open. Empty text later parses as "none".
void SerialService::setMapping(int port, std::string_view device) {
  if (port < 1 || port > Channels) return;
  mapping_[port] = std::string(trimView(device));
}

std::string SerialService::mapping(int port) const {
  if (port < 1 || port > Channels) return "";
  return mapping_[port];
}

// Lines that do not fit are skipped silently, and a later line for the same port replaces an
// earlier one. Only the first '=' splits, so the device text may contain more of them.
void SerialService::loadMappingText(std::string_view text) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    line = trimView(line);
    if (line.empty() || line.front() == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key = lowerText(trimView(line.substr(0, eq)));
    if (key.size() != 4 || key.compare(0, 3, "com") != 0) continue;
    // A character that is no digit gives a number outside 1 to 4 here and is dropped by the range
    // check.
    int port = key[3] - '0';
    if (port >= 1 && port <= Channels) setMapping(port, line.substr(eq + 1));
  }
}

void SerialService::loadMappingEnvironment() {
  for (int port = 1; port <= Channels; ++port) {
    std::string name = "TARVO_COM" + std::to_string(port);
    // A variable that is set but empty still counts, and so takes away the device that the mapping
    // text gave the port.
    if (const char* v = std::getenv(name.c_str())) setMapping(port, v);
  }
}

// Registering a kind again replaces its factory.
void SerialService::registerKind(const std::string& kind, Factory make) {
  kinds_[lowerText(kind)] = std::move(make);
}

SerialService::Channel* SerialService::chan(int channel) {
  if (channel < 1 || channel > Channels) {
    errors_.raise(ErrBadFileNumber);
    return nullptr;
  }
  return &ch_[channel];
}

std::unique_ptr<SerialDevice> SerialService::makeDevice(int port, int baud) {
  std::string com = comName(port);
  PortMapping m = parsePortMapping(mapping_[port]);
  // Registered kinds are looked up before the built-in ones, so a registered "tcp" would take the
  // place of the one below.
  auto kind = kinds_.find(m.kind);
  if (kind != kinds_.end()) {
    // An empty factory is treated as a failed start, since calling an empty std::function throws.
    std::unique_ptr<SerialDevice> dev = kind->second ? kind->second(m.arg, baud) : nullptr;
    if (!dev) notice_ = com + ": the " + m.kind + " device could not be started";
    return dev;
  }
  if (m.kind == "serial") return openTty(m.arg, baud, com, notice_);
  if (m.kind == "tcp") return openTcp(m.arg, com, notice_);
  // Without an address this means gpsd on the same machine at its usual port.
  if (m.kind == "gpsd") return makeGpsdDevice(openTcp(m.arg.empty() ? "localhost:2947" : m.arg, com, notice_));
  if (m.kind == "pty") return openPty(com, notice_);
  if (m.kind == "none")
    notice_ = com + " has no device (set it in PORTS.MAP or TARVO_COM" + std::to_string(port) + ")";
  else
    notice_ = com + ": unknown device kind \"" + m.kind + "\"";
  return nullptr;
}

bool SerialService::open(int channel, int port, int baud) {
  Channel* c = chan(channel);
  if (!c) return false;
  *c = Channel{};
  // A true result from raise() allows one more attempt, two in all. The notice is cleared before
  // each, so it speaks of the latest.
  for (int attempt = 0; attempt < 2; ++attempt) {
    notice_.clear();
    std::unique_ptr<SerialDevice> dev;
    // The range is checked here because makeDevice() indexes mapping_ with the port unchecked.
    if (port >= 1 && port <= Channels)
      dev = makeDevice(port, baud);
    else
      notice_ = "COM" + std::to_string(port) + " is not a serial port";
    if (dev) {
      c->dev = std::move(dev);
      c->port = port;
      return true;
    }
    if (!errors_.raise(ErrDeviceTimeout)) break;
  }
  return false;
}

// Takes ownership of the device and discards whatever the channel held. A null device leaves the
// channel closed.
void SerialService::attach(int channel, std::unique_ptr<SerialDevice> device, int port) {
  Channel* c = chan(channel);
  if (!c) return;
  *c = Channel{};
  c->dev = std::move(device);
  c->port = c->dev ? port : 0;
}

// Assigning a fresh Channel destroys the device, and with it go the unread bytes, the lost line
// count and any notice not yet taken.
void SerialService::close(int channel) {
  if (Channel* c = chan(channel)) *c = Channel{};
}

void SerialService::closeAll() {
  for (int k = 1; k <= Channels; ++k) ch_[k] = Channel{};
}

// A device that has died still counts as open, so its last bytes can be read; alive() tells the
// difference. A channel number out of range gives false here without raising an error.
bool SerialService::isOpen(int channel) const {
  return channel >= 1 && channel <= Channels && ch_[channel].dev != nullptr;
}

int SerialService::portOf(int channel) const { return isOpen(channel) ? ch_[channel].port : 0; }

bool SerialService::answersAtOnce(int channel) const {
  return isOpen(channel) && ch_[channel].dev->answersAtOnce();
}

bool SerialService::fromTheInternet(int channel) const {
  return isOpen(channel) && ch_[channel].dev->fromTheInternet();
}

bool SerialService::alive(int channel) const {
  return isOpen(channel) && ch_[channel].dev->alive();
}

// Takes in the device's bytes, trims the buffer, then collects the notice and checks for loss.
// Errors are raised last, once the channel's fields are settled.
void SerialService::pump(Channel& c) {
  if (!c.dev) return;
  // One pass takes at most a buffer's worth, so a device that never runs dry
  // cannot hold the station here.
  int budget = BufferLimit;
  while (budget > 0) {
    int n = c.dev->waiting();
    if (n <= 0) break;
    if (c.head == c.rx.size()) {
      c.rx.clear();
      c.head = 0;
    }
    const int got = c.dev->readInto(c.rx, std::min(n, budget));
    // Guards against a device that reports waiting bytes but hands over none, which would
    // otherwise loop forever.
    if (got <= 0) break;
    budget -= got;
  }
  size_t unread = c.rx.size() - c.head;
  bool overflow = unread > static_cast<size_t>(BufferLimit);
  if (overflow) {  // the oldest bytes go
    // With 60000 unread bytes and 10000 new ones, 70000 - 65536 = 4464 are dropped. Their CRs are
    // counted before head moves past them. The cut is by bytes, so the first line left may be a
    // partial one.
    const size_t lost = unread - BufferLimit;
    const auto from = c.rx.begin() + static_cast<std::ptrdiff_t>(c.head);
    c.linesLost += std::count(from, from + static_cast<std::ptrdiff_t>(lost), '\r');
    c.head += lost;
  }
  if (c.head > static_cast<size_t>(BufferLimit)) {
    c.rx.erase(0, c.head);
    c.head = 0;
  }
  std::string notice = c.dev->takeNotice();
  if (!notice.empty()) c.notice = std::move(notice);
  // faultShown stays set until the channel is opened, attached or closed anew, so one loss is
  // raised once, whether it is noticed here or in write().
  bool lost = !c.dev->alive() && !c.faultShown;
  if (lost) c.faultShown = true;
  if (overflow && !c.overflowed) {
    c.overflowed = true;
    errors_.raise(ErrBufferOverflow);
  }
  if (lost) errors_.raise(ErrDeviceFault);
}

// n must not exceed the unread count; the callers limit it. A call with 0 is useful too, as it
// brings the buffer and the overflow flag up to date.
void SerialService::consumed(Channel& c, size_t n) {
  // Reading moves the head; the bytes before it are dropped in one go once
  // everything is read, or once they make up a whole buffer.
  c.head += n;
  if (c.head == c.rx.size()) {
    c.rx.clear();
    c.head = 0;
  } else if (c.head > static_cast<size_t>(BufferLimit)) {
    c.rx.erase(0, c.head);
    c.head = 0;
  }
  // The overflow episode ends once the station has caught up to half a buffer.
  if (c.rx.size() - c.head <= static_cast<size_t>(BufferLimit / 2)) c.overflowed = false;
}

int SerialService::waiting(int channel) {
  Channel* c = chan(channel);
  if (!c || !c->dev) return 0;
  pump(*c);
  return static_cast<int>(c->rx.size() - c->head);
}

std::string SerialService::read(int channel, int n) {
  Channel* c = chan(channel);
  if (!c || !c->dev || n <= 0) return "";
  // The device is asked only when the buffer falls short, so small reads from a well-filled buffer
  // do not touch it; an overflow or a loss shows up at the next pump().
  if (c->rx.size() - c->head < static_cast<size_t>(n)) pump(*c);
  size_t take = std::min(c->rx.size() - c->head, static_cast<size_t>(n));
  std::string out = c->rx.substr(c->head, take);
  consumed(*c, take);
  return out;
}

long SerialService::linesLost(int channel) const {
  return channel >= 1 && channel <= Channels ? ch_[channel].linesLost : 0;
}

// For "AB\rCD\r" with stop CR and n 10, out gains "AB\r" and 3 is returned; with n 2 it gains
// "AB". The caller must look at the last byte to know whether the stop was reached.
int SerialService::readUntil(int channel, char stop, int n, std::string& out) {
  Channel* c = chan(channel);
  if (!c || !c->dev || n <= 0) return 0;
  if (c->rx.size() - c->head < static_cast<size_t>(n)) pump(*c);
  size_t take = std::min(c->rx.size() - c->head, static_cast<size_t>(n));
  std::string_view unread(c->rx.data() + c->head, take);
  size_t at = unread.find(stop);
  if (at != std::string_view::npos) take = at + 1;
  // Copied before consumed(), which may clear or shift the storage that the view points into.
  out.append(unread.data(), take);
  consumed(*c, take);
  return static_cast<int>(take);
}

// Call waiting() first to bring in what the device has.
std::string_view SerialService::unread(int channel) {
  Channel* c = chan(channel);
  if (!c || !c->dev) return {};
  return std::string_view(c->rx).substr(c->head);
}

void SerialService::skip(int channel, size_t n) {
  Channel* c = chan(channel);
  if (!c || !c->dev) return;
  consumed(*c, std::min(n, c->rx.size() - c->head));
}

// The stop byte counts in the result, so an empty line gives 1 and differs from 0. For "AB\rCD"
// and limit 10, out is "AB" and the result 3; with limit 2 the result is 2 and the CR stays, so
// the next call gives an empty line.
size_t SerialService::takeLine(int channel, char stop, size_t limit, std::string& out) {
  Channel* c = chan(channel);
  if (!c || !c->dev || limit == 0) return 0;
  const std::string_view unread = std::string_view(c->rx).substr(c->head);
  const std::string_view scope = unread.substr(0, limit);
  const size_t at = scope.find(stop);
  if (at == std::string_view::npos) {
    // Too short to be cut and without a stop byte: the line is still arriving, so it stays in the
    // buffer.
    if (scope.size() < limit) return 0;
    out.assign(scope.data(), limit);
    consumed(*c, limit);
    return limit;
  }
  if (c->head == 0 && at + 1 == c->rx.size()) {
    out.swap(c->rx);
    out.pop_back();
    c->rx.clear();
    // Nothing is left to skip, but the call lets an overflow episode end now that the buffer is
    // empty.
    consumed(*c, 0);
  } else {
    out.assign(scope.data(), at);
    consumed(*c, at + 1);
  }
  return at + 1;
}

void SerialService::write(int channel, std::string_view text, bool carriageReturn) {
  Channel* c = chan(channel);
  if (!c || !c->dev) return;
  if (!c->dev->alive()) {
    if (!c->faultShown) {
      c->faultShown = true;
      errors_.raise(ErrDeviceFault);
    }
    return;  // a vanished device takes nothing
  }
  if (carriageReturn) {
    // Text and CR go out in one device write, so they share one time budget and a device that
    // works by lines gets the line whole.
    std::string line(text);
    line += '\r';
    c->dev->write(line);
  } else {
    c->dev->write(text);
  }
}

std::string SerialService::takeNotice(int channel) {
  Channel* c = chan(channel);
  if (!c) return "";
  std::string n = std::move(c->notice);
  c->notice.clear();
  return n;
}

// A closed channel gives 0, the same as a device with both lines off.
int SerialService::modemControl(int channel) {
  Channel* c = chan(channel);
  return c && c->dev ? c->dev->modemControl() : 0;
}

void SerialService::setModemControl(int channel, int value) {
  Channel* c = chan(channel);
  if (c && c->dev) c->dev->setModemControl(value);
}

double SerialService::idleHandles(std::vector<int>& handles) {
  double due = -1;
  for (int k = 1; k <= Channels; ++k) {
    Channel& c = ch_[k];
    if (!c.dev) continue;
    // Channel 1 comes first in the loop, so on this return no descriptor has been added to
    // handles.
    if (k == 1 && c.rx.size() - c.head > 5) return 0;  // the main loop takes it now
    int fd = c.dev->pollHandle();
    if (fd >= 0) handles.push_back(fd);
    double d = c.dev->dataDueIn();
    // Keeps the smallest known time: -1, 2.5 and 0.5 give 0.5. Negative values mean unknown and
    // are passed over.
    if (d >= 0 && (due < 0 || d < due)) due = d;
  }
  return due;
}

// The channel keeps ownership; the pointer is dead once that channel is opened, attached or closed
// again.
SerialDevice* SerialService::device(int channel) {
  Channel* c = chan(channel);
  return c ? c->dev.get() : nullptr;
}

}  // namespace tarvo
