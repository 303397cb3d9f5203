/*
 * Runs AprsIsPort against a small server on the loopback interface and checks the login, the text
 * passed in both directions, the notices and the reconnecting. Session joins a port to its own
 * server, and until() drives both in turn on the test's single thread, so nothing moves unless a
 * test calls into them. Socket text arrives in real time, but silence and retry waits follow a
 * FakeClock that the tests advance by hand. The retry test replaces the socket with a device in
 * memory, so that it can refuse connections and count the attempts.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/aprs_is_port.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace tarvo::testing {
namespace {

// The server's side of APRS-IS on loopback: it takes one client at a time,
// reads its lines and sends what the test gives it.
class TestServer {
 public:
  TestServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    int on = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 4);
    // Binding to port 0 lets the system pick a free port, so the number has to be read back before
    // where() can name it.
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~TestServer() {
    drop();
    close(listen_);
  }
  int port() const { return port_; }
  std::string where() const { return "127.0.0.1:" + std::to_string(port_); }

  // Takes a waiting client; false when there is none.
  bool accept() {
    pollfd p{listen_, POLLIN, 0};
    // A timeout of zero makes this return at once, which lets until() call it in every round
    // whether or not a client is waiting.
    if (poll(&p, 1, 0) <= 0) return false;
    drop();
    client_ = ::accept(listen_, nullptr, nullptr);
    // The text of the previous connection is forgotten here, so after a reconnect heard() starts
    // with the new login line.
    heard_.clear();
    ++clients_;
    return client_ >= 0;
  }
  bool connected() const { return client_ >= 0; }
  int clients() const { return clients_; }
  void send(const std::string& text) {
    // MSG_NOSIGNAL keeps a write to a connection the client has closed from raising SIGPIPE, which
    // would end the whole test program.
    if (client_ >= 0) (void)::send(client_, text.data(), text.size(), MSG_NOSIGNAL);
  }
  // Everything the client has sent on this connection so far.
  const std::string& heard() {
    char buf[4096];
    pollfd p{client_, POLLIN, 0};
    while (client_ >= 0 && poll(&p, 1, 0) > 0) {
      ssize_t n = recv(client_, buf, sizeof buf, 0);
      // A connection closed by the other side stays readable and recv returns 0, so without this
      // break the loop would never end.
      if (n <= 0) break;
      heard_.append(buf, static_cast<size_t>(n));
    }
    return heard_;
  }
  void drop() {
    if (client_ >= 0) close(client_);
    // The -1 marks that there is no client, and it keeps the destructor from closing the same
    // descriptor a second time.
    client_ = -1;
  }

 private:
  int listen_ = -1;
  int port_ = 0;
  int client_ = -1;
  int clients_ = 0;
  std::string heard_;
};

// Runs the port and the server until done() holds, for at most a few
// seconds of real time (the port's own time is the fake clock).
bool until(AprsIsPort& port, TestServer& server, const std::function<bool()>& done) {
  for (int k = 0; k < 500; ++k) {
    // The answer is not needed here; linked() is called because it gives the port its turn to
    // work, such as opening the device again once a retry wait is over.
    port.linked();
    server.accept();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Running out of rounds is not a test failure in itself. Callers that ignore the result rely on
  // their next expectation to show what did not arrive.
  return false;
}

// The opener given to the port keeps a pointer to this Session, so a Session has to stay where it
// was built.
struct Session {
  explicit Session(const std::string& options, AprsIsStation me = {"W1AW", 42.5, -71.25, true}) {
    std::optional<AprsIsSettings> s = parseAprsIsSettings(server.where() + options);
    EXPECT_TRUE(s.has_value());
    port = std::make_unique<AprsIsPort>(
        clock,
        [this](std::string& notice) {
          // Every attempt is counted, whether or not it succeeds, so a test can tell a port that
          // is still waiting from one that has tried again.
          ++opens;
          return openHostDevice("tcp", server.where(), 0, notice, true);
        },
        [me] { return me; }, *s, "X46");
  }
  // Connects and waits for the login line; the line without its end.
  std::string connect() {
    bool got = until(*port, server, [&] { return server.heard().find("\r\n") != std::string::npos; });
    EXPECT_TRUE(got);
    const std::string& h = server.heard();
    // If no complete line came, find gives npos and the whole text is returned, so a failed
    // comparison shows what did arrive.
    return h.substr(0, h.find("\r\n"));
  }
  std::string drain() {
    // The port gets its turn first, so that waiting() counts what this turn brought in.
    port->linked();
    return port->read(port->waiting());
  }
  // What the station reads once the server's text has come through.
  std::string serve(const std::string& text) {
    server.send(text);
    std::string got;
    until(*port, server, [&] {
      got += port->read(port->waiting());
      // The wait ends by length, not by content. Text that comes out shorter than it went in would
      // use up all the rounds, and whatever had arrived is then returned.
      return got.size() >= text.size();
    });
    return got;
  }
  // The port is declared last and therefore destroyed first, while the clock and the server it was
  // given still exist.
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  TestServer server;
  int opens = 0;
  std::unique_ptr<AprsIsPort> port;
};

const char* const Verified = "# logresp W1AW verified, server T2TEST\r\n";
const char* const Unverified = "# logresp W1AW unverified, server T2TEST\r\n";

TEST(AprsIsSettings, TheMappingText) {
  struct Case {
    const char* name;
    const char* arg;
    bool ok;
    const char* host;
    int port;
    const char* pass;
    const char* filter;
    int range;
  };
  // The first row shows the defaults: port 14580, passcode -1, no filter and a range of 100. A
  // filter may contain blanks: "b/OH*" still belongs to it, and only " pass=" starts the next
  // option.
  const Case cases[] = {
      {"host alone", "rotate.aprs2.net", true, "rotate.aprs2.net", 14580, "-1", "", 100},
      {"host and port", "euro.aprs2.net:14580", true, "euro.aprs2.net", 14580, "-1", "", 100},
      {"passcode", "euro.aprs2.net:14580 pass=12345", true, "euro.aprs2.net", 14580, "12345", "", 100},
      {"filter of several terms", "h:10152 filter=r/60.17/24.94/50 b/OH* pass=7", true, "h", 10152, "7",
       "r/60.17/24.94/50 b/OH*", 100},
      {"range", "h:14580 range=250", true, "h", 14580, "-1", "", 250},
      {"port not a number", "h:14x80", false, "", 0, "", "", 0},
      {"port out of range", "h:70000", false, "", 0, "", "", 0},
      {"passcode not a number", "h:14580 pass=abc", false, "", 0, "", "", 0},
      {"unknown option", "h:14580 colour=red", false, "", 0, "", "", 0},
      {"nothing", "", false, "", 0, "", "", 0},
      {"no host", ":14580", false, "", 0, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<AprsIsSettings> s = parseAprsIsSettings(c.arg);
    // This has to be an ASSERT: it leaves the test on a mismatch, so the lines below never read
    // the fields of an empty optional.
    ASSERT_EQ(s.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(s->host, c.host);
    EXPECT_EQ(s->port, c.port);
    EXPECT_EQ(s->passcode, c.pass);
    EXPECT_EQ(s->filter, c.filter);
    EXPECT_EQ(s->rangeKm, c.range);
  }
}

TEST(AprsIsPort, TheLoginLine) {
  struct Case {
    const char* name;
    const char* options;
    AprsIsStation me;
    const char* login;
  };
  // Without a filter option the port builds one from the station's position, with two decimals,
  // and the range: -33.875 and 151.2 with range 30 give r/-33.88/151.20/30. A filter option
  // replaces it, and a position marked as not valid gives no filter at all.
  const Case cases[] = {
      {"receive only, range around the own position", "", {"W1AW", 42.5, -71.25, true},
       "user W1AW pass -1 vers TARVO X46 filter r/42.50/-71.25/100"},
      {"passcode and filter", " pass=12345 filter=m/50", {"W1AW", 42.5, -71.25, true},
       "user W1AW pass 12345 vers TARVO X46 filter m/50"},
      {"range setting, southern and eastern", " range=30", {"VK2XYZ-9", -33.875, 151.2, true},
       "user VK2XYZ-9 pass -1 vers TARVO X46 filter r/-33.88/151.20/30"},
      {"no position yet: no filter", " pass=-1", {"W1AW", 0, 0, false}, "user W1AW pass -1 vers TARVO X46"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.options, c.me);
    EXPECT_EQ(s.connect(), c.login);
  }
}

TEST(AprsIsPort, ServerLinesReachTheStationAndTheLoginAnswerIsANotice) {
  Session s(" pass=12345");
  s.connect();
  const std::string fromServer = std::string("# aprsc 2.1.14 31 Dec 2026 11:30:00 GMT T2TEST\r\n") + Verified +
                                 "OH2ABC>APRS,TCPIP*,qAC,T2TEST:!6010.00N/02456.00E>\r\n"
                                 "K1ABC>APRS,WIDE2-1,qAR,W1GATE:>hi\n";
  // The last line was sent with a bare line feed and is expected with a carriage return before it,
  // so the station sees one kind of line end.
  EXPECT_EQ(s.serve(fromServer), std::string("# aprsc 2.1.14 31 Dec 2026 11:30:00 GMT T2TEST\r\n") + Verified +
                                     "OH2ABC>APRS,TCPIP*,qAC,T2TEST:!6010.00N/02456.00E>\r\n"
                                     "K1ABC>APRS,WIDE2-1,qAR,W1GATE:>hi\r\n");
  EXPECT_TRUE(s.port->verified());
  const std::string notice = s.port->takeNotice();
  EXPECT_EQ(notice, "APRS-IS " + s.server.where() + " login verified");
  // The passcode goes to the server in the login line but must not turn up in text shown to the
  // operator.
  EXPECT_EQ(notice.find("12345"), std::string::npos);
}

TEST(AprsIsPort, ConverseLinesGoOutOnlyWhenVerified) {
  struct Case {
    const char* name;
    const char* logresp;
    const char* sent;    // what the server receives after the login
    int withheld;
    const char* notice;  // after the lines were given
  };
  // Both sessions log in with the default passcode -1, so it is the server's answer alone that
  // decides whether lines go out.
  const Case cases[] = {
      {"verified", Verified, "W1AW>APRS,TCPIP*:>on the net\r\nW1AW>APRS,TCPIP*:!4230.00N/07115.00W-\r\n", 0, ""},
      {"unverified", Unverified, "", 2, "APRS-IS: nothing is sent without a verified login"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s("");
    const std::string login = s.connect() + "\r\n";
    s.serve(c.logresp);
    // Taking the login notice away here means that the notice compared below can only come from
    // the lines written.
    s.port->takeNotice();
    // The station sets the TNC up, then sends; the radio path is replaced.
    s.port->write("\x03MYCALL W1AW\rUN APRS VIA WIDE1-1,WIDE2-1\rK\r");
    // Up to K the port answers as a TNC in command mode, with a prompt and an echo for each line.
    // After K the lines are packet text, which goes out under the station's call with TCPIP* in
    // place of the UN path.
    EXPECT_EQ(s.drain(), "\r\ncmd:MYCALL W1AW\r\ncmd:UN APRS VIA WIDE1-1,WIDE2-1\r\ncmd:K\r\n");
    s.port->write(">on the net\r!4230.00N/07115.00W-\r");
    until(*s.port, s.server, [&] { return s.server.heard().size() >= login.size() + std::string(c.sent).size(); });
    EXPECT_EQ(s.server.heard(), login + c.sent);
    EXPECT_EQ(s.port->linesWithheld(), c.withheld);
    EXPECT_EQ(s.port->takeNotice(), c.notice);
    s.port->write(">again\r");
    EXPECT_EQ(s.port->takeNotice(), "");  // the operator is told once
  }
}

TEST(AprsIsPort, LinesGivenBeforeTheLoginIsAnsweredWaitForIt) {
  Session s("");
  const std::string login = s.connect() + "\r\n";
  s.port->write("\x03MYCALL W1AW\rUN APRS\rK\r>early\r");
  s.drain();
  // The port has had its turn in drain(), yet the server still holds nothing but the login: the
  // early line is kept, not sent and not lost.
  EXPECT_EQ(s.server.heard(), login);
  s.serve(Verified);
  until(*s.port, s.server, [&] { return s.server.heard().size() > login.size(); });
  EXPECT_EQ(s.server.heard(), login + "W1AW>APRS,TCPIP*:>early\r\n");
}

TEST(AprsIsPort, ADroppedConnectionIsMadeAgainWithALogin) {
  Session s(" pass=12345");
  const std::string login = s.connect();
  s.serve(std::string(Verified) + "K1ABC>APRS,qAR,W1GATE:>one\r\n");
  // This line has no end, so it is still incomplete when the connection drops.
  s.server.send("K1ABC>APRS,qAR,W1GATE:>cut of");
  s.port->takeNotice();
  s.server.drop();
  EXPECT_TRUE(until(*s.port, s.server, [&] { return !s.port->linked(); }));
  const std::string down = s.port->takeNotice();
  EXPECT_EQ(down, "APRS-IS " + s.server.where() + " down, retrying in 5 s");
  EXPECT_EQ(down.find("12345"), std::string::npos);
  // A lost link is not a dead port: it stays alive while it waits to connect again.
  EXPECT_TRUE(s.port->alive());
  s.clock.advance(4);
  s.drain();
  // Four of the five seconds have passed and the port has had its turn, but it must not have tried
  // yet; the next second completes the wait.
  EXPECT_EQ(s.opens, 1);
  s.clock.advance(1);
  EXPECT_EQ(s.connect(), login);
  EXPECT_EQ(s.opens, 2);
  EXPECT_EQ(s.server.clients(), 2);
  // Half a line from the old connection is not joined to the new one.
  EXPECT_EQ(s.serve("K1ABC>APRS,qAR,W1GATE:>two\r\n"), "K1ABC>APRS,qAR,W1GATE:>two\r\n");
}

TEST(AprsIsPort, TwoMinutesOfSilenceMeanADeadLink) {
  Session s("");
  s.connect();
  s.serve(Verified);
  s.port->takeNotice();
  s.clock.advance(119);
  s.serve("# keepalive\r\n");  // a comment keeps the link alive
  // By now 238 seconds have passed since the login but only 119 since the comment line, so the
  // link still counts as up. One more second makes 120 and ends it.
  s.clock.advance(119);
  EXPECT_TRUE(s.port->linked());
  EXPECT_EQ(s.port->takeNotice(), "");
  s.clock.advance(1);
  EXPECT_FALSE(s.port->linked());
  EXPECT_EQ(s.port->takeNotice(), "APRS-IS " + s.server.where() + " silent down, retrying in 5 s");
  s.clock.advance(5);
  s.connect();
  EXPECT_EQ(s.server.clients(), 2);
}

TEST(AprsIsPort, RetriesWaitLongerEachTimeUpToAFewMinutes) {
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  int opens = 0;
  bool refuse = true;
  // The port owns the device and this pointer only watches it, so it may be used only while the
  // port still holds the device.
  LoopbackDevice* made = nullptr;
  AprsIsPort port(
      clock,
      [&](std::string& notice) -> std::unique_ptr<SerialDevice> {
        ++opens;
        // The flag is read at each attempt, so clearing it later takes effect at the next retry.
        if (refuse) {
          notice = "refused";
          return nullptr;
        }
        auto d = std::make_unique<LoopbackDevice>();
        made = d.get();
        return d;
      },
      [] { return AprsIsStation{"W1AW", 0, 0, false}; }, *parseAprsIsSettings("h:14580"), "X46");
  // Each wait is twice the one before until doubling 160 would give 320, where the limit of 240
  // takes over and then stays.
  const int waits[] = {5, 10, 20, 40, 80, 160, 240, 240};
  for (int wait : waits) {
    SCOPED_TRACE(wait);
    EXPECT_EQ(port.takeNotice(), "APRS-IS h:14580 down, retrying in " + std::to_string(wait) + " s");
    const int before = opens;
    // Half a second before the end of the wait nothing may be opened, and the next half second
    // must bring exactly one attempt. Its refusal leaves the notice that the next round reads.
    clock.advance(wait - 0.5);
    port.linked();
    EXPECT_EQ(opens, before);
    clock.advance(0.5);
    port.linked();
    EXPECT_EQ(opens, before + 1);
  }
  // A server that answers the login starts the waits again from the first.
  refuse = false;
  // The last attempt in the loop was refused as well, so one more full wait at the limit has to
  // pass before the port tries again.
  clock.advance(240);
  ASSERT_TRUE(port.linked());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->written, "user W1AW pass -1 vers TARVO X46\r\n");
  made->feed(Unverified);
  // The answer is fed and the device marked gone before the port has another turn, so it has to
  // take in the waiting text as well as notice the loss. An unverified login is enough to bring
  // the wait back from 240 to 5 seconds.
  made->gone = true;
  EXPECT_FALSE(port.linked());
  EXPECT_EQ(port.takeNotice(), "APRS-IS h:14580 down, retrying in 5 s");
}

}  // namespace
}  // namespace tarvo::testing
