// Stations that send raw GPS sentences.
#include "demotraffic/demo.h"

namespace demotraffic {

// Drives two vehicles along their roads and sends each fix as an NMEA sentence with its checksum.
// makeDrive() sets up the trip and fixes() yields times and places; the same fix then fills the
// sentence and the position reported for the packet. The first vehicle attaches a second sentence
// to its packet as a follower, while the second puts course and speed into the one sentence.
void Demo::gpsStations() {
  // A tracker that sends GGA, with the VTG on a line of its own after it.
  {
    std::string call = newCall('3') + "-14";
    int s = addStation(call, "mobile");
    Station& st = stations[static_cast<size_t>(s)];
    st.form("nmea-gga"), st.form("nmea-vtg");
    Drive d = makeDrive("I-95", {{3800, 6000}}, 0.35, -1, 55, 600);
    for (auto& [t, fix] : fixes(d, 90, 180)) {
      // One unit is a ten-thousandth of a minute, two digits finer than latText(). Rounding first
      // keeps the minutes below 60.
      long latH = std::lround(fix.p.lat * 600000), lonH = std::lround(fix.p.lon * 600000);
      std::string lat = format("%02ld%02ld.%04ld", latH / 600000, latH % 600000 / 10000, latH % 10000);
      std::string lon = format("%03ld%02ld.%04ld", lonH / 600000, lonH % 600000 / 10000, lonH % 10000);
      double metres = 40 + 20 * std::sin(t / 700);
      std::string gga = nmea("GPGGA," + hhmmss(t) + "," + lat + ",N," + lon + ",W,1,08,1.1," +
                             format("%.1f", metres) + ",M,-33.6,M,,");
      std::string vtg = nmea(format("GPVTG,%05.1f,T,%05.1f,M,%05.1f,N,%05.1f,K", static_cast<double>(fix.course),
                                    std::fmod(fix.course + 11.0, 360.0), fix.knots, fix.knots * 1.852));
      Packet& p = send(t, s, "GPS", fix.p, gga, "gps", "GGA:", 0);
      p.followers.push_back({1, vtg, "LN2:"});
      // The expected position cuts the last two decimals and does not round them: "3917.7068" is
      // reported as "3917.70". Rounding with latText() could differ by one hundredth.
      reports(p, s, lat.substr(0, 7) + "N/" + lon.substr(0, 8) + "W");
    }
  }
  // A car that sends RMC.
  {
    std::string call = newCall('3') + "-9";
    int s = addStation(call, "mobile");
    Station& st = stations[static_cast<size_t>(s)];
    st.form("nmea-rmc");
    // The second trip has the back flag, so the car starts it in the opposite direction from where
    // the first one ended.
    Drive d = makeDrive("MD-355", {{300, 2100}, {4500, 6000, true}}, 0.0, 1, 32, 900);
    for (auto& [t, fix] : fixes(d, 90, 180)) {
      long latH = std::lround(fix.p.lat * 600000), lonH = std::lround(fix.p.lon * 600000);
      std::string lat = format("%02ld%02ld.%04ld", latH / 600000, latH % 600000 / 10000, latH % 10000);
      std::string lon = format("%03ld%02ld.%04ld", lonH / 600000, lonH % 600000 / 10000, lonH % 10000);
      std::string rmc = nmea("GPRMC," + hhmmss(t) + ",A," + lat + ",N," + lon + ",W," +
                             format("%05.1f,%05.1f", fix.knots, static_cast<double>(fix.course)) + ",010126,010.9,W");
      Packet& p = send(t, s, "GPSMV", fix.p, rmc, "gps", "RMC:", 0.04);
      reports(p, s, lat.substr(0, 7) + "N/" + lon.substr(0, 8) + "W");
    }
  }
}

}  // namespace demotraffic
