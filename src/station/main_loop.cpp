// The polling main loop: at most one TNC line, one key and one device
// reading per pass; housekeeping every 4.5 s.
#include <algorithm>
#include <cmath>

#include "core/error_trap.h"
#include "core/state.h"
#include "devices/devices.h"
#include "intake/intake.h"
#include "map/map_view.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "station/command_menus.h"
#include "station/station.h"
#include "ui/list_pages.h"

namespace tarvo {

double LongestIdleWait(const State& st) {
  if (!st.pendingKey.empty()) return 0;
  // Devices read on the loop's own timing, and a GPS line waiting for its
  // second half, are looked at ten times a second.
  if (st.continuationTime != 0 || st.secondDevice == "GPS" || st.secondDevice == "LORAN" ||
      st.secondDevice == "HSP" || st.hspMode != 0 || st.weatherStationType != 0)
    return 0.1;
  // Else nothing is due before housekeeping (a little after it, as the
  // test there is "more than"), but a look at least once a second.
  const double untilHousekeeping = st.housekeepingDue + 4.5 - st.now() + 0.005;
  return std::clamp(untilHousekeeping, 0.005, 1.0);
}

void MainLoopPass(State& st) {
  // 1.
  if (st.firstPass) {
    st.fileName = "COMM";
    st.firstPass = false;
  }
  st.fileError = 0;
  // 2. Housekeeping.
  if (elapsed(st.now(), st.housekeepingDue) > 4.5) Housekeeping(st);
  // 3. A first GPS line whose second line never came.
  if (st.continuationTime != 0 && elapsed(st.now(), st.continuationTime) > 2.3) {
    int slot = st.continuationStation;
    CommitPendingNmea(st);
    st.continuationStation = -1;
    st.continuationTime = 0;
    if (slot >= 0) RefreshListRow(st, st.stationLine[slot], " Pos", st.positionPageStart);
  }
  // 4. TNC intake.
  if (st.io.serial.isOpen(1) && st.tncMode == "TNC" && st.io.serial.waiting(1) > 5) PollTnc(st);
  // 5. The mouse.
  if (st.hasMouse) HandleMouse(st);
  // 6. One keystroke.
  dispatchKey(st);
  // 7. GPS poll or the shared-port step; 8. the weather station.
  if (st.secondDevice == "GPS" || st.secondDevice == "LORAN") PollGps(st);
  if (st.secondDevice == "HSP" || st.hspMode != 0) HighSpeedPortStep(st);
  if (st.weatherStationType != 0) PollWeather(st);
  // 9. Sleep until there is something to do: bytes on a port, a host event,
  // a key script's next action, a device's timing, or the loop's own next
  // timer.
  st.io.present();
  st.io.idleWait(LongestIdleWait(st));
}

void RunMainLoop(State& st) {
  while (!st.quitRequested && !st.io.display->quitRequested() && !quitSignalled()) {
    try {
      MainLoopPass(st);
    } catch (const ResumeMainLoop&) {
      // The trap reported; the tables are as they were.
    } catch (const QuitProgram&) {
      st.quitRequested = -1;
    } catch (...) {
      int number = errorNumberOfException();
      try {
        generalTrap(st, number);
      } catch (const ResumeMainLoop&) {
      } catch (const QuitProgram&) {
        st.quitRequested = -1;
      }
    }
  }
}

}  // namespace tarvo
