// Own position, status and object reports, the compressed position text and
// the TNC's beacon text.
#include "transmit/own_reports.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "transmit/tnc_setup.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {


// The course/speed extension: course in 38-40, "/" in 41, speed in 42-44.
constexpr int SpeedSlash = col::Extension + 3, Speed = col::Extension + 4;

// Decimal points, blanks and "%" pass as well as digits, so a field left blank still counts as a
// course or speed; only an empty string fails.
bool digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(c >= '0' && c <= '9') && c != '%' && c != '.' && c != ' ') return false;
  return true;
}

// Columns 38-44 hold a data extension: course/speed around a "/" at 41, or a
// PHG, DFS or range text.
bool hasExtension(const std::string& rec) {
  const std::string kind = mid(rec, col::Extension, 3);
  if (kind == "PHG" || kind == "DFS" || kind == "Rng") return true;
  return mid(rec, SpeedSlash, 1) == "/" && digits(mid(rec, col::Extension, 3)) &&
         digits(mid(rec, Speed, 3));
}

// A course or speed field; "%" (not known) counts as 0.
double fieldValue(const std::string& f) { return instr(f, "%") > 0 ? 0 : val(f); }

// The clamp keeps the result between "!" (0) and "{" (90), so an oversized value becomes the
// highest digit and not a character outside the set.
char base91(int digit) { return static_cast<char>(std::clamp(digit, 0, 90) + 33); }

// Three base-91 digits of a value already scaled to the compressed units.
std::string threeDigits(double scaled) {
  // The top value, 753570, is the largest that three digits hold.
  long v = std::clamp<long>(roundEven(scaled), 0, 91L * 91 * 91 - 1);
  std::string out;
  // The most significant digit comes first: 169533 gives 20, 43 and 0, which is "5L!".
  for (long unit : {91L * 91, 91L, 1L}) {
    out += base91(static_cast<int>(v / unit));
    v %= unit;
  }
  return out;
}

// Compares just the first four characters, so "none today" counts as NONE too.
bool statusIsNone(const std::string& statusRecord) {
  return upper(mid(statusRecord, statusCol::OwnText, 4)) == "NONE";
}

std::string ownLocator(const std::string& record) {
  double lat = 0, lon = 0;
  parsePosition(record, lat, lon);
  return MaidenheadLocator(lat, lon);
}


// What the TNC has sent since the last read. Complete lines (monitor lines
// heard meanwhile) go to the line reader's buffer for the intake; the rest,
// the prompt, is returned.
std::string readTncAnswer(State& st) {
  SerialService& ser = st.io.serial;
  if (!ser.isOpen(1)) return "";
  const int n = ser.waiting(1);
  std::string got = n > 0 ? ser.read(1, n) : "";
  // Splits after the last carriage return: a prompt has none behind it, so what follows is the
  // TNC's answer so far. Without a carriage return the whole text is returned.
  const size_t cr = got.rfind('\r');
  if (cr != std::string::npos) {
    const std::string lines = got.substr(0, cr + 1);
    std::string text;
    for (char c : lines)
      if (c != '\r' && c != '\n') text += c;
    // Lines holding nothing but blanks are dropped here, so empty echoes do not reach the intake.
    if (!trim(text).empty()) st.tncInput += lines;
    got = got.substr(cr + 1);
  }
  return got;
}

}  // namespace

std::string MaidenheadLocator(double lat, double lonWest) {
  // Stopping just short of 360, and of 180 below, keeps the first pair of letters within "A" to
  // "R" at the very edge.
  double e = std::clamp(180 - lonWest, 0.0, 359.9999);  // degrees east of 180 W
  double n = std::clamp(lat + 90, 0.0, 179.9999);       // degrees north of the south pole
  std::string g;
  // Each pair refines the one before: 20 by 10 degrees, then 2 by 1, then 1/12 by 1/24. For 39 N
  // 77 W, e is 103 and n is 129, giving "FM", "19" and "ma".
  g += static_cast<char>('A' + static_cast<int>(e / 20));
  g += static_cast<char>('A' + static_cast<int>(n / 10));
  g += static_cast<char>('0' + static_cast<int>(std::fmod(e, 20) / 2));
  g += static_cast<char>('0' + static_cast<int>(std::fmod(n, 10)));
  g += static_cast<char>('a' + static_cast<int>(std::fmod(e, 2) * 12));
  g += static_cast<char>('a' + static_cast<int>(std::fmod(n, 1) * 24));
  return g;
}

