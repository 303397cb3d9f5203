// libFuzzer target over the map files: each input is the lines of a map
// file or, when the first byte is odd, of a map index. A map file is read
// into a slot and drawn with its labels on a view of its own origin; an
// index is read and a map chosen from it. The slot must keep its counts
// within its arrays and the tables must stay in shape; otherwise it aborts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "fuzz/fuzz_support.h"
#include "map/geometry.h"
#include "map/map_draw.h"
#include "map/map_file.h"
#include "map/map_index.h"
#include "map/map_labels.h"
#include "platform/platform.h"
#include "station/station.h"
#include "ui/screen_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool index = (data[0] & 1) != 0;
  std::vector<std::string> lines;
  tarvo::fuzz::forEachLine(data + 1, size - 1, [&](std::string_view l) { lines.emplace_back(l); });
  auto platform = tarvo::makeTestPlatform(tarvo::fuzz::scratchHome("map"),
                                          tarvo::DateTime{2026, 1, 1, 12, 0, 0});
  tarvo::State st(*platform);
  tarvo::InstallStationJobs(st);
  st.stationLine[0] = "N0CALL    @011200z3530.00N/09730.00W-";
  tarvo::refreshStamps(st);
  tarvo::FindScreen(st);
  tarvo::LayOutScreenRows(st);
  st.screenMode = " MP";

  if (index) {
    tarvo::parseMapIndex(st, lines);
    if (st.mapEntryCount < 0 || st.mapEntryCount > tarvo::State::MapEntries)
      tarvo::fuzz::fail("the index holds " + std::to_string(st.mapEntryCount) + " entries", "");
    st.mapCenterLat = st.viewPreset[1].lat;
    st.mapCenterLong = st.viewPreset[1].lon;
    st.mapRange = st.viewPreset[1].range;
    tarvo::ComputeViewScale(st);
    tarvo::chooseMap(st);
  } else {
    tarvo::State::MapSlot& slot = st.mapSlot[0];
    tarvo::MapFileReport report;
    tarvo::parseMapFile(lines, st.verticalScale, slot, report);
    if (slot.pointCount < 0 || slot.pointCount > tarvo::State::MapPoints)
      tarvo::fuzz::fail("the slot holds " + std::to_string(slot.pointCount) + " points", "");
    if (slot.labelCount < 0 || slot.labelCount > tarvo::State::MapLabels)
      tarvo::fuzz::fail("the slot holds " + std::to_string(slot.labelCount) + " labels", "");
    st.currentSlot = 0;
    st.mapCenterLat = slot.originLat - 0.5;
    st.mapCenterLong = slot.originLong - 0.5;
    st.mapRange = 16 << (data[0] >> 5);
    tarvo::ComputeViewScale(st);
    tarvo::drawMapVectors(st);
    tarvo::drawMapLabels(st);
  }
  const std::string fault = tarvo::TablesOutOfShape(st);
  if (!fault.empty()) tarvo::fuzz::fail(fault, "");
  return 0;
}
