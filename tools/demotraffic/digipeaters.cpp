// Digipeaters: their beacons, identification and status texts.
#include "demotraffic/demo.h"

namespace demotraffic {

// Registers a fixed list of digipeaters, then writes their traffic for the whole run: position
// beacons, half-hourly identification for every other one and status texts for a few. Registration
// comes first because path() picks from digis and would index an empty list without it. Times and
// choices come from the shared random source, so reordering the list or the draws changes the
// traffic that follows.
void Demo::digipeaters() {
  struct D {
    const char* call;
    Place at;
    bool substitutes;
    const char* phg;
    const char* comment;
    const char* form;
    const char* tocall;
  };
  const std::vector<D> list = {
      {"W3SGLF", {39.2627, 77.3936}, false, "PHG7860", "W3, MDn Sugarloaf Mtn digi 1282ft", "overlay", "APN391"},
      {"K4BULL", {38.8810, 77.7015}, false, "PHG6760", "W2, VAn Bull Run Mtn", "compressed", "APNU19"},
      {"N3BLTM", {39.3220, 76.6550}, true, "PHG5560", "W3, Baltimore digi, 146.79 rptr", "hstamp", "APN391"},
      {"W3ANNP", {38.9790, 76.5010}, false, "PHG5430", "Annapolis fill-in", "plain", "APNX01"},
      {"K3WLDF", {38.6300, 76.9100}, true, "PHG4440", "Waldorf digi, Charles Co ARES", "plain", "APN382"},
      {"W4TYSN", {38.9240, 77.2250}, false, "PHG5750", "W2, VAn Tysons Corner", "msg", "APN391"},
      {"N3CLMB", {39.2150, 76.8750}, false, "PHG5530", "Columbia MD digi", "zstamp", "APNX01"},
      {"K3FRED", {39.4590, 77.4920}, true, "PHG6860", "W3, Frederick Gambrill Park", "plain", "APN391"},
      {"W4WDBG", {38.6460, 77.2830}, false, "PHG4430", "Woodbridge VA fill-in", "msg", "APNU19"},
  };
  // All sites go in before any beacon is built, so digis[5] and digis[6] exist for the relay
  // choice below, and the stations list no longer grows while st refers into it.
  for (const auto& d : list) {
    digis.push_back({d.call, d.at, d.substitutes});
    int s = addStation(d.call, "digi");
    digiStations.push_back(s);
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const D& d = list[i];
    int s = digiStations[i];
    Station& st = stations[static_cast<size_t>(s)];
    st.form("PHG");
    double interval = rng.range(1200, 1800);
    std::string f = d.form;
    for (double t = rng.range(5, 420); t < LastPacket; t += interval * rng.range(0.95, 1.05)) {
      std::string info, position = positionText(d.at);
      if (f == "overlay") {
        info = "!" + latText(d.at.lat) + "S" + lonText(d.at.lon) + "#" + d.phg + "/" + d.comment;
        st.form("uncompressed"), st.form("overlay");
      } else if (f == "compressed") {
        Compressed c = compress(d.at, '/', '#', Ext::None);
        info = "!" + c.text + d.phg + "/" + d.comment;
        // Compression can round differently from the degree-and-minute text, so the decoded
        // position is the one recorded.
        position = c.position;
        st.form("compressed");
      } else if (f == "hstamp") {
        info = "@" + hStamp(t) + latText(d.at.lat) + "/" + lonText(d.at.lon) + "#" + d.phg + "/" + d.comment;
        st.form("uncompressed"), st.form("timestamp-h");
      } else if (f == "zstamp") {
        info = "@" + zStamp(t) + latText(d.at.lat) + "/" + lonText(d.at.lon) + "#" + d.phg + "/" + d.comment;
        st.form("uncompressed"), st.form("timestamp-z");
      } else if (f == "msg") {
        info = "=" + latText(d.at.lat) + "/" + lonText(d.at.lon) + "#" + d.phg + "/" + d.comment;
        st.form("uncompressed");
      } else {
        info = "!" + latText(d.at.lat) + "/" + lonText(d.at.lon) + "#" + d.phg + "/" + d.comment;
        st.form("uncompressed");
      }
      // A digipeater's own beacon goes out on WIDE2-1: heard direct or
      // through a neighbour.
      std::string heard = "WIDE2-1";
      // The draw happens only for sites beyond 25 miles, so moving a site across that limit shifts
      // the later random numbers.
      if (milesBetween(d.at, {DemoLat, DemoLon}) > 25 && rng.chance(0.4)) {
        // Index 5 relays for the others; 6 stands in when i is 5, so no site relays itself.
        const Digi& n = digis[i == 5 ? 6 : 5];
        heard = n.call + ",WIDE2*";
      }
      // Uses add() with a hand-made path, since path() would find the site itself, at distance 0,
      // as the nearest digipeater.
      Packet& p = add(t, std::string(d.call) + ">" + d.tocall + "," + heard + ":" + info, "Pos:", d.call, info[0]);
      reports(p, s, position);
    }
    // Identification every half hour, and a status now and then.
    if (i % 2 == 0) {
      st.form("ID-beacon");
      // A start between 200 and 900 with a fixed step of 1800 gives four packets, such as 900,
      // 2700, 4500 and 6300.
      for (double t = rng.range(200, 900); t < LastPacket; t += 1800) {
        std::string text = std::string(d.call) + "/R WIDE/R " + d.call + "-1/B";
        add(t, std::string(d.call) + ">ID:" + text, "Add:|OK-", d.call, text[0]);
      }
    }
    if (i % 3 == 1) {
      st.form("status");
      // Only 1, 4 and 7 get here, and the texts are tied to those places in the list.
      std::string text = i == 1 ? ">UIDIGI 1.9 Bull Run Mtn, solar" : i == 4 ? ">Charles Co ARES digi, net Tue 1930" : ">Fill-in digi, WIDE1-1 only";
      for (double t = rng.range(600, 1500); t < LastPacket; t += rng.range(2700, 3600))
        add(t, std::string(d.call) + ">" + d.tocall + ",WIDE2-1:" + text, "New:|STA:", d.call, '>');
    }
  }
}

}  // namespace demotraffic
