// NMEA 0183 sentences into station records: the own GPS, other stations'
// raw GPS packets, and the header-less course line that follows a packet.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "devices/gps.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double ContinuationWindow = 2.2;  // seconds a GGA or GLL waits for its VTG
constexpr double MetresToFeet = 3.2804;
constexpr int BadPositionColour = 11;

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// An NMEA angle "DDMM.mmmm" (degreeDigits 2) or "DDDMM.mmmm" (3) as the
// record writes it, minutes to hundredths, into out (degreeDigits + 5
// characters); false when it is not one.
bool angleText(std::string_view field, int degreeDigits, int degreeLimit, char* out) {
  const size_t dot = field.find('.');
  const std::string_view whole = field.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view() : field.substr(dot + 1);
  if (static_cast<int>(whole.size()) != degreeDigits + 2 || !allDigits(whole)) return false;
  if (!frac.empty() && !allDigits(frac)) return false;
  int degrees = 0;
  for (int k = 0; k < degreeDigits; ++k) degrees = degrees * 10 + (whole[k] - '0');
  const int minutes = (whole[degreeDigits] - '0') * 10 + (whole[degreeDigits + 1] - '0');
  if (degrees > degreeLimit || minutes >= 60) return false;
  std::copy(whole.begin(), whole.end(), out);
  out += whole.size();
  *out++ = '.';
  out[0] = frac.size() > 0 ? frac[0] : '0';
  out[1] = frac.size() > 1 ? frac[1] : '0';
  return true;
}

// v without blanks at either end, as trim leaves a text.
std::string_view withoutBlanks(std::string_view v) {
  size_t a = 0, b = v.size();
  while (a < b && v[a] == ' ') ++a;
  while (b > a && v[b - 1] == ' ') --b;
  return v.substr(a, b - a);
}

// The fields of a sentence after its "$XXYYY" (as NmeaFields gives them),
// as views into the line; a sentence with a line end inside, or with very
// many fields, keeps copies of them.
class SentenceFields {
 public:
  SentenceFields(const std::string& line, int start) {
    if (start < 1 || start > static_cast<int>(line.size()) || line[start - 1] != ',') return;
    size_t end = line.find('*', static_cast<size_t>(start));
    if (end == std::string::npos) end = line.size();
    const std::string_view body = std::string_view(line).substr(static_cast<size_t>(start), end - start);
    // One pass: the fields split at the commas, unless a line end is there.
    static constexpr auto Stops = [] {
      std::array<bool, 256> stops{};
      stops[','] = stops['\r'] = stops['\n'] = true;
      return stops;
    }();
    const char* const bodyEnd = body.data() + body.size();
    bool split = true;
    for (const char *from = body.data(), *k = from;; from = ++k) {
      while (k < bodyEnd && !Stops[static_cast<unsigned char>(*k)]) ++k;
      // The end of the body closes the last field as a comma would.
      if ((k < bodyEnd && *k != ',') || n_ == few_.size()) {
        split = false;
        break;
      }
      // The field without blanks at either end.
      const char* last = k;
      while (from < last && *from == ' ') ++from;
      while (last > from && last[-1] == ' ') --last;
      few_[n_++] = std::string_view(from, static_cast<size_t>(last - from));
      if (k == bodyEnd) break;
    }
    if (split) return;
    kept_ = NmeaFields(line, start);
    many_.assign(kept_.begin(), kept_.end());
    n_ = kept_.size();
  }
  size_t size() const { return n_; }
  // Field k, "" past the last.
  std::string_view operator[](size_t k) const {
    if (k >= n_) return {};
    return many_.empty() ? few_[k] : many_[k];
  }

 private:
  std::array<std::string_view, 24> few_{};
  std::vector<std::string> kept_;
  std::vector<std::string_view> many_;
  size_t n_ = 0;
};

