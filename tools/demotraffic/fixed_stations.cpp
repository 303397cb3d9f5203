// Fixed stations in their towns, each with its own position form.
#include "demotraffic/demo.h"

namespace demotraffic {

// Turns each plan row into a station near its town, with a fresh call, a comment and a beacon
// interval, then sends its position in the row's form until the traffic ends. Some stations also
// send status or beacon texts. The row's index selects the name, the comment and the extra text,
// while the shared random source supplies the rest. The station indexes and places are kept at the
// end for use outside this method.
void Demo::fixedStations() {
  const std::vector<std::string> names = {"Dave", "Bob", "Linda", "Mike", "Sue", "Tom", "Carol", "Jim",
                                          "Karen", "Rich", "Ann", "Greg", "Paul", "Jen", "Walt", "Ed",
                                          "Barb", "Ray", "Nancy", "Frank", "Joe", "Pat", "Lou", "Marty"};
  const std::vector<std::string> freqs = {"146.52", "147.255+", "146.955-", "145.47-", "444.000+",
                                          "147.300+", "146.94-", "224.96-", "442.15+"};
  // Row order matters: a row inserted in the middle shifts the names, comment styles and status
  // texts of the rows after it, as well as their random draws.
  const std::vector<FixedPlan> plans = {
      {"Olney", '/', '-', "plain"},          {"Rockville", '/', '-', "msg"},
      {"Gaithersburg", '/', '-', "plain"},    {"Germantown", '/', 'y', "msg"},
      {"Silver Spring", '/', '-', "zstamp"},  {"Bethesda", '/', '-', "compressed"},
      {"Takoma Park", '/', '-', "plain"},     {"College Park", '/', 'K', "msg"},
      {"Greenbelt", '/', '-', "hstamp"},      {"Laurel", '/', '-', "plain"},
      {"Bowie", '/', '-', "msgcompressed"},   {"Upper Marlboro", '\\', '-', "plain"},
      {"Clinton", '/', '-', "slash"},         {"Waldorf", '/', '-', "msg"},
      {"Columbia", '/', 'y', "plain"},        {"Ellicott City", '/', '-', "hstamp"},
      {"Baltimore", '/', 'B', "bbs"},         {"Glen Burnie", '/', '-', "plain"},
      {"Crofton", '/', '-', "range"},         {"Annapolis", '/', '-', "msg"},
      {"Severna Park", '/', 'Y', "plain"},    {"Frederick", '/', '-', "zstamp"},
      {"Urbana", '/', '-', "ambiguous"},      {"Mount Airy", '/', '-', "msg"},
      {"Damascus", '/', '-', "plain"},        {"Poolesville", '/', '`', "plain"},
      {"Arlington", '/', '-', "msg"},         {"Alexandria", '/', '-', "plain"},
      {"McLean", '/', '-', "compressed"},     {"Vienna", '/', '-', "beacontext"},
      {"Fairfax", '/', 'h', "plain"},         {"Reston", '/', '-', "msg"},
      {"Herndon", '/', '-', "hstamp"},        {"Leesburg", '/', '-', "plain"},
      {"Ashburn", '/', '-', "msg"},           {"Manassas", '/', 'd', "plain"},
      {"Centreville", '/', '-', "zstamp"},    {"Springfield", '/', '-', "altitude"},
      {"Woodbridge", '/', '-', "plain"},      {"Annandale", '/', '-', "msg"},
      {"Wheaton", '/', '-', "grid"},          {"Burke", '/', '-', "msgcompressed"},
      {"Westminster", '/', '-', "plain"},     {"Purcellville", '/', '-', "msg"},
      {"Washington", '/', '-', "msg"},        {"Washington", '/', 'K', "plain"},
  };
  const std::vector<std::string> statuses = {
      ">QRV on 146.52 simplex",          ">Monitoring the Montgomery ARES net",
      ">Working on antennas today",      ">Skywarn spotter, ready to report",
      ">On the air via Sugarloaf",       ">Listening on 147.255",
      ">Winter storm prep, generator tested", ">ARES net check-in tonight 2000",
      ">Temperature dropping fast here", ">Go-kit packed for the weekend",
      ">Snow starting, big flakes",      ">QRT for dinner, back at 1900",
      ">Testing a new TNC setup",        ">Roads icing up on the back streets",
  };
  for (size_t i = 0; i < plans.size(); ++i) {
    const FixedPlan& plan = plans[i];
    Place t = town(plan.town);
    double north = rng.range(-2.5, 2.5), east = rng.range(-2.5, 2.5);  // in this order on every compiler
    Place at = offsetMiles(t, north, east);
    std::string state = stateOf(plan.town);
    char digit = state == "VA" ? '4' : '3';
    std::string form = plan.form;
    std::string call = newCall(digit);
    // The second draw is made only when the first succeeds, so about 15% of calls end in -1 and
    // 15% in -2.
    if (rng.chance(0.3)) call += rng.chance(0.5) ? "-1" : "-2";
    int s = addStation(call, "fixed");
    Station& st = stations[static_cast<size_t>(s)];
    // With 24 names for 46 rows the list wraps: row 24, Damascus, is Dave again.
    std::string name = names[i % names.size()];
    std::string freq = rng.pick(freqs);
    std::string comment;
    switch (i % 7) {
      case 0: comment = name + " in " + plan.town + ", " + freq; break;
      case 1: comment = "QRV 2m/70cm, " + std::string(plan.town) + " " + state; break;
      case 2: comment = std::string(plan.town) + " ARES, monitoring " + freq; break;
      case 3: comment = "Home QTH, 73 de " + name; break;
      // The braces keep power and height out of the later cases, which could not jump past their
      // initialisation. Values 3 and 2 give "PHG3260/".
      case 4: {
        int power = rng.between(2, 5), height = rng.between(2, 4);
        comment = "PHG" + std::to_string(power) + std::to_string(height) + "60/" + name + ", " + freq;
        break;
      }
      case 5: comment = "Monitoring " + freq + " - " + name; break;
      default: comment = std::string(plan.town) + " " + state + ", " + name + "'s shack"; break;
    }
    // Crofton is row 18, and 18 % 7 = 4 gives it a PHG comment, but the range form writes its own
    // text and never sends it. The bbs, beacontext and grid forms drop the comment too; their rows
    // fall on other remainders, so moving them to a 4 would need the same exclusion.
    if (comment.compare(0, 3, "PHG") == 0 && form != "range") st.form("PHG");
    double interval = rng.pick(std::vector<double>{1200, 1500, 1800, 1800, 1800, 1800});
    // Set after the draw above, so the bbs row uses up a random number like the others.
    if (form == "bbs") interval = 1800;
    // The random start spreads the stations out, and the 3% wander keeps them from staying in
    // step: 1800 becomes 1746 to 1854 seconds. Even the slowest station sends three beacons.
    for (double tt = rng.range(10, interval); tt < LastPacket; tt += interval * rng.range(0.97, 1.03)) {
      std::string lat = latText(at.lat), lon = lonText(at.lon), position = lat + "/" + lon;
      std::string sym(1, plan.symbol);
      std::string table(1, plan.symbolTable);
      std::string info;
      if (form == "plain" || form == "bbs") {
        // The first character tells the station what follows: "!" is a plain position, "=" adds
        // messaging, "/" adds a time stamp and "@" has both.
        info = "!" + lat + table + lon + sym + (form == "bbs" ? "BBS K3-node, 145.01 1200 bd" : comment);
        st.form("uncompressed");
      } else if (form == "msg") {
        info = "=" + lat + table + lon + sym + comment;
        st.form("uncompressed"), st.form("messaging");
      } else if (form == "zstamp") {
        info = "@" + zStamp(tt) + lat + table + lon + sym + comment;
        st.form("uncompressed"), st.form("timestamp-z");
      } else if (form == "hstamp") {
        info = "@" + hStamp(tt) + lat + table + lon + sym + comment;
        st.form("uncompressed"), st.form("timestamp-h");
      } else if (form == "slash") {
        info = "/" + zStamp(tt) + lat + table + lon + sym + comment;
        st.form("uncompressed"), st.form("timestamp-z");
      } else if (form == "compressed" || form == "msgcompressed") {
        Compressed c = compress(at, plan.symbolTable, plan.symbol, Ext::None);
        info = (form == "compressed" ? "!" : "=") + c.text + comment;
        // Replaces the text-form position, since compression can round to other hundredths than
        // latText and lonText.
        position = c.position;
        st.form("compressed");
      } else if (form == "range") {
        Compressed c = compress(at, plan.symbolTable, plan.symbol, Ext::Range, 12);
        info = "!" + c.text + name + " in " + plan.town + ", " + freq;
        position = c.position;
        st.form("compressed"), st.form("range");
      } else if (form == "ambiguous") {
        lat = latText(at.lat, 1);
        lon = lonText(at.lon, 1);
        // Rebuilt from the blanked texts, because the station can report no more digits than it
        // was sent: "3919.53N" goes out as "3919.5 N".
        position = lat + "/" + lon;
        info = "!" + lat + table + lon + sym + comment;
        st.form("ambiguous");
      } else if (form == "altitude") {
        info = "!" + lat + table + lon + sym + "/A=000420 " + comment;
        st.form("uncompressed"), st.form("altitude");
      } else if (form == "beacontext") {
        // A TNC beacon with the position after some text.
        std::string text = std::string(plan.town) + " VA " + name + " !" + lat + table + lon + sym + "QRV " + freq + " and 446.00";
        Packet& p = send(tt, s, "BEACON", at, text, "position", "Pos:");
        reports(p, s, position);
        st.form("position-after-text");
        // This packet is already sent with its own destination; going on would send an empty
        // information field as well.
        continue;
      } else if (form == "grid") {
        std::string grid = "FM19la";
        info = "[" + grid + "]" + name + " grid only";
        Packet& p = send(tt, s, "APRS", at, info, "grid", "GdSq");
        // The locator is a constant, so the recorded position comes from the grid square and not
        // from at.
        reports(p, s, reading.gridPosition(grid, call));
        st.form("grid");
        continue;
      }
      // The pick is copied into a string because it refers into a temporary list that is gone
      // after this statement. "APRS" is listed twice and so comes up a third of the time.
      std::string tocall = rng.pick(std::vector<std::string>{"APRS", "APU25N", "APWW11", "APX200", "APAGW", "APRS"});
      Packet& p = send(tt, s, tocall, at, info, "position", "Pos:");
      reports(p, s, position);
    }
    // Status texts and plain beacon texts from some of them.
    if (i % 3 == 0) {
      st.form("status");
      // Division comes first: row 42 gives 14, which wraps to text 0, the one Olney sends.
      std::string text = statuses[i / 3 % statuses.size()];
      for (double tt = rng.range(100, 2400); tt < LastPacket; tt += rng.range(2700, 4200))
        send(tt, s, "APRS", at, text, "status", "New:|STA:", 0.02);
    } else if (i % 5 == 1) {
      st.form("beacon-text");
      std::string text = name + " - " + plan.town + " " + state + ", QRV " + freq;
      for (double tt = rng.range(100, 2400); tt < LastPacket; tt += rng.range(1800, 3000))
        send(tt, s, "BEACON", at, text, "status", "New:|BCN:", 0.02);
    }
    // Both lists grow together, so the same index gives a station and its true place, even where
    // the sent position was blurred.
    fixedCalls.push_back(s);
    fixedPlaces.push_back(at);
  }
}

}  // namespace demotraffic
