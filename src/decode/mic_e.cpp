// Mic-E: latitude, message bits and two flags in the six destination
// characters, the longitude, speed, course and symbol in the first
// information characters. The packet is rewritten into an ordinary
// uncompressed position line that the position branch then decodes.
#include <algorithm>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"

namespace tarvo {

namespace {

constexpr double MetresPerFoot = 0.3048;

constexpr const char* MessageTable =
    "Off duty..Enroute...In ServiceReturning.Committed.Special...Priority..EMERGENCY!";

struct DestinationDigit {
  char digit;
  int flag;
  bool custom;
};

DestinationDigit destinationDigit(int code, int position) {
  if (code >= '0' && code <= '9') return {static_cast<char>(code), 1, false};
  if (code >= 'A' && code <= 'J') return {static_cast<char>(code - 17), 0, true};
  if (code == 'K') return {' ', 1, false};
  if (code == 'L') return {' ', 1, position <= 3};
  if (code >= 'P' && code <= 'Y') return {static_cast<char>(code - 32), 0, false};
  if (code == 'Z') return {' ', 0, false};
  return {static_cast<char>(code), 1, false};
}

int hexDigit(int code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'A' && code <= 'F') return code - 'A' + 10;
  return 0;
}

bool newerForm(const std::string& form) {
  return form == "Mic-E" || form == "Old-E" || form == "TH-D7" || form == "D-700";
}

}  // namespace

MicEResult DecodeMicE(State& st, const std::string& dest6, const std::string& formName) {
  std::string& line = st.rx.line;
  const int is = st.rx.infoStart;
  auto code = [&](int n) { return codeAt(line, is + n); };
  auto two = [&](int v) { return zeroFill(v, 2); };
  MicEResult result;

  // Destination: latitude digits and the flag bits f1-f6.
  const std::string dest = padTo(dest6, 6);
  std::string digits;
  int f[7] = {};
  bool custom = false;
  for (int i = 1; i <= 6; ++i) {
    DestinationDigit d = destinationDigit(codeAt(dest, i), i);
    digits += d.digit;
    f[i] = d.flag;
    custom = custom || d.custom;
  }
  std::string latitude = left(digits, 4) + "." + right(digits, 2) + (f[4] == 1 ? "S" : "N");

  // Longitude: hundreds from f5, hemisphere from f6.
  std::string longitude = std::string(f[5] == 1 ? "0" : "1") + two(code(2) - 28) + two(code(3) - 28) + "." +
                          two(code(4) - 28) + (f[6] == 1 ? "E" : "W");
  if (left(longitude, 2) == "18")
    setMid(longitude, 1, "10");
  else if (left(longitude, 2) == "19")
    setMid(longitude, 1, "00");
  if (mid(longitude, 4, 1) == "6") setMid(longitude, 4, "0");

  // Speed and course.
  int speedCode = code(5);
  if (speedCode > 107) speedCode -= 80;
  const std::string sp = two(speedCode - 28), dc = two(code(6) - 28), se = two(code(7) - 28);
  std::string courseSpeed = right(dc, 1) + se + "/" + sp + left(dc, 1);
  int hundreds = codeAt(courseSpeed, 1);
  if (hundreds > '3' && hundreds <= '9') setMid(courseSpeed, 1, std::string(1, static_cast<char>(hundreds - 4)));

  const bool newer = newerForm(formName);
  const std::string symbol = padTo(mid(line, is + 8, 1), 1);
  const std::string table = newer ? padTo(mid(line, is + 9, 1), 1) : "/";

  // Message bits; all three from digits (or K, L) is the emergency.
  const int m = 4 * f[1] + 2 * f[2] + f[3];
  const std::string message = custom ? "Custom" + numText(m) : mid(MessageTable, m * 10 + 1, 10);
  result.emergency = m == 7;
  st.rx.emergencyReported = result.emergency ? -1 : 0;

  // Telemetry between the Mic-E data and the text; the text starts at info
  // 10 in the newer forms (after the table) and at info 9 in the older.
  int textAfter = newer ? 9 : 8;
  std::string telemetry;
  if (code(9) == 29) {
    telemetry = "T#MIC";
    for (int n = 10; n <= 14; ++n) telemetry += "," + zeroFill(code(n), 3);
    textAfter = 14;
  } else if (mid(line, is + 10, 1) == "'" || mid(line, is + 10, 1) == "`") {
    const int count = mid(line, is + 10, 1) == "'" ? 5 : 2;
    telemetry = "T#MIC";
    for (int k = 0; k < count; ++k) {
      int v = 16 * hexDigit(code(11 + 2 * k)) + hexDigit(code(12 + 2 * k));
      telemetry += "," + zeroFill(v, 3);
      if (count == 2) telemetry += ",---";
    }
    if (count == 2) telemetry += ",---";
    textAfter = 10 + 2 * count;
  }
  if (!telemetry.empty()) {
    result.telemetryText = telemetry;
    const Record80& newest = st.trafficLine[std::max(0, std::min(st.trafficCount, ListCapacity + 1))];
    if (telemetry != trimRight(newest.mid(18, 25)))
      appendTraffic(st, padTo(st.rx.sourceCall, 9) + " " + st.localStamp + " " + telemetry);
  }

  // Status text, its prefix by the radio form, and the altitude in it.
  std::string text = mid(line, is + textAfter + 1);
  std::string type = "/", prefix = ">Mic-E: ";
  if (left(text, 1) == ">") {
    type = "@";
    prefix = ">TH-D7:";
  } else if (left(text, 1) == "]") {
    type = "@";
    prefix = ">D-700:";
  }
  // The altitude travels in metres above -10000 m; the record shows every
  // altitude in feet.
  std::string altitude;
  if (mid(text, 5, 1) == "}") {
    const int metres =
        8281 * (codeAt(text, 2) - 33) + 91 * (codeAt(text, 3) - 33) + (codeAt(text, 4) - 33) - 10000;
    altitude = "/A=" + decode::wholeFill(metres / MetresPerFoot, 6);
    text = left(text, 1) + mid(text, 6);
  }
  std::string status = prefix + text;
  if (status.size() == 8) status.clear();
  result.statusText = status;

  line = left(line, is) + type + padTo(st.zuluStamp, 7) + latitude + table + longitude + symbol + courseSpeed +
         "/" + formName + "/M" + std::to_string(m) + "/" + message + altitude + repeatChar(' ', 16);
  st.rx.micEText = status;
  st.rx.micELine = line;
  st.traceWord = formName;
  return result;
}

}  // namespace tarvo