// Latitude, its hemisphere, longitude and its hemisphere from fields k..k+3
// as "DDMM.MMN/DDDMM.MMW" (18 characters, table "/") into out; false on a
// missing or malformed field.
bool latLonText(const SentenceFields& f, size_t k, char* out) {
  if (f.size() < k + 4) return false;
  const std::string_view ns = f[k + 1];
  const std::string_view ew = f[k + 3];
  if ((ns != "N" && ns != "S") || (ew != "E" && ew != "W")) return false;
  if (!angleText(f[k], 2, 90, out) || !angleText(f[k + 2], 3, 180, out + 9)) return false;
  out[7] = ns[0];
  out[8] = '/';
  out[17] = ew[0];
  return true;
}

// A three-digit whole number of a course or speed field ("054.7" -> "054"),
// "" when the field holds no number.
std::string threeDigits(std::string_view field) {
  if (field.empty() || !(field[0] >= '0' && field[0] <= '9')) return "";
  double v = std::floor(val(field));
  if (!(v <= 999)) return "";
  const int n = static_cast<int>(v);
  const char digits[3] = {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                          static_cast<char>('0' + n % 10)};
  return std::string(digits, sizeof digits);
}

// The symbol of a station sending raw GPS: its SSID, or a symbol-bearing
// destination ("GPS", "SYM" or "SPC" + letter + code); table + code.
std::string symbolOf(std::string_view callsign, std::string_view dest) {
  std::string symbol = "//";
  const std::string_view call = withoutBlanks(callsign);
  const size_t dash = call.find('-');
  if (dash != std::string_view::npos) {
    const std::string_view ssid = call.substr(dash + 1);
    if (allDigits(ssid)) {
      const int n = static_cast<int>(val(ssid));
      if (n >= 1 && n <= 15) symbol[1] = "aUfbYX's><OjRkv"[n - 1];
    }
  }
  const std::string_view kind = dest.substr(0, 3);
  const std::string_view letterText = midView(dest, 4, 1);
  const char letter = letterText.empty() ? ' ' : letterText[0];
  if ((kind == "GPS" || kind == "SYM" || kind == "SPC") && letter != ' ') {
    static constexpr std::string_view List = "B-33,P00,M-24,H08,L32,J74,C00,O-33,A00,N-24,D08,S32,Q74,E00";
    const size_t at = List.find(letter);
    const int k = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    if (k > 0 && letter != ',' && letter != '-' && !(letter >= '0' && letter <= '9')) {
      const char table = k > 30 ? '\\' : '/';
      int code = 0;
      if (letter == 'C' || letter == 'E') {
        code = static_cast<int>(val(midView(dest, 5, 2))) + 32;
      } else {
        code = codeAt(dest, 5) + static_cast<int>(val(midView(List, k + 1, 3)));
      }
      if (code > 32 && code < 127) {
        symbol[0] = table;
        symbol[1] = static_cast<char>(code);
        const std::string_view overlay = midView(dest, 6, 1);
        if (letter != 'C' && letter != 'E' && !overlay.empty() && overlay[0] != ' ') symbol[0] = overlay[0];
      }
    }
  }
  return symbol;
}

// "/A=" + six digits of feet + blank.
std::string altitudeText(double feet) {
  return "/A=" + zeroFill(std::trunc(feet), 6) + " ";
}

// What one sentence gives for the record being built.
// (Short texts held in place: setting one is no string call.)
struct Reading {
  ShortText<32> stamp;     // 8 characters: type + DDHHMM + zone
  char position[18] = {};  // "DDMM.MMN/DDDMM.MMW" when error is false
  ShortText<32> courseSpeed{"       "};
  ShortText<32> fixText;
  ShortText<32> altitude;
  bool error = false;
};

// The stamp of a GPS time field: "@" + the UTC day + hhmm + "z", or
// "*******/" when the time is missing.
std::string stampOf(State& st, std::string_view field) {
  if (field.size() < 4 || !allDigits(field.substr(0, 4))) return "*******/";
  Pieces<8> stamp;
  stamp.add('@').add(std::string_view(st.zuluStamp).substr(0, 2)).add(field.substr(0, 4)).add('z');
  return std::string(stamp.view());
}

