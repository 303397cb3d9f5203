/*
 * Checks the station's configuration file from both sides: the text that ConfigText produces and
 * the state that ReadConfig rebuilds from it. The usual path is to fill the state of one
 * ConfigStation, turn it into text, perhaps damage or shorten single lines, put the result in the
 * home of a second station as CFIG843.APR and read it there. The second station keeps the writer's
 * values from hiding a setting that was not read. ReadCommandTail comes before reading or saving
 * where a test uses it, because it picks the file and resets settings to their defaults. Line
 * positions matter throughout: the full text has 63 lines, and columns 11 to 18 of the first hold
 * a time stamp that reading renews.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "files/config_file.h"
#include "files/config_fixture.h"

namespace tarvo {
namespace {

using testing::ConfigStation;

// Carriage returns are dropped, so CRLF and LF texts split alike. A final line end adds no empty
// entry, but an empty line closed by a line end does count: "a\r\n\r\n" gives "a" and "". The
// 63-line checks depend on this.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  // Keeps a last line that has no line end.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Puts back the CRLF that splitLines() removed. A count below the number of lines cuts the file
// after that line, which is how the tests make short files; a larger count is held to the lines
// there are.
std::string joinLines(const std::vector<std::string>& lines, size_t count) {
  std::string t;
  for (size_t i = 0; i < count && i < lines.size(); ++i) t += lines[i] + "\r\n";
  return t;
}

// A configuration written from a fresh station with the given own call.
std::string configFor(const std::string& call) {
  ConfigStation s;
  // Padding the call to 18 columns makes the latitude start at column 19. The stamp columns stay
  // blank here, as reading fills them in.
  s.st.stationLine[0] = padTo(call, 18) + "3900.00N/07700.00W-";
  return ConfigText(s.st);
}

TEST(CommandTail, ChoosesTheFileAndTheBackupReload) {
  struct Case {
    std::string tail, extension;
    // -1 is on and 0 is off, as for the other switches in the state.
    int noBackup;
    std::string callRead;  // "" when there is no such file
  };
  // A lone N, in either case and with blanks around it, switches the backup reload off and leaves
  // the extension at APR. With more letters it is an extension: /NOW selects CFIG843.NOW, which is
  // not there, so reading fails. /GPSX is cut to its first three characters. /gps keeps its small
  // letters in the state and still finds the GPS file.
  const Case cases[] = {
      {"", "APR", 0, "N0APR"},        {"/GPS", "GPS", 0, "N0GPS"}, {"/gps", "gps", 0, "N0GPS"},
      {"/N", "APR", -1, "N0APR"},     {" /n ", "APR", -1, "N0APR"}, {"/NOW", "NOW", 0, ""},
      {"/GPSX", "GPS", 0, "N0GPS"},
  };
  // The two files differ in their call, so the call that was read tells which file was opened.
  const std::string apr = configFor("N0APR"), gps = configFor("N0GPS");
  for (const Case& c : cases) {
    ConfigStation s;
    s.home.write("CFIG843.APR", apr);
    s.home.write("CFIG843.GPS", gps);
    ReadCommandTail(s.st, c.tail);
    EXPECT_EQ(s.st.configExtension, c.extension) << c.tail;
    EXPECT_EQ(s.st.noBackupReload, c.noBackup) << c.tail;
    bool read = ReadConfig(s.st);
    EXPECT_EQ(read, !c.callRead.empty()) << c.tail;
    // Without a file there is no call to compare, so the result of ReadConfig is the whole check.
    if (read) {
      EXPECT_EQ(trim(s.st.ownCall), c.callRead) << c.tail;
    }
  }
}

TEST(CommandTail, SaveGoesToTheChosenFile) {
  ConfigStation s;
  s.home.write("CFIG843.APR", configFor("N0APR"));
  ReadCommandTail(s.st, "/GPS");
  // Set after the command tail has been read, since that call loads defaults into the state.
  s.st.stationLine[0] = "N0NEW";
  ASSERT_TRUE(SaveConfig(s.st));
  // The file begins with the own record, so its first five characters are the call. The APR file
  // must still hold its old one, which shows that the save did not touch it.
  EXPECT_EQ(left(s.file("CFIG843.GPS"), 5), "N0NEW");
  EXPECT_EQ(left(s.file("CFIG843.APR"), 5), "N0APR");
}

TEST(CommandTail, DefaultsAreLoadedFirst) {
  ConfigStation s;
  // These three start away from their defaults, so the expectations below hold only if
  // ReadCommandTail really overwrites them, even for an empty tail.
  s.st.unprotoPath = " VIA GATE";
  s.st.maxInterval = 5;
  s.st.statusInterval = 8;
  ReadCommandTail(s.st, "");
  EXPECT_EQ(s.st.unprotoPath, " VIA WIDE");
  EXPECT_EQ(s.st.maxInterval, 1800);
  EXPECT_EQ(s.st.statusInterval, 300);
  EXPECT_EQ(s.st.positionInterval, 30);
  EXPECT_EQ(s.st.pathLimit, 54);
  EXPECT_EQ(s.st.messageGroups, "ALL, CQ, QST, DOS");
}

// One setting of the file: how a test sets it and how it is compared.
struct Field {
  std::string name;
  std::function<void(State&)> set;
  // Returns text for numbers as well, so that settings of different types fit in one list and are
  // compared the same way.
  std::function<std::string(const State&)> get;
};

// Builds the entry for a numeric member from a member pointer. The value is cast to the member's
// own type when set, and the getter reads the member back, so both stations are compared after the
// same conversion. Pointer and value are captured by copy because the entry outlives this call.
template <typename T>
Field num(const std::string& name, T State::*m, double v) {
  return {name, [m, v](State& s) { s.*m = static_cast<T>(v); },
          [m](const State& s) { return numText(static_cast<double>(s.*m)); }};
}

Field txt(const std::string& name, std::string State::*m, const std::string& v) {
  return {name, [m, v](State& s) { s.*m = v; }, [m](const State& s) { return s.*m; }};
}

// Pairs each setting with a value that a fresh station does not hold; the round trip test fails
// for an entry whose value equals the fresh one. A setting added to the file needs an entry here,
// or its loss would go unnoticed.
std::vector<Field> everyField() {
  // The own record is compared without columns 11 to 18, because reading puts the current stamp
  // there. Several texts carry commas or outer blanks on purpose: a comma also separates fields,
  // and blanks are easily trimmed away.
  std::vector<Field> f = {
      {"own record",
       [](State& s) { s.stationLine[0] = "N0TST-9   @000000z3859.50N/07701.25W>mobile, comment"; },
       [](const State& s) { return s.stationLine[0].mid(1, 10) + s.stationLine[0].mid(19); }},
      {"own status", [](State& s) { s.statusLine[0] = "N0TST-9   011200 >011200zOn the road"; },
       [](const State& s) { return s.statusLine[0].str(); }},
      txt("mapListExtension", &State::mapListExtension, "EAS"),
      txt("tncPortName", &State::tncPortName, "COM2:"),
      txt("port1DeviceWord", &State::port1DeviceWord, "KPC"),
      num("tncType", &State::tncType, 3),
      num("dualBandTnc", &State::dualBandTnc, 2),
      num("tncPort", &State::tncPort, 2),
      num("tncBaud", &State::tncBaud, 4800),
      txt("hfAlias", &State::hfAlias, "HFX"),
      num("mapCenterLat", &State::mapCenterLat, 38.5),
      num("mapCenterLong", &State::mapCenterLong, -12.25),
      num("mapRange", &State::mapRange, 0.5),
      num("maxInterval", &State::maxInterval, 900),
      txt("unprotoPath", &State::unprotoPath, " VIA WIDE2-2,GATE"),
      txt("configReservedText", &State::configReservedText, "R,1"),
      num("hfBand", &State::hfBand, -1),
      num("gpsAttached", &State::gpsAttached, -1),
      txt("devicePortName", &State::devicePortName, "COM4:"),
      num("gpsMode", &State::gpsMode, 99),
      num("hspMode", &State::hspMode, -2),
      num("secondBaud", &State::secondBaud, 19200),
      num("weatherStationType", &State::weatherStationType, -4),
      num("rainGaugeSetting", &State::rainGaugeSetting, 127),
      num("weatherLogOn", &State::weatherLogOn, -1),
      num("deviceSettingA", &State::deviceSettingA, 2.5),
      num("deviceSettingB", &State::deviceSettingB, -7),
      num("zerudiMode", &State::zerudiMode, -1),
      num("nmeaOutGga", &State::nmeaOutGga, -1),
      num("automaticMode", &State::automaticMode, -1),
      num("locatorStatusOn", &State::locatorStatusOn, -1),
      num("screenRate", &State::screenRate, 12),
      num("gpsRate", &State::gpsRate, 333),
      num("dgpsOn", &State::dgpsOn, -1),
      num("deviceSettingC", &State::deviceSettingC, 4),
      {"configReservedNumbers",
       [](State& s) { s.configReservedNumbers = {1, -2, 3.5, 4, 5}; },
       [](const State& s) {
         std::string t;
         for (double v : s.configReservedNumbers) t += numText(v);
         return t;
       }},
      num("zoneOffsetHours", &State::zoneOffsetHours, -8),
      num("pcClockUtc", &State::pcClockUtc, -1),
      num("aprsOnlyFilter", &State::aprsOnlyFilter, -1),
      num("beepOption", &State::beepOption, -1),
      num("screenSaverOn", &State::screenSaverOn, -1),
      num("displaySettingA", &State::displaySettingA, 3),
      num("statusRowValue", &State::statusRowValue, 17),
      num("logOn", &State::logOn, -1),
      num("frequencyOption", &State::frequencyOption, -1),
      num("compressedFormat", &State::compressedFormat, -1),
      num("redrawPeriod", &State::redrawPeriod, 240),
      num("displaySettingB", &State::displaySettingB, 5),
      num("groundAltitude", &State::groundAltitude, 1234.5),
      num("highTempLimit", &State::highTempLimit, 101),
      num("lowTempLimit", &State::lowTempLimit, 5),
      num("rainLimit", &State::rainLimit, 12),
      num("windAlarmThreshold", &State::windAlarmThreshold, 40),
      num("metricUnits", &State::metricUnits, -1),
      num("alarmRange", &State::alarmRange, 25),
      txt("vhfAlias", &State::vhfAlias, "WIDE"),
      num("textRows", &State::textRows, 25),
      txt("altNetAddress", &State::altNetAddress, "TEST"),
      num("lockOption", &State::lockOption, -1),
      num("redrawOn", &State::redrawOn, -1),
      num("labelFormat", &State::labelFormat, 9),
      num("wxOnlyMap", &State::wxOnlyMap, -1),
      num("zipLanMode", &State::zipLanMode, -1),
      num("modeSetting", &State::modeSetting, 6),
      txt("modeText", &State::modeText, "ZL,1"),
      num("mapOffsetNorth", &State::mapOffsetNorth, 150),
      num("mapOffsetWest", &State::mapOffsetWest, -1999),
      txt("textSettingA", &State::textSettingA, "TA"),
      num("outNewGga", &State::outNewGga, -1),
      num("deadReckoningOn", &State::deadReckoningOn, -1),
      num("junkFilter", &State::junkFilter, -1),
      num("twoPortSwitch", &State::twoPortSwitch, -1),
      num("hfGateFilter", &State::hfGateFilter, -1),
      num("gpsFixMode", &State::gpsFixMode, -7),
      num("printMode", &State::printMode, 127),
      txt("textSettingB", &State::textSettingB, "  B text, with comma "),
      txt("bulletinGroups", &State::bulletinGroups, "WX,NTS"),
      txt("messageGroups", &State::messageGroups, "ALL, CQ, TEST"),
      num("specialMode", &State::specialMode, -1),
      num("modemPresent", &State::modemPresent, -1),
      num("pathLimit", &State::pathLimit, 33.5),
      num("otherSetting", &State::otherSetting, 8),
      num("labelColour", &State::labelColour, 4),
      num("textForeground", &State::textForeground, 14),
      num("textBackground", &State::textBackground, 1),
      num("phoneHelpShown", &State::phoneHelpShown, -1),
      num("daylightSaving", &State::daylightSaving, -1),
      num("closingSetting", &State::closingSetting, 3),
      txt("watchedCalls", &State::watchedCalls, "N0AAA N0BBB"),
      txt("dialNumber", &State::dialNumber, "555-0100"),
      txt("masterMode", &State::masterMode, "ZDIGI"),
      num("vicinityOff", &State::vicinityOff, -1),
      {"closingNumbers", [](State& s) { s.closingNumbers = {7, 0, -1}; },
       [](const State& s) {
         return numText(s.closingNumbers[0]) + numText(s.closingNumbers[1]) +
                numText(s.closingNumbers[2]);
       }},
      num("metricDisplay", &State::metricDisplay, -1),
  };
  for (int k = 1; k <= 12; ++k)
    f.push_back({"pathPreset " + std::to_string(k),
                 [k](State& s) { s.pathPreset[k] = "P" + std::to_string(k % 10) + " VIA X" + std::to_string(k) + ",Y"; },
                 [k](const State& s) { return s.pathPreset[k]; }});
  for (int k = 0; k <= 3; ++k)
    f.push_back({"altPath " + std::to_string(k),
                 [k](State& s) {
                   s.altPathName[k] = "A" + std::to_string(k);
                   // The added 5 keeps slot 0 away from zero; the slots get 5, 15, 25 and 35.
                   s.altPathPercent[k] = 10 * k + 5;
                 },
                 [k](const State& s) { return s.altPathName[k] + numText(s.altPathPercent[k]); }});
  for (int k = 3; k <= 9; ++k)
    f.push_back({"viewPreset " + std::to_string(k),
                 [k](State& s) { s.viewPreset[k] = {30.0 + k, 70.5 + k, 2.0 * k}; },
                 [k](const State& s) {
                   const auto& v = s.viewPreset[k];
                   return numText(v.lat) + numText(v.lon) + numText(v.range);
                 }});
  return f;
}

TEST(ConfigFile, WriteThenReadKeepsEverySetting) {
  const std::vector<Field> fields = everyField();
  ConfigStation a;
  for (const Field& f : fields) f.set(a.st);
  const std::string text = ConfigText(a.st);
  EXPECT_EQ(splitLines(text).size(), 63u);

  // The untouched station supplies the fresh values that every entry must differ from.
  ConfigStation b, untouched;
  b.home.write("CFIG843.APR", text);
  ASSERT_TRUE(ReadConfig(b.st));
  EXPECT_EQ(b.st.configFault, "");
  for (const Field& f : fields) {
    EXPECT_EQ(f.get(b.st), f.get(a.st)) << f.name;
    // Without this, a setting that was never written would pass whenever its test value happened
    // to be the one a fresh station has.
    EXPECT_NE(f.get(b.st), f.get(untouched.st)) << f.name << " was never changed";
  }
  // Written again, the file is the same.
  EXPECT_EQ(splitLines(ConfigText(b.st)).size(), 63u);
  // Starts at column 19 to leave out the call and the stamp of the own record; the stamp is the
  // part that reading changes.
  EXPECT_EQ(mid(ConfigText(b.st), 19), mid(text, 19));
}

// Pins the layout itself, which a round trip cannot do: if writer and reader moved a setting
// together, the file would still read back, but files already saved would not.
TEST(ConfigFile, EachSettingSitsOnItsLine) {
  ConfigStation s;
  LoadConfigDefaults(s.st);
  s.st.stationLine[0] = "N0DEMO    @011200z3900.00N/07700.00W-note   ";
  s.st.tncPortName = "COM1:";
  s.st.tncPort = 1;
  s.st.tncBaud = 9600;
  s.st.mapCenterLat = 39;
  s.st.mapCenterLong = 77.5;
  s.st.mapRange = 64;
  s.st.zoneOffsetHours = -5;
  s.st.textRows = 43;
  s.st.altPathName[2] = "W2";
  s.st.altPathPercent[2] = 25;
  s.st.viewPreset[3] = {38.9, 77.04, 16};
  const std::vector<std::string> lines = splitLines(ConfigText(s.st));
  // Must stop the test, as the cases below index the lines directly.
  ASSERT_EQ(lines.size(), 63u);
  struct Case {
    int line;
    std::string text;
  };
  const Case cases[] = {
      {1, "N0DEMO    @011200z3900.00N/07700.00W-note"},
      {3, "MAPLIST.APR"},
      {4, "\"COM1:\",\"TNC\""},
      {6, " 1, 9600,\"ECHO\""},
      {7, " 39, 77.5, 64"},
      {8, " 1800, Maximum seconds between packets"},
      {9, " VIA WIDE"},
      {11, " 0,\"NONE\""},
      {17, " 30, 540"},
      {19, " 0, 0, 0, 0, 0"},
      {20, "-5, 0, 0"},
      {25, " 999,-99, 99, 99, 0, 0"},
      {26, "\"RELAY\", 43,\"\""},
      {34, "ALL, CQ, QST, DOS"},
      {35, " 0, 0, 54"},
      {40, "*"},
      {51, "WW VIA WIDE,WIDE"},
      {54, "\"W2\", 25"},
      {56, " 38.9, 77.04, 16"},
      {62, " 0, 0, 0"},
      {63, " 0"},
  };
  // Case lines count from 1 and the vector from 0.
  for (const Case& c : cases) EXPECT_EQ(lines[c.line - 1], c.text) << "line " << c.line;
}

TEST(ConfigFile, LinesWithNotesAndOddValues) {
  ConfigStation a;
  std::vector<std::string> lines = splitLines(ConfigText(a.st));
  lines[2] = "MAPLIST.nw";
  // The value ends at the first comma and the rest is a note, even with another comma in it. The
  // path on the next line is the opposite case: its comma belongs to the text.
  lines[7] = " 900, Maximum seconds, between packets";
  lines[8] = " VIA RELAY,WIDE";
  lines[37] = "available";
  ConfigStation b;
  b.home.write("CFIG843.APR", joinLines(lines, lines.size()));
  ASSERT_TRUE(ReadConfig(b.st));
  EXPECT_EQ(b.st.configFault, "");
  EXPECT_EQ(b.st.mapListExtension, "nw");
  EXPECT_EQ(b.st.maxInterval, 900);
  EXPECT_EQ(b.st.unprotoPath, " VIA RELAY,WIDE");
  EXPECT_EQ(b.st.dialNumber, "");
}

// Bytes a save cannot write (NUL, line ends) and a map index extension that
// is no plain name: read as the next save writes them, so the file reads
// back the same, and no control byte ends up in a file name.
TEST(ConfigFile, DamagedTextsAreReadAsTheSaveWritesThem) {
  struct Case {
    const char* name;
    int line;
    std::string text;
    std::function<void(const State&)> check;
  };
  // The lengths are given because a string built from a plain literal would end at its first NUL.
  // A NUL inside a text is expected back as a blank, so "a\0b" becomes "a b", while an extension
  // that is not acceptable falls back to APR as a whole.
  const Case cases[] = {
      {"map index extension of NULs and a bell", 3, std::string("MAPLIST.\0\0\0\aM1", 15),
       [](const State& s) { EXPECT_EQ(s.mapListExtension, "APR"); }},
      {"map index extension naming a folder", 3, "MAPLIST.A\\B",
       [](const State& s) { EXPECT_EQ(s.mapListExtension, "APR"); }},
      {"map index extension of four letters", 3, "MAPLIST.WEST",
       [](const State& s) { EXPECT_EQ(s.mapListExtension, "APR"); }},
      {"NULs after the own record", 1, std::string("N0DMG\0\0", 7),
       [](const State& s) { EXPECT_EQ(trimRight(s.stationLine[0].str()).substr(0, 5), "N0DMG"); }},
      {"a NUL in the path", 9, std::string(" VIA WIDE\0", 10),
       [](const State& s) { EXPECT_EQ(s.unprotoPath, " VIA WIDE "); }},
      {"a NUL in a quoted text", 10, std::string("\"a\0b\", 0", 8),
       [](const State& s) { EXPECT_EQ(s.configReservedText, "a b"); }},
  };
  ConfigStation a;
  a.st.stationLine[0] = "N0DMG";
  const std::vector<std::string> lines = splitLines(ConfigText(a.st));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> damaged = lines;
    damaged[c.line - 1] = c.text;
    ConfigStation b;
    b.home.write("CFIG843.APR", joinLines(damaged, damaged.size()));
    ASSERT_TRUE(ReadConfig(b.st));
    c.check(b.st);
    for (char ch : b.st.stationLine[0].str()) EXPECT_NE(ch, '\0');
    // Reading has to settle the text in one pass: what is saved after the damaged read must come
    // out unchanged from another read and save. The whole text is compared here, stamp included.
    const std::string saved = ConfigText(b.st);
    ConfigStation again;
    again.home.write("CFIG843.APR", saved);
    ASSERT_TRUE(ReadConfig(again.st));
    EXPECT_EQ(ConfigText(again.st), saved);
  }
}

// Files saved before the metric display had its line end at line 62.
TEST(ConfigFile, FileWithoutTheMetricDisplayLineReadsWhole) {
  ConfigStation a;
  a.st.metricDisplay = -1;
  a.st.viewPreset[9] = {1, 2, 3};
  const std::vector<std::string> lines = splitLines(ConfigText(a.st));
  // Makes sure that the line cut off below really is the metric display.
  ASSERT_EQ(lines.back(), "-1");
  ConfigStation b;
  b.home.write("CFIG843.APR", joinLines(lines, 62));
  ASSERT_TRUE(ReadConfig(b.st));
  EXPECT_EQ(b.st.configFault, "");
  EXPECT_EQ(b.st.viewPreset[9].range, 3);
  EXPECT_EQ(b.st.metricDisplay, 0) << "off, as before the file knew it";
  EXPECT_EQ(b.st.fileError, 0);
}

TEST(ConfigFile, AfterReadingTheOwnStationIsTakenIn) {
  struct Case {
    double north, west, northAfter, westAfter;
  };
  // An offset of exactly 2000 either way is kept, and one beyond it becomes 0. The second row
  // exceeds the limit on both axes and the third stays inside it with a fraction.
  const Case cases[] = {{2000, -2000, 2000, -2000}, {2001, -2500, 0, 0}, {-150, 1999.5, -150, 1999.5}};
  for (const Case& c : cases) {
    ConfigStation a;
    a.st.stationLine[0] = "N0DEMO    @999999z3900.00N/07700.00W-home";
    a.st.mapOffsetNorth = c.north;
    a.st.mapOffsetWest = c.west;
    ConfigStation b;
    b.home.write("CFIG843.APR", ConfigText(a.st));
    ASSERT_TRUE(ReadConfig(b.st));
    EXPECT_EQ(b.st.mapOffsetNorth, c.northAfter) << c.north;
    EXPECT_EQ(b.st.mapOffsetWest, c.westAfter) << c.west;
    // The stamp 999999z from the file must be gone, replaced by the reading station's own.
    EXPECT_EQ(b.st.stationLine[0].mid(11, 8), "@" + b.st.zuluStamp);
    EXPECT_EQ(b.st.ownCall, "N0DEMO   ");
    // 3900.00N is 39 degrees and 00.00 minutes. West longitude is held as a positive number, so
    // 07700.00W gives 77.
    EXPECT_NEAR(b.st.ownLat, 39, 1e-9);
    EXPECT_NEAR(b.st.ownLong, 77, 1e-9);
  }
}

// The stamps and the clock lock follow the zone: one beyond a day is damage
// and read as UTC, so the save does not read back to other stamps.
TEST(ConfigFile, AMapListExtensionIsAPlainNameOfUpToThreeCharacters) {
  struct Case {
    const char* ext;
    bool taken;
  };
  // The extension becomes part of a file name, so a dot, a slash, a backslash or a colon is
  // refused, as are an empty one and one of more than three characters.
  const Case cases[] = {{"WES", true}, {"SE", true}, {"A", true},  {"", false},
                        {"LONG", false}, {"..\\", false}, {"A/B", false}, {"A.B", false},
                        {"A:", false}};
  for (const Case& c : cases) EXPECT_EQ(IsMapListExtension(c.ext), c.taken) << c.ext;
}

TEST(ConfigFile, ZoneBeyondADayIsReadAsUtc) {
  struct Case {
    double written, read;
    const char* ownStamp;  // at 12:00 local on 1 January
  };
  // The stamp is day, hour and minute in UTC, which is local time minus the zone. From 12:00 on
  // the 1st, -5 gives 17:00, 5.5 gives 06:30, 24 goes back to the 31st and -24 on to the 2nd.
  // Exactly 24 is still a zone; 25 is read as 0, so the stamp stays at 12:00.
  const Case cases[] = {
      {-5, -5, "@011700z"},  {5.5, 5.5, "@010630z"}, {24, 24, "@311200z"},
      {-24, -24, "@021200z"}, {25, 0, "@011200z"},  {5555555555, 0, "@011200z"},
  };
  for (const Case& c : cases) {
    ConfigStation a;
    a.st.stationLine[0] = "N0DEMO    @999999z3900.00N/07700.00W-home";
    a.st.zoneOffsetHours = c.written;
    ConfigStation b;
    b.home.write("CFIG843.APR", ConfigText(a.st));
    ASSERT_TRUE(ReadConfig(b.st));
    EXPECT_EQ(b.st.zoneOffsetHours, c.read) << c.written;
    EXPECT_EQ(b.st.stationLine[0].mid(11, 8), c.ownStamp) << c.written;
  }
}

TEST(ConfigFile, DamagedFileKeepsWhatWasReadAndIsNotRewritten) {
  ConfigStation a;
  // These values differ from the defaults, so each check can tell a setting that was read from one
  // that reading never reached.
  a.st.stationLine[0] = "N0DMG";
  a.st.zoneOffsetHours = -7;
  a.st.beepOption = -1;
  a.st.highTempLimit = 90;
  a.st.lowTempLimit = 10;
  a.st.rainLimit = 20;
  a.st.windAlarmThreshold = 30;
  a.st.messageGroups = "ONLY";
  a.st.pathPreset[12] = "ZZ VIA LAST";
  a.st.viewPreset[9] = {1, 2, 3};
  const std::vector<std::string> lines = splitLines(ConfigText(a.st));
  struct Case {
    std::string name, text;
    int line;  // reported as damaged
    std::function<void(const State&)> check;
  };
  std::vector<std::string> slipped = lines;
  slipped[4] = "\"AEA\", 0";  // a text where the TNC type belongs
  std::vector<std::string> shortLine = lines;
  // Three of the line's values are present. They are kept, and the fourth, the wind threshold,
  // stays at its default of 99.
  shortLine[24] = " 90, 10, 20";  // and the file ends there
  const Case cases[] = {
      {"cut after line 20", joinLines(lines, 20), 21,
       [](const State& s) {
         EXPECT_EQ(s.zoneOffsetHours, -7);
         EXPECT_EQ(s.beepOption, 0);
       }},
      {"cut inside line 25", joinLines(shortLine, 25), 25,
       [](const State& s) {
         EXPECT_EQ(s.rainLimit, 20);
         EXPECT_EQ(s.windAlarmThreshold, 99);
         EXPECT_EQ(s.messageGroups, "ALL, CQ, QST, DOS");
       }},
      {"cut after line 51", joinLines(lines, 51), 52,
       [](const State& s) {
         EXPECT_EQ(s.messageGroups, "ONLY");
         EXPECT_EQ(s.pathPreset[12], "ZZ VIA LAST");
       }},
      {"last line missing", joinLines(lines, 61), 62,
       [](const State& s) { EXPECT_EQ(s.viewPreset[9].range, 0); }},
      {"fields slipped", joinLines(slipped, slipped.size()), 5,
       [](const State& s) {
         EXPECT_EQ(s.tncType, 0);
         EXPECT_EQ(s.zoneOffsetHours, 0);
       }},
  };
  for (const Case& c : cases) {
    ConfigStation b;
    b.home.write("CFIG843.APR", c.text);
    // Damage does not count as a failed read. The result is true, and the fault is told through
    // configFault alone.
    EXPECT_TRUE(ReadConfig(b.st)) << c.name;
    EXPECT_EQ(trim(b.st.ownCall), "N0DMG") << c.name;
    EXPECT_NE(instr(1, b.st.configFault, "line " + std::to_string(c.line) + ";"), 0)
        << c.name << ": " << b.st.configFault;
    c.check(b.st);
    // Reading must leave the damaged file byte for byte as it was, so that the lines not taken in
    // are not lost.
    EXPECT_EQ(b.file("CFIG843.APR"), c.text) << c.name;
    EXPECT_EQ(b.st.fileError, 0) << c.name;
  }
}

TEST(ConfigFile, BundledDemoStationReadsWhole) {
  ConfigStation s;
  s.home.write("CFIG843.APR", [] {
    // Binary mode keeps the line ends as stored, which the comparison with the written text at the
    // end needs.
    std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/data/CFIG843.APR", std::ios::binary);
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
  }());
  ASSERT_TRUE(ReadConfig(s.st));
  EXPECT_EQ(s.st.configFault, "");
  EXPECT_EQ(s.st.ownCall, "N0DEMO   ");
  EXPECT_EQ(s.st.tncPort, 1);
  EXPECT_EQ(s.st.tncBaud, 9600);
  // Not one of the settings in everyField(); reading a file with a TNC port in it is expected to
  // switch this on.
  EXPECT_EQ(s.st.tncPresent, -1);
  EXPECT_NEAR(s.st.mapCenterLat, 39, 1);
  EXPECT_NEAR(s.st.mapCenterLong, 77, 1);
  EXPECT_EQ(s.st.unprotoPath, " VIA WIDE1-1,WIDE2-1");
  // Written back it is the same file, apart from the time stamp just set.
  EXPECT_EQ(mid(ConfigText(s.st), 19), mid(s.file("CFIG843.APR"), 19));
}

TEST(NewUser, NoFileAsksForTheStationAndWritesNothing) {
  ConfigStation s;
  // With no file the result is false, unlike for a damaged one, and the station has to be asked
  // for.
  EXPECT_FALSE(ReadConfig(s.st));
  // Answers with a carriage return are typed entries, the single letters are one-key choices. They
  // are used up in this order, so a new question in the dialogue needs its answer at the same
  // place here.
  s.type({"n0tst\r", "z", "-5\r", "y",                  // own station and clock
          "s", "1\r", "9600\r", "v", "k", "n"});        // single port, a Kantronics on COM1
  NewUserSetup(s.st);
  // No key may be left over, which shows that the dialogue asked as many questions as were
  // answered.
  EXPECT_TRUE(s.display().keys.empty());
  // The call is turned to capitals, the position starts at zero and the record is filled with
  // blanks to 80 columns.
  EXPECT_EQ(s.st.stationLine[0].str(),
            padTo("N0TST     @" + s.st.zuluStamp + "0000.00N/00000.00W/NewUser", 80));
  EXPECT_EQ(s.st.ownCall, "N0TST    ");
  EXPECT_EQ(s.st.statusLine[0].mid(1, 9), "N0TST    ");
  EXPECT_EQ(s.st.pcClockUtc, -1);
  EXPECT_EQ(s.st.zoneOffsetHours, -5);
  EXPECT_EQ(s.st.daylightSaving, -1);
  EXPECT_EQ(s.st.tncPort, 1);
  EXPECT_EQ(s.st.tncBaud, 9600);
  EXPECT_EQ(s.st.tncType, 3);
  EXPECT_EQ(s.st.tncPresent, -1);
  EXPECT_EQ(s.st.tncPortName, "COM1:");
  EXPECT_EQ(s.st.secondPort, 0);
  // The setup changes the state alone; a file appears when the configuration is saved.
  EXPECT_FALSE(s.has("CFIG843.APR"));
}

}  // namespace
}  // namespace tarvo
