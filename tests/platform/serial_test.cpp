/*
 * Tests how mapping text such as "tcp:host:port" chooses the device behind a COM port, and how a
 * service carries bytes between numbered channels and those devices. Polling a channel moves what
 * its device holds into a bounded receive buffer, and the reading and line-taking calls are then
 * served from there. Failures go to a recording sink, whose last code and count show both what was
 * raised and how often. The service tests mostly attach an in-memory device that the test feeds by
 * hand. The later ones open a real pseudo-terminal and local TCP sockets, where bytes arrive in
 * their own time, so they wait in bounded loops.
 */
#include "platform/serial.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

// The kind is matched without regard to case and blanks around either part are dropped. Only the
// first colon separates, so "tcp:localhost:8001" keeps "localhost:8001" whole. A bare device path
// counts as serial, and empty or blank text as none.
TEST(PortMapping, ParsesEveryForm) {
  struct Case {
    const char* text;
    const char* kind;
    const char* arg;
  } cases[] = {
      {"serial:/dev/ttyUSB0", "serial", "/dev/ttyUSB0"},
      {"  Serial: /dev/ttyS1 ", "serial", "/dev/ttyS1"},
      {"/dev/ttyACM0", "serial", "/dev/ttyACM0"},
      {"tcp:localhost:8001", "tcp", "localhost:8001"},
      {"TCP:[::1]:8001", "tcp", "[::1]:8001"},
      {"pty", "pty", ""},
      {"sim:tnc.txt --rate 5", "sim", "tnc.txt --rate 5"},
      {"none", "none", ""},
      {"", "none", ""},
      {"   ", "none", ""},
  };
  for (const Case& c : cases) {
    PortMapping m = parsePortMapping(c.text);
    EXPECT_EQ(m.kind, c.kind) << c.text;
    EXPECT_EQ(m.arg, c.arg) << c.text;
  }
}

// Keys match in any letter case, blanks around key and value go, and both line endings are
// accepted. Comments, blank lines, a port outside 1 to 4 and lines that are no assignment are
// passed over without raising an error.
TEST(PortMapping, TextLinesAndEnvironment) {
  RecordingErrorSink errors;
  SerialService s(errors);
  s.loadMappingText(
      "# ports of this PC\r\n"
      "  com1 = serial:/dev/ttyS0  \r\n"
      "COM2=tcp:tnc.local:8001\n"
      "\n"
      "COM5=pty\n"       // no such port
      "garbage line\n"
      "Com3=pty");
  EXPECT_EQ(s.mapping(1), "serial:/dev/ttyS0");
  EXPECT_EQ(s.mapping(2), "tcp:tnc.local:8001");
  EXPECT_EQ(s.mapping(3), "pty");
  EXPECT_EQ(s.mapping(4), "");
  EXPECT_EQ(s.mapping(5), "");

  ::setenv("TARVO_COM2", "sim:demo.txt", 1);
  ::setenv("TARVO_COM4", "none", 1);
  // The environment is laid over what the text set: COM2 changes, COM4 is added and COM1 stays.
  // The values are taken during this call, since the variables are removed again before the
  // checks, which also keeps them from later tests in this process.
  s.loadMappingEnvironment();
  ::unsetenv("TARVO_COM2");
  ::unsetenv("TARVO_COM4");
  EXPECT_EQ(s.mapping(1), "serial:/dev/ttyS0");
  EXPECT_EQ(s.mapping(2), "sim:demo.txt");
  EXPECT_EQ(s.mapping(4), "none");
  EXPECT_EQ(errors.count, 0);
}

