// The data-type dispatch: each information field goes to its decoder, tested
// in a fixed order; whatever no decoder claims becomes the station's text.
#include "intake/packet_dispatch.h"

#include <string>
#include <string_view>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "devices/devices.h"
#include "features/feature_receive.h"

namespace tarvo {

namespace {

// The n-th information character (1-based), NUL past the end.
char info(std::string_view line, int infoStart, int n) { return charAt(line, infoStart + n); }

// Whether the information field holds text from its n-th character.
bool infoIs(std::string_view line, int infoStart, int n, std::string_view text) {
  return midIs(line, infoStart + n, text);
}

bool isRawWeather(std::string_view line, int infoStart) {
  const int n = static_cast<int>(line.size()) - infoStart;
  switch (info(line, infoStart, 1)) {
    case '!':
      return info(line, infoStart, 2) == '!' && (n == 42 || n == 46 || n == 50);
    case '$':
      return infoIs(line, infoStart, 2, "ULT") && (n == 49 || n == 53 || n == 57);
    case '#':
    case '*':
      return n == 14;
    default:
      return false;
  }
}

bool isOldMessage(std::string_view line, int infoStart) {
  if (info(line, infoStart, 10) != ':') return false;
  return infoIs(line, infoStart, 7, "   ") || instr(midView(line, infoStart + 3, 5), "-") > 0 ||
         infoIs(line, infoStart, 1, "BLN");
}

// Whether the information field starts with "?APRS?" in any case of letters.
bool isAprsQuery(std::string_view line, int infoStart) {
  const std::string_view t = midView(line, infoStart + 1, 6);
  if (t.size() != 6) return false;
  static constexpr char Query[] = "?APRS?";
  for (size_t i = 0; i < 6; ++i) {
    char c = t[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != Query[i]) return false;
  }
  return true;
}

// The status text of the packet: its information field, at most 63
// characters; StoreStatus keeps it when no decoder takes the packet.
void markStatus(State& st) {
  st.rx.statusPending = -1;
  st.rx.statusText.assign(midView(st.rx.line, st.rx.infoStart + 1, 63));
}

// An item ")NAME!..." becomes the object ";NAME     *ddhhmmz...".
void itemToObject(State& st) {
  std::string& L = st.rx.line;
  int p = instr(st.rx.infoStart + 1, L, "!");
  int nameLength = p - st.rx.infoStart - 2;
  Pieces<48> mark;
  if (nameLength < 9) mark.pad("", 9 - nameLength);
  mark.add('*').add(st.zuluStamp);
  replaceColumns(L, p, 1, mark);
  setMid(L, st.rx.infoStart + 1, ";");
}

// The ";" goes: the information field starts with the object's name.
void dropObjectMark(State& st) {
  std::string& L = st.rx.line;
  const int mark = st.rx.infoStart;  // 0-based place of the ";"
  if (mark >= 0 && static_cast<size_t>(mark) < L.size()) L.erase(static_cast<size_t>(mark), 1);
  L += ' ';
}

}  // namespace

namespace {

// The route, with the layout of received as a position report known: each
// test in its order.
PacketRoute routeInOrder(std::string_view line, std::string_view received, int infoStart,
                         bool knownStation, ReportLayout layout) {
  // Each text test is made only where its first character stands.
  const char t1 = info(line, infoStart, 1);
  if (t1 == '?') {
    if (isAprsQuery(line, infoStart)) return PacketRoute::Query;
    if (infoIs(line, infoStart, 2, "WX?")) return PacketRoute::WeatherQuery;
  }
  if (info(line, infoStart, 2) == 'A' && infoIs(line, infoStart, 3, "PRSM>")) return PacketRoute::NetMinimize;
  if ((t1 == '?' && infoIs(line, infoStart, 2, "CQ?")) || (t1 == 'P' && infoIs(line, infoStart, 2, "ing! ")))
    return PacketRoute::CqPing;
  if (t1 == 'D' && infoIs(line, infoStart, 2, "X de ")) return PacketRoute::DxSpot;
  if (isRawWeather(line, infoStart)) return PacketRoute::RawWeather;
  // A report laid out as a position at its data type is one, whatever its
  // comment or compressed characters hold at the places the tests below read.
  if (layout != ReportLayout::None)
    return (t1 == '!' || t1 == '=') ? PacketRoute::Position : PacketRoute::PositionStamped;
  if (t1 == ':' && info(line, infoStart, 11) == ':') return PacketRoute::Message;
  if (isOldMessage(line, infoStart)) return PacketRoute::OldMessage;
  if (t1 == ')' && instr(infoStart + 1, line, "!") > 0) return PacketRoute::Item;
  const char r10 = info(received, infoStart, 10), r11 = info(received, infoStart, 11);
  if (t1 == ';' && (r11 == '*' || r11 == '_'))
    return (r11 == '_' && !knownStation) ? PacketRoute::KillUnknown : PacketRoute::Object;
  if (r10 == '*' || r10 == '_')
    return (r10 == '_' && !knownStation) ? PacketRoute::KillUnknown : PacketRoute::OldObject;
  if (t1 == '$') return PacketRoute::RawGps;
  if (t1 == '_' && knownStation) return PacketRoute::PositionlessWeather;
  int e = instr(infoStart + 1, line, "!");
  if (e > 0 && e - infoStart <= 40 && charAt(line, e + 5) == '.') return PacketRoute::PositionAfterText;
  if (t1 == '!' || t1 == '=') return PacketRoute::Position;
  if (t1 == '@' || t1 == '/' || t1 == '*' || t1 == '-') return PacketRoute::PositionStamped;
  if (t1 == '[' || t1 == ']' || t1 == '>') return PacketRoute::GridSquare;
  return PacketRoute::Status;
}

// The same route, the usual laid-out report taken at once: with a position
// data type only the net-minimize text ("A" at info 2) or a raw weather
// record could come before it.
PacketRoute chooseRoute(std::string_view line, std::string_view received, int infoStart,
                        bool knownStation, ReportLayout layout) {
  const char t1 = info(line, infoStart, 1), t2 = info(line, infoStart, 2);
  if (layout != ReportLayout::None && t2 != 'A') {
    // (Raw weather: "!!", or "*" with 14 characters.)
    if ((t1 == '!' && t2 != '!') || t1 == '=') return PacketRoute::Position;
    if (t1 == '@' || t1 == '/' || t1 == '-' || (t1 == '*' && static_cast<int>(line.size()) - infoStart != 14))
      return PacketRoute::PositionStamped;
  }
  return routeInOrder(line, received, infoStart, knownStation, layout);
}

}  // namespace

PacketRoute ChoosePacketRoute(const std::string& line, const std::string& received, int infoStart,
                              bool knownStation) {
  return chooseRoute(line, received, infoStart, knownStation, PositionReportLayout(received, infoStart));
}

bool IsObjectKill(PacketRoute route, const std::string& received, int infoStart) {
  switch (route) {
    case PacketRoute::Object:
      return info(received, infoStart, 11) == '_';
    case PacketRoute::OldObject:
      return info(received, infoStart, 10) == '_';
    case PacketRoute::KillUnknown:
      return true;
    default:
      return false;
  }
}

bool DispatchPacket(State& st, bool knownStation) {
  std::string& L = st.rx.line;
  const int cs = st.currentStation;
  if (st.autoAnswerOn) AnswerTrigger(st);
  if (midIs(st.rx.destCall, 1, "SPCL") && cs >= 0) st.stationLine[cs].setAt(col::Flag, 'S');
  if (infoIs(L, st.rx.infoStart, 1, "**")) setMid(L, st.rx.infoStart + 1, ">");
  // Packets this hour (a character code from 32 up, at most 127).
  if (cs >= 1 && cs <= st.stationCount) {
    FixedText<23>& hourly = st.stationHourly[cs];
    int count = static_cast<unsigned char>(hourly.at(1));
    if (count < 32) count = 32;
    if (count < 127) count += 1;
    hourly.setAt(1, static_cast<char>(count));
  }
  // The "_" of a killed object becomes "-"; a position report keeps its
  // characters (a "_" there is a symbol or part of a compressed position).
  // The line as received is kept aside only when that changes it.
  const ReportLayout layout = PositionReportLayout(L, st.rx.infoStart);
  std::string changed;
  if (layout == ReportLayout::None &&
      (info(L, st.rx.infoStart, 10) == '_' || info(L, st.rx.infoStart, 11) == '_')) {
    changed = L;
    for (int n : {10, 11})
      if (info(L, st.rx.infoStart, n) == '_') setMid(L, st.rx.infoStart + n, "-");
  }
  const std::string& received = changed.empty() ? L : changed;
  const std::string_view type = midView(L, st.rx.infoStart + 1, 1);
  // Mostly it is that already: one character compared, no call.
  std::string& dataType = st.rx.dataType;
  if (dataType.size() != type.size() || (!type.empty() && dataType[0] != type[0])) dataType.assign(type);

  st.decodeStage = "report";
  const PacketRoute route = chooseRoute(L, received, st.rx.infoStart, knownStation, layout);
  const bool kill = IsObjectKill(route, received, st.rx.infoStart);
  switch (route) {
    case PacketRoute::Query:
      AnswerQuery(st, L, st.rx.infoStart, st.rx.sourceCall, true);
      break;
    case PacketRoute::WeatherQuery:
      AnswerWeatherQuery(st);
      break;
    case PacketRoute::NetMinimize:
      markStatus(st);  // kept as text unless the command is valid
      NetMinimize(st);
      break;
    case PacketRoute::CqPing:
      markStatus(st);  // kept as text when it comes within 10 s of the last
      AnswerCq(st);
      break;
    case PacketRoute::DxSpot:
      ReceiveDxSpot(st);
      break;
    case PacketRoute::RawWeather:
      DecodeRawWeather(st, cs);
      break;
    case PacketRoute::Message:
      ReceiveMessage(st, L, st.rx.infoStart + 1, st.rx.sourceCall);
      break;
    case PacketRoute::OldMessage:
      ReceiveMessage(st, L, st.rx.infoStart, st.rx.sourceCall);
      break;
    case PacketRoute::Item:
      itemToObject(st);
      dropObjectMark(st);
      ReceiveObject(st, L, st.rx.sourceEnd + 1, st.rx.infoStart, st.rx.sourceCall, '*', true);
      break;
    case PacketRoute::Object:
      dropObjectMark(st);
      ReceiveObject(st, L, st.rx.sourceEnd + 1, st.rx.infoStart, st.rx.sourceCall,
                    kill ? '_' : '*', true);
      break;
    case PacketRoute::OldObject:
      ReceiveObject(st, L, st.rx.sourceEnd + 1, st.rx.infoStart, st.rx.sourceCall,
                    kill ? '_' : '*', false);
      break;
    case PacketRoute::KillUnknown:
      assignText(st.traceWord, "Kld:");
      break;
    case PacketRoute::RawGps:
      DecodeNmea(st, L, st.rx.infoStart + 1, st.rx.sourceCall);
      break;
    case PacketRoute::PositionlessWeather:
    case PacketRoute::PositionAfterText:
    case PacketRoute::Position:
    case PacketRoute::PositionStamped:
    case PacketRoute::GridSquare:  // a text when the locator is not there
      DecodePosition(st, layout);
      break;
    case PacketRoute::Status:
      markStatus(st);
      break;
  }
  if (st.rx.statusPending) {
    st.decodeStage = "doltst";
    StoreStatus(st);
  }
  return kill;
}

}  // namespace tarvo
