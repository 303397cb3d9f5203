// The polling main loop: at most one TNC line, one key and one device
// reading per pass; housekeeping every 4.5 s.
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
  // a device's timing, or at the latest a tenth of a second (the timers of
  // housekeeping and the pending GPS line are checked that often).
  st.io.present();
  st.io.idleWait(0.1);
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