TEST(LoopbackDevice, ReadsWhatWasFedAndKeepsWhatWasWritten) {
  LoopbackDevice d;
  EXPECT_EQ(d.read(5), "");
  d.feed("abcdef");
  EXPECT_EQ(d.waiting(), 6);
  EXPECT_EQ(d.read(4), "abcd");
  // A negative count takes nothing and leaves the remaining "ef" for the next read.
  EXPECT_EQ(d.read(-1), "");
  EXPECT_EQ(d.read(10), "ef");
  d.write("x");
  d.write("y");
  EXPECT_EQ(d.written, "xy");
  // Read into a buffer: appended, at most n, nothing for n <= 0.
  d.feed("ghijk");
  std::string into = ">";
  EXPECT_EQ(d.readInto(into, 0), 0);
  EXPECT_EQ(d.readInto(into, 2), 2);
  EXPECT_EQ(d.readInto(into, 9), 3);
  EXPECT_EQ(d.readInto(into, 9), 0);
  EXPECT_EQ(into, ">ghijk");
  // All of it into an empty buffer; what is fed after starts afresh.
  std::string whole;
  d.feed("lmn");
  EXPECT_EQ(d.readInto(whole, 9), 3);
  EXPECT_EQ(whole, "lmn");
  EXPECT_EQ(d.waiting(), 0);
  d.feed("op");
  EXPECT_EQ(d.read(9), "op");
}

// Whole lines are dropped from the front until the rest fits the limit. With 14 bytes and a limit
// of 10, at least 4 must go; that point lies inside the first 7-byte line, so the whole line goes
// and 7 bytes stay. With a limit of 7 the cut falls exactly between the lines and the second
// survives. A cut inside the last line leaves nothing.
TEST(ReadyLines, TheOldestWholeLinesGoWhenTooManyWait) {
  struct Case {
    const char* name;
    const char* lines;
    size_t limit;
    const char* kept;
  };
  const Case cases[] = {
      {"within the limit", "A>B:1\r\nC>D:2\r\n", 14, "A>B:1\r\nC>D:2\r\n"},
      {"the limit cuts the first line", "A>B:1\r\nC>D:2\r\n", 10, "C>D:2\r\n"},
      {"the limit falls on a line start", "A>B:1\r\nC>D:2\r\n", 7, "C>D:2\r\n"},
      {"the limit cuts the last line", "A>B:1\r\nC>D:22\r\n", 5, ""},
      {"no room at all", "A>B:1\r\n", 0, ""},
  };
  for (const Case& c : cases) {
    std::string lines = c.lines;
    dropOldestLines(lines, c.limit);
    EXPECT_EQ(lines, c.kept) << c.name;
  }
}

// The sink is declared before the service because the service is built on it; members are
// destroyed in reverse order, so the sink also outlives the service.
struct ServiceFixture : ::testing::Test {
  RecordingErrorSink errors;
  SerialService serial{errors};
  // The service takes ownership, and the raw pointer is kept only so that a test can feed and
  // inspect the device. It must not be used once the service has let the device go. The channel
  // number doubles as the port number.
  LoopbackDevice* attachLoopback(int channel) {
    auto dev = std::make_unique<LoopbackDevice>();
    LoopbackDevice* raw = dev.get();
    serial.attach(channel, std::move(dev), channel);
    return raw;
  }
};

// A mapping is not judged when it is set, only when the port is opened, so the unknown kind
// "bogus" fails there like a missing path. A port number out of range, 7 here, also gives the
// device timeout, unlike a channel number out of range.
TEST_F(ServiceFixture, UnopenablePortsRaiseDeviceTimeoutAndTheServiceGoesOn) {
  serial.setMapping(3, "serial:/nonexistent/ttyX");
  serial.setMapping(4, "bogus:thing");
  struct Case {
    int port;
    const char* noticeHas;
  } cases[] = {
      {1, "COM1 has no device"},
      {3, "/nonexistent/ttyX"},
      {4, "bogus"},
      {7, "COM7"},
  };
  LoopbackDevice* other = attachLoopback(2);
  for (const Case& c : cases) {
    // Cleared for each case so that a code left by the previous one cannot satisfy the check.
    errors.last = 0;
    EXPECT_FALSE(serial.open(1, c.port, 9600)) << c.port;
    EXPECT_EQ(errors.last, ErrDeviceTimeout) << c.port;
    EXPECT_NE(serial.lastNotice().find(c.noticeHas), std::string::npos) << serial.lastNotice();
    EXPECT_FALSE(serial.isOpen(1));
    EXPECT_EQ(serial.portOf(1), 0);
    // The closed channel reads nothing and takes writes without complaint.
    EXPECT_EQ(serial.waiting(1), 0);
    EXPECT_EQ(serial.read(1, 10), "");
    serial.write(1, "lost", true);
  }
  // One error for each of the four failed opens; the calls on the closed channel added none.
  EXPECT_EQ(errors.count, 4);
  serial.write(2, "still here", true);
  EXPECT_EQ(other->written, "still here\r");
}

