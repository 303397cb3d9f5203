// Mic-E: latitude, message bits and two flags in the six destination
// characters, the longitude, speed, course and symbol in the first
// information characters. The packet is rewritten into an ordinary
// uncompressed position line that the position branch then decodes.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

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

constexpr DestinationDigit destinationDigit(int code, int position) {
  if (code >= '0' && code <= '9') return {static_cast<char>(code), 1, false};
  if (code >= 'A' && code <= 'J') return {static_cast<char>(code - 17), 0, true};
  if (code == 'K') return {' ', 1, false};
  if (code == 'L') return {' ', 1, position <= 3};
  if (code >= 'P' && code <= 'Y') return {static_cast<char>(code - 32), 0, false};
  if (code == 'Z') return {' ', 0, false};
  return {static_cast<char>(code), 1, false};
}

// The same for every character code at places 4-6, made once ("L" is
// custom only at places 1-3).
constexpr auto LateDestinationDigits = [] {
  std::array<DestinationDigit, 256> digits{};
  for (int c = 0; c < 256; ++c) digits[static_cast<size_t>(c)] = destinationDigit(c, 4);
  return digits;
}();

int hexDigit(int code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'A' && code <= 'F') return code - 'A' + 10;
  return 0;
}

// The two places of zeroFill(v, 2), written at out: the last two digits
// of the magnitude (capped at 32000), "-" first when negative.
constexpr void twoPlaces(char* out, int v) {
  const int n = std::min(v < 0 ? -v : v, 32000);
  out[0] = v < 0 ? '-' : static_cast<char>('0' + n / 10 % 10);
  out[1] = static_cast<char>('0' + n % 10);
}
// The places of every value a character code less 28 can give, made once.
constexpr int TwoPlacesFrom = -28;
constexpr auto TwoPlaces = [] {
  std::array<std::array<char, 2>, 256> places{};
  for (int k = 0; k < 256; ++k) twoPlaces(places[static_cast<size_t>(k)].data(), k + TwoPlacesFrom);
  return places;
}();

bool newerForm(std::string_view form) {
  return form == "Mic-E" || form == "Old-E" || form == "TH-D7" || form == "D-700";
}

}  // namespace