void showOwnSpeed(State& st, const std::string& courseSpeed) {
  double knots = val(mid(courseSpeed, 5, 3));
  double speed = std::floor(knots) * 1.151;
  std::string unit = "MPH";
  if (st.metricUnits) {
    speed *= 1.609;
    unit = "KPH";
  }
  if (speed > 0)
    ShowCountdownBox(st, left(courseSpeed, 3) + std::string(1, static_cast<char>(248)) +
                             right("00" + numTextTrim(std::floor(speed)), 3) + unit,
                     QuestionColour);
}

}  // namespace

void DecodeNmea(State& st, const std::string& line, int i, const std::string& callsign) {
  // i is the column of the "$"; the own GPS has it at column 1 with no header.
  const bool ownGps = i <= 1;
  const std::string_view identity = midView(line, i + 3, 3);
  const std::string_view talker = midView(line, i + 1, 2);
  auto is = [&](const char* kind) {
    return identity.size() == 3 && identity[0] == kind[0] && identity[1] == kind[1] && identity[2] == kind[2];
  };
  const SentenceFields f(line, is("GLB") ? i + 9 : i + 6);
  auto field = [&](size_t k) { return f[k]; };

  // B. The station and its symbol.
  std::string call = call9(callsign);
  if (is("WPL")) {
    if (!st.waypointsOn || st.currentStation == 0) return;
    std::string name = trim(field(4));
    if (name.empty() || name.size() > 9) return;
    call = call9(upper(name));
  }
  findStation(st, call);
  if (st.currentStation < 0) addStation(st, call);
  const int slot = st.currentStation;
  if (slot < 0 || slot > st.stationCount) return;
  const bool own = slot == 0;
  std::string symbol = own ? std::string(1, st.stationLine[0].at(col::Table)) +
                                 std::string(1, st.stationLine[0].at(col::Symbol))
                           : symbolOf(call, ownGps ? std::string() : st.rx.destCall);
  if (st.traceWord != "LN2:") st.traceWord.assign(identity).append(1, ':');

  Reading r;
  bool positionSentence = false;
  bool courseData = false;
  if (is("RMZ") || is("GLB")) {
    // C1. Altitude alone, in feet or metres.
    if (!field(0).empty() && (std::isdigit(static_cast<unsigned char>(field(0)[0])) || field(0)[0] == '-')) {
      double alt = val(field(0));
      if (field(1) == "M") alt *= MetresToFeet;
      st.stationLine[slot].setMid(63, altitudeText(alt));
    }
  } else if (is("GGA") || is("GLL")) {
    // C2-C3. A fix waiting for its course line.
    if (is("GGA") && own && st.gpsFixMode == -7) return;
    st.nmeaBusy = -1;
    PacingDelay(st, 0.2);
    size_t at = 0;
    if (is("GGA")) {
      r.courseSpeed = "GGA/NUL";
      r.stamp = stampOf(st, field(0));
      at = 1;
    } else {
      r.courseSpeed = "GLL/NUL";
      r.stamp = stampOf(st, field(4));
    }
    if (!latLonText(f, at, r.position)) {
      r.error = true;
      st.nmeaBusy = 0;
      r.fixText = "/Bad Lat/Long";
    } else if (is("GGA")) {
      r.fixText = field(5) == "1" ? "/good GGA FIX" : "/Last gps fix";
      if (f.size() > 8) {
        if (!field(8).empty() &&
            (std::isdigit(static_cast<unsigned char>(field(8)[0])) || field(8)[0] == '-')) {
          double alt = val(field(8));
          if (field(9) == "M") alt *= MetresToFeet;
          r.altitude = altitudeText(alt);
        }
      } else {
        r.fixText = "/PACCOMM  3.1";
      }
    } else {
      r.fixText = "/Last GLL fix";
      if (talker == "LC") {
        r.fixText = "/Last LOR fix";
        st.traceWord = "LOR:";
      }
    }
    if (ownGps && st.timeSyncRequest && is("GGA") && !r.error) LockClockToGps(st, std::string(field(0)));
    positionSentence = true;
  } else if (is("VTG")) {
    // C4. The course line of a pending GGA or GLL.
    if (!st.nmeaBusy || (own && st.gpsFixMode == -7)) return;
    st.nmeaComplete = -1;
    if (slot == st.continuationStation && st.continuationTime != 0 &&
        elapsed(st.now(), st.continuationTime) < ContinuationWindow) {
      std::string course = threeDigits(field(0));
      std::string speed = threeDigits(field(4));
      std::string cs = course.empty() || speed.empty() ? "VTG/ERR" : course + "/" + speed;
      if (own && !course.empty() && val(speed) > 2) st.ownCourse = val(course);
      if (own && st.qrtMode) cs = left(cs, 4) + "QRT";
      st.pendingNmeaRecord.setMid(col::Extension, cs, col::ExtensionWidth);
      st.rx.continuationDone = -1;
      st.nmeaBusy = 0;
      courseData = true;
      if (own) showOwnSpeed(st, cs);
    }
  } else if (is("RMC")) {
    // C5. A complete fix with course and speed.
    if (own && st.gpsFixMode == 7) return;
    st.nmeaComplete = -1;
    r.fixText = field(1) == "V" ? "/old RMC fix" : "/good RMC Fix";
    r.stamp = stampOf(st, field(0));
    r.error = !latLonText(f, 2, r.position);
    std::string speed = threeDigits(field(6));
    std::string course = threeDigits(field(7));
    r.courseSpeed = course.empty() || speed.empty() ? "NUL/NUL" : course + "/" + speed;
    if (own && !course.empty() && val(speed) > 2) st.ownCourse = val(course);
    if (ownGps && st.timeSyncRequest && !r.error) LockClockToGps(st, std::string(field(0)));
    positionSentence = true;
    courseData = !r.error;
  } else if (is("WPL")) {
    // C6. A waypoint of another station.
    st.nmeaComplete = -1;
    r.fixText = "/good WPL";
    r.stamp = "/" + st.zuluStamp;
    r.error = !latLonText(f, 0, r.position);
    positionSentence = true;
  } else if (is("HDM")) {
    // C7. The own heading.
    std::string heading = threeDigits(field(0));
    if (own && !heading.empty()) {
      st.stationLine[0].setMid(col::Extension, heading);
      st.ownCourse = val(heading);
    }
  }

  if (positionSentence) {
    if (r.error) {
      if (ownGps) {
        std::string shown;
        for (size_t k = 0; k < f.size(); ++k) shown.append(k ? "," : "").append(f[k]);
        ShowTopNotice(st, "BAD NMEA L/L: " + padTo(shown, 19), BadPositionColour);
      }
    } else {
      // D. The record.
      st.decodeStage = "Proc";
      if (!ownGps && !r.stamp.empty()) r.stamp.data()[0] = '/';
      if (!r.stamp.empty() && r.stamp.data()[0] == '*' && ownGps) r.stamp = "@" + st.zuluStamp;
      r.position[8] = symbol[0];
      std::string cs(r.courseSpeed.view());
      if (own && st.qrtMode && cs.size() == 7) cs = left(cs, 4) + "QRT";
      Pieces<Record80::width> record;
      record.pad(call, 9).add(' ').add(r.stamp).add(std::string_view(r.position, sizeof r.position)).add(symbol[1]).pad(cs, 7);
      record.add(ownGps ? "/APRS*" : "/NMEA*").add(r.fixText).add(r.altitude);
      const std::string_view rec = record.view();
      if (is("RMC")) {
        st.workLine = rec;
        st.currentStation = slot;
        st.rx.newPositionMarked = -1;
        // A fix waiting for its course line at this station is outdated now.
        if (st.continuationStation == slot) {
          st.pendingNmeaRecord.clear();
          st.continuationStation = -1;
          st.continuationTime = 0;
          st.nmeaBusy = 0;
        }
        if (own) showOwnSpeed(st, cs);
      } else {
        if (st.continuationStation >= 0 && !trimRightView(st.pendingNmeaRecord.str()).empty()) {
          st.rx.secondRecord = st.pendingNmeaRecord;
          st.rx.secondRecordSlot = st.continuationStation;
          st.rx.secondRecordPending = -1;
        }
        st.pendingNmeaRecord = rec;
        st.continuationTime = st.now();
        st.continuationStation = slot;
        if (is("WPL")) st.nmeaBusy = 0;
      }
      st.lastGoodFixTime = st.now();
      if (!st.textScreenMode)
        ShowTopNotice(st, std::string("Got good ").append(identity).append(" fix..."), GpsColour);
    }
  }
  // The log keeps each sentence that started or completed a position.
  if ((positionSentence && !r.error) || (is("VTG") && courseData))
    if (st.nmeaLogOn) LogNmeaSentence(st, callsign, mid(line, i));
  if (courseData && own) st.gpsFixTaken = -1;
  // A fix with course taken through the shared port: the TNC gets it back.
  if (courseData && ownGps && st.hspMode != 0 && st.hspOnGps) {
    SharedPortToTnc(st);
    ShowTopNotice(st, std::string("Got complete ").append(identity).append(" fix..."), GpsColour);
  }
  ShowViewMarker(st, 3);
  st.decodeStage = "Fini NMEA";
}

