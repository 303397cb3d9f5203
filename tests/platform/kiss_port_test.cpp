/*
 * Exercises a KISS port, which gives the station a text-mode TNC's commands and monitor lines
 * while exchanging binary KISS frames with a link. Most tests feed raw bytes into a loopback
 * device, read the resulting text back through the port, and compare what the port wrote to the
 * device with hand-made frames. Time comes from a fake clock, so retries happen only when a test
 * advances it and then calls the port. Later tests put the port behind the serial service to check
 * errors, notices and mappings, and one uses a real TCP socket on the loopback address.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/kiss.h"
#include "platform/kiss_port.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/serial.h"
#include "support/hex_bytes.h"

namespace tarvo::testing {
namespace {

// K1ABC>APRS,WIDE2-1*:>hi as a KISS data frame.
const std::string HeardOnLink =
    hex("c0 00 82a0a4a64040e0 96628284864060 ae92888a6440e3 03f0 3e6869 c0");
// The star comes from the last SSID byte, e3: bit 80 says repeated, 60 is reserved, 02 is SSID 1
// and 01 ends the addresses.
const char* const HeardLine = "K1ABC>APRS,WIDE2-1*:>hi\r\n";

// The links a port is given in turn; a refusal while `refuse` is set.
struct Links {
  std::unique_ptr<SerialDevice> open(std::string& notice) {
    // Counts attempts, refused ones too, so a test can tell a retry from a success.
    ++opens;
    if (refuse) {
      notice = "refused";
      return nullptr;
    }
    auto d = std::make_unique<LoopbackDevice>();
    // Ownership goes to the caller with the return; the pointer kept here is valid only as long as
    // the port holds that device.
    made.push_back(d.get());
    return d;
  }
  LoopbackDevice* last() { return made.empty() ? nullptr : made.back(); }
  bool refuse = false;
  int opens = 0;
  std::vector<LoopbackDevice*> made;
};

// A port with the clock and links it depends on. The port is declared last and so destroyed first,
// while the objects its opener uses still exist. The opener captures this, so the object must stay
// where it was built.
struct PortPeer {
  explicit PortPeer(double retry = 5, bool refuseFirst = false) {
    // Set before the port is made, so that an attempt made during construction is refused as well.
    links.refuse = refuseFirst;
    port = std::make_unique<KissPort>(
        clock, [this](std::string& notice) { return links.open(notice); }, retry, "host:8001");
  }
  // Asks for the waiting count first and reads exactly that much, so it returns an empty string
  // when no whole line is ready.
  std::string drain() { return port->read(port->waiting()); }
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  Links links;
  std::unique_ptr<KissPort> port;
};

TEST(KissPort, HeardFramesArriveAsMonitorLines) {
  PortPeer p;
  ASSERT_TRUE(p.port->linked());
  // Control byte 3f in place of 03 makes this a SABM, which has no monitor line.
  const std::string sabm = hex("c0 00 82a0a4a64040e0 96628284864061 3f c0");
  const std::string bytes = HeardOnLink + sabm + HeardOnLink;
  // HeardOnLink is 29 bytes: two of framing, 21 of addresses, two of control and PID, three of
  // info and the closing FEND. The cut at 9 falls right after the destination, and the second
  // piece ends the first frame exactly.
  p.links.last()->feed(bytes.substr(0, 9));
  EXPECT_EQ(p.drain(), "");
  p.links.last()->feed(bytes.substr(9, 20));
  p.links.last()->feed(bytes.substr(29));
  EXPECT_EQ(p.drain(), std::string(HeardLine) + HeardLine);
  // Only the SABM between the two heard frames is counted.
  EXPECT_EQ(p.port->framesDropped(), 1);
}

TEST(KissPort, AnswersLikeATextModeTncAndSendsConverseLinesAsFrames) {
  struct Exchange {
    const char* sent;
    const char* answer;
  };
  // The rows run in order on one port and build on each other: the path set by one UN is what the
  // later bare UN reports, and conv leaves command mode, so no prompt follows it.
  const Exchange exchanges[] = {
      {"\x03\x03\x03", "\r\ncmd:\r\ncmd:\r\ncmd:"},
      {"BEACON EVERY 0\r", "BEACON EVERY 0\r\ncmd:"},
      {"\r", "\r\ncmd:"},
      {"UN APRX46 VIA WIDE1-1,WIDE2-1\r", "UN APRX46 VIA WIDE1-1,WIDE2-1\r\ncmd:"},
      {"MYCALL N0CALL-9\r", "MYCALL N0CALL-9\r\ncmd:"},
      {"UN \r", "UN \r\nUNPROTO APRX46 VIA WIDE1-1,WIDE2-1\r\ncmd:"},
      {"conv\r", "conv\r\n"},
  };
  PortPeer p;
  for (const Exchange& e : exchanges) {
    SCOPED_TRACE(e.sent);
    p.port->write(e.sent);
    EXPECT_EQ(p.drain(), e.answer);
  }
  EXPECT_EQ(p.links.last()->written, "");  // commands never reach the KISS TNC
  p.port->write(">on the air\r");
  // The frame carries the settings made above: APRX46, then N0CALL-9 with SSID byte 72 (60 plus 9
  // shifted left), then the two path entries. The CR that ended the line is not in the info.
  EXPECT_EQ(p.links.last()->written,
            hex("c0 00 82a0a4b0686ce0 9c608682989872 ae92888a624062 ae92888a644063 03f0"
                "3e6f6e2074686520616972 c0"));
  EXPECT_EQ(p.drain(), "");  // a KISS TNC does not echo converse lines
}

TEST(KissPort, AnyBytesOnTheLinkGiveOnlyWholeLinesTheIntakeTakes) {
  // Frames of random length and content, many with good addresses, cut into
  // random pieces, with FENDs and escapes among them.
  std::mt19937 rng(23);
  auto byte = [&] { return static_cast<char>(rng() & 0xFF); };
  std::string onLink;
  for (int f = 0; f < 3000; ++f) {
    std::string frame;
    if (rng() % 2) {
      frame = hex("82a0a4a64040e0 96628284864060");
      // Zero to nine digipeaters here and one more below make 1 to 10, so some frames pass the
      // limit of eight and must be dropped.
      for (int d = static_cast<int>(rng() % 10); d > 0; --d) frame += hex("ae92888a6440e2");
      frame += hex("ae92888a644063");
      if (rng() % 4) frame += hex("03f0");
    }
    int n = static_cast<int>(rng() % 400);
    for (int k = 0; k < n; ++k) frame += byte();
    // One frame in eight goes out bare, without FENDs or escapes, and runs into its neighbours.
    onLink += rng() % 8 ? KissEncode(frame) : frame;
  }
  PortPeer p;
  std::string got;
  for (size_t at = 0; at < onLink.size();) {
    size_t piece = 1 + rng() % 300;
    p.links.last()->feed(onLink.substr(at, piece));
    // May step past the end on the last piece; substr has already cut that piece to what was left.
    at += piece;
    got += p.drain();
  }
  ASSERT_GT(got.size(), 0u);
  EXPECT_EQ(got.substr(got.size() - 2), "\r\n");
  size_t lines = 0;
  for (size_t start = 0; start < got.size(); ++lines) {
    size_t end = got.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string line = got.substr(start, end - start);
    // At most 9 + 1 + 9 + 8 * 10 + 1 + 1 characters of header and 256 of
    // info (or 312 info bytes with no digipeaters): well under the 512 the
    // line reader takes.
    EXPECT_LE(line.size(), 357u);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(line.find('>'), std::string::npos);
    start = end + 2;
  }
  // These last two checks show that the random input produced both accepted and dropped frames, so
  // the loop above did not pass on nothing.
  EXPECT_GT(lines, 0u);
  EXPECT_GT(p.port->framesDropped(), 0);
}

TEST(KissPort, AConverseLineFromABadCallIsNotSent) {
  PortPeer p;
  // The call has eleven letters, while an address holds six. K enters converse mode, and the line
  // after it cannot be framed, so it is counted as dropped.
  p.port->write("\x03MYCALL TOOLONGCALL\rK\r>x\r");
  EXPECT_EQ(p.links.last()->written, "");
  EXPECT_EQ(p.port->linesDropped(), 1);
}

TEST(KissPort, ARefusedLinkIsRetriedAndFramesWaitForIt) {
  PortPeer p(5, true);
  EXPECT_TRUE(p.port->alive());
  EXPECT_FALSE(p.port->linked());
  EXPECT_EQ(p.port->takeNotice(), "KISS host:8001 down, retrying");
  // A notice is handed out once; asking again gives an empty string.
  EXPECT_EQ(p.port->takeNotice(), "");
  // UN without VIA leaves no digipeaters, so in the frame expected below the source byte 61
  // already ends the addresses.
  p.port->write("\x03UN APRS\rK\r>waited\r");
  p.links.refuse = false;
  p.clock.advance(4.9);
  EXPECT_FALSE(p.port->linked());
  EXPECT_EQ(p.links.opens, 1);
  // Brings the total to 5.1 s, past the 5 s retry; at 4.9 s no second attempt had been made.
  p.clock.advance(0.2);
  EXPECT_TRUE(p.port->linked());
  EXPECT_EQ(p.links.opens, 2);
  EXPECT_EQ(p.port->takeNotice(), "KISS host:8001 up");
  EXPECT_EQ(p.links.last()->written, hex("c0 00 82a0a4a64040e0 9c9e8682989861 03f0 3e776169746564 c0"));
}

TEST(KissPort, ADroppedLinkComesBackWithoutLosingWhatFollows) {
  PortPeer p;
  ASSERT_TRUE(p.port->linked());
  LoopbackDevice* first = p.links.last();
  // Twelve bytes reach three characters into the source address. If the decoder kept them across
  // the reconnect, the remainder fed to the second link would complete the frame and give an extra
  // line.
  first->feed(HeardOnLink + HeardOnLink.substr(0, 12));  // the second frame is cut off
  first->gone = true;
  EXPECT_EQ(p.drain(), HeardLine);
  EXPECT_TRUE(p.port->alive());
  EXPECT_EQ(p.port->takeNotice(), "KISS host:8001 down, retrying");
  p.port->write(">meanwhile\r");  // the default unproto CQ from NOCALL
  p.clock.advance(5);
  ASSERT_TRUE(p.port->linked());
  ASSERT_EQ(p.links.made.size(), 2u);
  LoopbackDevice* second = p.links.last();
  EXPECT_EQ(p.port->takeNotice(), "KISS host:8001 up");
  EXPECT_EQ(second->written, hex("c0 00 86a240404040e0 9c9e8682989861 03f0 3e6d65616e7768696c65 c0"));
  // The leftover has no opening FEND, so it is skipped up to the FEND that closes it, and only the
  // new frame gives a line.
  second->feed(HeardOnLink.substr(12) + HeardOnLink);  // the rest of the old frame, then a new one
  EXPECT_EQ(p.drain(), HeardLine);
}

TEST(KissPort, ASerialLinkThatVanishesGivesTheDeviceFaultOnce) {
  RecordingErrorSink errors;
  SerialService serial(errors);
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  Links links;
  // A retry of 0 means the port does not reopen its link: losing it is a device fault, unlike the
  // retrying ports above, which stay alive.
  serial.attach(
      1, std::make_unique<KissPort>(clock, [&](std::string& n) { return links.open(n); }, 0, "/dev/ttyUSB0"),
      1);
  ASSERT_EQ(links.made.size(), 1u);
  links.last()->feed(HeardOnLink);
  links.last()->gone = true;
  EXPECT_EQ(serial.read(1, serial.waiting(1)), HeardLine);
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(errors.last, ErrDeviceFault);
  clock.advance(60);
  // Neither the minute that passed nor a write to the dead port may raise a second error or open
  // the link again.
  serial.write(1, ">nobody hears", true);
  EXPECT_EQ(serial.waiting(1), 0);
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(links.opens, 1);
}

TEST(KissPort, NoticesReachTheSerialService) {
  RecordingErrorSink errors;
  SerialService serial(errors);
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  Links links;
  links.refuse = true;
  serial.attach(1, std::make_unique<KissPort>(clock, [&](std::string& n) { return links.open(n); }, 5, "dw:8001"), 1);
  // The count is not used; the call gives the port a turn before its notice is asked for.
  serial.waiting(1);
  EXPECT_EQ(serial.takeNotice(1), "KISS dw:8001 down, retrying");
  EXPECT_EQ(serial.takeNotice(1), "");
  EXPECT_EQ(errors.count, 0);
}

TEST(KissPort, OverTcpWhatThePeerSentBeforeHangingUpStillArrives) {
  int server = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port number makes bind choose a free one, which getsockname then writes back into
  // this struct for the mapping and the expected notice.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(server, 1), 0);
  ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&a), &len), 0);
  RecordingErrorSink errors;
  SerialService serial(errors);
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  registerKissPorts(serial, clock);
  serial.setMapping(1, "kiss-tcp:127.0.0.1:" + std::to_string(ntohs(a.sin_port)));
  ASSERT_TRUE(serial.open(1, 1, 9600));
  auto* port = dynamic_cast<KissPort*>(serial.device(1));
  ASSERT_NE(port, nullptr);
  // Waits up to about 2 s for the connection. The listen queue lets it complete before accept is
  // called.
  for (int i = 0; i < 1000 && !port->linked(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(port->linked());
  int peer = ::accept(server, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  const std::string twice = HeardOnLink + HeardOnLink;
  ASSERT_EQ(::send(peer, twice.data(), twice.size(), 0), static_cast<ssize_t>(twice.size()));
  ::close(peer);
  std::string got;
  for (int i = 0; i < 1000 && port->linked(); ++i) {
    got += serial.read(1, serial.waiting(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The look that finds the peer gone may also take in its last bytes, and the loop then ends
  // without reading them.
  got += serial.read(1, serial.waiting(1));
  EXPECT_EQ(got, std::string(HeardLine) + HeardLine);
  EXPECT_EQ(serial.takeNotice(1), "KISS 127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + " down, retrying");
  EXPECT_TRUE(serial.alive(1));  // it tries again; no device fault
  EXPECT_EQ(errors.count, 0);
  ::close(server);
}

TEST(KissPort, TellsTheIdleWaitWhenItHasWorkForTheStation) {
  struct Case {
    const char* name;
    bool refused;       // the link refuses, retried every 5 s
    bool frameOnLink;   // a heard frame waits on the link
    bool lineReady;     // and the port has made its line
    double expected;    // seconds until the station has work; -1: the link's handle tells
  };
  // The refused link is retried after 5 s and the clock moves 2 s, leaving 3. The same 2 s pass in
  // the other cases and must not change their answers.
  const Case cases[] = {
      {"nothing on an open link", false, false, false, -1},
      {"a frame on the link", false, true, false, 0},
      {"its line ready", false, true, true, 0},
      {"a refused link, 2 s after", true, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortPeer p(5, c.refused);
    p.port->waiting();  // the port looks at its link
    if (c.frameOnLink) p.links.last()->feed(HeardOnLink);
    if (c.lineReady) {
      // Asking for the count makes the port decode the frame, so the line waits in the port and no
      // longer on the link.
      ASSERT_GT(p.port->waiting(), 0);
    }
    p.clock.advance(2);
    EXPECT_NEAR(p.port->dataDueIn(), c.expected, 1e-6);
  }
}

TEST(KissPort, KindsAreRegisteredForTheMapping) {
  RecordingErrorSink errors;
  SerialService serial(errors);
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  registerKissPorts(serial, clock);
  // A TCP mapping needs a port number after the host, so opening it fails without a connection.
  serial.setMapping(1, "kiss-tcp:no-port-given");
  EXPECT_FALSE(serial.open(1, 1, 9600));
  serial.setMapping(2, "kiss:/nonexistent/tty");
  EXPECT_FALSE(serial.open(2, 2, 9600));
  EXPECT_EQ(errors.last, ErrDeviceTimeout);
}

}  // namespace
}  // namespace tarvo::testing