std::string CompressPosition(const std::string& record) {
  const std::string rec = padTo(record, 80);
  double lat = 0, lon = 0;
  parsePosition(rec, lat, lon);
  std::string out = mid(rec, col::Table, 1);
  // 4186 and 2093 are the APRS scales 380926 and 190463 divided by 91, so three digits are worked
  // out and the fixed "!" stands as a fourth digit of 0. Latitude 49.5 gives 40.5 * 4186 = 169533,
  // sent as "5L!!".
  out += threeDigits((90 - lat) * 4186) + "!";
  out += threeDigits((180 - lon) * 2093) + "!";
  out += mid(rec, col::Symbol, 1);
  const bool extension = hasExtension(rec);
  // Two blanks mean no course, speed or range; the "!" added at the end keeps them from being
  // trimmed.
  std::string cs = "  ";
  if (extension) {
    cs = "!!";
    const bool courseSpeed = mid(rec, SpeedSlash, 1) == "/";
    const double course = courseSpeed ? std::fmod(fieldValue(mid(rec, col::Extension, 3)), 360) : 0;
    const double speed = courseSpeed ? fieldValue(mid(rec, Speed, 3)) : 0;
    // Course goes in steps of 4 degrees and speed on a logarithmic scale, both rounded down:
    // course 88 gives 22 ("7") and speed 36 gives 46 ("O"). A course of 360 has already become 0.
    if (course + speed > 0) {
      cs = std::string(1, base91(static_cast<int>(course / 4))) +
           base91(static_cast<int>(std::log(speed + 1) / std::log(1.08)));
    } else if (mid(rec, col::Extension, 3) == "PHG") {
      double range = 0, direction = 0;
      // A range of 20 gives 29, sent as "{>". A range of 10, or none, leaves "!!".
      PhgRange(mid(rec, col::Extension, col::ExtensionWidth), 0, range, direction);
      if (range > 0 && range != 10)
        cs = "{" + std::string(1, base91(static_cast<int>(std::log(range / 2) / std::log(1.08))));
    }
  }
  // The comment follows the extension (columns 38-44) or the symbol.
  return trimRight(out + cs + "!" + mid(rec, extension ? col::Comment : col::Extension));
}

PositionReport BuildPositionReport(const std::string& ownRecord, const std::string& locator,
                                   bool gpsInUse, bool compressed, bool grid) {
  const std::string rec = padTo(ownRecord, 80);
  double speed = 0;
  // An unknown speed ("%") or an extension beginning with "P" leaves the speed at 0, as for a
  // station standing still.
  if (mid(rec, SpeedSlash, 1) == "/" && instr(mid(rec, Speed, 3), "%") == 0 &&
      mid(rec, col::Extension, 1) != "P")
    speed = val(mid(rec, Speed, 3));
  const std::string tail = right(trimRight(rec), 3);
  const std::string symbol = mid(rec, col::Symbol, 1);
  const bool weatherModel = tail == "UII" || tail == "U2k" || tail == "Dvs" || tail == "Max" ||
                            (tail == "ual" && (symbol == "_" || symbol == "W"));
  PositionReport r;
  // The record's own stamp goes out only for a moving station, a GPS position or one of the
  // weather endings above.
  r.stampless = speed == 0 && !gpsInUse && !weatherModel;
  std::string copy = rec;
  if (compressed)
    copy = padTo(left(rec, col::Lat - 1) + CompressPosition(rec) + std::string(20, ' '), 80);
  // Grid is tested first, so it wins over the compressed form when both are on.
  if (grid)
    r.info = ">" + locator + symbol + " " + mid(rec, col::Extension);
  else if (r.stampless)
    r.info = "=" + mid(copy, col::Lat);
  else
    r.info = mid(copy, col::Type);
  r.info = trimRight(r.info);
  // PositionChanged needs this offset: type and stamp take eight characters before the latitude, a
  // lone "=" or ">" takes one.
  r.latitudeAt = (!grid && !r.stampless) ? col::Lat - col::Type + 1 : 2;
  return r;
}

bool PositionChanged(const std::string& sent, const std::string& before, int latitudeAt) {
  const int p = latitudeAt;
  const int positionAndSymbol = col::Symbol - col::Lat + 1;  // 19 characters
  // Skips 26 characters from the latitude, so the comment starts at 28 in the "=" form and at 35
  // in the timestamped one.
  const int comment = p + col::Comment - col::Lat;           // after the course/speed field
  return mid(sent, p, positionAndSymbol) != mid(before, p, positionAndSymbol) ||
         mid(sent, comment) != mid(before, comment);
}

std::string BuildStatusReport(const std::string& statusRecord, const std::string& locator,
                              char symbol, bool locatorForm) {
  const std::string rec = padTo(statusRecord, 80);
  // Comes before the NONE test, so the locator still goes out when the status text reads NONE.
  if (locatorForm) return trimRight(">" + locator + symbol + " " + mid(rec, statusCol::OwnText));
  if (statusIsNone(rec)) return "";
  return trimRight(mid(rec, statusCol::Text));
}

std::string BuildObjectReport(const std::string& record) {
  const std::string rec = padTo(record, 80);
  std::string live = mid(rec, col::Type, 1);
  // Other markers pass unchanged, so a "_" from SendOwnObjects goes out as the APRS sign for a
  // killed object.
  if (live == "+") live = "*";
  return trimRight(";" + mid(rec, col::Call, col::CallWidth) + live + mid(rec, col::Stamp));
}

std::string BeaconTextCommand(const std::string& ownRecord, const std::string& zuluStamp) {
  return "BT !" + trimRight(mid(ownRecord, col::Lat, col::PositionWidth + 1)) + "APRS QRT @" + zuluStamp;
}

