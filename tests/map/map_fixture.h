// A headless station showing the map: a screen of 350 or 200 lines with its
// scale values, the cursor image captured as start-up does, and a view.
#pragma once

#include <string>

#include "core/tables.h"
#include "map/geometry.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {

struct MapStation : Station {
  explicit MapStation(int lines = 350, double lat = 35, double lon = 97, double range = 16) {
    display().allow350 = lines == 350;
    display().allowSecondPage = false;  // draw where the tests look: page 0
    FindScreen(st);
    Screen& sc = st.io.screen;
    sc.circle(4, 3, 4, 14);
    st.cursorImage = sc.getBlock(0, 0, 8, 6);
    sc.clear();
    view(lat, lon, range);
    st.screenMode = " MP";
  }
  void view(double lat, double lon, double range) {
    st.mapCenterLat = lat;
    st.mapCenterLong = lon;
    st.mapRange = range;
    ComputeViewScale(st);
    st.cursorLat = lat;
    st.cursorLong = lon;
  }
  // Adds a heard station with the given record text from column 10 on.
  int add(const std::string& call, const std::string& fromColumn10) {
    addStation(st, call9(call));
    st.stationLine[st.currentStation] = padTo(call, 9) + fromColumn10;
    return st.currentStation;
  }
  int px(double x, double y) const { return st.io.screen.pixel(0, int(x + 0.5), int(y + 0.5)); }
};

}  // namespace tarvo::testing
