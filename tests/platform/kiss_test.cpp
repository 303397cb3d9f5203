/*
 * Checks the conversions beneath the KISS port as pure functions on byte strings: AX.25 frames to
 * monitor lines, converse lines to UI frames, and KISS framing both ways. Most tests are tables in
 * which hex bytes written by hand stand beside the expected text, so neither direction is checked
 * only against the other. The decoder is the one part with state: it collects bytes over several
 * feeds and returns the frames each feed completes, so the cases cut its input at awkward places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kiss.h"
#include "support/hex_bytes.h"

namespace tarvo::testing {
namespace {

// Addresses of the cases, 7 bytes each (characters shifted left one bit,
// then the SSID byte: H or C bit 80, reserved bits 60, SSID << 1, 01 on the
// last address).
#define APRS_DEST "82a0a4a64040e0"
// String literals, so that neighbours join into one hex string. This one and the next differ only
// in bit 01 of the SSID byte (60 against 61): the source ends the address list only when no
// digipeater follows. The second character is a zero, 30 shifted to 60.
#define N0CALL_SRC "9c608682989860"
#define N0CALL_LAST "9c608682989861"
#define WIDE1_1 "ae92888a624062"
#define WIDE2_1_LAST "ae92888a644063"
#define UI "03f0"

// The line is empty whenever the fate is not Line, so a rejected frame may not leave partial text
// behind.
struct FrameCase {
  const char* name;
  std::string frame;
  FrameFate fate;
  std::string line;
};

// The star goes on the last repeated digipeater only: with e2 on the first and e1 on the second,
// both have bit 80 but just the second is marked. SSID 0 is left out of the line, and a LF that
// ends the info is not kept.
const std::vector<FrameCase>& frameCases() {
  // Built once, at the first call. The case with raw info bytes gives its length, 13 characters of
  // text plus 4 bytes, because the 00 among them would otherwise end the string.
  static const std::vector<FrameCase> cases = {
      // The first two frames are as Dire Wolf sent them on its KISS port for
      // these two lines of gen_packets (which ends the info with a LF).
      {"two digipeaters, both repeated",
       hex("82a0a4a64040e0 966282848640e0 ae92888a6240e2 ae92888a6440e1 03f0"
           "21343930332e35304e2f30373230312e3735572d5465737420310a"),
       FrameFate::Line, "K1ABC>APRS,WIDE1-1,WIDE2*:!4903.50N/07201.75W-Test 1"},
      {"SSID 15 source, first digipeater repeated",
       hex("82a0b4626466e0 966282848640fe 9c6088928e40e6 ae92888a644063 03f0"
           "3e73746174757320746578740a"),
       FrameFate::Line, "K1ABC-15>APZ123,N0DIG-3*,WIDE2-1:>status text"},
      {"no digipeaters", hex(APRS_DEST N0CALL_LAST UI "3e6869"), FrameFate::Line,
       "N0CALL>APRS:>hi"},
      {"destination SSID 1, source SSID 0 with its C bit",
       hex("82a0a4a64040e2 9c6086829898e1" UI "3e"), FrameFate::Line, "N0CALL>APRS-1:>"},
      {"SSIDs 9 and 10", hex("82a0a4a64040f2 9c608682989875" UI "3e"), FrameFate::Line,
       "N0CALL-10>APRS-9:>"},
      {"one digipeater not repeated", hex(APRS_DEST N0CALL_SRC WIDE2_1_LAST UI "3e"),
       FrameFate::Line, "N0CALL>APRS,WIDE2-1:>"},
      {"one digipeater repeated", hex(APRS_DEST N0CALL_SRC "ae92888a6440e3" UI "3e"),
       FrameFate::Line, "N0CALL>APRS,WIDE2-1*:>"},
      {"eight digipeaters, the sixth repeated",
       hex(APRS_DEST N0CALL_SRC "88624040404060 88644040404060 88664040404060 88684040404060"
           "886a40404040e0 886c4040404060 886e4040404060 88704040404061" UI "3e"),
       FrameFate::Line, "N0CALL>APRS,D1,D2,D3,D4,D5*,D6,D7,D8:>"},
      {"nine digipeaters",
       hex(APRS_DEST N0CALL_SRC "88624040404060 88644040404060 88664040404060 88684040404060"
           "886a4040404060 886c4040404060 886e4040404060 88704040404060 88724040404061" UI
           "3e"),
       FrameFate::BadAddress, ""},
      {"UI with the poll bit", hex(APRS_DEST N0CALL_LAST "13f0" "3e"), FrameFate::Line,
       "N0CALL>APRS:>"},
      {"info cut at CR", hex(APRS_DEST N0CALL_LAST UI "3e610d62"), FrameFate::Line,
       "N0CALL>APRS:>a"},
      {"info bytes kept as they are", hex(APRS_DEST N0CALL_LAST UI "3ec000db7f"),
       FrameFate::Line, std::string("N0CALL>APRS:>\xc0\x00\xdb\x7f", 17)},
      {"empty info", hex(APRS_DEST N0CALL_LAST UI), FrameFate::Line, "N0CALL>APRS:"},
      {"SABM", hex(APRS_DEST N0CALL_LAST "3f"), FrameFate::NotUi, ""},
      {"I frame", hex(APRS_DEST N0CALL_LAST "00f0" "41"), FrameFate::NotUi, ""},
      {"lower-case letter", hex("82a0a4a64040e0 dc608682989861" UI "3e"),
       FrameFate::BadAddress, ""},
      {"blank inside a call", hex("82a0a4a64040e0 9c408682989861" UI "3e"),
       FrameFate::BadAddress, ""},
      {"empty call", hex("82a0a4a64040e0 40404040404061" UI "3e"), FrameFate::BadAddress, ""},
      {"extension bit on the destination", hex("82a0a4a64040e1" UI "3e"),
       FrameFate::BadAddress, ""},
      {"extension bit inside a call", hex("83a0a4a64040e0" N0CALL_LAST UI "3e"),
       FrameFate::BadAddress, ""},
      {"cut inside an address", hex("82a0a4a64040e0 9c6086"), FrameFate::Short, ""},
      {"no extension bit, ends after two addresses", hex(APRS_DEST N0CALL_SRC),
       FrameFate::Short, ""},
      {"UI without PID", hex(APRS_DEST N0CALL_LAST "03"), FrameFate::Short, ""},
      {"nothing", "", FrameFate::Short, ""},
  };
  return cases;
}

TEST(Ax25Frames, BecomeTheMonitorLinesOfATextModeTnc) {
  for (const FrameCase& c : frameCases()) {
    SCOPED_TRACE(c.name);
    MonitorLine m = FrameToMonitorLine(c.frame);
    EXPECT_EQ(m.fate, c.fate);
    EXPECT_EQ(m.line, c.line);
  }
}

TEST(Ax25Frames, ConverseLinesBecomeUiFrames) {
  struct SendCase {
    const char* name;
    const char* source;
    const char* destination;
    const char* path;
    const char* info;
    std::string frame;  // "" when it cannot be framed
  };
  // A source SSID byte of 7f is 60 plus 15 shifted left (1e) plus the end bit 01. What does not
  // fit, such as a seventh letter, SSID 16 or a ninth digipeater, is refused outright and not
  // shortened.
  const SendCase cases[] = {
      {"no path", "N0CALL", "APRS", "", ">hi", hex(APRS_DEST N0CALL_LAST UI "3e6869")},
      {"the usual path", "N0CALL", "APRX46", "WIDE1-1,WIDE2-1", "!",
       hex("82a0a4b0686ce0" N0CALL_SRC WIDE1_1 WIDE2_1_LAST UI "21")},
      {"source SSID 15, lower case", "n0call-15", "APRS", "", ">",
       hex(APRS_DEST "9c60868298987f" UI "3e")},
      {"destination SSID", "N0CALL", "APRS-1", "", ">", hex("82a0a4a64040e2" N0CALL_LAST UI "3e")},
      {"eight digipeaters", "N0CALL", "APRS", "D1,D2,D3,D4,D5,D6,D7,D8", "",
       hex(APRS_DEST N0CALL_SRC "88624040404060 88644040404060 88664040404060 88684040404060"
           "886a4040404060 886c4040404060 886e4040404060 88704040404061" UI)},
      {"nine digipeaters", "N0CALL", "APRS", "D1,D2,D3,D4,D5,D6,D7,D8,D9", "", ""},
      {"call of seven", "N0CALLX", "APRS", "", ">", ""},
      {"SSID 16", "N0CALL-16", "APRS", "", ">", ""},
      {"dash without SSID", "N0CALL-", "APRS", "", ">", ""},
      {"repeated mark in the path", "N0CALL", "APRS", "WIDE*", ">", ""},
      {"empty call", "", "APRS", "", ">", ""},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> frame = UiFrame(c.source, c.destination, c.path, c.info);
    // An empty string can stand for refusal because a real frame has at least its two addresses.
    if (c.frame.empty()) {
      EXPECT_FALSE(frame.has_value());
    } else {
      ASSERT_TRUE(frame.has_value());
      EXPECT_EQ(*frame, c.frame);
    }
  }
}

TEST(KissFraming, EncodesDataFramesWithEscapes) {
  // Inside a frame c0 becomes db dc and db becomes db dd, so a bare c0 on the link is always a
  // frame boundary.
  EXPECT_EQ(KissEncode(hex("41c042db43")), hex("c0 00 41 dbdc 42 dbdd 43 c0"));
  // The port number sits in the upper half of the type byte: port 2 gives 20.
  EXPECT_EQ(KissEncode("A", 2), hex("c0 20 41 c0"));
  EXPECT_EQ(KissEncode("A", 12), hex("c0 dbdc 41 c0")) << "the type byte of port 12 is FEND";
}

TEST(KissFraming, DecodesWhateverPiecesTheLinkDelivers) {
  const std::string frame = hex(APRS_DEST N0CALL_LAST UI "3e6869");
  // The frame can be wrapped without escaping since it has neither a c0 nor a db byte.
  const std::string onLink = hex("c000") + frame + hex("c0");
  struct DecodeCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> frames;  // data frames completed, in order
    // Frames thrown away for their length; garbage, empty frames and parameter commands do not
    // count.
    int dropped;
  };
  // The length limit applies to the content without the type byte. One FEND may close a frame and
  // open the next, and an escape cut between two reads must still be joined.
  const DecodeCase cases[] = {
      {"one frame", {onLink}, {frame}, 0},
      {"split in three reads",
       {onLink.substr(0, 5), onLink.substr(5, 10), onLink.substr(15)}, {frame}, 0},
      {"garbage before the first FEND", {"junk\r\n" + onLink}, {frame}, 0},
      {"escapes", {hex("c0 00 41 dbdc 42 dbdd 43 c0")}, {hex("41c042db43")}, 0},
      {"escape split from its byte", {hex("c0 00 41 db"), hex("dc c0")}, {hex("41c0")}, 0},
      {"an unknown escape keeps the byte", {hex("c0 00 41 db 44 c0")}, {hex("4144")}, 0},
      {"shared FEND between frames", {hex("c0 00 41 c0 00 42 c0")}, {"A", "B"}, 0},
      {"empty frames between FENDs", {hex("c0 c0 c0 00 41 c0 c0")}, {"A"}, 0},
      {"parameter commands ignored", {hex("c0 01 19 c0 c0 00 41 c0")}, {"A"}, 0},
      {"port 1 data frame", {hex("c0 10 41 c0")}, {"A"}, 0},
      {"port 12 data frame, its type byte escaped", {hex("c0 dbdc 41 c0")}, {"A"}, 0},
      {"longest frame taken",
       {hex("c000") + std::string(Ax25FrameLimit, 'x') + hex("c0")},
       {std::string(Ax25FrameLimit, 'x')}, 0},
      {"one byte longer is dropped, the next frame still comes",
       {hex("c000") + std::string(Ax25FrameLimit + 1, 'x') + hex("c0"), onLink}, {frame}, 1},
      {"unfinished frame waits", {hex("c0 00 41 42")}, {}, 0},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new decoder for each case, since it keeps both a partial frame and the dropped count
    // between feeds.
    KissDecoder d;
    std::vector<std::string> got;
    for (const std::string& r : c.reads)
      for (const KissFrame& f : d.feed(r)) got.push_back(f.data);
    EXPECT_EQ(got, c.frames);
    EXPECT_EQ(d.dropped(), c.dropped);
  }
}

TEST(KissFraming, PortOfADataFrame) {
  KissDecoder d;
  // Type byte 30 is port 3 in the upper half and command 0, data, in the lower.
  std::vector<KissFrame> got = d.feed(hex("c0 30 41 c0"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].port, 3);
}

TEST(KissFraming, AResetDropsTheFrameCutOff) {
  KissDecoder d;
  d.feed(hex("c0 00 41"));
  d.reset();
  // After the reset, 42 lies outside a frame and is skipped. The FEND behind it still opens a
  // frame, which is why the next feed needs no FEND of its own.
  EXPECT_TRUE(d.feed(hex("42 c0")).empty());
  EXPECT_EQ(d.feed(hex("00 43 c0")).size(), 1u);
}

}  // namespace
}  // namespace tarvo::testing
