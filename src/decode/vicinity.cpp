// Placing a station heard without a position near the digipeater that
// relayed it, so it shows on the map as "vicinity".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"

namespace tarvo {

namespace {

// The characters that end a digipeater's call in a header.
constexpr std::array<bool, 256> DigipeaterEnds = [] {
  std::array<bool, 256> ends{};
  for (unsigned char c : std::string_view(",:*/>")) ends[c] = true;
  return ends;
}();

bool endsDigipeater(char c) { return DigipeaterEnds[static_cast<unsigned char>(c)]; }

}  // namespace

bool PlaceInVicinity(State& st, const std::string& line, int sourceEnd) {
  if (st.vicinityOff != 0) return false;
  const int slot = st.currentStation;
  if (slot < 0 || slot > StationCapacity) return false;

  // The first digipeater, or the destination when no comma follows closely.
  int start = 0;
  const int from = std::max(sourceEnd + 1, 1);
  int comma = 0;
  if (static_cast<size_t>(from) <= line.size()) {
    const void* hit = std::memchr(line.data() + from - 1, ',', line.size() - static_cast<size_t>(from - 1));
    if (hit) comma = static_cast<int>(static_cast<const char*>(hit) - line.data()) + 1;
  }
  if (comma > 0 && comma <= sourceEnd + 10) {
    start = comma + 1;
  } else {
    int gt = instr(std::max(sourceEnd + 1, 1), line, ">");
    if (gt == 0) return false;
    start = gt + 1;
  }
  int end = 0;
  const int last = std::min(start + 9, static_cast<int>(line.size()));
  for (int p = std::max(start + 3, 1); p <= last; ++p) {
    if (endsDigipeater(line[static_cast<size_t>(p - 1)])) {
      end = p;
      break;
    }
  }
  if (end == 0) return false;
  char call[9];
  std::memset(call, ' ', sizeof call);
  const std::string_view name = midView(line, start, end - start);
  copyShort(call, name.data(), std::min<size_t>(name.size(), sizeof call));

  int digi = stationSlotOf(st, std::string_view(call, sizeof call), 1);  // the 9-column key
  if (digi <= 0) return false;

  const Record80& record = st.stationLine[digi];
  double spread = 6;
  int brace = instr(38, record, "{");
  if (brace > 0) spread = val(midView(record, brace + 1, 3)) / 1600;
  double lat = 0, lon = 0;
  decode::recordLatLong(record, lat, lon);
  lat += (st.randomFraction() - 0.5) * spread / 60;
  lon += (st.randomFraction() - 0.5) * spread / 60;
  if (!(std::fabs(lat + lon) > 10)) return false;
  if (std::fabs(lat) > 90) return false;  // never a place off the globe
  char position[decode::PositionTextWidth];
  decode::writeLatLong(position, lat, lon, '\\');
  decode::blankHundredths(position);
  Record80& stored = st.stationLine[slot];
  Pieces<Record80::width> placed;
  placed.add(midView(stored.str(), col::Call, 18)).add(std::string_view(position, sizeof position)).add(".vicinity");
  stored = placed.view();
  return true;
}

}  // namespace tarvo
