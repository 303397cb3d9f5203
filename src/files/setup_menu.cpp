// The SETUP menu (Alt-S) and its sub-menus. Plain switches and numbers are
// set here; answers whose work belongs to the GPS, format, rates and TNC
// code are handed to them.
#include <string>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "files/config_file.h"
#include "files/setup_menu.h"
#include "map/map_draw.h"
#include "platform/clock.h"
#include "transmit/tnc_setup.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

// Asks for one key at a time and carries out the answer, either by changing a setting in State or
// by calling the dialog or handler that does the work. SetupMenu takes the first key and may pass
// control to a sub-menu, which asks for another; a key that matches no branch changes no setting.
// Flags go between 0 and -1, and flip turns any non-zero value into 0. The SAVE answer hands over
// to WriteConfig, and the screen rows are refreshed after every answer.
void flip(int& flag) { flag = flag ? 0 : -1; }

void formatsMenu(State& st) {
  std::string a = AskKey(st, "FORMATS:   Compressed, Grid-Square,  NORMALaprs,");
  if (a == "C" || a == "G" || a == "N") FormatChoice(st, a);
}

void gpsModesMenu(State& st) {
  std::string a =
      AskKey(st, "GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Zerudi, My$, NMEAlog, RMC, SPM");
  // Three answers share gpsFixMode, so each replaces the others: 0 for both sentences, 7 for GGA,
  // -7 for RMC.
  if (a == "B")
    st.gpsFixMode = 0;
  else if (a == "G")
    st.gpsFixMode = 7;
  else if (a == "R")
    st.gpsFixMode = -7;
  else if (a == "E" || a == "H" || a == "Z" || a == "M" || a == "N" || a == "S")
    GpsModeChoice(st, a);
}

void gpsMenu(State& st) {
  std::string a = AskKey(st, "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints");
  if (a == "D") {
    flip(st.dgpsOn);
  } else if (a == "M") {
    gpsModesMenu(st);
  } else if (a == "T") {
    // Only raises a request; the clock is not set here.
    st.timeSyncRequest = -1;
  } else if (a == "W") {
    ShowPrompt(st, " On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?",
               InfoColour);
    GpsMenuChoice(st, a);
  } else if (a == "O" || a == "P") {
    GpsMenuChoice(st, a);
  }
}

void modesMenu(State& st) {
  std::string a =
      AskKey(st, "MODES:   altNet, Master, OutNEWgga, Special, Waypoints(plot), ZipLan");
  if (a == "A") {
    std::string net = AskText(st, st.altNetAddress, "Enter AltNet TO address", true);
    // A lone N clears the address, which acceptPacket takes as no alternate net.
    if (net == "N") net.clear();
    st.altNetAddress = left(trim(net), 9);
  } else if (a == "M") {
    // A word, not a flag: relayZdigi works only while this is exactly "ZDIGI".
    st.masterMode = st.masterMode.empty() ? "ZDIGI" : "";
  } else if (a == "O") {
    flip(st.outNewGga);
  } else if (a == "S") {
    flip(st.specialMode);
    // With the filter off, acceptPacket takes every packet and the special-mode test has no
    // effect. Switching special mode off again leaves the filter on.
    if (st.specialMode) st.aprsOnlyFilter = -1;
  } else if (a == "W") {
    flip(st.waypointsOn);
  } else if (a == "Z") {
    flip(st.zipLanMode);
  }
}

// Switches the screen to another mode to see that it works.
void screenModeTest(State& st) {
  std::string a = AskKey(st, "CRASH TEST other BASIC screen modes (2,8,9,?), ENTER to abort");
  int lines = 0, colours = 16;
  if (a == "9") {
    lines = 350;
  } else if (a == "8") {
    lines = 200;
  } else if (a == "2") {
    lines = 200;
    colours = 2;
  }
  // ENTER, "?" and other keys leave lines at 0, so the screen and State stay untouched.
  if (lines == 0 || !st.io.display->supportsLines(lines)) return;
  Screen& sc = st.io.screen;
  sc.setMode(lines, colours);
  st.nextScreenMode = roundEven(val(a));
  st.screenLines = lines;
  // Heights are measured against 350 lines: 200 / 350 = 4/7, so a 14-line cell becomes 8, and 25
  // rows of 8 fill the 200 lines.
  st.verticalScale = lines == 350 ? 1.0 : 4.0 / 7.0;
  st.centreRow = lines / 2;
  int rows = st.textRows == 43 && st.io.display->supportsTextRows(43) ? 43 : 25;
  int cell = roundEven((rows == 43 ? 8 : 14) * st.verticalScale);
  if (!sc.setTextRows(rows, cell)) {
    rows = 25;
    cell = roundEven(14 * st.verticalScale);
    sc.setTextRows(rows, cell);
  }
  // Holds the rows finally chosen, 25 if 43 was refused, before layout and map are redone.
  st.textRows = rows;
  st.cellHeight = cell;
  LayOutScreenRows(st);
  DrawMap(st);
}

void otherMenu(State& st) {
  std::string a =
      AskKey(st, "OTHER:  AGL, Beeps, DST, Lock, MidniteSave, Redraw, SSaver, Vcnty, Zone");
  if (a == "A") {
    AskNumber(st, st.groundAltitude, "Avg Gnd level above sea level (FT)");
  } else if (a == "B") {
    flip(st.beepOption);
  } else if (a == "D") {
    flip(st.daylightSaving);
    refreshStamps(st);  // the station clock moves by the hour at once
  } else if (a == "L") {
    flip(st.lockOption);
  } else if (a == "M") {
    flip(st.dailySaveOn);
  } else if (a == "S") {
    flip(st.screenSaverOn);
  } else if (a == "V") {
    flip(st.vicinityOff);
  } else if (a == "R") {
    flip(st.redrawOn);
    if (st.redrawOn) {
      AskNumber(st, st.redrawPeriod, "Enter Re-draw period in seconds");
      // A period below one second becomes 600.
      if (st.redrawPeriod < 1) st.redrawPeriod = 600;
    }
  } else if (a == "Z") {
    AskNumber(st, st.zoneOffsetHours, "Enter new time zone (-5 = EST)");
    // An hour out of range becomes 0, not the former zone; the stamps are renewed after this
    // check.
    if (st.zoneOffsetHours < -24 || st.zoneOffsetHours > 24) st.zoneOffsetHours = 0;
    refreshStamps(st);
  } else if (a == "E") {
    // This key is not listed in the prompt.
    screenModeTest(st);
  }
}

}  // namespace

void SetupMenu(State& st) {
  std::string a = AskKey(st, "SETUP:   Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC");
  st.lastMenuAnswer = a;
  if (a == "F") {
    formatsMenu(st);
  } else if (a == "G") {
    gpsMenu(st);
  } else if (a == "M") {
    modesMenu(st);
  } else if (a == "O") {
    otherMenu(st);
  } else if (a == "P") {
    PortsDialog(st);
    // Comes after the dialog, so the ports are opened with the settings just given.
    st.jobs.openPorts(st);
  } else if (a == "R") {
    RatesDialog(st);
  } else if (a == "S") {
    WriteConfig(st);
  } else if (a == "T") {
    InitialiseTnc(st, 999);
  } else if (a == "D") {
    ShowPositionsPage(st);  // "DoPos"
  }
  // The rows may have changed with the settings.
  LayOutScreenRows(st);
  // Drawn after the layout, so that they land on the new rows.
  RefreshStatusRows(st);
  RefreshTopLine(st);
}

}  // namespace tarvo
