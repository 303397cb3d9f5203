// Map index, map drawing and station commit (filled by the map work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void readMapIndex(State&) {}
void DrawMap(State& st) {
  st.screenMode = " MP";
  st.lastMapDraw = st.now();
}
void CommitStation(State& st) {
  if (st.currentStation >= 0 && st.currentStation <= StationCapacity)
    st.stationLine[st.currentStation] = st.workLine.str();
}
void HandleMouse(State&) {}
void SoundAlarm(State&) {}
void CentreMapOn(State&, int) {}

}  // namespace tarvo