TEST_F(ServiceFixture, ChannelNumbersOutsideOneToFourRaiseBadFileNumber) {
  for (int ch : {0, 5, -1, 99}) {
    errors.count = 0;
    errors.last = 0;
    EXPECT_FALSE(serial.open(ch, 1, 9600));
    EXPECT_EQ(serial.waiting(ch), 0);
    EXPECT_EQ(serial.read(ch, 3), "");
    serial.write(ch, "x");
    EXPECT_EQ(serial.modemControl(ch), 0);
    serial.setModemControl(ch, 3);
    EXPECT_EQ(serial.device(ch), nullptr);
    serial.close(ch);
    EXPECT_FALSE(serial.isOpen(ch));
    // Nine calls were made on the bad channel number, so exactly one of them has to answer without
    // raising.
    EXPECT_EQ(errors.count, 8) << ch;
    EXPECT_EQ(errors.last, ErrBadFileNumber);
  }
}

// The kind is found although the mapping spells it "SIM", while the argument reaches the factory
// with its inner blank kept. The baud rate is the one given to open.
TEST_F(ServiceFixture, RegisteredKindGetsItsArgumentAndBaud) {
  std::string gotArg;
  int gotBaud = 0;
  LoopbackDevice* made = nullptr;
  serial.registerKind("sim", [&](const std::string& arg, int baud) {
    gotArg = arg;
    gotBaud = baud;
    auto d = std::make_unique<LoopbackDevice>();
    made = d.get();
    d->feed("cmd:");
    return d;
  });
  serial.setMapping(2, "SIM:demo.txt fast");
  ASSERT_TRUE(serial.open(1, 2, 4800));
  EXPECT_EQ(gotArg, "demo.txt fast");
  EXPECT_EQ(gotBaud, 4800);
  EXPECT_EQ(serial.portOf(1), 2);
  EXPECT_EQ(serial.device(1), made);
  EXPECT_EQ(serial.waiting(1), 4);
  EXPECT_EQ(serial.read(1, 4), "cmd:");
  serial.setModemControl(1, 0x0B);
  EXPECT_EQ(serial.modemControl(1), 0x0B);
  // Clears the lowest bit and keeps the others: 0x0B & 0xFE is 0x0A.
  serial.setModemControl(1, serial.modemControl(1) & 0xFE);
  EXPECT_EQ(serial.modemControl(1), 0x0A);
  EXPECT_EQ(errors.count, 0);
}

// An overflow costs the oldest bytes, never the newest, and is raised once until the reader has
// caught up. Each call of waiting polls the device, which is what brings the fed bytes into the
// buffer.
TEST_F(ServiceFixture, OverflowKeepsTheNewestBytesAndRaisesOncePerEpisode) {
  LoopbackDevice* d = attachLoopback(1);
  const int limit = SerialService::BufferLimit;
  d->feed(std::string(limit, 'a'));
  EXPECT_EQ(serial.waiting(1), limit);
  EXPECT_EQ(errors.count, 0);
  d->feed(std::string(10, 'b'));
  EXPECT_EQ(serial.waiting(1), limit);
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(errors.last, ErrBufferOverflow);
  d->feed("c");
  EXPECT_EQ(serial.waiting(1), limit);
  EXPECT_EQ(errors.count, 1);  // the same episode
  std::string all = serial.read(1, limit);
  EXPECT_EQ(all.size(), static_cast<size_t>(limit));
  // In all limit + 11 bytes came in, so eleven of the leading 'a' bytes were dropped. The last
  // twelve are therefore one 'a', the ten 'b' and the 'c'.
  EXPECT_EQ(all.substr(limit - 12), "abbbbbbbbbbc");  // the oldest went
  EXPECT_EQ(all.front(), 'a');
  // Caught up: the next overflow is a new episode.
  d->feed(std::string(limit + 1, 'z'));
  EXPECT_EQ(serial.waiting(1), limit);  // one poll takes at most a buffer's worth
  // The first poll filled the empty buffer exactly; this one brings the single byte left in the
  // device, and that is what overflows and raises the second error.
  EXPECT_EQ(serial.waiting(1), limit);
  EXPECT_EQ(errors.count, 2);
}