void CommitPendingNmea(State& st) {
  const int slot = st.continuationStation;
  const std::string rec = st.pendingNmeaRecord;
  st.pendingNmeaRecord.clear();
  st.nmeaBusy = 0;
  if (trim(rec).empty() || slot < 0 || slot > st.stationCount) return;
  // The slot must still hold the station the record was made for.
  if (st.stationLine[slot].mid(col::Call, col::CallWidth) != left(rec, col::CallWidth)) return;
  CommitRecordAt(st, rec, slot);
  if (slot == 0) st.gpsFixTaken = -1;
}

void CommitRecordAt(State& st, const std::string& record, int slot) {
  if (slot < 0 || slot > st.stationCount) return;
  Record80 keptLine = st.workLine;
  int keptSlot = st.currentStation;
  st.workLine = record;
  st.currentStation = slot;
  st.jobs.commitStation(st);
  st.workLine = keptLine;
  st.currentStation = keptSlot;
}

std::vector<std::string> NmeaFields(const std::string& line, int start) {
  std::vector<std::string> out;
  if (start < 1 || start > static_cast<int>(line.size()) || line[start - 1] != ',') return out;
  size_t end = line.find('*', static_cast<size_t>(start));
  if (end == std::string::npos) end = line.size();
  const std::string_view body = std::string_view(line).substr(static_cast<size_t>(start), end - start);
  out.reserve(static_cast<size_t>(std::count(body.begin(), body.end(), ',')) + 1);
  for (size_t from = 0;;) {
    const size_t comma = std::min(body.find(',', from), body.size());
    std::string_view cur = body.substr(from, comma - from);
    if (cur.find('\r') == std::string_view::npos && cur.find('\n') == std::string_view::npos) {
      // Trimmed of blanks at both ends, as trim does.
      const size_t first = cur.find_first_not_of(' ');
      cur = first == std::string_view::npos ? std::string_view() : trimRightView(cur.substr(first));
      out.emplace_back(cur);
    } else {
      std::string kept;
      for (char c : cur)
        if (c != '\r' && c != '\n') kept += c;
      out.push_back(trim(kept));
    }
    if (comma == body.size()) break;
    from = comma + 1;
  }
  return out;
}

std::string NmeaChecksum(const std::string& body) {
  unsigned x = 0;
  for (unsigned char c : body) x ^= c;
  static const char* hex = "0123456789ABCDEF";
  return std::string{hex[(x >> 4) & 15], hex[x & 15]};
}

bool NmeaChecksumAgrees(const std::string& line) {
  const size_t dollar = line.find('$');
  const size_t star = line.rfind('*');
  if (dollar == std::string::npos || star == std::string::npos || star < dollar) return true;
  const std::string given = upper(trim(line.substr(star + 1)));
  return given == NmeaChecksum(line.substr(dollar + 1, star - dollar - 1));
}

}  // namespace tarvo
