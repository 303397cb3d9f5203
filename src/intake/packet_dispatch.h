// The data-type dispatch of an accepted packet: which decoder its
// information field goes to, tested in a fixed order.
#pragma once

#include <string>

namespace tarvo {

struct State;

enum class PacketRoute {
  Query,                // "?APRS?"
  WeatherQuery,         // "?WX?"
  NetMinimize,          // "APRSM>" at info 2-7
  CqPing,               // "?CQ?" or "Ping! "
  DxSpot,               // "DX de "
  RawWeather,           // "!!", "$ULT", "#", "*" of the station lengths
                        // (then a report laid out as a position at its data
                        // type goes to Position or PositionStamped at once)
  Message,              // ":" addressee ":"
  OldMessage,           // addressee ":" without the leading ":"
  Item,                 // ")" with a "!"
  Object,               // ";" with "*" or "_" at info 11
  OldObject,            // "*" or "_" at info 10
  KillUnknown,          // an object kill from a station not in the table
  RawGps,               // "$"
  PositionlessWeather,  // "_" from a known station
  PositionAfterText,    // "!" within the first 40 characters, "." 5 later
  Position,             // "!" or "="
  PositionStamped,      // "@", "/", "*", "-"
  GridSquare,           // "[", "]", ">" (status text when no locator)
  Status,               // everything else
};

// Chooses the route for the line (after the dispatch adjustments) at the
// header end infoStart. received is the line as it stood before "_" at info
// 10 or 11 became "-": the object tests read it. knownStation tells whether
// the station was in the table before this packet.
PacketRoute ChoosePacketRoute(const std::string& line, const std::string& received, int infoStart,
                              bool knownStation);

// Whether the route is an object whose flag is "_" (a kill).
bool IsObjectKill(PacketRoute route, const std::string& received, int infoStart);

// Step 27 of the receive path: the answer trigger, the adjustments, the
// hourly count, the dispatch and the status-table update. Returns true when
// the packet was an object kill (no header record is written for it).
bool DispatchPacket(State& st, bool knownStation);

}  // namespace tarvo
