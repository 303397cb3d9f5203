// Objects and items, placed, moved and killed.
#include "demotraffic/demo.h"

namespace demotraffic {

// Sends objects and items on behalf of stations other than the ones they describe. objectInfo()
// builds the uncompressed object text and objectStation() finds or creates the entry for a name,
// so repeated packets update one entry. objects() runs each sender's timetable: the sender's own
// position goes out first in most of them, then the objects, whose positions are reported against
// their own entries. A kill repeats the name with "_" in place of "*" and changes the entry's
// kind. mobiles() must have run, because the crash is reported from a moving car.
std::string Demo::objectInfo(const std::string& name, bool live, double t, Place p, char table, char symbol,
                             const std::string& rest) {
  return ";" + pad(name, 9) + (live ? "*" : "_") + hStamp(t) + latText(p.lat) + std::string(1, table) +
         lonText(p.lon) + symbol + rest;
}

void Demo::objects() {
  // Montgomery County ARES at the EOC.
  Place eoc = offsetMiles(town("Rockville"), 0.4, 0.6);
  int eocSender = addStation("W3EOCM", "fixed");
  stations[static_cast<size_t>(eocSender)].form("uncompressed");
  stations[static_cast<size_t>(eocSender)].form("object-sender");
  struct O {
    const char* name;
    Place at;
    char table, symbol;
    const char* rest;
    // These limits are compared with the start of a pass and not with the moment the packet goes
    // out.
    double from, to;  // live from..to; killed at to when to < end
  };
  const std::vector<O> eocObjects = {
      {"EOC-MONT", offsetMiles(eoc, 0.1, -0.2), '/', 'o', "Montgomery Co EOC, ARES 147.255", 60, 7200},
      {"SHELTER-1", offsetMiles(town("Gaithersburg"), -0.6, 0.3), '\\', 'z', "Warming shelter, Gaithersburg HS", 900, 6000},
      {"STAGING", offsetMiles(town("Germantown"), 0.2, 0.5), '\\', 'l', "008/908 Plow staging, Lot B", 1500, 7200},
      {"NET-2M", offsetMiles(eoc, -0.3, 0.4), '\\', 'a', "147.255MHz T156 -060 ARES net 2000", 300, 7200},
  };
  double eocInterval = 1200;
  for (double t = 40; t < LastPacket; t += eocInterval) {
    Packet& p = send(t, eocSender, "APRS", eoc, "=" + latText(eoc.lat) + "/" + lonText(eoc.lon) + "oW3EOCM Montgomery ARES", "position", "Pos:", 0.02);
    reports(p, eocSender, positionText(eoc));
    // The objects follow the sender's position by 25 seconds and then come 3 seconds apart. k is
    // both the send time and the time in the stamp, so the two agree.
    double k = t + 25;
    for (const O& o : eocObjects) {
      // The 60 seconds let an object join a pass that starts just before its time. STAGING, due
      // from 1500, misses the pass at 1240 and first goes out at 2440.
      if (t + 60 < o.from) continue;
      bool live = t < o.to;
      // SHELTER-1 ends at 6000, so the pass at 6040 is the first to kill it. The limit then allows
      // passes up to 8400, as far as LastPacket lets them run.
      if (!live && t > o.to + 2 * eocInterval) continue;  // a kill goes out twice
      int os = objectStation(o.name, "object");
      std::string info = objectInfo(o.name, live, k, o.at, o.table, o.symbol, live ? o.rest : "Shelter closed");
      Packet& q = send(k, eocSender, "APRS", eoc, info, "object", "Pos:|OK-");
      // The packet comes from the EOC station, but the position belongs to the object, so it is
      // reported for os.
      reports(q, os, positionText(o.at));
      stations[static_cast<size_t>(os)].kind = live ? "object" : "object-killed";
      stations[static_cast<size_t>(os)].form(o.symbol == 'l' ? "area-object" : "object");
      if (!live) stations[static_cast<size_t>(os)].form("killed");
      k += 3;
    }
  }

  // Skywarn net control: the squall as a moving object, a weather object.
  Place skywarn = offsetMiles(town("Columbia"), -0.8, 1.1);
  int sky = addStation("N3SKYW", "fixed");
  stations[static_cast<size_t>(sky)].form("uncompressed");
  stations[static_cast<size_t>(sky)].form("object-sender");
  for (double t = 70; t < LastPacket; t += 1200) {
    Packet& p = send(t, sky, "APRS", skywarn, "!" + latText(skywarn.lat) + "\\" + lonText(skywarn.lon) + "ySkywarn net control, 147.135", "position", "Pos:", 0.02);
    reports(p, sky, positionText(skywarn));
  }
  int squall = objectStation("SQUALL-1", "object");
  stations[static_cast<size_t>(squall)].form("compressed");
  stations[static_cast<size_t>(squall)].form("course-speed");
  // Live packets run from 2460 to 5460, and the one at 5760 is the kill. The loop must reach past
  // 5500, or the squall would never be taken down.
  for (double t = 2460; t < 5800; t += 300) {
    bool live = t < 5500;
    // Longitude is positive to the west, so a falling value moves the squall east: 77.54 in the
    // first packet and 77.04 in the last live one.
    double lon = 77.55 - (t - 2400) / 3600 * 0.6;
    Place at{39.42 - (t - 2400) / 3600 * 0.08, lon};
    Compressed c = compress(at, '\\', 'G', Ext::CourseSpeed, 97, 31);
    // Built by hand because objectInfo() writes the uncompressed form. The name is still padded to
    // nine characters, and the kill carries a position too.
    std::string info = ";" + pad("SQUALL-1", 9) + (live ? "*" : "_") + hStamp(t) + c.text +
                       (live ? "Snow squall, heavy snow, vis 1/4 mi" : "Squall has moved east, no longer a threat");
    Packet& q = send(t, sky, "APRS", skywarn, info, "object", "Pos:|OK-");
    reports(q, squall, c.position);
    if (!live) {
      stations[static_cast<size_t>(squall)].kind = "object-killed";
      stations[static_cast<size_t>(squall)].form("killed");
    }
  }
  int wxObject = objectStation("WX-ANNAP", "object");
  stations[static_cast<size_t>(wxObject)].form("object");
  stations[static_cast<size_t>(wxObject)].form("weather");
  Place annap{38.9822, 76.4844};
  for (double t = 400; t < LastPacket; t += 1200) {
    Weather x = weatherAt(annap, t, 1.7);
    // The values are rounded to whole numbers for the fixed-width fields, and the gust is set 11
    // above the rounded wind, so it cannot fall below it.
    std::string wx = weatherText(static_cast<int>(std::lround(x.dir)), static_cast<int>(std::lround(x.wind)),
                                 static_cast<int>(std::lround(x.wind)) + 11, static_cast<int>(std::lround(x.temp)), 0,
                                 4, 2, static_cast<int>(std::lround(x.humidity)), static_cast<int>(std::lround(x.baro)));
    // The symbol "_" marks a weather station, and the weather text has to follow it directly, with
    // the free comment last.
    std::string info = objectInfo("WX-ANNAP", true, t, annap, '/', '_', wx + "Naval Academy seawall");
    Packet& q = send(t, sky, "APRS", skywarn, info, "object", "Pos:|OK-");
    reports(q, wxObject, positionText(annap));
  }

  // A 10K run in Arlington: aid stations as items, one in the older object
  // form, and one item taken down.
  Place race = offsetMiles(town("Arlington"), -0.5, 0.8);
  int racer = addStation("W4RACE", "fixed");
  stations[static_cast<size_t>(racer)].form("uncompressed");
  stations[static_cast<size_t>(racer)].form("object-sender");
  struct I {
    const char* name;
    Place at;
    char symbol;
    const char* comment;
  };
  const std::vector<I> items = {
      {"AID-1", offsetMiles(race, 0.8, -0.9), 'A', "Water, mile 2"},
      {"AID-2", offsetMiles(race, 1.6, 0.4), 'A', "Water and medic, mile 4"},
      {"AID-3", offsetMiles(race, 0.3, 1.5), 'A', "Water, mile 5"},
  };
  Place tent = offsetMiles(race, -0.1, 0.1);
  int tentStation = objectStation("MEDICTENT", "object");
  stations[static_cast<size_t>(tentStation)].form("object-old-form");
  for (double t = 150; t < LastPacket; t += 1800) {
    Packet& p = send(t, racer, "APRS", race, "=" + latText(race.lat) + "/" + lonText(race.lon) + "cArlington 10K net control", "position", "Pos:", 0.02);
    reports(p, racer, positionText(race));
    double k = t + 30;
    for (const I& it : items) {
      int is = objectStation(it.name, "item");
      // The passes start at 150, 1950, 3750 and 5550, so AID-3 is live in the first three and
      // taken down from 5550 on.
      bool killed = std::string(it.name) == "AID-3" && t > 4500;
      // An item has no timestamp and its name is not padded: "!" or "_" ends the name, so neither
      // may appear inside it.
      std::string info = ")" + std::string(it.name) + (killed ? "_" : "!") + latText(it.at.lat) + "/" +
                         lonText(it.at.lon) + it.symbol + (killed ? "Closed" : it.comment);
      Packet& q = send(k, racer, "APRS", race, info, killed ? "status" : "item", killed ? "New:|STA:|OK-" : "Pos:|OK-", 0);
      // The killed item is expected to be read as a status, so no position is reported for it.
      if (!killed) reports(q, is, positionText(it.at));
      stations[static_cast<size_t>(is)].form("item");
      if (killed) {
        stations[static_cast<size_t>(is)].kind = "item-killed";
        stations[static_cast<size_t>(is)].form("killed");
        stations[static_cast<size_t>(is)].note = "killed as \")AID-3_...\": kept as a status text, the item stays";
      }
      k += 12;  // two items in a row are one data type: keep them apart
    }
    // The older form starts with the padded name and has no leading ";". After three items k
    // stands at t + 66, which keeps the tent clear of them.
    std::string old = pad("MEDICTENT", 9) + "*" + hStamp(k) + latText(tent.lat) + "/" + lonText(tent.lon) + "+Medical tent, finish line";
    Packet& q = send(k, racer, "APRS", race, old, "object", "Pos:|OK-", 0);
    reports(q, tentStation, positionText(tent));
  }

  // A crash on I-95 reported by a mobile, taken down later.
  int reporter = mobileByRole["i95"];
  int crash = objectStation("CRASH-95N", "object");
  stations[static_cast<size_t>(crash)].form("object");
  Place crashAt{39.1290, 76.8110};
  // Packets go out at 1000, 1600, 2200 and 2800, with the last one as the kill. All lie within the
  // I-95 car's trip from 180 to 3000, so whereAt() follows the car while the crash stays put.
  for (double t = 1000; t < 2900; t += 600) {
    bool live = t < 2500;
    std::string info = objectInfo("CRASH-95N", live, t, crashAt, '\\', '\'',
                                  live ? "I-95 NB at MD-216, 2 lanes blocked" : "Cleared");
    Packet& q = send(t, reporter, "APRS", whereAt(reporter, t), info, "object", "Pos:|OK-");
    reports(q, crash, positionText(crashAt));
    if (!live) {
      stations[static_cast<size_t>(crash)].kind = "object-killed";
      stations[static_cast<size_t>(crash)].form("killed");
    }
  }
  stations[static_cast<size_t>(reporter)].form("object-sender");

  // The hamfest, announced by the club station.
  Place club = offsetMiles(town("Ellicott City"), -2.0, -3.2);
  int clubStation = addStation("K3HFST", "fixed");
  stations[static_cast<size_t>(clubStation)].form("uncompressed");
  stations[static_cast<size_t>(clubStation)].form("object-sender");
  int hamfest = objectStation("HAMFEST", "object");
  stations[static_cast<size_t>(hamfest)].form("object");
  Place fair{39.2950, 76.9330};
  for (double t = 500; t < LastPacket; t += 1800) {
    Packet& p = send(t, clubStation, "APRS", club, "!" + latText(club.lat) + "/" + lonText(club.lon) + "-Howard Co ARC club station", "position", "Pos:", 0.02);
    reports(p, clubStation, positionText(club));
    // The stamp and the send time both use t + 20; change them together.
    Packet& q = send(t + 20, clubStation, "APRS", club,
                     objectInfo("HAMFEST", true, t + 20, fair, '/', 'E', "Sunday 0800, Howard Co Fairgrounds, talk-in 146.76"),
                     "object", "Pos:|OK-");
    reports(q, hamfest, positionText(fair));
  }

  // The kill of an object whose sender was never heard.
  int gone = addStation(newCall('3'), "kill-only");
  stations[static_cast<size_t>(gone)].form("object-kill");
  // Written as a whole line through add(), since this sender has no place to give to send(). The
  // coordinates in the text are those of the object.
  add(3333, stations[static_cast<size_t>(gone)].call + ">APRS,W4TYSN*,WIDE2-1:" +
                objectInfo("OLDNET", false, 3333, {38.9500, 77.1500}, '/', 'r', "Net over"),
      "Kld:", stations[static_cast<size_t>(gone)].call, ';');
  stations[static_cast<size_t>(gone)].note = "sends only a kill: placed near the digipeater it comes through";
}

// Searches all stations by exact name, so an object that shared a name with a station would take
// over its entry. The kind counts only on creation; for a known name it is ignored, and a killed
// entry stays killed until the caller sets it again.
int Demo::objectStation(const std::string& name, const std::string& kind) {
  for (size_t i = 0; i < stations.size(); ++i)
    if (stations[i].call == name) return static_cast<int>(i);
  return addStation(name, kind);
}

}  // namespace demotraffic
