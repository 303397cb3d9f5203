/*
 * Checks how a station's own records become packets and how those packets reach the TNC. The first
 * half calls the pure builders with records in fixed columns and compares the resulting text, so a
 * shifted column shows at once. The second half runs the senders on a TransmitStation and reads
 * the bytes written to the TNC, the screen rows and the state they update. There a prompt has to
 * be fed before the call, or the sender finds a silent TNC and warns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "transmit/transmit.h"
#include "core/text.h"
#include "platform/tnc_commands.h"
#include "transmit/own_reports.h"
#include "transmit/tnc_writer.h"
#include "transmit_fixture.h"

namespace tarvo::testing {
namespace {

// A station record: call in 1-9, data type and stamp in 11-18, then the
// position, symbol, extension and comment from column 19.
std::string record(const std::string& from19, const std::string& type = "@011200z") {
  // The call is padded to 10 columns and the type with its stamp takes 8, which is what puts the
  // position at column 19. A type of another length would shift all that follows.
  return padTo("N0CALL", 10) + type + from19;
}

// A coordinate is scaled, rounded to a whole number and written in base 91 with 33 added to each
// digit. 49 30 N gives 40.5 x 4186 = 169533 = 20 x 91^2 + 43 x 91 + 0, hence "5L!" and a closing
// "!". Longitude 151.21 E gives 331.21 x 2093 = 693222.53, rounded up, so its last digit is 76,
// "m". The logarithms are cut instead: 46.9 counts as 46, "O", and 17.9 as 17, "2".
TEST(CompressPosition, PublishedFormsOfPositionAndCourseSpeed) {
  struct Case {
    const char* name;
    std::string record;
    const char* compressed;
  };
  const Case cases[] = {
      // 90 x 4186 = 376740 = 45 x 91^2 + 45 x 91 + 0, for both coordinates.
      {"latitude 0, longitude 0, no extension", record("0000.00N/00000.00W-"), "/NN!!NN!!-  !"},
      {"no extension: the comment follows the symbol", record("0000.00N/00000.00W-Home"),
       "/NN!!NN!!-  !Home"},
      {"course and speed 0, no range", record("0000.00N/00000.00W>000/000"), "/NN!!NN!!>!!!"},
      // The example of the published compressed format: 49 30 N, 72 45 W,
      // course 88 (88 / 4 = 22: "7"), speed 36 (ln 37 / ln 1.08 = 46.9: "O").
      {"course 088, speed 036", record("4930.00N/07245.00W>088/036Car"), "/5L!!<*e!>7O!Car"},
      {"unknown speed counts as 0", record("4930.00N/07245.00W>088/%%%"), "/5L!!<*e!>7!!"},
      // PHG5130: about 7.95 miles; ln(7.95 / 2) / ln 1.08 = 17.9: "2".
      {"PHG range", record("0000.00N/00000.00W#PHG5130Digi"), "/NN!!NN!!#{2!Digi"},
      {"overlay character and southern, eastern position", record("3352.20S\\15112.60E#"),
       "\\_Y#!tam!#  !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompressPosition(c.record), c.compressed);
  }
}

// Longitude is passed positive to the west, so Sydney has a negative one. For 77.5 W the distance
// from 180 W is 102.5 degrees: 5 fields of 20 ("F"), 1 square of 2, and 0.5 degrees left, which is
// 6 subsquares of 5 minutes ("g").
TEST(MaidenheadLocator, FieldSquareAndSubsquare) {
  struct Case {
    const char* name;
    double lat, lonWest;
    const char* locator;
  };
  const Case cases[] = {
      {"77.5 W, 39.5 N", 39.5, 77.5, "FM19gm"},
      {"the demo station, 39 N 77 W", 39, 77, "FM19ma"},
      {"0, 0", 0, 0, "JJ00aa"},
      {"Sydney, east and south", -33.87, -151.21, "QF56od"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MaidenheadLocator(c.lat, c.lonWest), c.locator);
  }
}

// A report keeps the record's stamp behind "@" when a GPS is in use, the speed is above 0 or the
// record is from a weather station; otherwise it starts with "=" and has no stamp. The stampless
// flag must agree with the form, since the position then starts at column 2 instead of 9.
TEST(PositionReport, FormChosenByRecordGpsAndFormatSettings) {
  struct Case {
    const char* name;
    std::string record;
    bool gps, compressed, grid;
    const char* info;
    bool stampless;
  };
  // In the compressed row with course 090 and speed 010, 90 / 4 is cut to 22 ("7") and ln 11 / ln
  // 1.08 = 31.2 to 31 ("@"). The seven characters of the course and speed field vanish from the
  // text.
  const Case cases[] = {
      {"fixed station without GPS: no time stamp", record("3900.00N/07700.00W-Fixed   "), false, false,
       false, "=3900.00N/07700.00W-Fixed", true},
      {"speed 10: the record's own stamp", record("3900.00N/07700.00W>090/010Car"), false, false, false,
       "@011200z3900.00N/07700.00W>090/010Car", false},
      {"speed 0 is a fixed station", record("3900.00N/07700.00W>090/000Car"), false, false, false,
       "=3900.00N/07700.00W>090/000Car", true},
      {"a GPS in use keeps the stamp", record("3900.00N/07700.00W-Fixed"), true, false, false,
       "@011200z3900.00N/07700.00W-Fixed", false},
      {"weather station model in the comment", record("3900.00N/07700.00W_220/000g005t077 U2k"), false,
       false, false, "@011200z3900.00N/07700.00W_220/000g005t077 U2k", false},
      {"\"ual\" counts only for weather symbols", record("3900.00N/07700.00W-Manual"), false, false,
       false, "=3900.00N/07700.00W-Manual", true},
      {"\"ual\" with the weather symbol", record("3900.00N/07700.00W_Manual"), false, false, false,
       "@011200z3900.00N/07700.00W_Manual", false},
      // 51 x 4186 = 213486 = 25, 71, 0; 103 x 2093 = 215579 = 26, 3, 0.
      {"compressed", record("3900.00N/07700.00W-Fixed"), false, true, false, "=/:h!!;$!!-  !Fixed", true},
      {"compressed and timestamped", record("3900.00N/07700.00W>090/010Car"), true, true, false,
       "@011200z/:h!!;$!!>7@!Car", false},
      {"grid locator", record("3900.00N/07700.00W-Fixed"), false, false, true, ">FM19ma- Fixed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The locator is handed in, not worked out from the record, and shows up only in the grid
    // form.
    const PositionReport r = BuildPositionReport(c.record, "FM19ma", c.gps, c.compressed, c.grid);
    EXPECT_EQ(r.info, c.info);
    EXPECT_EQ(r.stampless, c.stampless);
  }
}

// The last argument is the column where the position starts. Position and symbol take 19
// characters, so from column 9 they fill 9-27, course and speed fill 28-34 and the comment begins
// at 35. Only 28-34 and the stamp before column 9 may differ without counting as a change.
TEST(PositionReport, ChangeIgnoresTheCourseSpeedField) {
  const std::string car = "@011200z3900.00N/07700.00W>090/010Car";
  struct Case {
    const char* name;
    std::string before;
    bool changed;
  };
  const Case cases[] = {
      {"the same packet", car, false},
      {"speed and course only", "@011200z3900.00N/07700.00W>270/055Car", false},
      {"a new time stamp only", "@011215z3900.00N/07700.00W>090/010Car", false},
      {"moved", "@011200z3900.01N/07700.00W>090/010Car", true},
      {"new symbol", "@011200z3900.00N/07700.00W-090/010Car", true},
      {"new comment", "@011200z3900.00N/07700.00W>090/010Van", true},
      {"nothing sent before", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PositionChanged(car, c.before, 9), c.changed);
  }
  // Without a stamp the position starts at column 2, which moves the ignored field to columns
  // 21-27.
  EXPECT_FALSE(PositionChanged("=3900.00N/07700.00W>000/000Car", "=3900.00N/07700.00W>180/020Car", 2));
}

// The ">" stands in column 18, the stamp in 19-25 and the text from 26. A text whose first four
// letters are NONE, in either case, gives an empty report, but only in the stamped form; the
// locator form replaces the stamp with locator and symbol and sends the word as text.
TEST(StatusReport, TextLocatorAndNone) {
  const std::string status = "N0CALL    011200 >011200zOn the air";
  struct Case {
    const char* name;
    std::string record;
    bool locatorForm;
    const char* info;
  };
  const Case cases[] = {
      {"the stamp of entry and the text", status, false, ">011200zOn the air"},
      {"locator form", status, true, ">FM19ma- On the air"},
      {"NONE sends nothing", "N0CALL    011200 >011200zNONE", false, ""},
      {"none in any case", "N0CALL    011200 >011200znone at all", false, ""},
      {"NONE in the locator form still goes", "N0CALL    011200 >011200zNONE", true, ">FM19ma- NONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildStatusReport(c.record, "FM19ma", '-', c.locatorForm), c.info);
  }
}

// The record holds the name in 10 columns and its marker in column 11, while the packet allows the
// name 9. A "+" is sent as "*", a "_" stays as it is, and trailing blanks are dropped.
TEST(ObjectReport, NameLiveMarkerAndRecord) {
  struct Case {
    const char* name;
    std::string record;
    const char* info;
  };
  const Case cases[] = {
      {"live object", "LEADER    +011200z3900.00N/07700.00W-Net control  ",
       ";LEADER   *011200z3900.00N/07700.00W-Net control"},
      {"killed object", "LEADER    _011200z3900.00N/07700.00W-Net control",
       ";LEADER   _011200z3900.00N/07700.00W-Net control"},
      {"short name padded to 9", "ICE       +311200z3859.50N/07701.25W/Ice on road",
       ";ICE      *311200z3859.50N/07701.25W/Ice on road"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildObjectReport(c.record), c.info);
  }
}

TEST(OwnPosition, SentAsIsAndTheRecordKeepsWhenItWentOut) {
  TransmitStation s;
  const PositionReport r = SendPositionReport(s.st);
  EXPECT_EQ(r.info, "=3900.00N/07700.00W-Fixed station");
  EXPECT_EQ(s.sent(), "=3900.00N/07700.00W-Fixed station\r");
  // The packet carried no stamp, yet columns 11-18 of the record now hold the time of sending, so
  // a later stamped report would show it.
  EXPECT_EQ(s.st.stationLine[0].mid(11, 8), "@311745z");
  EXPECT_EQ(s.st.ownLocator, "FM19ma");
  EXPECT_NE(instr(s.row(1), "GS FM19ma"), 0) << s.row(1);
}

// All zeros in the position count as "not entered", although the builders above accept latitude 0,
// longitude 0 as a place. The caller can tell by the empty info.
TEST(OwnPosition, NoPositionEnteredSendsNothingAndSaysWhy) {
  TransmitStation s;
  s.st.stationLine[0] = "N0CALL    @011200z0000.00N/00000.00W-New station";
  const PositionReport r = SendPositionReport(s.st);
  EXPECT_EQ(r.info, "");
  EXPECT_EQ(s.sent(), "");
  EXPECT_NE(instr(s.promptLine(), "no position entered"), 0) << s.promptLine();
}

TEST(OwnStatus, BeaconTextRefreshedInCommandModeThenTheStatus) {
  TransmitStation s;
  // Has to wait in the input before the call, because the sender looks for the prompt while it
  // runs.
  s.tnc->feed("\r\ncmd:");  // the TNC's answer to the break
  EXPECT_TRUE(SendStatusReport(s.st, false));
  // The commands go out between the break and "conv". The status must come after "conv": in
  // command mode the TNC would take it for a command.
  EXPECT_EQ(s.sent(),
            "\x03"
            "MYCALL N0CALL\r"
            "D\r"
            "BT !3900.00N/07700.00W-APRS QRT @311745z\r"
            "UN APZTRV VIA WIDE\r"
            "conv\r"
            ">011200zOn the air\r");
  EXPECT_EQ(instr(s.row(1), "TNC not responding"), 0);
  // Records the path the TNC was last given; the path book compares against it to avoid repeating
  // the command.
  EXPECT_EQ(s.st.tncPath, " VIA WIDE");
}

// A TNC played in process, as the KISS and APRS-IS links play it: it
// answers at once, and a busy feed puts heard lines among its answers.
class InProcessTnc : public SerialDevice {
 public:
  // The callbacks capture this object's address, so it must not be copied or moved once built; the
  // test holds it by unique_ptr, which keeps the address fixed when ownership passes on.
  InProcessTnc()
      : tnc_({[this](const std::string& b) { out += b; }, nullptr,
              [this](const std::string& line) {
                // Triggered by one command from the middle of the refresh, so the heard line lands
                // between the answers to other commands.
                if (line == "D") out += "K2HRD>APRS:>heard during the refresh\r\n";
              }}) {}
  int waiting() override { return static_cast<int>(out.size()); }
  // Hands over at most n bytes and removes exactly those, so a short read leaves the rest for the
  // next call.
  std::string read(int n) override {
    std::string r = out.substr(0, static_cast<size_t>(n));
    out.erase(0, r.size());
    return r;
  }
  void write(std::string_view bytes) override { tnc_.write(bytes); }
  // This is what spares the sender its pacing; the test below proves it by a clock that does not
  // move.
  bool answersAtOnce() const override { return true; }
  // Declared before tnc_, so it is constructed first and destroyed last, and the callbacks never
  // append to a dead string.
  std::string out;

 private:
  TncCommandInterpreter tnc_;
};

TEST(OwnStatus, ATncThatAnswersAtOnceIsNotWaitedForAndKeepsTheLinesHeard) {
  TransmitStation s;
  auto dev = std::make_unique<InProcessTnc>();
  // Filled before the device is handed over, since dev is empty after the move.
  dev->out = "K1HRD>APRS:>heard before the refresh\r\n";
  s.st.io.serial.attach(1, std::move(dev), 1);
  const double before = s.clock().epochSeconds();
  EXPECT_TRUE(SendStatusReport(s.st, false));
  EXPECT_EQ(instr(s.row(1), "TNC not responding"), 0) << s.row(1);
  // No pacing: at 9600 baud a serial TNC is given 1.1 s over this exchange.
  EXPECT_EQ(s.clock().epochSeconds(), before);
  // Both heard lines wait for the intake (the first as the answer to the
  // break left it, line feed and blank line included); the echoes and
  // prompts are gone.
  EXPECT_EQ(s.st.tncInput,
            "K1HRD>APRS:>heard before the refresh\r\n\r"
            "K2HRD>APRS:>heard during the refresh\r");
}

TEST(OwnStatus, SilentTncOnlyWarnsAndTheStatusStillGoes) {
  TransmitStation s;
  EXPECT_TRUE(SendStatusReport(s.st, false));
  const std::string sent = s.sent();
  // 16 characters: the break, a lone return, the 13 of "MYCALL N0CALL" and its return. The setup
  // goes on although no prompt came.
  EXPECT_EQ(left(sent, 16), "\x03\rMYCALL N0CALL\r") << "an empty line asks again";
  EXPECT_EQ(right(sent, 19), ">011200zOn the air\r");
  EXPECT_NE(instr(s.row(1), "TNC not responding "), 0) << s.row(1);
}

// With true as the second argument only the status line is written, without even a break; false,
// as used above, refreshes the beacon text first.
TEST(OwnStatus, AskedForFromXmtLeavesTheBeaconTextAlone) {
  TransmitStation s;
  EXPECT_TRUE(SendStatusReport(s.st, true));
  EXPECT_EQ(s.sent(), ">011200zOn the air\r");
}

TEST(OwnStatus, NoneSendsNothing) {
  TransmitStation s;
  s.st.statusLine[0] = "N0CALL    011200 >011200zNone";
  // The refresh was asked for here, yet nothing at all is written: a status of NONE ends the call
  // before the TNC is touched.
  EXPECT_FALSE(SendStatusReport(s.st, false));
  EXPECT_EQ(s.sent(), "");
}

TEST(OwnStatus, TooLongAPathIsRefusedNeverSentCut) {
  TransmitStation s;
  s.tnc->feed("\r\ncmd:");
  // "UN APZTRV" has 9 characters and this path 255, so the command would be 264 long, past the 255
  // the TNC takes.
  s.st.unprotoPath = " VIA " + std::string(250, 'W');
  SendStatusReport(s.st, false);
  const std::string sent = s.sent();
  EXPECT_EQ(instr(sent, "UN APZTRV"), 0) << "the path line is not written at all";
  EXPECT_EQ(right(sent, 19), ">011200zOn the air\r");
  // The refusal of the last long line stays until the next prompt.
  SendToTnc(s.st, 2, ">" + std::string(255, 'x'));
  EXPECT_EQ(s.sent(), "");
  EXPECT_NE(instr(s.promptLine(), "Not sent: a line of 256 characters is longer than the TNC takes (255)"),
            0)
      << s.promptLine();
}

TEST(FormatChoice, EachChoiceSetsItsFormAndReinitialisesTheTnc) {
  struct Case {
    const char* key;
    int compressedBefore, gridBefore;
    int compressed, grid;
  };
  // -1 is on and 0 off. "C" toggles the compressed form, "G" turns the grid form on, and "N"
  // clears the compressed form but leaves the grid form as it was.
  const Case cases[] = {
      {"C", 0, 0, -1, 0},
      {"C", -1, 0, 0, 0},
      {"G", 0, 0, 0, -1},
      {"N", -1, -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TransmitStation s;
    s.st.compressedFormat = c.compressedBefore;
    s.st.gridFormat = c.gridBefore;
    // Set away from the values "N" puts back, so that the checks at the end of the loop see a real
    // change.
    s.st.locatorStatusOn = -1;
    s.st.pathLimit = 30;
    FormatChoice(s.st, c.key);
    EXPECT_EQ(s.st.compressedFormat, c.compressed);
    EXPECT_EQ(s.st.gridFormat, c.grid);
    const std::string sent = s.sent();
    EXPECT_EQ(left(sent, 3), "\x03\x03\x03");
    EXPECT_EQ(right(sent, 5), "conv\r");
    if (std::string(c.key) == "N") {
      EXPECT_EQ(s.st.pathLimit, 54);
      EXPECT_EQ(s.st.locatorStatusOn, 0);
    }
  }
}

}  // namespace
}  // namespace tarvo::testing