MicEResult DecodeMicE(State& st, std::string_view dest6, std::string_view formName) {
  std::string& line = st.rx.line;
  const int is = st.rx.infoStart;
  auto code = [&](int n) { return static_cast<unsigned char>(charAt(line, is + n)); };
  auto two = [](char* out, int v) {
    if (v >= TwoPlacesFrom && v < TwoPlacesFrom + static_cast<int>(TwoPlaces.size())) {
      std::memcpy(out, TwoPlaces[static_cast<size_t>(v - TwoPlacesFrom)].data(), 2);
    } else {
      twoPlaces(out, v);
    }
  };
  MicEResult result;

  // Destination: latitude digits and the flag bits f1-f6 (a short
  // destination reads as blanks).
  char digits[6];
  int f[7] = {};
  bool custom = false;
  for (int i = 1; i <= 6; ++i) {
    const int c = i <= static_cast<int>(dest6.size()) ? static_cast<unsigned char>(dest6[i - 1]) : ' ';
    DestinationDigit d = LateDestinationDigits[static_cast<size_t>(c)];
    if (c == 'L' && i <= 3) d.custom = true;
    digits[i - 1] = d.digit;
    f[i] = d.flag;
    custom = custom || d.custom;
  }
  const char latitude[8] = {digits[0], digits[1], digits[2], digits[3], '.', digits[4], digits[5],
                            f[4] == 1 ? 'S' : 'N'};

  // Longitude "DDDMM.MMW": hundreds from f5, hemisphere from f6.
  char longitude[9];
  longitude[0] = f[5] == 1 ? '0' : '1';
  two(longitude + 1, code(2) - 28);
  two(longitude + 3, code(3) - 28);
  longitude[5] = '.';
  two(longitude + 6, code(4) - 28);
  longitude[8] = f[6] == 1 ? 'E' : 'W';
  if (longitude[0] == '1' && longitude[1] == '8') {
    longitude[1] = '0';
  } else if (longitude[0] == '1' && longitude[1] == '9') {
    longitude[0] = '0';
    longitude[1] = '0';
  }
  if (longitude[3] == '6') longitude[3] = '0';

  // Speed and course, as "CCC/SSS".
  int speedCode = code(5);
  if (speedCode > 107) speedCode -= 80;
  char sp[2], dc[2], se[2];
  two(sp, speedCode - 28);
  two(dc, code(6) - 28);
  two(se, code(7) - 28);
  char courseSpeed[7] = {dc[1], se[0], se[1], '/', sp[0], sp[1], dc[0]};
  if (courseSpeed[0] > '3' && courseSpeed[0] <= '9') courseSpeed[0] = static_cast<char>(courseSpeed[0] - 4);

  const bool newer = newerForm(formName);
  auto charOr = [&](int n, char missing) {
    const std::string_view c = midView(line, is + n, 1);
    return c.empty() ? missing : c[0];
  };
  const char symbol = charOr(8, ' ');
  const char table = newer ? charOr(9, ' ') : '/';

  // Message bits; all three from digits (or K, L) is the emergency.
  const int m = 4 * f[1] + 2 * f[2] + f[3];
  result.emergency = m == 7;
  st.rx.emergencyReported = result.emergency ? -1 : 0;

  // Telemetry between the Mic-E data and the text; the text starts at info
  // 10 in the newer forms (after the table) and at info 9 in the older.
  int textAfter = newer ? 9 : 8;
  Pieces<48> telemetry;
  if (code(9) == 29) {
    telemetry.add("T#MIC");
    for (int n = 10; n <= 14; ++n) telemetry.add(',').add(zeroFill(code(n), 3));
    textAfter = 14;
  } else if (midIs(line, is + 10, "'") || midIs(line, is + 10, "`")) {
    const int count = midIs(line, is + 10, "'") ? 5 : 2;
    telemetry.add("T#MIC");
    for (int k = 0; k < count; ++k) {
      int v = 16 * hexDigit(code(11 + 2 * k)) + hexDigit(code(12 + 2 * k));
      telemetry.add(',').add(zeroFill(v, 3));
      if (count == 2) telemetry.add(",---");
    }
    if (count == 2) telemetry.add(",---");
    textAfter = 10 + 2 * count;
  }
  if (telemetry.size() > 0) {
    result.telemetryText = telemetry.view();
    const Record80& newest = st.trafficLine[std::max(0, std::min(st.trafficCount, ListCapacity + 1))];
    if (telemetry.view() != trimRightView(midView(newest.str(), 18, 25)))
      appendTraffic(st, padTo(st.rx.sourceCall, 9) + " " + st.localStamp + " " + result.telemetryText);
  }

  // Status text, its prefix by the radio form, and the altitude in it.
  std::string_view text = midView(line, is + textAfter + 1);
  char type = '/';
  std::string_view prefix = ">Mic-E: ";
  if (!text.empty() && text[0] == '>') {
    type = '@';
    prefix = ">TH-D7:";
  } else if (!text.empty() && text[0] == ']') {
    type = '@';
    prefix = ">D-700:";
  }
  // The altitude travels in metres above -10000 m; the record shows every
  // altitude in feet. It goes from the text: its first character stays.
  char altitude[9] = {'/', 'A', '='};
  size_t altitudeLength = 0;
  std::string_view textHead = text, textRest;
  if (charAt(text, 5) == '}') {
    auto at = [&](int n) { return static_cast<unsigned char>(text[static_cast<size_t>(n - 1)]) - 33; };
    const int metres = 8281 * at(2) + 91 * at(3) + at(4) - 10000;
    decode::writeWholeFill(altitude + 3, metres / MetresPerFoot, 6);
    altitudeLength = sizeof altitude;
    textHead = text.substr(0, 1);
    textRest = midView(text, 6);
  }
  std::string& status = st.rx.micEText;
  const size_t statusLength = prefix.size() + textHead.size() + textRest.size();
  if (statusLength == 8) {
    status.clear();
  } else if (statusLength <= 256) {
    // Put together on the stack and set in one step.
    char joined[256];
    size_t at = 0;
    for (std::string_view piece : {prefix, textHead, textRest}) {
      if (piece.empty()) continue;  // (an empty view may have no characters at all)
      std::memcpy(joined + at, piece.data(), piece.size());
      at += piece.size();
    }
    assignText(status, std::string_view(joined, statusLength));
  } else {
    status.assign(prefix).append(textHead).append(textRest);
  }
  result.statusText = status;

  // The line from its information field on: the ordinary position report,
  // then 16 blanks. Its fixed part first, in place.
  char report[128];
  report[0] = type;
  std::memset(report + 1, ' ', 7);
  if (st.zuluStamp.size() >= 7)
    std::memcpy(report + 1, st.zuluStamp.data(), 7);
  else
    copyShort(report + 1, st.zuluStamp.data(), st.zuluStamp.size());
  std::memcpy(report + 8, latitude, sizeof latitude);
  report[16] = table;
  std::memcpy(report + 17, longitude, sizeof longitude);
  report[26] = symbol;
  std::memcpy(report + 27, courseSpeed, sizeof courseSpeed);
  report[34] = '/';
  // The form's name (five characters; room for 40), then pieces of fixed
  // width: all fit.
  size_t length = 35 + std::min<size_t>(formName.size(), 40);
  if (length > 35) std::memcpy(report + 35, formName.data(), length - 35);
  const char message[4] = {'/', 'M', static_cast<char>('0' + m), '/'};
  std::memcpy(report + length, message, sizeof message);
  length += sizeof message;
  if (custom) {
    const std::string number = "Custom" + numText(m);  // " 0" to " 7"
    std::memcpy(report + length, number.data(), std::min<size_t>(number.size(), 10));
    length += std::min<size_t>(number.size(), 10);
  } else {
    std::memcpy(report + length, MessageTable + m * 10, 10);
    length += 10;
  }
  if (altitudeLength == sizeof altitude) {
    std::memcpy(report + length, altitude, sizeof altitude);
    length += sizeof altitude;
  }
  std::memset(report + length, ' ', 16);
  length += 16;
  line.resize(std::min(static_cast<size_t>(std::max(is, 0)), line.size()));
  line.append(report, length);
  st.rx.micELine = line;
  assignText(st.traceWord, formName);
  return result;
}

}  // namespace tarvo
