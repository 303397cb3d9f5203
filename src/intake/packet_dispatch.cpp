// The data-type dispatch: each information field goes to its decoder, tested
// in a fixed order; whatever no decoder claims becomes the station's text.
#include "intake/packet_dispatch.h"

#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "devices/devices.h"
#include "features/feature_receive.h"

namespace tarvo {

namespace {

// The n-th information character (1-based), "" past the end.
std::string info(const std::string& line, int infoStart, int n) {
  return mid(line, infoStart + n, 1);
}

std::string infoText(const std::string& line, int infoStart, int n, int len) {
  return mid(line, infoStart + n, len);
}

bool isRawWeather(const std::string& line, int infoStart) {
  const int n = static_cast<int>(line.size()) - infoStart;
  const std::string t1 = info(line, infoStart, 1);
  if (infoText(line, infoStart, 1, 2) == "!!") return n == 42 || n == 46 || n == 50;
  if (infoText(line, infoStart, 1, 4) == "$ULT") return n == 49 || n == 53 || n == 57;
  if (t1 == "#" || t1 == "*") return n == 14;
  return false;
}

bool isOldMessage(const std::string& line, int infoStart) {
  if (info(line, infoStart, 10) != ":") return false;
  return infoText(line, infoStart, 7, 3) == "   " ||
         instr(infoText(line, infoStart, 3, 5), "-") > 0 ||
         infoText(line, infoStart, 1, 3) == "BLN";
}

// The status text of the packet: its information field, at most 63
// characters; StoreStatus keeps it when no decoder takes the packet.
void markStatus(State& st) {
  st.rx.statusPending = -1;
  st.rx.statusText = infoText(st.rx.line, st.rx.infoStart, 1, 63);
}

// An item ")NAME!..." becomes the object ";NAME     *ddhhmmz...".
void itemToObject(State& st) {
  std::string& L = st.rx.line;
  int p = instr(st.rx.infoStart + 1, L, "!");
  int nameLength = p - st.rx.infoStart - 2;
  std::string fill = nameLength < 9 ? repeatChar(' ', 9 - nameLength) : "";
  L = left(L, p - 1) + fill + "*" + st.zuluStamp + mid(L, p + 1);
  setMid(L, st.rx.infoStart + 1, ";");
}

// The ";" goes: the information field starts with the object's name.
void dropObjectMark(State& st) {
  st.rx.line = left(st.rx.line, st.rx.infoStart) + mid(st.rx.line, st.rx.infoStart + 2) + " ";
}

}  // namespace

PacketRoute ChoosePacketRoute(const std::string& line, const std::string& received, int infoStart,
                              bool knownStation) {
  const std::string t1 = info(line, infoStart, 1);
  if (upper(infoText(line, infoStart, 1, 6)) == "?APRS?") return PacketRoute::Query;
  if (infoText(line, infoStart, 1, 4) == "?WX?") return PacketRoute::WeatherQuery;
  if (infoText(line, infoStart, 2, 6) == "APRSM>") return PacketRoute::NetMinimize;
  if (infoText(line, infoStart, 1, 4) == "?CQ?" || infoText(line, infoStart, 1, 6) == "Ping! ")
    return PacketRoute::CqPing;
  if (infoText(line, infoStart, 1, 6) == "DX de ") return PacketRoute::DxSpot;
  if (isRawWeather(line, infoStart)) return PacketRoute::RawWeather;
  // A report laid out as a position at its data type is one, whatever its
  // comment or compressed characters hold at the places the tests below read.
  if (PositionReportLayout(received, infoStart) != ReportLayout::None)
    return (t1 == "!" || t1 == "=") ? PacketRoute::Position : PacketRoute::PositionStamped;
  if (t1 == ":" && info(line, infoStart, 11) == ":") return PacketRoute::Message;
  if (isOldMessage(line, infoStart)) return PacketRoute::OldMessage;
  if (t1 == ")" && instr(infoStart + 1, line, "!") > 0) return PacketRoute::Item;
  const std::string r10 = info(received, infoStart, 10), r11 = info(received, infoStart, 11);
  if (t1 == ";" && (r11 == "*" || r11 == "_"))
    return (r11 == "_" && !knownStation) ? PacketRoute::KillUnknown : PacketRoute::Object;
  if (r10 == "*" || r10 == "_")
    return (r10 == "_" && !knownStation) ? PacketRoute::KillUnknown : PacketRoute::OldObject;
  if (t1 == "$") return PacketRoute::RawGps;
  if (t1 == "_" && knownStation) return PacketRoute::PositionlessWeather;
  int e = instr(infoStart + 1, line, "!");
  if (e > 0 && e - infoStart <= 40 && mid(line, e + 5, 1) == ".") return PacketRoute::PositionAfterText;
  if (t1 == "!" || t1 == "=") return PacketRoute::Position;
  if (t1 == "@" || t1 == "/" || t1 == "*" || t1 == "-") return PacketRoute::PositionStamped;
  if (t1 == "[" || t1 == "]" || t1 == ">") return PacketRoute::GridSquare;
  return PacketRoute::Status;
}

bool IsObjectKill(PacketRoute route, const std::string& received, int infoStart) {
  switch (route) {
    case PacketRoute::Object:
      return info(received, infoStart, 11) == "_";
    case PacketRoute::OldObject:
      return info(received, infoStart, 10) == "_";
    case PacketRoute::KillUnknown:
      return true;
    default:
      return false;
  }
}

bool DispatchPacket(State& st, bool knownStation) {
  std::string& L = st.rx.line;
  const int cs = st.currentStation;
  AnswerTrigger(st);
  if (left(st.rx.destCall, 4) == "SPCL" && cs >= 0) st.stationLine[cs].setAt(col::Flag, 'S');
  if (infoText(L, st.rx.infoStart, 1, 2) == "**") setMid(L, st.rx.infoStart + 1, ">");
  // Packets this hour (a character code from 32 up, at most 127).
  if (cs >= 1 && cs <= st.stationCount) {
    int count = codeAt(st.stationHourly[cs], 1);
    if (count < 32) count = 32;
    if (count < 127) count += 1;
    st.stationHourly[cs].setAt(1, static_cast<char>(count));
  }
  const std::string received = L;
  // The "_" of a killed object becomes "-"; a position report keeps its
  // characters (a "_" there is a symbol or part of a compressed position).
  if (PositionReportLayout(received, st.rx.infoStart) == ReportLayout::None)
    for (int n : {10, 11})
      if (info(L, st.rx.infoStart, n) == "_") setMid(L, st.rx.infoStart + n, "-");
  st.rx.dataType = info(L, st.rx.infoStart, 1);

  st.decodeStage = "report";
  const PacketRoute route = ChoosePacketRoute(L, received, st.rx.infoStart, knownStation);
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
      st.traceWord = "Kld:";
      break;
    case PacketRoute::RawGps:
      DecodeNmea(st, L, st.rx.infoStart + 1, st.rx.sourceCall);
      break;
    case PacketRoute::PositionlessWeather:
    case PacketRoute::PositionAfterText:
    case PacketRoute::Position:
    case PacketRoute::PositionStamped:
    case PacketRoute::GridSquare:  // a text when the locator is not there
      DecodePosition(st);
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
