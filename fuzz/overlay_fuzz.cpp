// libFuzzer target over the position overlay files: each input is a file in
// the POS folder, plotted on the map. The first byte says whether its points
// are kept in the station table (and with the PHG circles) or only drawn.
// After the plot the tables must be in shape; otherwise it aborts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/state.h"
#include "core/tables.h"
#include "fuzz/fuzz_support.h"
#include "map/geometry.h"
#include "map/map_overlays.h"
#include "platform/platform.h"
#include "station/station.h"
#include "ui/screen_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& home = tarvo::fuzz::scratchHome("overlay");
  std::ofstream(std::filesystem::path(home) / "POS" / "FUZZ.POS", std::ios::binary | std::ios::trunc) << text;
  auto platform = tarvo::makeTestPlatform(home, tarvo::DateTime{2026, 1, 1, 12, 0, 0});
  tarvo::State st(*platform);
  tarvo::InstallStationJobs(st);
  st.stationLine[0] = "N0CALL    @011200z3900.00N/07700.00W-";
  tarvo::refreshStamps(st);
  tarvo::FindScreen(st);
  tarvo::LayOutScreenRows(st);
  st.screenMode = " MP";
  st.mapCenterLat = 39;
  st.mapCenterLong = 77;
  st.mapRange = 64;
  tarvo::ComputeViewScale(st);
  tarvo::PlotOverlayFile(st, "POS\\FUZZ.POS", (mode & 1) != 0, 256, (mode & 2) != 0);
  const std::string fault = tarvo::TablesOutOfShape(st);
  if (!fault.empty()) tarvo::fuzz::fail(fault, text);
  return 0;
}