// The line is appended to the caller's string with its stop byte, and the result counts only the
// bytes added, not the "kept:" already there. Without a stop byte, whatever is waiting is handed
// over, unlike takeLine, which then waits for more.
TEST_F(ServiceFixture, ReadUntilTakesOneLineInOneSlice) {
  struct Case {
    const char* name;
    const char* fed;
    int most;
    const char* taken;
    const char* left;
  } cases[] = {
      {"up to and with the stop byte", "one\rtwo\r", 100, "one\r", "two\r"},
      {"no stop byte: all there is", "partial", 100, "partial", ""},
      {"the limit comes first", "abcdef\r", 3, "abc", "def\r"},
      {"the stop byte first of all", "\rrest", 100, "\r", "rest"},
      {"nothing waiting", "", 100, "", ""},
  };
  for (const Case& c : cases) {
    LoopbackDevice* d = attachLoopback(1);
    d->feed(c.fed);
    std::string out = "kept:";
    int n = serial.readUntil(1, '\r', c.most, out);
    EXPECT_EQ(out, std::string("kept:") + c.taken) << c.name;
    EXPECT_EQ(n, static_cast<int>(std::string(c.taken).size())) << c.name;
    EXPECT_EQ(serial.read(1, 1000), c.left) << c.name;
  }
}

// The line reader takes its line from the receive buffer in one call, and
// the decode tool looks at what is left and drops it.
TEST_F(ServiceFixture, LinesTakenFromTheReceiveBuffer) {
  struct Case {
    const char* name;
    std::string fed;
    size_t skipped;  // read before the line
    size_t limit;
    // Bytes removed from the buffer, the stop byte included though it is not put in the line:
    // "abc\r" drops 4 and yields "abc". Zero means no line was taken and the output string is
    // untouched.
    size_t dropped;
    const char* line;  // out afterwards ("old" when nothing was taken)
    const char* left;
  } cases[] = {
      {"a line alone", "abc\r", 0, 8, 4, "abc", ""},
      {"a line alone after bytes read", "xabc\r", 1, 8, 4, "abc", ""},
      {"the first of two", "ab\rcd\r", 0, 8, 3, "ab", "cd\r"},
      {"an empty line", "\rcd", 0, 8, 1, "", "cd"},
      {"no stop byte, fewer than the limit", "abcdef", 0, 8, 0, "old", "abcdef"},
      {"no stop byte, the limit reached", "abcdefghij", 0, 8, 8, "abcdefgh", "ij"},
      {"the stop byte just past the limit", "abcdefgh\r", 0, 8, 8, "abcdefgh", "\r"},
      {"the stop byte last within the limit", "abcdefg\r", 0, 8, 8, "abcdefg", ""},
      {"nothing waiting", "", 0, 8, 0, "old", ""},
      {"no limit", "abc\r", 0, 0, 0, "old", "abc\r"},
  };
  // The stop byte counts towards the limit. With a limit of 8, "abcdefg\r" is a complete line, but
  // in "abcdefgh\r" the stop byte is the ninth, so eight bytes are taken as a line and the "\r"
  // stays behind, to be met later as an empty line.
  for (const Case& c : cases) {
    LoopbackDevice* d = attachLoopback(1);
    d->feed(c.fed);
    // Polls the device so that the fed bytes are in the receive buffer before skip and takeLine
    // work on it.
    serial.waiting(1);
    serial.skip(1, c.skipped);
    std::string out = "old";
    EXPECT_EQ(serial.takeLine(1, '\r', c.limit, out), c.dropped) << c.name;
    EXPECT_EQ(out, c.line) << c.name;
    EXPECT_EQ(serial.unread(1), c.left) << c.name;
    d->feed("next");  // the buffer still takes bytes after it changed hands
    EXPECT_EQ(serial.read(1, 99), std::string(c.left) + "next") << c.name;
  }
  std::string out = "old";
  EXPECT_EQ(serial.takeLine(3, '\r', 8, out), 0u);  // a closed channel holds nothing
  EXPECT_EQ(serial.unread(3), "");
  EXPECT_EQ(errors.count, 0);
}

