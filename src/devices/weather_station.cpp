// The own weather station on the second serial channel: text stations
// (Ultimeter) are read from what they send by themselves, a Davis is asked
// for one loop packet; the report goes into the own record from the symbol
// column, and a changed report brings the own position report forward.
// Also the operator's manual weather entry.
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "devices/gps.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr int DeviceChannel = 2;
constexpr int FloodBytes = 160;        // more waiting than this is thrown away
constexpr size_t KeptBytes = 400;      // partial text kept between polls
constexpr double DavisAnswerTime = 1;  // seconds a loop packet takes to come
constexpr int DavisSilentAfter = 3;    // unanswered requests before the notice
constexpr int DavisRecordBytes = 15;

bool isDavis(const State& st) { return st.weatherStationType < -3; }

// The newest complete line of the text kept from the station, with one
// framing character in front as the record layouts count it; what follows
// it stays for the next poll. "" when no whole line has come.
std::string newestLine(State& st) {
  std::string& kept = st.weatherInput;
  const size_t end = kept.find_last_of("\r\n");
  if (end == std::string::npos) {
    if (kept.size() > KeptBytes) kept.clear();
    return "";
  }
  std::string text = kept.substr(0, end);
  kept.erase(0, end + 1);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  const size_t start = text.find_last_of("\r\n");
  const std::string line = start == std::string::npos ? text : text.substr(start + 1);
  return line.empty() ? "" : "\n" + line;
}

// The loop packet after the start-of-block byte, once a whole one is there.
std::string davisRecord(State& st) {
  std::string& kept = st.weatherInput;
  const size_t soh = kept.find('\x01');
  if (soh == std::string::npos || kept.size() < soh + 1 + DavisRecordBytes) return "";
  return kept.substr(soh + 1, DavisRecordBytes);
}

// Writes the report into the own record and brings the position report
// forward when the weather changed or the wind is above its alarm. The
// record is committed like any heard one, so the own symbol is plotted, an
// own station marked for tracking keeps the map on it, and the report goes
// to the track history.
void useReport(State& st, const std::string& report) {
  Record80 own = st.stationLine[0];
  own.setMid(col::Symbol, padTo(report, Record80::width - col::Symbol + 1));
  own.setMid(col::Stamp, st.zuluStamp);
  CommitRecordAt(st, own.str(), 0);
  // A record the commit passes by ("%" or "&" before the symbol) still
  // keeps the report.
  if (st.stationLine[0].mid(col::Stamp) != own.mid(col::Stamp)) {
    st.stationLine[0].setMid(col::Stamp, own.mid(col::Stamp));
  }
  const double now = st.now();
  const bool changed = mid(report, 14) != mid(st.lastWxReport, 14);
  if ((changed || st.smoothedWind > st.windAlarmThreshold) && elapsed(st.positionNextDue, now) > st.gpsRate)
    st.positionNextDue = now - 1;
  st.lastWxReport = report;
}

// Decodes a record read from the own station; a record of another length
// is shown so the operator sees what the station sends.
void useRecord(State& st, const std::string& record) {
  std::string r = record;
  int mode = 0;
  if (mid(r, 2, 5) == "$ULTW") {
    r = mid(r, 4);  // packet mode, laid out from the "LTW"
    mode = 49;
  }
  const int n = static_cast<int>(r.size());
  if (n != 15 && n != 43 && n != 47 && n != 51 && n != 55) {
    if (!trim(r).empty()) ShowTopNotice(st, left(trim(r), 60), 13);
    return;
  }
  std::string report = DecodeWeatherRecord(st, r, 0, st.rainGaugeSetting, mode);
  if (report.empty()) return;
  st.currentStation = 0;
  useReport(st, report);
  ShowWeatherSummary(st);
}

}  // namespace

void ShowWeatherOf(State& st, int slot) {
  if (slot < 0 || slot > st.stationCount) return;
  const Record80& record = st.stationLine[slot];
  const WeatherTexts w = FormatWeather(st, record.mid(col::Symbol));
  if (trim(w.wind).empty()) {
    ShowTopNotice(st, "No WX reported", 9);
    return;
  }
  ShowTopNotice(st, record.mid(1, 9) + w.wind + w.temperature + w.dewPoint + w.rain, 9);
}

