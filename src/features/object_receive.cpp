// Objects and items heard from other stations: each becomes a station
// record named for the object, decoded as a position report.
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

}  // namespace

void ReceiveObject(State& st, const std::string& line, int headerStart, int infoStart,
                   const std::string& sender, char, bool newForm) {
  const std::string_view hemisphere = midView(line, infoStart + 25, 1);
  if (!newForm && hemisphere != "N" && hemisphere != "S") return;
  if (headerStart < 1 || headerStart > infoStart) return;

  const std::string name = padTo(midView(line, infoStart + 1, 9), 9);
  findStation(st, name);
  // An object named like the own station never takes over its record.
  if (st.currentStation == 0) {
    st.currentStation = -1;
    return;
  }
  if (st.currentStation < 0) addStation(st, name);

  // name + " " + ">DEST,PATH:" + kind, stamp, position and the rest.
  const std::string_view header = midView(line, headerStart, infoStart - headerStart + 1);
  const std::string_view rest = midView(line, infoStart + 10);
  std::string object;
  object.reserve(name.size() + 1 + header.size() + rest.size() + 80);
  object.append(name).append(1, ' ').append(header).append(rest).append(80, ' ');
  const int objectInfo = 10 + infoStart - headerStart + 1;
  if (static_cast<int>(object.size()) - objectInfo > 71) {
    Pieces<6> tag;
    tag.add('<').add(right(trimRightView(sender), 4)).add('>');
    setMid(object, objectInfo + OwnerTagPosition, padTo(tag, 6));
  }

  st.rx.line.swap(object);  // line may be the old rx.line: not read again
  st.rx.infoStart = objectInfo;
  st.rx.sourceCall = name;
  st.rx.sourceEnd = 10;
  st.rx.dataType.assign(midView(st.rx.line, objectInfo + 1, 1));
  DecodePosition(st);
  st.rx.statusPending = 0;  // an object's text is not a status text
}

}  // namespace tarvo
