// Objects and items heard from other stations: each becomes a station
// record named for the object, decoded as a position report.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "features/feature_receive.h"

namespace tarvo {

namespace {

constexpr int OwnerTagPosition = 65;  // information position of "<call>" (record column 75)
constexpr auto Blanks = [] {
  std::array<char, 80> blanks{};
  blanks.fill(' ');
  return blanks;
}();

}  // namespace

void ReceiveObject(State& st, const std::string& line, int headerStart, int infoStart,
                   const std::string& sender, char, bool newForm) {
  const std::string_view hemisphere = midView(line, infoStart + 25, 1);
  if (!newForm && hemisphere != "N" && hemisphere != "S") return;
  if (headerStart < 1 || headerStart > infoStart) return;

  Pieces<9> padded;
  padded.pad(midView(line, infoStart + 1, 9), 9);
  const std::string_view name = padded;
  findStation(st, name);
  // An object named like the own station never takes over its record.
  if (st.currentStation == 0) {
    st.currentStation = -1;
    return;
  }
  if (st.currentStation < 0) addStation(st, std::string(name));

  // name + " " + ">DEST,PATH:" + kind, stamp, position and the rest, and
  // 80 blanks. Built aside: line may be rx.line itself.
  const std::string_view header = midView(line, headerStart, infoStart - headerStart + 1);
  const std::string_view rest = midView(line, infoStart + 10);
  constexpr size_t Room = 640;  // far beyond any line the receive path takes
  const int objectInfo = 10 + infoStart - headerStart + 1;
  if (name.size() + 1 + header.size() + rest.size() + 80 <= Room) {
    Pieces<Room> object;
    // (The name's bound said again: GCC cannot see it through padded.)
    object.add(name.substr(0, 9)).add(' ').add(header).add(rest).add(std::string_view(Blanks.data(), Blanks.size()));
    assignText(st.rx.line, object.view());
  } else {
    std::string object;
    object.append(name).append(1, ' ').append(header).append(rest).append(80, ' ');
    st.rx.line.swap(object);
  }
  if (static_cast<int>(st.rx.line.size()) - objectInfo > 71) {
    // The owner's last 4 characters in "<...>", blank to 6 places.
    const std::string_view owner = trimRightView(sender);
    Pieces<6> tag;
    tag.add('<').add(owner.substr(owner.size() - std::min<size_t>(owner.size(), 4))).add('>');
    tag.pad("", 6 - static_cast<int>(tag.size()));
    setMid(st.rx.line, objectInfo + OwnerTagPosition, tag);
  }

  st.rx.infoStart = objectInfo;
  assignText(st.rx.sourceCall, name);
  st.rx.sourceEnd = 10;
  assignText(st.rx.dataType, midView(st.rx.line, objectInfo + 1, 1));
  DecodePosition(st);
  st.rx.statusPending = 0;  // an object's text is not a status text
}

}  // namespace tarvo