void ShowWeatherSummary(State& st) { ShowWeatherOf(st, 0); }

void PollWeather(State& st) {
  SerialService& ser = st.io.serial;
  if (st.weatherStationType == 0 || !ser.isOpen(DeviceChannel)) return;
  if (ser.waiting(DeviceChannel) > FloodBytes) {
    ser.read(DeviceChannel, ser.waiting(DeviceChannel));
    st.weatherInput.clear();
    return;
  }
  const double now = st.now();

  // A Davis answers the request of an earlier pass.
  if (isDavis(st) && st.davisAsked >= 0) {
    st.weatherInput += ser.read(DeviceChannel, ser.waiting(DeviceChannel));
    std::string record = davisRecord(st);
    if (record.empty() && elapsed(now, st.davisAsked) < DavisAnswerTime + 2) return;
    st.davisAsked = -1;
    st.weatherInput.clear();
    if (record.empty()) {
      if (++st.davisMisses >= DavisSilentAfter) ShowTopNotice(st, "Davis WX station not answering", 12);
      return;
    }
    st.davisMisses = 0;
    useRecord(st, record);
    return;
  }

  if (elapsed(now, st.lastWxReading) <= std::max(5.0, st.screenRate) || st.gpsOff) return;
  if (!isDavis(st) && ser.waiting(DeviceChannel) == 0 && st.weatherInput.empty()) return;
  ShowTopNotice(st, "    Getting WX station data", 13);
  if (isDavis(st)) {
    st.lastWxReading = now;
    ser.read(DeviceChannel, ser.waiting(DeviceChannel));
    st.weatherInput.clear();
    ser.write(DeviceChannel, std::string("LOOP\xFF\xFF\r", 7));
    st.davisAsked = now;
    return;
  }
  st.weatherInput += ser.read(DeviceChannel, ser.waiting(DeviceChannel));
  const std::string record = newestLine(st);
  if (record.empty()) return;  // the rest of the line comes with a later pass
  st.lastWxReading = now;
  useRecord(st, record);
}

void ManualWeatherEntry(State& st) {
  const bool metric = st.metricDisplay != 0;
  auto speed = [&](double v) { return metric ? v / 1.61 : v; };
  auto temperature = [&](double v) { return metric ? std::floor(v * 1.8 + 32.5) : v; };
  double direction = 0, sustained = 0, gust = 0, temp = 0, dew = 0, baro = 0;
  AskNumber(st, direction, "Wind direction");
  if (direction > 360) direction = 0;
  AskNumber(st, sustained, "Sustained Wind speed");
  AskNumber(st, gust, "GUST Wind speed in last 5 mins");
  AskNumber(st, temp, "Temperature");
  AskNumber(st, dew, "DewPoint");
  std::string rain = trim(AskText(st, "", "Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)"));
  AskNumber(st, baro, "Barometer in tenths of Millibars ");
  std::string free;
  AskText(st, "", "Enter any other WX conditions: ", false, &free);

  const double t = temperature(temp);
  std::string report = "_" + zeroFill(direction, 3) + "/" + zeroFill(speed(sustained), 3) + "g" +
                       zeroFill(speed(gust), 3) + "t" + zeroFill(t, 3);
  std::string extra;
  if (dew != 0 && dew < t) extra += "d" + zeroFill(temperature(dew), 3);
  if (!rain.empty()) {
    const bool snow = rain.back() == 'S';
    if (snow) rain.pop_back();
    extra += (snow ? "s" : "r") + right("00" + rain, 3);
  }
  if (baro > 9000) extra += "b" + zeroFill(baro, 5);

  Record80 own = st.stationLine[0];
  own.setMid(col::Type, "@" + st.zuluStamp);
  own.setAt(col::Table, 'M');
  own.setMid(col::Symbol, padTo(report + extra + "/dos Manual   ", Record80::width - col::Symbol + 1));
  st.stationLine[0] = own;
  st.statusLine[0] = st.statusLine[0].mid(1, 10) + st.localStamp + " >" + st.zuluStamp + free;
  st.positionInterval = 15;
  st.statusInterval = 15;
  st.positionNextDue = st.now();
  st.statusNextDue = st.now();
  ShowWeatherSummary(st);
}

}  // namespace tarvo