TEST_F(ServiceFixture, BytesComeOutInOrderWhateverTheSlices) {
  // Reads of every size, lines and single bytes mixed, over several buffers'
  // worth with a backlog kept waiting: nothing is lost, doubled or reordered
  // as the buffer is reused.
  LoopbackDevice* d = attachLoopback(1);
  std::string sent, got;
  for (int k = 0; sent.size() < 3 * SerialService::BufferLimit; ++k) {
    // The padding varies from 0 to 96 bytes, so line ends fall at ever different places in the
    // buffer.
    std::string line = "line " + std::to_string(k) + std::string(k % 97, 'x') + "\r";
    sent += line;
    d->feed(line);
    // Draining to half the limit before the next line is fed keeps a backlog but leaves room, so
    // an overflow cannot drop bytes and spoil the comparison. The three kinds of read take turns;
    // the limit of 5 and the 7-byte reads cut lines in the middle.
    for (int r = 0; serial.waiting(1) > SerialService::BufferLimit / 2; ++r) {
      if (r % 3 == 0) serial.readUntil(1, '\r', 1 << 20, got);
      if (r % 3 == 1) got += serial.read(1, 7);
      if (r % 3 == 2) serial.readUntil(1, '\r', 5, got);
    }
  }
  got += serial.read(1, serial.waiting(1));
  EXPECT_EQ(got.size(), sent.size());
  // Compared as a plain truth value, so a failure does not print both very long strings.
  EXPECT_TRUE(got == sent);
  EXPECT_EQ(errors.count, 0);
}

// A negative result means nothing is known to be ready, and 0 means there is work now. Bytes still
// in the device count as work at once, but bytes already in the receive buffer count only when
// more than five wait.
TEST_F(ServiceFixture, IdleHandlesSayWhenTheStationHasWork) {
  LoopbackDevice* tnc = attachLoopback(1);
  std::vector<int> handles;
  EXPECT_LT(serial.idleHandles(handles), 0) << "quiet loopback devices know of no data";
  EXPECT_TRUE(handles.empty());
  tnc->feed("abc");
  EXPECT_EQ(serial.idleHandles(handles), 0) << "the device holds bytes";
  EXPECT_EQ(serial.waiting(1), 3);
  EXPECT_LT(serial.idleHandles(handles), 0) << "five bytes or fewer wait for the rest of their line";
  tnc->feed("defg");
  // Moves the four new bytes over to join the three unread ones, so the next answer rests on the
  // seven in the buffer and not on the device.
  serial.waiting(1);
  EXPECT_EQ(serial.idleHandles(handles), 0) << "a line waits on channel 1";
}

