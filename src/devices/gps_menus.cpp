// The GPS menu answers that do more than set a number: the GPS off and on,
// waypoints out, the port-sharing and special modes, and the NMEA log file.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/files.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

constexpr int NmeaLogChannel = 6;  // the replay's channel: it refuses while the log is open
constexpr int HspByDtr = -1, HspByControlE = -2;
constexpr int SpecialGpsMode = -1, OwnRawGpsMode = 99;

void flip(int& flag) { flag = flag ? 0 : -1; }

// The shared port's mode on or off; the port starts on the TNC side.
void setSharing(State& st, int mode) {
  if (st.hspOnGps) SharedPortToTnc(st);
  st.hspMode = st.hspMode == mode ? 0 : mode;
  st.hspToTncTime = st.now();
  if (st.hspMode != 0 && st.secondDevice.empty()) st.secondDevice = "HSP";
  if (st.hspMode == 0 && st.secondDevice == "HSP") st.secondDevice.clear();
}

void openNmeaLog(State& st) {
  const std::string name = "logs\\NMEA" + mid(st.localStamp, 3, 4) + "." + left(st.localStamp, 2);
  st.fileError = 0;
  if (!st.io.files.open(NmeaLogChannel, name, FileService::Mode::Append)) return;
  st.nmeaLogOn = -1;
  st.nmeaLogName = name;
  ShowTopNotice(st, "OPENING NMEA FILE: " + name, GpsColour);
}

}  // namespace

void GpsMenuChoice(State& st, const std::string& key) {
  if (key == "O") {
    flip(st.gpsOff);
    RefreshStatusRows(st);
  } else if (key == "W") {
    for (int slot = 1; slot <= st.stationCount; ++slot) SendNmeaPosition(st, slot, 1);
  }
}

void GpsModeChoice(State& st, const std::string& key) {
  if (key == "E") {
    setSharing(st, HspByControlE);
  } else if (key == "H") {
    setSharing(st, HspByDtr);
  } else if (key == "M") {
    st.gpsMode = st.gpsMode == OwnRawGpsMode ? 0 : OwnRawGpsMode;
  } else if (key == "S") {
    st.gpsMode = st.gpsMode == SpecialGpsMode ? 0 : SpecialGpsMode;
  } else if (key == "Z") {
    flip(st.zerudiMode);
  } else if (key == "N") {
    if (st.nmeaLogOn) CloseNmeaLog(st);
    else openNmeaLog(st);
  }
  RefreshStatusRows(st);
}

void LogNmeaSentence(State& st, const std::string& callsign, const std::string& sentence) {
  if (!st.nmeaLogOn || !st.io.files.isOpen(NmeaLogChannel)) return;
  st.io.files.print(NmeaLogChannel, trimRight(callsign) + " " + sentence);
}

void CloseNmeaLog(State& st) {
  if (!st.nmeaLogOn) return;
  st.io.files.close(NmeaLogChannel);
  st.nmeaLogOn = 0;
  ShowTopNotice(st, "CLOSING FILE " + st.nmeaLogName, GpsColour);
  st.nmeaLogName.clear();
}

}  // namespace tarvo
