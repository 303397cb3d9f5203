// Heard positions out as NMEA 0183 sentences: a GGA fix (and VTG course) for
// a navigation display on the second port, or a waypoint for the TNC.
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "devices/gps.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "transmit/tnc_writer.h"

namespace tarvo {

void SendNmeaPosition(State& st, int slot, int waypoint) {
  if (slot < 0 || slot > st.stationCount) return;
  const std::string rec = st.stationLine[slot];
  // No position yet, or only a guess near a digipeater: nothing to hand on.
  if (mid(rec, col::Lat, 7) == "0000.00" || instr(rec, "vicinity") > 0) return;
  const int seconds = static_cast<int>(std::floor(st.io.clock->now().second));
  const std::string time = mid(st.zuluStamp, 3, 4) + right("0" + numTextTrim(seconds), 2) + ",";
  const std::string lat = mid(rec, col::Lat, 7) + "," + mid(rec, col::NorthSouth, 1) + ",";
  const std::string lon = mid(rec, col::Lon, 8) + "," + mid(rec, col::EastWest, 1) + ",";
  if (waypoint == 1 && st.tncPresent) {
    WriteNmeaSentence(st, "GPWPL," + lat + lon + right(trimRight(mid(rec, col::Call, col::CallWidth)), 6), 1);
    return;
  }
  if (!st.nmeaOutGga || !st.io.serial.isOpen(2)) return;
  std::string altitude;
  int a = instr(col::Comment, rec, "/A=");
  if (a > 0) altitude = trim(mid(rec, a + 3, 6));
  WriteNmeaSentence(st, "GPGGA," + time + lat + lon + "4,,," + altitude + ",F,,,,", 2);
  if (mid(rec, 41, 1) == "/" && mid(rec, 45, 1) == "/") {
    PacingDelay(st, 0.2);
    WriteNmeaSentence(st, "GPVTG," + mid(rec, col::Extension, 3) + ",T,,M," + mid(rec, 42, 3) + ",N,,K", 2);
  }
}

void WriteNmeaSentence(State& st, const std::string& body, int channel) {
  if (channel == 0) return;
  const std::string sentence = "$" + body + "*" + NmeaChecksum(body);
  // Lines for the TNC go through its one writer; the device port takes CR LF.
  if (channel == 1) {
    WriteTncLine(st, sentence);
    return;
  }
  st.io.serial.write(channel, sentence + "\r\n");
}

}  // namespace tarvo
