/*
 * Feeds monitor lines to the decode tool and checks the tab-separated answer for each: a result
 * word, a table slot, the station's record and its status. Most tests run the tool in memory
 * through string streams and split its output into lines and then columns. They share no state
 * beyond a scratch home directory made anew in each test. Within one run order matters, since the
 * simulated clock, the slots and the duplicate check carry over from line to line. Other tests
 * call the escaping, trimming and option parsing directly, and the last runs the real binary
 * through the shell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "station/decode_tool.h"
#include "support/station_fixture.h"

namespace tarvo::testing {
namespace {

// Each call is a run of its own: slots, clock and random placement start afresh, so equal options
// and input give equal output. The exit status is checked with EXPECT because ASSERT cannot be
// used in a function that returns a value.
std::vector<std::string> runTool(const DecodeToolOptions& o, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_EQ(RunDecodeTool(o, in, out), 0);
  std::vector<std::string> lines;
  std::istringstream back(out.str());
  for (std::string l; std::getline(back, l);) lines.push_back(l);
  return lines;
}

// N tabs give N + 1 columns, so a trailing tab yields an empty last column and an empty line
// yields one empty column. Splitting on every tab is sound only because the tool writes a tab
// inside a field as \x09.
std::vector<std::string> columns(const std::string& line) {
  std::vector<std::string> c;
  std::string cur;
  for (char ch : line) {
    if (ch == '\t') {
      c.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  c.push_back(cur);
  return c;
}

// Only the home directory is set; the rest keeps its defaults. The TempHome must outlive every run
// made with these options.
DecodeToolOptions scratchOptions(const TempHome& home) {
  DecodeToolOptions o;
  o.home = home.str();
  return o;
}

// The input holds eight line feeds, so eight answers are due, whatever the lines contain. A
// carriage return does not end a line: the fourth, with two of them before "extra", still gets one
// answer. Lines are 10 s apart, so the eighth comes 70 s after the first and its record says 1201
// where the first says 1200.
TEST(DecodeTool, OneLineOutForEveryLineIn) {
  TempHome home;
  std::string input =
      "N0CA>APRS:!4903.50N/07201.75W-Test\n"
      "\n"
      "junk\r\n"
      "N0CA>APRS:!4903.50N/07201.75W-Test\r\rextra\n" +
      std::string(3000, 'x') + "\n" + "N0CB>APRS,WIDE:" + std::string(600, '!') + "\n" +
      std::string("\x01\x02\x7f\xff\t:>\n", 8) + "N0CC>S32U6T:`dI(oXt>/Hi\n";
  std::vector<std::string> out = runTool(scratchOptions(home), input);
  ASSERT_EQ(out.size(), 8u);
  for (const std::string& l : out) EXPECT_EQ(columns(l).size(), 4u) << l;

  std::vector<std::string> first = columns(out[0]);
  EXPECT_EQ(first[0], "Pos:");
  EXPECT_EQ(first[1], "1");
  EXPECT_EQ(first[2], "N0CA      !011200z4903.50N/07201.75W-Test");
  EXPECT_EQ(columns(out[1])[1], "-1");
  EXPECT_EQ(columns(out[7])[2], "N0CC      /011201z3325.64N/07245.12W>088/036/Mic-E/M3/Returning.");
}

TEST(DecodeTool, ControlBytesAreWrittenEscaped) {
  struct Case {
    const char* name;
    std::string text;
    std::string written;
  };
  // Control bytes are put on both sides of the 8 and 16 byte marks, where a scan by blocks could
  // miss one. Literals such as "\x01" "ab" are split because a hex escape would otherwise swallow
  // the following a and b as digits. The NUL case passes its length, as a plain C string would end
  // at the NUL.
  const Case cases[] = {
      {"plain", "N0CA !4903.50N\\07201.75W#", "N0CA !4903.50N\\07201.75W#"},
      {"a terminal escape", "a\x1b[2Jb", "a\\x1B[2Jb"},
      {"a tab, a bell and a delete", "\t\x07\x7f", "\\x09\\x07\\x7F"},
      {"a NUL", std::string("x\0y", 3), "x\\x00y"},
      {"bytes above 127 as they are", "\xb0\xff", "\xb0\xff"},
      {"past the first eight bytes, twice", "0123456789\x01" "ab\x7f", "0123456789\\x01ab\\x7F"},
      {"nothing but control bytes", "\r\n", "\\x0D\\x0A"},
      {"sixteen plain bytes", "0123456789abcdef", "0123456789abcdef"},
      {"the sixteenth byte", "0123456789abcde\x1f", "0123456789abcde\\x1F"},
      {"the last of seventeen", "0123456789abcdef\x7f", "0123456789abcdef\\x7F"},
      {"in the second sixteen of forty", "0123456789abcdef0123\x0b" "56789abcdef0123456789",
       "0123456789abcdef0123\\x0B56789abcdef0123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlBytes(c.text), c.written) << c.name;

  // A received packet that tries to clear the screen comes out as text.
  TempHome home;
  std::vector<std::string> out =
      runTool(scratchOptions(home), "N0CA>APRS:!4903.50N/07201.75W-x\x1b[2J\x03y\n");
  ASSERT_EQ(out.size(), 1u);
  // The record shows dots, not \x1B and \x03: decoding has already replaced the control bytes by
  // the time the field is written.
  EXPECT_EQ(columns(out[0])[2], "N0CA      !011200z4903.50N/07201.75W-x.[2J.y");
}

TEST(DecodeTool, LinesMeetThePortsRules) {
  // Each line as the TNC port would hand it on: leading control bytes but
  // code 2 go, a long packet is long, a backlog of 4,096 bytes or more is a
  // flood dropped unread, and a CR inside is dropped.
  struct Case {
    const char* name;
    std::string line;
    std::string word, slot, record;
  };
  // All cases go through one run, so their order is part of the expected values. Lines refused as
  // Long or Hrd: take no slot but still use up clock time: N0CG, the seventh line, gets slot 3 and
  // the time 1201, 60 s after the first. The prefix "N0CE>APRS:>" is 11 bytes, so 4,084 more make
  // 4,095, and the next case reaches 4,096.
  const Case cases[] = {
      {"leading control bytes", "\x01\x05N0CA>APRS:!4903.50N/07201.75W-Test", "Pos:", "1",
       "N0CA      !011200z4903.50N/07201.75W-Test"},
      {"a leading code 2", "\x02N0CB>APRS:!4903.50N/07201.75W-Test", "Pos:", "2",
       "N0CB      !011200z4903.50N/07201.75W-Test"},
      {"a status of 504 bytes", "N0CC>APRS:>" + std::string(490, 's') + "END", "Long", "-1", ""},
      {"past the reader's cut", "N0CD>APRS:!4903.50N/07201.75W-" + std::string(600, 'c'), "Long", "-1", ""},
      {"one byte short of a flood", "N0CE>APRS:>" + std::string(4084, 't'), "Long", "-1", ""},
      {"a flood", "N0CF>APRS:>" + std::string(4085, 'u'), "Hrd:", "-1", ""},
      {"a carriage return inside", "N0CG>AP\rRS:!4903.50N/07201.75W-Test", "Pos:", "3",
       "N0CG      !011201z4903.50N/07201.75W-Test"},
  };
  TempHome home;
  std::string input;
  for (const Case& c : cases) input += c.line + "\n";
  std::vector<std::string> out = runTool(scratchOptions(home), input);
  // Must stop the test on a mismatch, since the loop uses the output index on cases too.
  ASSERT_EQ(out.size(), std::size(cases));
  for (size_t i = 0; i < out.size(); ++i) {
    std::vector<std::string> got = columns(out[i]);
    ASSERT_EQ(got.size(), 4u) << cases[i].name;
    EXPECT_EQ(got[0], cases[i].word) << cases[i].name;
    EXPECT_EQ(got[1], cases[i].slot) << cases[i].name;
    EXPECT_EQ(got[2], cases[i].record) << cases[i].name;
  }
}

TEST(DecodeTool, FieldsLoseTheirTrailingBlanks) {
  struct Case {
    const char* name;
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"all blanks, over two words", std::string(19, ' '), ""},
      {"no blanks", "0123456789abcdefg", "0123456789abcdefg"},
      {"blanks inside stay", "a  b   ", "a  b"},
      {"a blank run across words", "x" + std::string(20, ' '), "x"},
      {"the last word's first byte", "01234567" "8" + std::string(7, ' '), "012345678"},
      {"the last word's last byte", "0123456789abcdef", "0123456789abcdef"},
      {"a control byte before the blanks", "a\x01   ", "a\\x01"},
      {"a tab is no blank", "ab\t", "ab\\x09"},
  };
  for (const Case& c : cases) {
    // The text already there shows that the field is appended and that trimming stops at the
    // field's own start: a field of blanks must leave just ">".
    std::string out = ">";
    AppendField(out, c.text);
    EXPECT_EQ(out, ">" + c.field) << c.name;
  }
}

TEST(DecodeTool, ClockStepAndDuplicates) {
  TempHome home;
  DecodeToolOptions o = scratchOptions(home);
  const std::string twice = "N0CA>APRS:!4903.50N/07201.75W-a\nN0CA>APRS:!4903.50N/07201.75W-a\n";
  EXPECT_EQ(columns(runTool(o, twice)[1])[0], "Pos:");  // 10 s apart
  o.step = 1;
  EXPECT_EQ(columns(runTool(o, twice)[1])[0], "DUP:");
  o.clock = "2026-03-04 05:06:00";
  // Columns count from 1: the call fills 1 to 10, the data type is at 11 and the day, hour and
  // minute follow, so the 4th at 05:06 reads "!040506z".
  EXPECT_EQ(mid(columns(runTool(o, twice)[0])[2], 11, 8), "!040506z");
}

TEST(DecodeTool, OwnCallAndPosition) {
  TempHome home;
  DecodeToolOptions o = scratchOptions(home);
  o.call = "W1AW";
  o.position = "4130.50N/07215.25W";
  std::vector<std::string> out = runTool(o, "W1AW>APRS:!4903.50N/07201.75W-\nN0NEW>APRS,W1AW*:>hi\n");
  // A packet from the configured call is reported as the station's own.
  EXPECT_EQ(columns(out[0])[0], "My:");
  // The own station is not a heard digipeater: nothing is placed beside it.
  EXPECT_EQ(mid(columns(out[1])[2], 19, 7), "0000.00");
}

TEST(DecodeTool, Options) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--decode"}, true},
      {{"--decode", "--call", "W1AW-9", "--step", "2", "--seed", "7"}, true},
      {{"--decode", "--position", "4130.50N/07215.25W", "--clock", "2026-02-03 04:05:06"}, true},
      {{"--decode", "--position", "4130.50X/07215.25W"}, false},
      {{"--decode", "--clock", "yesterday"}, false},
      {{"--decode", "--call", "MUCH-TOO-LONG"}, false},
      {{"--decode", "--step"}, false},
      {{"--decode", "--frobnicate", "1"}, false},
  };
  for (const Case& c : cases) {
    DecodeToolOptions o;
    std::string error;
    EXPECT_EQ(ParseDecodeToolOptions(c.args, o, error), c.ok) << c.args.back();
    // The error text must be set exactly when parsing fails; both variables are new for each case,
    // so nothing is left over from the one before.
    EXPECT_EQ(error.empty(), c.ok);
  }
  DecodeToolOptions o;
  std::string error;
  ASSERT_TRUE(ParseDecodeToolOptions({"--call", "W1AW-9", "--step", "2", "--seed", "7"}, o, error));
  EXPECT_EQ(o.call, "W1AW-9");
  EXPECT_EQ(o.step, 2);
  EXPECT_EQ(o.seed, 7u);
}

TEST(DecodeTool, SeedChoosesTheVicinityPlacement) {
  TempHome home;
  DecodeToolOptions o = scratchOptions(home);
  // N0NEW sends no position, but the starred DIGI1 relayed it and has one, so N0NEW is placed at
  // random near DIGI1. The seed fixes that place.
  const std::string lines = "DIGI1>APRS:!4500.50N/09300.50W#\nN0NEW>APRS,DIGI1*:>hi\n";
  std::string a = runTool(o, lines)[1], b = runTool(o, lines)[1];
  EXPECT_EQ(a, b);
  o.seed = 99;
  EXPECT_NE(runTool(o, lines)[1], a);
  // The mark starts at column 37, where a reported position has its symbol.
  EXPECT_EQ(mid(columns(a)[2], 37, 9), ".vicinity");
}

// The input is read in large blocks: lines that straddle a block, empty
// lines and a last line without a line feed each get the answer they get one
// at a time.
TEST(DecodeTool, LinesAcrossInputBlocks) {
  TempHome home;
  DecodeToolOptions o = scratchOptions(home);
  std::vector<std::string> lines;
  for (int i = 0; lines.size() < 4000; ++i) {
    // The varying text length, 0 to 96 bytes, moves the line ends about relative to the block
    // ends.
    lines.push_back("N" + std::to_string(i % 300) + "CA>APRS:!4903.50N/07201.75W-" + std::string(i % 97, 'x'));
    if (i % 500 == 0) lines.push_back("");
  }
  lines.push_back(std::string(70000, 'y'));  // longer than a block
  lines.push_back("N0CA>APRS:>last, no line feed");
  std::string input;
  for (const std::string& l : lines) input += l + "\n";
  // Drops the final line feed, so the last line is ended by the end of input alone.
  input.pop_back();
  ASSERT_GT(input.size(), 3u * 65536);

  // One session takes all the lines in order, because each answer depends on the clock and tables
  // left by those before it.
  DecodeSession oneByOne(o);
  std::vector<std::string> want;
  for (const std::string& l : lines) want.push_back(oneByOne.decode(l));
  std::vector<std::string> got = runTool(o, input);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(mid(columns(got.back())[3], 8), ">last, no line feed");  // after the time heard
}

// The program itself, as the README shows it.
TEST(DecodeTool, ProgramReadsStandardInput) {
  TempHome home;
  home.write("in.txt", "N0CA>APRS:!4903.50N/07201.75W-Test\nnot a packet\n");
  std::string in = home.str() + "/in.txt", out = home.str() + "/out.txt";
  // The paths are quoted for the shell, which also does the redirection.
  std::string cmd = std::string("\"") + TARVO_BINARY + "\" --decode --home \"" + home.str() + "\" < \"" + in +
                    "\" > \"" + out + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream f(out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  // The trailing tab stands before an empty status column.
  EXPECT_EQ(lines[0], "Pos:\t1\tN0CA      !011200z4903.50N/07201.75W-Test\t");
}

}  // namespace
}  // namespace tarvo::testing