// The poll that finds the device gone still takes its last bytes, so the error is raised while
// "last" can be read. Later polls and writes stay quiet, and written text never reaches the
// device.
TEST_F(ServiceFixture, VanishedDeviceDeliversWhatItHadThenFallsSilent) {
  LoopbackDevice* d = attachLoopback(1);
  d->feed("last");
  d->gone = true;
  EXPECT_EQ(serial.waiting(1), 4);
  EXPECT_EQ(errors.last, ErrDeviceFault);
  EXPECT_EQ(serial.read(1, 4), "last");
  EXPECT_EQ(serial.waiting(1), 0);
  EXPECT_FALSE(serial.alive(1));
  serial.write(1, "dropped", true);
  EXPECT_EQ(d->written, "");
  EXPECT_EQ(errors.count, 1);  // raised once, not on every poll
}

// Waits (briefly) until the channel has at least n bytes.
int waitFor(SerialService& s, int ch, int n) {
  // Each check polls the device again. After about two seconds it gives up and the count so far is
  // returned, so the caller's comparison shows what is missing.
  for (int i = 0; i < 400 && s.waiting(ch) < n; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return s.waiting(ch);
}

// Reads what the fd has within a short time.
std::string drain(int fd, size_t want) {
  std::string out;
  char buf[256];
  // Each empty round waits up to 5 ms, which bounds the whole at about two seconds. Once enough
  // has come the loop ends, but a single read may bring more than was wanted, so surplus bytes
  // show up in the comparison.
  for (int i = 0; i < 400 && out.size() < want; ++i) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5) > 0) {
      ssize_t r = ::read(fd, buf, sizeof buf);
      // Zero is the end of the stream and a negative value an error; either way what was collected
      // so far is returned.
      if (r <= 0) break;
      out.append(buf, static_cast<size_t>(r));
    }
  }
  return out;
}

TEST_F(ServiceFixture, PseudoTerminalRoundTrip) {
  serial.setMapping(1, "pty");
  ASSERT_TRUE(serial.open(1, 1, 9600)) << serial.lastNotice();
  const std::string prefix = "COM1 is the pseudo-terminal ";
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // notice begins with the prefix; the rest of it is the path the far program opens.
  ASSERT_EQ(serial.lastNotice().rfind(prefix, 0), 0u) << serial.lastNotice();
  std::string slave = serial.lastNotice().substr(prefix.size());

  EXPECT_EQ(serial.waiting(1), 0);  // nobody on the far side yet, and no wait
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
  int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0) << slave;

  serial.write(1, "MYCALL N0CALL", true);
  EXPECT_EQ(drain(fd, 14), "MYCALL N0CALL\r");  // raw: the CR passes unchanged

  std::string line = "N0CALL>APRS:!4903.50N/07201.75W-\r\n";
  ASSERT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  EXPECT_EQ(waitFor(serial, 1, static_cast<int>(line.size())), static_cast<int>(line.size()));
  EXPECT_EQ(serial.read(1, 7), "N0CALL>");
  EXPECT_EQ(serial.read(1, 100), line.substr(7));

  // The far program may leave and come back; the port stays.
  ::close(fd);
  // On Linux, reading the master side fails while no one has the slave open. That must not be
  // taken for a vanished device, or a far program could not come back.
  EXPECT_EQ(serial.waiting(1), 0);
  EXPECT_TRUE(serial.alive(1));
  serial.setModemControl(1, 3);
  // Only the two bits that were set are compared, as the device may report others as well.
  EXPECT_EQ(serial.modemControl(1) & 3, 3);
  serial.close(1);
  EXPECT_FALSE(serial.isOpen(1));
  EXPECT_EQ(errors.count, 0);
}

// A listening socket on 127.0.0.1 at a free port.
struct Listener {
  int fd = -1;
  int port = 0;
  // Binding to port 0 lets the system pick a free port, and getsockname reads back which one it
  // was.
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 1);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() {
    if (fd >= 0) ::close(fd);
  }
  // The system completes connections into the listen queue by itself, so a test can open the port
  // first and accept afterwards on the same thread.
  int accept() { return ::accept(fd, nullptr, nullptr); }
};