PositionReport SendPositionReport(State& st) {
  // This copy is taken before the record is restamped below, so the report is built from the
  // record as it stood.
  const std::string rec = st.stationLine[0].str();
  st.ownLocator = ownLocator(rec);
  ShowTopNotice(st, "GS " + st.ownLocator, GpsColour);
  PositionReport r = BuildPositionReport(rec, st.ownLocator, st.jobs.gpsSuppliesPosition(st) != 0,
                                         st.compressedFormat != 0, st.gridFormat != 0);
  if (mid(rec, col::Lat, 4) == "0000") {
    ShowPrompt(st, " Own position not sent: no position entered yet (latitude 0000)", InfoColour);
    // SendOwnPositions takes the empty info as "nothing sent" and keeps its last packet for
    // comparison.
    r.info.clear();
    return r;
  }
  // Puts the time of this report into the stored record, since the "=" form sent now carries none.
  if (r.stampless) st.stationLine[0].setMid(col::Type, "@" + st.zuluStamp);
  SendToTnc(st, 2, r.info);
  return r;
}

bool SendStatusReport(State& st, bool forced) {
  const std::string rec = st.statusLine[0].str();
  const bool locatorForm = st.gridFormat || st.locatorStatusOn;
  // Fills the locator only when it is empty; SendPositionReport renews it on each call.
  if (locatorForm && st.ownLocator.empty()) st.ownLocator = ownLocator(st.stationLine[0].str());
  const std::string info = BuildStatusReport(rec, st.ownLocator, st.stationLine[0].at(col::Symbol),
                                             locatorForm);
  if (info.empty()) return false;
  // Must come before the send, because it takes the TNC into command mode and ends by returning it
  // to converse mode.
  if (!locatorForm && !st.zipLanMode && !forced) RefreshBeaconText(st);
  SendToTnc(st, 2, info);
  return true;
}

void RefreshBeaconText(State& st) {
  if (!st.tncPresent || !st.io.serial.isOpen(1)) return;
  st.io.serial.write(1, std::string(1, TncBreakCharacter));
  PacingDelay(st, 0.1);
  std::string answer = readTncAnswer(st);
  // No answer to the break character: an empty line asks for the prompt once more.
  if (trim(answer).empty()) {
    WriteTncLine(st, "");
    answer = readTncAnswer(st);
  }
  if (right(trimRight(answer), 4) != "cmd:") ShowTopNotice(st, "TNC not responding ", WarningColour);
  WriteTncLine(st, "MYCALL " + ownCallOf(st));
  WriteTncLine(st, "D");
  WriteTncLine(st, BeaconTextCommand(st.stationLine[0].str(), st.zuluStamp));
  PacingDelay(st, 0.1);
  WriteTncLine(st, st.unprotoCommand + st.unprotoPath);
  PacingDelay(st, 0.1);
  // Records the normal path as the one in the TNC, so ChangeTncPath sees a later alternate path as
  // a change.
  st.tncPath = st.unprotoPath;
  WriteTncLine(st, "conv");
  DiscardTncEcho(st);
}

void FormatChoice(State& st, const std::string& key) {
  const std::string k = upper(key);
  if (k == "C") {
    st.compressedFormat = st.compressedFormat ? 0 : -1;
  } else if (k == "G") {
    st.gridFormat = st.gridFormat ? 0 : -1;
  } else if (k == "N") {
    st.compressedFormat = 0;
    st.pathLimit = 54;
    st.locatorStatusOn = 0;
    st.ackWarningOff = 0;
  } else {
    // An unknown key leaves before the TNC is set up again.
    return;
  }
  InitialiseTnc(st, 0);
}

}  // namespace tarvo

namespace tarvo {

void AskCourseSpeed(State& st, std::string& record, bool ownRecord) {
  // The padding makes sure the column read by index below exists.
  record = padTo(record, Record80::width);
  const bool hasCourse = record[SpeedSlash - 1] == '/';
  double course = hasCourse ? val(mid(record, col::Extension, 3)) : 0;
  double speed = hasCourse ? val(mid(record, Speed, 3)) : 0;
  AskNumber(st, course, "Enter new COURSE");
  AskNumber(st, speed, "Enter new SPEED");
  // Three digits each: a course past 360 goes round, a speed stops at 999.
  int c = std::isfinite(course) && std::fabs(course) < 1e6 ? int(std::fabs(course)) : 0;
  // 360 itself stays, while 365 becomes 5 and 720 becomes 0.
  if (c > 360) c %= 360;
  const int v = std::isfinite(speed) ? int(std::min(std::fabs(speed), 999.0)) : 0;
  // Writes eight characters, columns 38 to 45, such as "090/045/"; the last "/" takes the first
  // column of the comment.
  setMid(record, col::Extension, zeroFill(c, 3) + "/" + zeroFill(v, 3) + "/");
  if (ownRecord) st.ownCourse = c;
}

}  // namespace tarvo
