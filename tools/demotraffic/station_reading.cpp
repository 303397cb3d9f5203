// What the station makes of a packet, asked of the station's own dispatch
// and decoders, so that the traffic cannot drift from what the station does.
#include "demotraffic/demo.h"

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "intake/intake.h"
#include "intake/packet_dispatch.h"
#include "platform/platform.h"

namespace demotraffic {

namespace {

// A packet's header as the route and decoders see it; the information field
// follows the colon at position HeaderEnd.
const std::string Header = "N0CALL>APRS:";
const int HeaderEnd = static_cast<int>(Header.size());

std::string routeName(tarvo::PacketRoute route) {
  using tarvo::PacketRoute;
  switch (route) {
    case PacketRoute::Query: return "query";
    case PacketRoute::WeatherQuery: return "wxquery";
    case PacketRoute::NetMinimize: return "netmin";
    case PacketRoute::CqPing: return "cq";
    case PacketRoute::DxSpot: return "dx";
    case PacketRoute::RawWeather: return "rawwx";
    case PacketRoute::Message:
    case PacketRoute::OldMessage: return "message";
    case PacketRoute::Item: return "item";
    case PacketRoute::Object:
    case PacketRoute::OldObject:
    case PacketRoute::KillUnknown: return "object";
    case PacketRoute::RawGps: return "gps";
    case PacketRoute::PositionlessWeather: return "wx";
    case PacketRoute::PositionAfterText:
    case PacketRoute::Position:
    case PacketRoute::PositionStamped: return "position";
    case PacketRoute::GridSquare: return "grid";
    case PacketRoute::Status: return "status";
  }
  return "status";
}

}  // namespace

StationReading::StationReading()
    : platform_(tarvo::makeTestPlatform(".", tarvo::DateTime{})),
      state_(std::make_unique<tarvo::State>(*platform_)) {}

StationReading::~StationReading() = default;

std::string StationReading::route(const std::string& info) {
  const std::string line = Header + info;
  if (!tarvo::MicEForm(line, HeaderEnd).empty()) return "mic-e";
  // A station already in the table: positionless weather is its own route.
  std::string name = routeName(tarvo::ChoosePacketRoute(line, line, HeaderEnd, true));
  // Without a locator the grid branch keeps the text as status.
  if (name == "grid" && tarvo::DecodeGridSquare(*state_, line, HeaderEnd, tarvo::call9("N0CALL")).empty())
    return "status";
  return name;
}

std::string StationReading::compressedPosition(const std::string& compressed) {
  // The decoder reads a "!" report rewritten with a 7-character stamp.
  std::string line = Header + "!" + std::string(7, ' ') + compressed;
  tarvo::DecodeCompressed(*state_, compressed.empty() ? '/' : compressed[0], line, HeaderEnd + 8);
  std::string position = tarvo::mid(line, HeaderEnd + 9, 18);
  tarvo::setMid(position, 9, "/");  // the station list shows the table as "/"
  return position;
}

std::string StationReading::gridPosition(const std::string& grid, const std::string& call) {
  return tarvo::DecodeGridSquare(*state_, Header + "[" + grid + "]", HeaderEnd, tarvo::call9(call));
}

}  // namespace demotraffic
