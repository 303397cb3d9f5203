/*
 * Drives a SimulatedTnc the way a terminal would, writing commands and text and reading back the
 * answers, while a FakeClock decides when traffic is due. The TNC starts in converse mode, Ctrl-C
 * switches it to command mode, and K or conv switches it back; a converse line ending in a
 * carriage return goes into the transcript as a transmission. Reading removes the waiting bytes,
 * so a check sees just what came since the previous read. Later tests cover traffic files, option
 * parsing and opening the simulator as a mapped COM port.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim_tnc.h"
#include "intake_fixture.h"
#include "platform/clock.h"

namespace tarvo::testing {
namespace {

// Owns a TNC together with its clock. The clock is declared before the TNC, so it is built first
// and destroyed last. Traffic that does not parse records a test failure but does not stop the
// construction.
struct SimPeer {
  explicit SimPeer(SimTncOptions options = {}, const std::string& traffic = "") {
    std::vector<SimTrafficLine> lines;
    std::string error;
    EXPECT_TRUE(ParseSimTraffic(traffic, lines, error)) << error;
    tnc = std::make_unique<SimulatedTnc>(clock, options, lines);
  }
  std::string drain() { return tnc->read(tnc->waiting()); }
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  std::unique_ptr<SimulatedTnc> tnc;
};

// Baud 0 turns off serial pacing, so due bytes can be read at once. A negative hearOwnDelay means
// the station never hears its own packets repeated.
SimTncOptions unpaced(double hearOwnDelay = -1) {
  SimTncOptions o;
  o.baud = 0;
  o.hearOwnDelay = hearOwnDelay;
  return o;
}

TEST(SimulatedTnc, ControlCGivesThePromptWithoutCarriageReturn) {
  SimPeer p(unpaced());
  EXPECT_FALSE(p.tnc->commandMode());
  p.tnc->write("\x03");
  EXPECT_TRUE(p.tnc->commandMode());
  EXPECT_EQ(p.drain(), "\r\ncmd:");
}

TEST(SimulatedTnc, CommandsAreEchoedAndAnswered) {
  struct Exchange {
    const char* sent;
    const char* answer;  // what comes back after the command
  };
  // The order matters, because all exchanges go to one TNC and settings carry over. ECHO OFF is
  // itself still echoed; from the next command on, the answer lacks both the typed text and the
  // line break before the prompt. Abbreviations such as UN and MYA reach the full setting names, a
  // bare name shows the current value, and conv ends without a prompt.
  const Exchange exchanges[] = {
      {"MYCALL W1AW\r", "MYCALL W1AW\r\ncmd:"},
      {"MYCALL\r", "MYCALL\r\nMYCALL W1AW\r\ncmd:"},
      {"UN APRX46 VIA WIDE,WIDE\r", "UN APRX46 VIA WIDE,WIDE\r\ncmd:"},
      {"UN \r", "UN \r\nUNPROTO APRX46 VIA WIDE,WIDE\r\ncmd:"},
      {"BT !4903.50N/07201.75W-APRS QRT\r", "BT !4903.50N/07201.75W-APRS QRT\r\ncmd:"},
      {"B E 0\r", "B E 0\r\ncmd:"},
      {"MYA RELAY\r", "MYA RELAY\r\ncmd:"},
      {"D\r", "D\r\ncmd:"},
      {"HBAUD 1200\r", "HBAUD 1200\r\ncmd:"},
      {"ECHO OFF\r", "ECHO OFF\r\ncmd:"},
      {"FLOW off\r", "cmd:"},
      {"UN APRX46\r", "cmd:"},
      {"UN \r", "UNPROTO APRX46\r\ncmd:"},
      {"conv\r", ""},
  };
  SimPeer p(unpaced());
  p.tnc->write("\x03");
  p.drain();
  for (const Exchange& e : exchanges) {
    SCOPED_TRACE(e.sent);
    p.tnc->write(e.sent);
    EXPECT_EQ(p.drain(), e.answer);
  }
  EXPECT_FALSE(p.tnc->commandMode());
  EXPECT_EQ(p.tnc->mycall(), "W1AW");
  EXPECT_EQ(p.tnc->setting("MYALIAS"), "RELAY");
  EXPECT_EQ(p.tnc->setting("HBAUD"), "1200");
}

TEST(SimulatedTnc, ConverseLinesAreTransmittedAndHeardBack) {
  SimPeer p(unpaced(2));
  p.tnc->write("\x03MYCALL W1AW\rUN APRX46 VIA WIDE\rK\r");
  p.drain();
  p.clock.advance(5);
  p.tnc->write("!4903.50N/07201.75W-Test\r");
  ASSERT_EQ(p.tnc->transcript().size(), 1u);
  const SimTransmission& tx = p.tnc->transcript()[0];
  EXPECT_EQ(tx.mycall, "W1AW");
  EXPECT_EQ(tx.destination, "APRX46");
  EXPECT_EQ(tx.path, "WIDE");
  EXPECT_EQ(tx.text, "!4903.50N/07201.75W-Test");
  // Transmission times count seconds since midnight, so 12:00:05 is 43205.
  EXPECT_DOUBLE_EQ(tx.time, 12 * 3600 + 5);
  EXPECT_EQ(p.drain(), "");
  // The delay is 2 s: nothing may show at 1.9 s, and the packet must be there at 2.1 s. It comes
  // back with the digipeater's name, DIGI*, in place of the WIDE it was sent with.
  p.clock.advance(1.9);
  EXPECT_EQ(p.drain(), "");
  p.clock.advance(0.2);
  EXPECT_EQ(p.drain(), "W1AW>APRX46,DIGI*:!4903.50N/07201.75W-Test\r\n");
}

TEST(SimulatedTnc, NotHeardBackWithoutDigipeaterOrWhenOff) {
  // Each pass removes one of the two conditions for hearing a packet back: first the delay is set
  // but there is no VIA path, then there is a path but the delay is negative. The packet counts as
  // transmitted in both.
  for (bool pathless : {true, false}) {
    SimPeer p(unpaced(pathless ? 1 : -1));
    p.tnc->write(pathless ? "\x03UN APRX46\rK\r" : "\x03UN APRX46 VIA WIDE\rK\r");
    p.drain();
    p.tnc->write(">status\r");
    p.clock.advance(10);
    EXPECT_EQ(p.drain(), "");
    EXPECT_EQ(p.tnc->transcript().size(), 1u);
  }
}

TEST(SimulatedTnc, TranscriptAndCommandLogKeepTheNewestOnly) {
  // A week of acks and a command now and then: the logs stay small and keep
  // the newest entries in order, while the counts go on.
  SimPeer p(unpaced());
  // The literals ending in 10007 below depend on LogKept being 2000, since 5 * 2000 + 7 = 10007.
  // Changing the constant means changing them too.
  const int lines = 5 * static_cast<int>(SimulatedTnc::LogKept) + 7;
  for (int k = 1; k <= lines; ++k) {
    p.tnc->write(":K1ABC    :ack" + std::to_string(k) + "\r");
    p.tnc->write("\x03MYALIAS A" + std::to_string(k) + "\rK\r");
  }
  EXPECT_EQ(p.tnc->transmissionCount(), lines);
  // Each pass gives two commands, MYALIAS and K; the Ctrl-C before them is not counted.
  EXPECT_EQ(p.tnc->commandCount(), 2L * lines);
  // The range leaves room for trimming in batches: a log may grow to twice LogKept before old
  // entries go, but must not drop below LogKept.
  for (size_t size : {p.tnc->transcript().size(), p.tnc->commands().size()}) {
    EXPECT_GE(size, SimulatedTnc::LogKept);
    EXPECT_LE(size, 2 * SimulatedTnc::LogKept);
  }
  const std::vector<SimTransmission>& t = p.tnc->transcript();
  EXPECT_EQ(t.back().text, ":K1ABC    :ack10007");
  // Entry k must carry the number lines - size + 1 + k, which makes the last one equal to lines.
  // With 2007 entries kept, entry 1 would be ack8002. A gap or a swap inside the log would show
  // here.
  for (size_t k = 1; k < t.size(); ++k)
    ASSERT_EQ(t[k].text, ":K1ABC    :ack" + std::to_string(lines - t.size() + 1 + k)) << k;
  EXPECT_EQ(p.tnc->commands().back(), "K");
  EXPECT_EQ(p.tnc->setting("MYALIAS"), "A10007");
}

TEST(SimulatedTnc, PortEscapesChooseTheRadioPort) {
  SimPeer p(unpaced());
  p.tnc->write("|A>one\r~a>two\r");
  // This escape comes without a carriage return: it neither changes the port, which stays HF from
  // "~a", nor ends up in the text that follows.
  p.tnc->write("|0");
  p.tnc->write(">three\r");
  ASSERT_EQ(p.tnc->transcript().size(), 3u);
  EXPECT_EQ(p.tnc->transcript()[0].port, "VHF");
  EXPECT_EQ(p.tnc->transcript()[0].text, ">one");
  EXPECT_EQ(p.tnc->transcript()[1].port, "HF");
  EXPECT_EQ(p.tnc->transcript()[2].port, "HF");
  EXPECT_EQ(p.tnc->transcript()[2].text, ">three");
}

TEST(SimulatedTnc, TrafficFileTimes) {
  // "+2" counts from the line before, "@10" from the start of the play, and a line without a time
  // comes together with its predecessor. The .text and .hex lines are sent without CR LF, while
  // .line takes the rest literally, so its "+" is not read as a time.
  const std::string traffic =
      "# monitor lines\n"
      "\n"
      "+2 A>APRS:>first\n"
      "B>APRS:>right after\r\n"
      "@10 C>APRS:>ten seconds in\n"
      "+1 .text cmd:\n"
      ".hex 00 41 ff\n"
      ".line +not a time\n";
  SimPeer p(unpaced(), traffic);
  EXPECT_EQ(p.drain(), "");
  p.clock.advance(2);
  EXPECT_EQ(p.drain(), "A>APRS:>first\r\nB>APRS:>right after\r\n");
  p.clock.advance(7.9);
  EXPECT_EQ(p.drain(), "");
  p.clock.advance(0.1);
  EXPECT_EQ(p.drain(), "C>APRS:>ten seconds in\r\n");
  p.clock.advance(1);
  // The length 7 is needed because the text holds a zero byte, and the literal is split so that
  // the "A" is not read as part of the hex escape.
  EXPECT_EQ(p.drain(), std::string("cmd:\x00" "A\xff", 7) + "+not a time\r\n");
  EXPECT_EQ(p.tnc->trafficLeft(), 0);
}

TEST(SimulatedTnc, SpeedAndLoop) {
  SimTncOptions o = unpaced();
  o.speed = 10;
  o.loop = true;
  SimPeer p(o, "+10 A>APRS:>x\n");
  p.clock.advance(1);
  EXPECT_EQ(p.drain(), "A>APRS:>x\r\n");
  // At speed 10 the "+10" takes 1 s, so the second play is heard at 1 + 1 + 1 = 3 s and a third
  // not before 5 s. At 4 s there is exactly one line to read.
  p.clock.advance(3);  // next play starts a second after the last line
  EXPECT_EQ(p.drain(), "A>APRS:>x\r\n");
}

// A rush of 60 s: everything of the first minute at once, the rest a minute
// early, and a second play of a looped file at its own pace.
TEST(SimulatedTnc, RushPlaysTheFirstSecondsAtOnce) {
  SimTncOptions o = unpaced();
  o.rush = 60;
  o.loop = true;
  SimPeer p(o, "@5 A>APRS:>a\n@50 B>APRS:>b\n+10 C>APRS:>c\n+5 D>APRS:>d\n@90 E>APRS:>e\n");
  // C stands at 50 + 10 = 60 s, exactly on the limit, and still belongs to the rush.
  EXPECT_EQ(p.drain(), "A>APRS:>a\r\nB>APRS:>b\r\nC>APRS:>c\r\n");
  p.clock.advance(4.9);
  EXPECT_EQ(p.drain(), "");
  p.clock.advance(0.1);  // D was 65 s in: 5 s after the start
  EXPECT_EQ(p.drain(), "D>APRS:>d\r\n");
  p.clock.advance(25);   // E was 90 s in: 30 s after the start
  EXPECT_EQ(p.drain(), "E>APRS:>e\r\n");
  p.clock.advance(5.9);  // the next play begins a second later, unrushed: A 5 s into it
  EXPECT_EQ(p.drain(), "");
  p.clock.advance(0.1);
  EXPECT_EQ(p.drain(), "A>APRS:>a\r\n");
}

TEST(SimulatedTnc, BytesComeAtTheSerialRate) {
  SimTncOptions o = unpaced();
  o.baud = 1200;  // 120 bytes a second
  // With CR LF the line is 120 bytes, exactly one second at this rate.
  const std::string line(118, 'x');
  SimPeer p(o, line + "\n");
  p.clock.advance(0.5);
  EXPECT_EQ(p.tnc->waiting(), 60);
  p.clock.advance(0.5);
  EXPECT_EQ(p.drain().size(), 120u);
}

TEST(SimulatedTnc, TrafficFilePlayedAsItIsRead) {
  // The file is read while it plays, and again from its start on each loop;
  // the lines come at the same times as from memory.
  IntakeStation s;
  s.home.write("loop.trf",
               "# two plays\n"
               "+2 A>APRS:>first\n"
               "B>APRS:>right after\r\n"
               "@10 C>APRS:>ten seconds in\n");
  const std::string path = s.home.str() + "/loop.trf";
  size_t lines = 0;
  std::string error;
  ASSERT_TRUE(CheckSimTrafficFile(path, lines, error)) << error;
  EXPECT_EQ(lines, 3u);
  SimTncOptions o = unpaced();
  o.loop = true;
  FakeClock clock{DateTime{2026, 1, 1, 12, 0, 0}};
  // This constructor takes the path and the line count found by CheckSimTrafficFile, so the check
  // has to run first. Comment lines are not in the count.
  SimulatedTnc tnc(clock, o, path, lines);
  auto drain = [&] { return tnc.read(tnc.waiting()); };
  struct Step {
    double advance;
    const char* heard;
    int left;
  } steps[] = {
      {1.9, "", 3},
      {0.1, "A>APRS:>first\r\nB>APRS:>right after\r\n", 1},
      {8, "C>APRS:>ten seconds in\r\n", 3},  // the file starts again
      {2.9, "", 3},  // the next play starts a second after the last line
      {0.1, "A>APRS:>first\r\nB>APRS:>right after\r\n", 1},
      {8, "C>APRS:>ten seconds in\r\n", 3},
  };
  // In a looped file trafficLeft goes back to 3 as soon as the last line is heard, not when the
  // next play begins. That play starts at 11 s, so its "+2" line is due at 13 s.
  for (const Step& st : steps) {
    clock.advance(st.advance);
    EXPECT_EQ(drain(), st.heard);
    EXPECT_EQ(tnc.trafficLeft(), st.left);
  }
}

TEST(SimulatedTnc, MalformedTrafficFileIsNotStarted) {
  IntakeStation s;
  s.home.write("bad.trf", "A>B:>ok\n.hex 4G\n");
  size_t lines = 0;
  std::string error;
  EXPECT_FALSE(CheckSimTrafficFile(s.home.str() + "/bad.trf", lines, error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
  SerialService& ser = s.st.io.serial;
  // The "sim:" mapping needs this registration, which also names the directory where the traffic
  // files are found.
  registerSimulatedTnc(ser, *s.st.io.clock, s.home.str());
  ser.setMapping(3, "sim:bad.trf");
  EXPECT_FALSE(ser.open(1, 3, 9600));
}

TEST(SimulatedTnc, TellsWhenItsNextBytesAreDue) {
  SimTncOptions o;
  o.baud = 1000;  // 100 bytes a second
  o.hearOwnDelay = -1;
  SimPeer p(o, "+5 " + std::string(48, 'x') + "\n");  // 50 bytes with CR LF
  EXPECT_DOUBLE_EQ(p.tnc->dataDueIn(), 5);
  p.clock.advance(5.25);
  EXPECT_EQ(p.tnc->dataDueIn(), 0) << "the first bytes are there";
  EXPECT_EQ(p.drain().size(), 25u);
  // Once a line is partly read, the time given runs to its last byte rather than to the next one:
  // 25 bytes remain at 100 a second, so 0.25 s.
  EXPECT_NEAR(p.tnc->dataDueIn(), 0.25, 1e-6) << "the rest of the line on the wire";
  p.clock.advance(0.25);
  EXPECT_EQ(p.tnc->dataDueIn(), 0) << "the whole line is there to read";
  p.drain();
  EXPECT_LT(p.tnc->dataDueIn(), 0) << "nothing more to come";
}

TEST(SimulatedTnc, AStationOfTheTrafficFileAcknowledgesOnTheHearingAsked) {
  // K1ABC is to answer the second hearing of a message, 1.5 s after it. The messages to another
  // station and without a number bring no answer, nor do they use up a hearing of message 10.
  SimPeer p(unpaced(), ".ack K1ABC 2 1.5\n");
  p.tnc->write("\x03MYCALL W1AW\rK\r");
  p.drain();
  p.tnc->write(":K1ABC    :hello    {10}\r");
  p.tnc->write(":N2XYZ    :not asked{11}\r");
  p.tnc->write(":K1ABC    :no number\r");
  p.clock.advance(5);
  EXPECT_EQ(p.drain(), "") << "K1ABC answers on the second hearing only";
  p.tnc->write(":K1ABC    :hello    {10}\r");
  p.clock.advance(1.4);
  EXPECT_EQ(p.drain(), "");
  p.clock.advance(0.2);
  EXPECT_EQ(p.drain(), "K1ABC>APRS,DIGI*::W1AW     :ack10\r\n");
  p.tnc->write(":K1ABC    :hello    {10}\r");
  p.clock.advance(5);
  EXPECT_EQ(p.drain(), "") << "and only once";

  std::vector<SimTrafficLine> lines;
  std::string error;
  EXPECT_FALSE(ParseSimTraffic("A>B:>ok\n.ack K1ABC x\n", lines, error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
  EXPECT_FALSE(ParseSimTraffic(".ack \n", lines, error)) << "no station named";
}

TEST(SimulatedTnc, MalformedTrafficIsReported) {
  std::vector<SimTrafficLine> lines;
  std::string error;
  EXPECT_FALSE(ParseSimTraffic("A>B:>ok\n.hex 4G\n", lines, error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
}

TEST(SimulatedTnc, MappingArgument) {
  struct ArgCase {
    const char* arg;
    bool ok;
    const char* file;
    double echo;
    const char* digi;
    double speed;
    bool loop;
    int baud;
  };
  // An option not given keeps its default: echo after 3 s, digipeater DIGI, speed 1, no loop. The
  // baud rate stays at the 4800 set by the caller unless baud= replaces it, and the digipeater
  // name is turned into capitals.
  const ArgCase cases[] = {
      {"traffic.txt", true, "traffic.txt", 3, "DIGI", 1, false, 4800},
      {"traffic.txt echo=off digi=wide1 speed=10 loop baud=0", true, "traffic.txt", -1, "WIDE1", 10, true, 0},
      {"traffic.txt rush=1800 loop", true, "traffic.txt", 3, "DIGI", 1, true, 4800},
      {"traffic.txt rush=-5", false, "", 0, "", 0, false, 0},
      {"echo=1.5", true, "", 1.5, "DIGI", 1, false, 4800},
      {"", true, "", 3, "DIGI", 1, false, 4800},
      {"traffic.txt colour=red", false, "", 0, "", 0, false, 0},
  };
  for (const ArgCase& c : cases) {
    SCOPED_TRACE(c.arg);
    SimTncOptions o;
    o.baud = 4800;
    std::string file, error;
    ASSERT_EQ(ParseSimArgument(c.arg, file, o, error), c.ok);
    // After a refused argument the outputs are not compared, so the remaining columns of those
    // rows are only fillers.
    if (!c.ok) continue;
    EXPECT_EQ(file, c.file);
    EXPECT_DOUBLE_EQ(o.hearOwnDelay, c.echo);
    EXPECT_EQ(o.digipeater, c.digi);
    EXPECT_DOUBLE_EQ(o.speed, c.speed);
    EXPECT_EQ(o.loop, c.loop);
    EXPECT_EQ(o.baud, c.baud);
  }
}

TEST(SimulatedTnc, OpensAsAComPortMapping) {
  IntakeStation s;
  s.home.write("demo.txt", "+1 K1ABC>APRS,WIDE*:>hello from the sim\n");
  SerialService& ser = s.st.io.serial;
  registerSimulatedTnc(ser, *s.st.io.clock, s.home.str());
  ser.setMapping(3, "sim:demo.txt baud=0");
  // The first number is the port used by later calls such as waiting(1); the second is the COM
  // number that setMapping tied to the simulator.
  ASSERT_TRUE(ser.open(1, 3, 9600));
  s.clock().advance(1);
  // With baud=0 the whole line is waiting once its second has passed, so a single PollTnc call can
  // bring it to the view ring.
  ASSERT_GT(ser.waiting(1), 5);
  PollTnc(s.st);
  EXPECT_EQ(s.st.viewRing[0], "K1ABC>APRS,WIDE*:>hello from the sim");
  ser.setMapping(4, "sim:missing.txt");
  EXPECT_FALSE(ser.open(2, 4, 9600));
}

}  // namespace
}  // namespace tarvo::testing
