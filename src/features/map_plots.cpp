// The PLOTS grid squares at the cursor and the lines of message traffic.
#include <cstddef>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "features/features.h"
#include "map/geometry.h"
#include "map/map_plots.h"

namespace tarvo {

namespace {

constexpr int TrafficColour = 13;
constexpr int AddresseeEndColumn = 11;

bool hasPosition(const std::string& record) { return record[col::Lat - 1] != ' '; }

// The slot whose record begins with the sender, -1 when none.
int senderSlot(const State& st, const std::string& sender) {
  for (int i = 0; i < st.stationCount; ++i)
    if (st.stationLine[i].str().starts_with(sender)) return i;
  return -1;
}

// The slot whose call (the text before the record's first blank) ends with
// the addressee text, -1 when none.
int addresseeSlot(const State& st, const std::string& addressee) {
  for (int i = 0; i < st.stationCount; ++i) {
    const std::string& r = st.stationLine[i].str();
    std::size_t blank = r.find(' ');
    if (blank == std::string::npos) blank = r.size();
    if (blank >= addressee.size() &&
        r.compare(blank - addressee.size(), addressee.size(), addressee) == 0)
      return i;
  }
  return -1;
}

}  // namespace

void GridSquarePlot(State& st) { GridSquares(st, st.cursorLong, st.cursorLat, true); }

void TrafficLines(State& st) {
  Screen& sc = st.io.screen;
  for (int k = 1; k <= MessageRows; ++k) {
    std::string line = st.eventLine[k].str();
    std::size_t gt = line.find('>');
    if (gt == std::string::npos || gt < 3) continue;
    std::string sender = line.substr(0, gt);
    std::string addressee = trimRight(mid(line, int(gt) + 2, AddresseeEndColumn - int(gt) - 1));
    int from = senderSlot(st, sender);
    if (from < 0 || !hasPosition(st.stationLine[from].str())) continue;
    double lat1, lon1;
    parsePosition(st.stationLine[from].str(), lat1, lon1);
    double x1 = toScreenX(st, lon1), y1 = toScreenY(st, lat1);
    int to = addressee.empty() ? -1 : addresseeSlot(st, addressee);
    if (to >= 0 && hasPosition(st.stationLine[to].str())) {
      double lat2, lon2;
      parsePosition(st.stationLine[to].str(), lat2, lon2);
      sc.line(x1, y1, toScreenX(st, lon2), toScreenY(st, lat2), TrafficColour);
    } else {
      sc.circle(x1, y1, 15, TrafficColour);
    }
  }
}

}  // namespace tarvo
