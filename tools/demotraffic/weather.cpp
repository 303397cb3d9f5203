// Weather stations in a cold afternoon with a passing snow squall.
#include "demotraffic/demo.h"

#include <cmath>

namespace demotraffic {

// Makes up the weather by formula and sends it as nine stations in several report formats.
// weatherAt turns place and time into readings, drawing fresh noise at each call, so two calls for
// the same moment can differ. weatherStations calls it once per report, rounds the values, builds
// the text for the station's form and sends it. Stations whose weather records carry no position
// send a separate beacon now and then.
Demo::Weather Demo::weatherAt(Place p, double t, double windiness) {
  // A cold afternoon: north-west wind, a snow squall crossing from
  // Frederick toward Baltimore between 40 and 90 minutes.
  double squallLon = 77.55 - (t - 2400) / 3600 * 0.6;
  // Closeness to the squall, from 0 to 1: 1 on its centre line, about 0.37 at 0.12 degrees away.
  // Longitudes are west positive, so the centre moves east, and it reaches 77.25 at t = 4200.
  double near = std::exp(-std::pow((p.lon - squallLon) / 0.12, 2)) * (t > 2400 && t < 5600 ? 1 : 0);
  Weather w;
  // At latitude 39.4 and t = 4200 with the squall overhead this gives 36 - 2.4 - 1.75 - 4, about
  // 27.9 before the noise.
  w.temp = 36 - (p.lat - 39) * 6 - t / 3600 * 1.5 - near * 4 + rng.range(-0.4, 0.4);
  w.wind = windiness * (10 + 4 * std::sin(t / 500)) + near * 12 + rng.range(0, 3);
  // Stays between 270 and 330, so it needs no wrap at 360.
  w.dir = 300 + 20 * std::sin(t / 900) + rng.range(-10, 10);
  w.humidity = 55 + near * 35 + rng.range(-3, 3);
  // Tenths of a millibar: 10162 is 1016.2.
  w.baro = 10162 + t / 3600 * 8 - near * 6 + (p.lat - 39) * 4;
  // A factor from 0 to 1, not an amount; weatherStations scales it to hundredths of an inch.
  w.rainTotal = near;
  return w;
}

void Demo::weatherStations() {
  struct W {
    const char* town;
    const char* form;
    double interval, windiness;
    const char* comment;
  };
  const std::vector<W> list = {
      {"Annapolis", "hstamp", 600, 1.6, "Davis VP2, Severn River"},
      {"Frederick", "plain", 600, 1.0, "Frederick MD wx"},
      {"Leesburg", "msg", 600, 1.1, "Leesburg VA weather"},
      {"Fairfax", "zstamp", 600, 0.9, "Fairfax wx, WS-2902"},
      {"Columbia", "positionless", 420, 1.0, ""},
      {"Bowie", "compressed", 600, 1.0, "Bowie wx"},
      {"Rockville", "ultimeter", 450, 0.9, "Ultimeter 2000, Rockville"},
      {"Laurel", "ultw", 480, 1.0, "Ultimeter, Laurel"},
      {"Reston", "hstamp", 600, 0.9, "Reston Lake Anne wx"},
  };
  for (size_t i = 0; i < list.size(); ++i) {
    const W& w = list[i];
    double north = rng.range(-2, 2), east = rng.range(-2, 2);
    Place at = offsetMiles(town(w.town), north, east);
    char digit = stateOf(w.town) == "VA" ? '4' : '3';
    std::string call = newCall(digit) + "-13";
    int s = addStation(call, "weather");
    Station& st = stations[static_cast<size_t>(s)];
    std::string form = w.form, lat = latText(at.lat), lon = lonText(at.lon), position = lat + "/" + lon;
    double rainBase = rng.range(10, 40);  // hundredths since midnight
    long counter = rng.between(1000, 3000);
    // The first report falls between 20 s and one interval. A step is at least 0.97 of an
    // interval, at most 18 s short of a full one, so t is below the interval on the first pass
    // only.
    for (double t = rng.range(20, w.interval); t < LastPacket; t += w.interval * rng.range(0.97, 1.03)) {
      Weather x = weatherAt(at, t, w.windiness);
      int dir = static_cast<int>(std::lround(x.dir)), speed = static_cast<int>(std::lround(x.wind));
      int gust = speed + rng.between(4, 12);
      int temp = static_cast<int>(std::lround(x.temp)), hum = static_cast<int>(std::lround(x.humidity));
      int baro = static_cast<int>(std::lround(x.baro));
      int rainHour = static_cast<int>(std::lround(x.rainTotal * 4));
      int today = static_cast<int>(std::lround(rainBase + x.rainTotal * 6));
      std::string wx = weatherText(dir, speed, gust, temp, rainHour, today + 5, today, hum, baro);
      std::string info;
      if (form == "hstamp") {
        info = "@" + hStamp(t) + lat + "/" + lon + "_" + wx + w.comment;
        st.form("weather"), st.form("uncompressed"), st.form("timestamp-h");
      } else if (form == "plain") {
        info = "!" + lat + "/" + lon + "_" + wx + w.comment;
        st.form("weather"), st.form("uncompressed");
      } else if (form == "msg") {
        info = "=" + lat + "/" + lon + "_" + wx + w.comment;
        st.form("weather"), st.form("uncompressed");
      } else if (form == "zstamp") {
        info = "@" + zStamp(t) + lat + "/" + lon + "_" + wx + w.comment;
        st.form("weather"), st.form("uncompressed"), st.form("timestamp-z");
      } else if (form == "compressed") {
        // With a time stamp: right after "!" the symbol would stand at
        // info 11, where the station reads "_" as an object kill mark.
        Compressed c = compress(at, '/', '_', Ext::None);
        info = "@" + hStamp(t) + c.text + wx + w.comment;
        position = c.position;
        st.form("weather"), st.form("compressed"), st.form("timestamp-h");
      } else if (form == "positionless" || form == "ultimeter" || form == "ultw") {
        // The position now and then, the weather on its own between.
        if (static_cast<int>(t / w.interval) % 6 == 0 || t < w.interval) {
          // Sent in slots 0, 6, 12 and so on; with an interval of 420 the second of these runs
          // from 2520 to 2940 s. The positionless form repeats its weather here, the Ultimeter
          // forms only their comment.
          std::string beacon = "!" + lat + "/" + lon + "_" + wx;
          if (form != "positionless") beacon = "!" + lat + "/" + lon + "_" + w.comment;
          // Heard direct at first, so that the station is not placed
          // near a digipeater before its position arrives.
          Packet& p = send(t, s, "APRS", at, beacon, "position", "Pos:", 0.02, t < w.interval);
          reports(p, s, position);
          t += 20;
        }
        if (form == "positionless") {
          std::string pl = "_0101" + hhmm(t) + format("c%03ds%03dg%03dt%03dr%03dp%03dP%03dh%02db%05d", dir, speed,
                                                    gust, temp, rainHour, today + 5, today, hum % 100, baro) + "wDVS";
          send(t, s, "APRS", at, pl, "wx", "Pos:|WX:", 0.03);
          st.form("positionless-weather");
        } else if (form == "ultimeter") {
          // Data logger record: twelve fields of four hexadecimal digits.
          long kph10 = std::lround(gust * 16.09), dir255 = std::lround(dir / 1.40625) % 256;
          // Wind goes out in tenths of km/h and direction in 256ths of a circle: a gust of 20 mph
          // is 322 or 0142, and 300 degrees is 213 or 00D5.
          std::string rec = "!!" + hex4(kph10) + hex4(dir255) + hex4(std::lround(x.temp * 10)) +
                            hex4(counter + rainHour) + hex4(baro) + hex4(std::lround(x.temp * 10 + 300)) +
                            hex4(hum * 10) + hex4(380) + hex4(1) + hex4(clockAt(t) / 60) + hex4(today) +
                            hex4(std::lround(speed * 16.09));
          send(t, s, "APRS", at, rec, "rawwx", "WX:", 0.02);
          st.form("ultimeter-logger");
        } else {
          long kph10 = std::lround(gust * 16.09), dir255 = std::lround(dir / 1.40625) % 256;
          // Thirteen fields here, in another order than the logger record: humidity stands ninth
          // instead of seventh.
          std::string rec = "$ULTW" + hex4(kph10) + hex4(dir255) + hex4(std::lround(x.temp * 10)) +
                            hex4(counter + rainHour) + hex4(baro) + hex4(static_cast<long>(rng.between(0, 20))) +
                            hex4(0xFEEA) + hex4(0x0001) + hex4(hum * 10) + hex4(1) + hex4(clockAt(t) / 60) +
                            hex4(today) + hex4(std::lround(speed * 16.09));
          send(t, s, "APRS", at, rec, "rawwx", "WX:", 0.02);
          st.form("ultimeter-packet");
        }
        // These forms have sent their packets already; without this they would go on to the common
        // send with an empty info.
        continue;
      }
      Packet& p = send(t, s, i % 2 ? "APRS" : "APX200", at, info, "position", "Pos:", 0.03);
      reports(p, s, position);
    }
    // The index into stations, not the call text.
    weatherCalls.push_back(s);
  }
}

}  // namespace demotraffic
