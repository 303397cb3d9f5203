// The top line (clock, transmit countdowns, notices, the mode in force) and
// the two status rows above the prompt line, which show at a glance how the
// ports, the TNC, the modes and the filters are set.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "ui/countdown.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

bool gpsAttached(const State& st) {
  return st.secondDevice == "GPS" || st.secondDevice == "LORAN";
}

bool weatherAttached(const State& st) { return st.weatherStationType != 0; }

// The drawing areas are left alone while the plain text screen or the
// screen saver is up.
bool screenTaken(const State& st) { return st.textScreenMode || st.screenSaved; }

std::string countdownText(State& st) {
  const double now = st.now();
  std::string t = st.transmitEnabled ? "ToGo:" : "OFF! ";
  t += "S" + CountdownCode(st.statusNextDue, now);
  t += " P" + CountdownCode(st.positionNextDue, now);
  if (st.objectsPending) t += " O" + CountdownCode(st.objectDue, now);
  if (st.outgoingCount > 0 && st.trafficPending) t += " M" + CountdownCode(st.nextMessageDue, now);
  return t;
}

// The word of the mode box; the last mode that applies wins. "" when none.
std::string modeWord(const State& st) {
  std::string w;
  if (st.printMode != 0) {
    static const char* const parts[] = {" Blns", ",Msgs", ",Obj", ",Sta", ",Trf", ",Wx", ",Pos"};
    w = "PRINT";
    for (int bit = 0; bit < 7; ++bit)
      if (st.printMode & (1 << bit)) w += parts[bit];
  }
  if (st.dailySaveOn) w = "DAILY-SV";
  if (st.specialMode) w = "SPECIAL ";
  if (st.zipLanMode) w = "ZipLan  ";
  if (!st.waypointsOn) w = "WayPTs off";
  if (!st.masterMode.empty()) w = "MASTER  ";
  if (st.vicinityOff) w = "Vcnty=OFF";
  if (st.nmeaLogOn) w = "NMEA LOG";
  if (st.automaticMode && st.automaticPending == 0) w = "AUTO!   ";
  if (st.locatorStatusOn) w = "GS=";
  if (!st.altNetAddress.empty()) w = st.altNetAddress;
  return w;
}

std::string portDeviceField(const State& st) {
  std::string f;
  switch (st.tncType) {
    case -1: f = "| AEA "; break;
    case 3: f = "| KAN "; break;
    case 4: f = "|THD7 "; break;
    case 8: f = "| PAC "; break;
    default: f = "| " + padTo(st.port1DeviceWord, 3) + " "; break;
  }
  if (weatherAttached(st)) f = st.weatherStationType < -3 ? "| dvs " : "| wx  ";
  if (st.gpsMode != 0) f = st.gpsMode == 99 ? "| my$ " : "| spm ";
  if (st.hspMode != 0) f = st.hspMode == -2 ? "| esp " : "| hsp ";
  if (gpsAttached(st)) f = "| gps ";
  if (st.streetsMode) f = "|strts";
  if (st.nmeaOutGga) f = "|G-OUT";
  if (st.outNewGga) f = "|G-ALL";
  if (st.modemPresent) f = "|MODEM";
  if (gpsAttached(st) || weatherAttached(st)) f = upper(f);
  if (st.gpsOff) f = "| OFF ";
  return f;
}

// The TNC's baud rate and the time zone; an APRS-IS link has no baud rate,
// so it shows as "INET" there.
std::string baudField(const State& st) {
  const std::string line = st.io.serial.fromTheInternet(1) ? " INET" : numText(st.tncBaud);
  std::string f = "|" + line + numText(st.zoneOffsetHours) + (st.daylightSaving ? "D" : " ");
  if (st.screenSaverOn) f = "| SCRNSVR";
  if (st.groundAltitude != 0) f = "| AGL=" + numText(st.groundAltitude);
  if (st.redrawOn) f = "| REDRAW";
  if (st.lockOption) f = "| LOCKED";
  return padTo(f, 10);
}

std::string altPathField(const State& st) {
  std::string f;
  for (int i = 1; i <= 3; ++i)
    f += "|" + st.altPathName[i] + right(numText(st.altPathPercent[i]), 2);
  return padTo(f, 15);
}