TEST_F(ServiceFixture, TcpRoundTripAndVanishedPeer) {
  Listener tnc;
  serial.setMapping(2, "tcp:127.0.0.1:" + std::to_string(tnc.port));
  ASSERT_TRUE(serial.open(1, 2, 1200)) << serial.lastNotice();
  int peer = tnc.accept();
  ASSERT_GE(peer, 0);

  EXPECT_EQ(serial.waiting(1), 0);
  serial.write(1, "ECHO OFF", true);
  EXPECT_EQ(drain(peer, 9), "ECHO OFF\r");

  std::string sent = "W1AW>APRS:>hello\r\nbye";
  ASSERT_EQ(::send(peer, sent.data(), sent.size(), 0), static_cast<ssize_t>(sent.size()));
  ::close(peer);  // the network TNC goes away right after
  // TCP delivers the bytes sent before the close ahead of the end of the stream, so all of them
  // must still arrive.
  EXPECT_EQ(waitFor(serial, 1, static_cast<int>(sent.size())), static_cast<int>(sent.size()));
  EXPECT_EQ(serial.read(1, 100), sent);
  // The loss is noticed by polling, and it may come a little after the last bytes, hence the
  // repeated calls.
  for (int i = 0; i < 200 && serial.alive(1); ++i) {
    serial.waiting(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(serial.alive(1));
  EXPECT_EQ(serial.waiting(1), 0);
  EXPECT_EQ(errors.last, ErrDeviceFault);
  for (int i = 0; i < 3; ++i) serial.write(1, "into the void", true);  // no SIGPIPE, no crash
  EXPECT_EQ(errors.count, 1);
}

TEST_F(ServiceFixture, TcpConnectionRefusedRaisesDeviceTimeout) {
  int port;
  {
    // Closed at the end of this block, which leaves a port number where nothing listens and a
    // connection is refused.
    Listener gone;
    port = gone.port;
  }
  serial.setMapping(1, "tcp:127.0.0.1:" + std::to_string(port));
  EXPECT_FALSE(serial.open(1, 1, 9600));
  EXPECT_EQ(errors.last, ErrDeviceTimeout);
  EXPECT_NE(serial.lastNotice().find("cannot connect"), std::string::npos) << serial.lastNotice();
  // An address without a port fails in open as well and adds the second error.
  serial.setMapping(1, "tcp:nohostport");
  EXPECT_FALSE(serial.open(1, 1, 9600));
  EXPECT_EQ(errors.count, 2);
}

// With the last argument true the connection may still be under way when the device is returned,
// so ready is polled before anything is written.
TEST(HostDevice, TcpConnectionBegunLaterIsReadyOnceMade) {
  Listener tnc;
  std::string notice;
  std::unique_ptr<SerialDevice> dev =
      openHostDevice("tcp", "127.0.0.1:" + std::to_string(tnc.port), 0, notice, true);
  ASSERT_NE(dev, nullptr) << notice;
  for (int i = 0; i < 500 && !dev->ready(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(dev->ready());
  int peer = tnc.accept();
  ASSERT_GE(peer, 0);
  dev->write("KISS");
  EXPECT_EQ(drain(peer, 4), "KISS");
  ::close(peer);
}

// A refusal may show in two ways: no device at all, with the reason in the notice, or a device
// that stops being alive once the attempt has failed.
TEST(HostDevice, TcpConnectionBegunLaterAndRefusedIsNotAlive) {
  int port;
  {
    Listener gone;
    port = gone.port;
  }
  std::string notice;
  std::unique_ptr<SerialDevice> dev =
      openHostDevice("tcp", "127.0.0.1:" + std::to_string(port), 0, notice, true);
  // Refused at once, or once the attempt is over; never ready and alive.
  for (int i = 0; i < 500 && dev && dev->alive(); ++i) {
    bool ready = dev->ready();
    // Asks alive again after ready, so a refusal noticed between the two questions does not count
    // as a failure.
    EXPECT_FALSE(ready && dev->alive());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (dev) EXPECT_FALSE(dev->alive());
  else EXPECT_NE(notice.find("cannot connect"), std::string::npos) << notice;
}

}  // namespace
}  // namespace tarvo
