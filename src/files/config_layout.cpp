// The lines of the configuration file in order, and the walk that reads or
// writes them.
#include "files/config_layout.h"

#include "core/state.h"
#include "files/backup.h"
#include "files/config_file.h"

namespace tarvo {

// Turns the settings in State into lines of text and back through one ordered list of calls.
// WalkConfigLayout passes each setting with its layout line number; ConfigWalk appends the value
// to its output or takes the next one from the channel. Fields of a list line gather in pending_
// until endLine or the next raw line moves them to out_, so the last field needs an endLine after
// it. The first failed read is kept in failedLine_, and later reading calls then return early
// without storing a value.
bool IsMapListExtension(std::string_view ext) {
  return !ext.empty() && ext.size() < 4 && isPlainFileName(ext) && ext.find('.') == std::string_view::npos;
}

namespace {

// A field that should hold a number and holds something else means the
// fields have slipped: reading on would put texts into numbers and back.
bool looksNumeric(const std::string& field) {
  std::string f = trim(field);
  // A blank field passes, so two commas with nothing between them do not stop the walk.
  if (f.empty()) return true;
  int i = 1;
  if (mid(f, 1, 1) == "+" || mid(f, 1, 1) == "-") i = 2;
  // Only one character is judged: "-.5" passes on its 5 and "12abc" on its 1, while "-" or "."
  // alone fails because nothing follows it.
  std::string c = mid(f, i, 1);
  if (c == ".") c = mid(f, i + 1, 1);
  return c.size() == 1 && c >= "0" && c <= "9";
}

// Text as it can stand in the file: no line breaks, and no double quote
// inside a quoted field.
std::string fileSafe(const std::string& s, bool quoted) {
  std::string r = s;
  for (char& c : r) {
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    // A double quote would end the quoted field early; raw lines keep theirs.
    if (quoted && c == '"') c = '\'';
  }
  return r;
}

}  // namespace

ConfigWalk::ConfigWalk(State& st, Direction direction, int channel)
    : st_(st), direction_(direction), channel_(channel) {}

void ConfigWalk::fail(int line) {
  if (failedLine_ == 0) failedLine_ = line;
}

void ConfigWalk::raw(int line, std::string& text, bool trimmed) {
  if (failed()) return;
  if (!reading()) {
    // A list line still pending goes out first, or this line would land ahead of it.
    endLine();
    out_ += fileSafe(trimmed ? trimRight(text) : text, false) + "\r\n";
    return;
  }
  FileService& f = st_.io.files;
  // Asked before the read, because taking the last line can itself bring the channel to its end,
  // and that is no failure.
  bool atEnd = f.eof(channel_);
  st_.fileError = 0;
  std::string got = f.lineInput(channel_);  // past the end: through the trap
  if (atEnd || st_.fileError != 0) {
    fail(line);
    return;
  }
  // Read as a save would write it, so a save reads back the same.
  got = fileSafe(got, false);
  text = trimmed ? trimRight(got) : got;
}

bool ConfigWalk::atFileEnd() { return st_.io.files.eof(channel_); }

// May change field even when it fails, so callers pass a local string and touch the setting only
// on true.
bool ConfigWalk::readField(int line, std::string& field) {
  if (failed()) return false;
  FileService& f = st_.io.files;
  bool atEnd = f.eof(channel_);
  st_.fileError = 0;
  field = f.inputField(channel_);
  if (atEnd || st_.fileError != 0) {
    fail(line);
    return false;
  }
  return true;
}

void ConfigWalk::addField(const std::string& field) {
  if (pendingFields_) pending_ += ",";
  pending_ += field;
  pendingFields_ = true;
}

void ConfigWalk::text(int line, std::string& value) {
  if (!reading()) {
    addField("\"" + fileSafe(value, true) + "\"");
    return;
  }
  std::string f;
  if (readField(line, f)) value = fileSafe(f, true);
}

void ConfigWalk::number(int line, double& value) {
  if (!reading()) {
    addField(numText(value));
    return;
  }
  std::string f;
  if (!readField(line, f)) return;
  if (!looksNumeric(f)) {
    fail(line);
    return;
  }
  value = val(f);
}

void ConfigWalk::endLine() {
  // Nothing waits when reading, and an extra call when writing adds no blank line.
  if (reading() || !pendingFields_) return;
  out_ += pending_ + "\r\n";
  pending_.clear();
  pendingFields_ = false;
}

// The order of these calls is the file format: a field added in the middle would shift the ones
// after it in files already saved, so additions belong at the end through laterNumber. The line
// numbers serve only to report where reading stopped. Numbers are stored without range checks;
// afterReading corrects some of them later.
void WalkConfigLayout(State& st, ConfigWalk& w) {
  w.raw(1, st.stationLine[0]);
  w.raw(2, st.statusLine[0]);
  // 3: the map index, "MAPLIST." + its extension.
  std::string mapList = "MAPLIST." + st.mapListExtension;
  w.raw(3, mapList);
  if (w.reading() && !w.failed()) {
    // In "MAPLIST.USA" the dot is at 8 and the extension starts at 9. Without a dot the whole line
    // is tested. A rejected extension leaves the present one in force and is not a failed read.
    int dot = instr(1, mapList, ".");
    // The extension becomes part of a file name: a damaged one is not taken.
    std::string ext = trim(mid(mapList, dot + 1));
    if (IsMapListExtension(ext)) st.mapListExtension = ext;
  }
  w.text(4, st.tncPortName);
  w.text(4, st.port1DeviceWord);
  w.endLine();
  w.number(5, st.tncType);
  w.number(5, st.dualBandTnc);
  w.endLine();
  w.number(6, st.tncPort);
  w.number(6, st.tncBaud);
  w.text(6, st.hfAlias);
  w.endLine();
  w.number(7, st.mapCenterLat);
  w.number(7, st.mapCenterLong);
  w.number(7, st.mapRange);
  w.endLine();
  // 8: the number, then a note for whoever reads the file.
  std::string maxLine = numText(st.maxInterval) + ", Maximum seconds between packets";
  // Kept as a raw line because, read as list fields, the note after the comma would be taken for
  // the next setting.
  w.raw(8, maxLine);
  if (w.reading() && !w.failed()) st.maxInterval = val(maxLine);
  w.raw(9, st.unprotoPath);
  w.text(10, st.configReservedText);
  w.number(10, st.hfBand);
  w.endLine();
  w.number(11, st.gpsAttached);
  w.text(11, st.devicePortName);
  w.endLine();
  w.number(12, st.gpsMode);
  w.number(12, st.hspMode);
  w.number(12, st.secondBaud);
  w.endLine();
  w.number(13, st.weatherStationType);
  w.number(13, st.rainGaugeSetting);
  w.number(13, st.weatherLogOn);
  w.endLine();
  w.number(14, st.deviceSettingA);
  w.number(14, st.deviceSettingB);
  w.endLine();
  w.number(15, st.zerudiMode);
  w.number(15, st.nmeaOutGga);
  w.endLine();
  w.number(16, st.automaticMode);
  w.number(16, st.locatorStatusOn);
  w.endLine();
  w.number(17, st.screenRate);
  w.number(17, st.gpsRate);
  w.endLine();
  w.number(18, st.dgpsOn);
  w.number(18, st.deviceSettingC);
  w.endLine();
  // The size of this array fixes how many fields the line has.
  for (double& v : st.configReservedNumbers) w.number(19, v);
  w.endLine();
  w.number(20, st.zoneOffsetHours);
  w.number(20, st.pcClockUtc);
  w.number(20, st.aprsOnlyFilter);
  w.endLine();
  w.number(21, st.beepOption);
  w.number(21, st.screenSaverOn);
  w.endLine();
  w.number(22, st.displaySettingA);
  w.number(22, st.statusRowValue);
  w.number(22, st.logOn);
  w.endLine();
  w.number(23, st.frequencyOption);
  w.number(23, st.compressedFormat);
  w.endLine();
  w.number(24, st.redrawPeriod);
  w.number(24, st.displaySettingB);
  w.number(24, st.groundAltitude);
  w.endLine();
  w.number(25, st.highTempLimit);
  w.number(25, st.lowTempLimit);
  w.number(25, st.rainLimit);
  w.number(25, st.windAlarmThreshold);
  w.number(25, st.metricUnits);
  w.number(25, st.alarmRange);
  w.endLine();
  w.text(26, st.vhfAlias);
  w.number(26, st.textRows);
  w.text(26, st.altNetAddress);
  w.endLine();
  w.number(27, st.lockOption);
  w.number(27, st.redrawOn);
  w.number(27, st.labelFormat);
  w.number(27, st.wxOnlyMap);
  w.endLine();
  w.number(28, st.zipLanMode);
  w.number(28, st.modeSetting);
  w.text(28, st.modeText);
  w.endLine();
  w.number(29, st.mapOffsetNorth);
  w.number(29, st.mapOffsetWest);
  w.endLine();
  w.text(30, st.textSettingA);
  w.number(30, st.outNewGga);
  w.number(30, st.deadReckoningOn);
  w.number(30, st.junkFilter);
  w.number(30, st.twoPortSwitch);
  w.number(30, st.hfGateFilter);
  w.endLine();
  w.number(31, st.gpsFixMode);
  w.number(31, st.printMode);
  w.endLine();
  w.raw(32, st.textSettingB);
  w.raw(33, st.bulletinGroups);
  w.raw(34, st.messageGroups);
  w.number(35, st.specialMode);
  w.number(35, st.modemPresent);
  w.number(35, st.pathLimit);
  w.endLine();
  w.number(36, st.otherSetting);
  w.number(36, st.labelColour);
  w.number(36, st.textForeground);
  w.number(36, st.textBackground);
  w.number(36, st.phoneHelpShown);
  w.number(36, st.daylightSaving);
  w.number(36, st.closingSetting);
  w.endLine();
  w.raw(37, st.watchedCalls);
  w.raw(38, st.dialNumber);
  if (w.reading() && upper(left(st.dialNumber, 3)) == "AVA") st.dialNumber.clear();
  w.text(39, st.masterMode);
  w.number(39, st.vicinityOff);
  for (double& v : st.closingNumbers) w.number(39, v);
  w.endLine();
  for (int k = 1; k <= 12; ++k) w.raw(39 + k, st.pathPreset[k], true);
  for (int k = 0; k <= 3; ++k) {
    w.text(52 + k, st.altPathName[k]);
    w.number(52 + k, st.altPathPercent[k]);
    w.endLine();
  }
  for (int k = 3; k <= 9; ++k) {
    w.number(53 + k, st.viewPreset[k].lat);
    w.number(53 + k, st.viewPreset[k].lon);
    w.number(53 + k, st.viewPreset[k].range);
    w.endLine();
  }
  w.laterNumber(63, st.metricDisplay);  // WX "Metric"
  w.endLine();
}

}  // namespace tarvo