// A configured port whose device could not be opened or has gone away.
bool portFault(const State& st) {
  const SerialService& ser = st.io.serial;
  if (st.tncPort > 0 && !ser.alive(1)) return true;
  return st.secondPort > 0 && !st.secondDevice.empty() && !ser.alive(2);
}

}  // namespace

std::string StatusRow1Text(const State& st) {
  // A port fault stays in sight, in place of the port and baud fields, for
  // as long as the port does not work.
  std::string r = portFault(st) ? padTo(DeviceFaultMarker, 16) : portDeviceField(st) + baudField(st);
  r += st.weatherLogOn ? "|LogW" : "|" + numText(st.statusRowValue);
  std::string sentence = "|   ";
  if (gpsAttached(st)) sentence = st.gpsFixMode == 7 ? "|GGA" : "|RMC";
  if (st.hfGateFilter) sentence = "|GFL";
  r += sentence;
  r += st.junkFilter ? "| JUNK " : "|filtrs";
  r += "|" + right(numText(st.screenRate), 7) + "/" + numTextTrim(st.gpsRate);
  r += st.dgpsOn ? "|DGPS" : (st.beepOption ? "|beep" : "|BEEP");
  r += "|MYA " + padTo(st.hfBand ? st.hfAlias : st.vhfAlias, 5);
  r += altPathField(st);
  r += "|" + padTo(st.mapListExtension, 3);
  return padTo(r, Screen::Columns);
}

std::string StatusRow2Text(const State& st) {
  std::string r = (st.transmitEnabled && st.tncPort > 0) ? " XMT " : " xmt ";
  r += st.qrtMode ? "| QRT " : (st.logOn ? "| LOG " : "| log ");
  r += st.uplinksOn ? "|UP" : "|up";
  r += st.compressedFormat ? "|CMP" : "|...";
  r += st.deadReckoningOn ? "|DR" : "|dr";
  r += st.frequencyOption ? "|FREQ" : (st.cwEnabled ? "| CW " : "| cw ");
  r += st.positionFilter ? "|pfl" : "|PFL";
  r += st.specialMode ? "|*SPCL*" : (st.aprsOnlyFilter ? "| APRS " : "| OTHR ");
  r += st.twoPortSwitch ? "| 2*" : "|   ";
  r += st.hfBand ? "HF  " : "VHF ";
  r += st.fadeTime != 0 ? "|FADE" : "|fade";
  r += "|" + padTo(st.zipLanMode ? "ON ZIPLAN" : mid(st.unprotoPath, 2), 28);
  return padTo(r, Screen::Columns);
}

void RefreshTopLine(State& st) {
  // A query waiting to go out is handed to the TNC even while the screen is
  // taken by something else.
  if (!st.pendingQuery.empty()) {
    std::string q = st.pendingQuery;
    st.pendingQuery.clear();
    st.jobs.sendToTnc(st, 1, q);
  }
  if (screenTaken(st)) return;
  WriteArea(st, ClockRow, ClockCol, ClockWidth,
            mid(st.localStamp, 3, 4) + (st.pcClockUtc ? "z" : " "));
  if (st.tncPort > 0)
    ShowCountdownBox(st, countdownText(st), st.transmitEnabled ? WarningColour : InfoColour);
  if (st.screenMode == "POS") WriteArea(st, 4, 12, 7, st.zuluStamp);
  if (st.screenMode == "LSL") WriteArea(st, 4, 19, 7, st.zuluStamp);
  if (st.timeSyncRequest) ShowTopNotice(st, "WAITING FOR NEXT GPS TIME...", GpsColour);
  const std::string w = modeWord(st);
  if (!w.empty()) {
    ShowModeBox(st, " Mode is set to  " + w, QuestionColour);
    st.modeBoxShown = -1;
  } else if (st.modeBoxShown) {
    ShowModeBox(st, "", AreaBackColour);  // the last mode went off: box and text go
    st.modeBoxShown = 0;
  }
}

void RefreshStatusRows(State& st) {
  if (screenTaken(st)) return;
  WriteArea(st, StatusRow1(st), 1, Screen::Columns, StatusRow1Text(st));
  FrameArea(st, 0, st.statusRow1Y1, Screen::Width - 1, st.statusRow1Y2, WarningColour);
  WriteArea(st, StatusRow2(st), 1, Screen::Columns, StatusRow2Text(st));
  FrameArea(st, 0, st.statusRow2Y1, Screen::Width - 1, st.statusRow2Y2, WarningColour);
}

}  // namespace tarvo
