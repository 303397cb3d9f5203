// A headless station on the map page whose keys go through the real
// dispatcher: command keys and the answers its questions read.
#pragma once

#include <initializer_list>
#include <string>

#include "map/map_draw.h"
#include "station/command_menus.h"
#include "station/station.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {

struct KeyStation : Station {
  KeyStation() {
    FindScreen(st);
    LayOutScreenRows(st);
    st.stationLine[0] = "N0CALL   ";
    st.stationLine[0].setMid(11, "=       4000.00N/08000.00W-");
    st.mapCenterLat = 40;
    st.mapCenterLong = 80;
    st.mapRange = 16;
    DrawMap(st);
    st.lastKeyTime = st.now();
  }
  // A heard station in the next slot, at a position near the centre.
  int addHeard(const std::string& call, char mode = ' ') {
    int slot = ++st.stationCount;
    st.stationLine[slot] = padTo(call, 9) + std::string(1, mode) + "=       4001.00N/08001.00W>";
    return slot;
  }
  // One command: its keys queued (each string one key), then one dispatch.
  void command(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) display().pushKey(k);
    dispatchKey(st);
  }
  void typed(const std::string& text) { display().pushText(text); }
  std::string promptLine() {
    return st.io.screen.textRow(st.io.screen.activePage(), PromptRow(st));
  }
  size_t keysLeft() { return display().keys.size(); }
};

}  // namespace tarvo::testing
