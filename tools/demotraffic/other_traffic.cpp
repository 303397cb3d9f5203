// Telemetry, DX spots, third-party packets, non-APRS traffic and junk.
#include "demotraffic/demo.h"

namespace demotraffic {

// Fills the packet list with telemetry, DX spots, an igate's forwarded packets, and lines that are
// not APRS or are malformed. The methods register stations with addStation and step through a
// clock of their own in seconds. APRS text goes through send, which ends the program if the route
// is not the one named; text that needs a fixed header goes straight to add, unchecked. Packets
// need not be made in time order, because ordered sorts them later.
void Demo::telemetry() {
  Place site = offsetMiles(town("Damascus"), 1.2, -2.0);
  int s = addStation("K3SOLR-11", "telemetry");
  Station& st = stations[static_cast<size_t>(s)];
  st.form("uncompressed"), st.form("telemetry"), st.form("telemetry-definitions");
  const std::string self = "K3SOLR-11";
  int serial = 17;
  int report = 0;
  // The bound is tested before the 30 s shift below, so a packet can be stamped past LastPacket;
  // ordered leaves those out.
  for (double t = 180; t < LastPacket; t += 600) {
    if (report++ % 6 == 0) {
      Packet& p = send(t, s, "APRS", site, "!" + latText(site.lat) + "/" + lonText(site.lon) + "rSolar site, 147.015 rptr", "position", "Pos:", 0);
      reports(p, s, positionText(site));
      send(t + 10, s, "APRS", site, msg(self, "PARM.Battery,Solar,Temp,Load,RSSI,Door,Fan,Heater,Mains,Aux1,Aux2,Aux3,Aux4"), "message", "Msg:", 0);
      send(t + 12, s, "APRS", site, msg(self, "UNIT.Volts,Volts,DegF,Amps,dBm,open,on,on,on,hi,hi,hi,hi"), "message", "Msg:", 0);
      // Three coefficients a, b, c for each of the five analog channels, giving a*x*x + b*x + c. A
      // raw battery of 132 reads 13.2 volts, a raw temperature of 76 reads 36 and an RSSI of 95
      // reads -95.
      send(t + 14, s, "APRS", site, msg(self, "EQNS.0,0.1,0,0,0.1,0,0,1,-40,0,0.05,0,0,-1,0"), "message", "Msg:", 0);
      send(t + 16, s, "APRS", site, msg(self, "BITS.10011000,Solar site K3SOLR"), "message", "Msg:", 0);
      // Moves this report behind its definitions, the last of which is stamped t + 16. The later
      // reports shift by the same 30 s.
      t += 30;
    }
    double hour = t / 3600;
    int battery = static_cast<int>(std::lround(132 - hour * 3 + rng.range(-1, 1)));
    // Without the floor the falling line would pass zero after about 4.4 hours and print a minus
    // sign in a three-digit field.
    int solar = static_cast<int>(std::lround(std::max(0.0, 175 - hour * 40 + rng.range(-4, 4))));
    int temp = static_cast<int>(std::lround(76 - hour * 2 + rng.range(-1, 1)));
    int load = static_cast<int>(std::lround(24 + rng.range(-3, 3)));
    int rssi = rng.between(95, 112);
    std::string bits = std::string("0") + (temp < 74 ? "1" : "0") + "0" + "11000";
    // The remainder keeps the serial at three digits: 999 is followed by 000.
    std::string info = format("T#%03d,%03d,%03d,%03d,%03d,%03d,", serial++ % 1000, battery, solar, temp, load, rssi) + bits;
    send(t, s, "APRS", site, info, "status", "New:|STA:", 0);
  }
}

void Demo::dxCluster() {
  Place at = offsetMiles(town("Bowie"), 1.5, 2.2);
  int s = addStation("N3DXCL", "dx-cluster");
  Station& st = stations[static_cast<size_t>(s)];
  st.form("uncompressed"), st.form("dx-spot");
  for (double t = 330; t < LastPacket; t += 1800) {
    Packet& p = send(t, s, "APRS", at, "!" + latText(at.lat) + "/" + lonText(at.lon) + "%DX cluster node, telnet and 145.69", "position", "Pos:", 0);
    reports(p, s, positionText(at));
  }
  const std::vector<std::string> spots = {
      "K3QRSA:    14025.0  W6ABCD       CW 599 into MD",     "W4LMNO:    7074.0  K7WXYZ       FT8 -12 dB",
      "N3TUVW:    21295.0  N1QRST       SSB 59 booming in",   "K3QRSA:    28074.0  W5HJKL       FT8 band open",
      "W3ZXCV:    50125.0  K4ASDF       SSB Es opening",      "N3TUVW:    14205.0  W7BNMQ       SSB POTA K-1234",
      "K3QRSA:    3573.0  N9PLKJ       FT8 -05",              "W4LMNO:    10136.0  K0MNBV       FT8",
  };
  double t = 700;
  for (const std::string& spot : spots) {
    std::string line = "DX de " + spot;
    line = pad(line, 70) + hhmm(t) + "Z";
    send(t, s, "APRS", at, line, "dx", "OK-", 0);
    t += rng.range(600, 1000);
  }
}

void Demo::thirdParty() {
  Place igate = offsetMiles(town("Vienna"), 0.6, 0.9);
  int g = addStation("K4IGTW", "igate");
  Station& st = stations[static_cast<size_t>(g)];
  st.form("uncompressed"), st.form("third-party");
  for (double t = 260; t < LastPacket; t += 1800) {
    Packet& p = send(t, g, "APRS", igate, "!" + latText(igate.lat) + "I" + lonText(igate.lon) + "&RX-only Igate, Vienna VA", "position", "Pos:", 0);
    reports(p, g, positionText(igate));
  }
  int phone = addStation("N4PHNE-10", "fixed");
  stations[static_cast<size_t>(phone)].form("third-party");
  stations[static_cast<size_t>(phone)].note = "heard only through the igate";
  Place walk{38.8893, 77.0502};
  // Three reports, at 1100, 2600 and 4100 s. The walk moves before each one, so the starting point
  // itself is not sent.
  for (double t = 1100; t < 4200; t += 1500) {
    walk = offsetMiles(walk, 0.1, 0.35);
    std::string inner = "N4PHNE-10>APDR16,TCPIP,K4IGTW*:=" + latText(walk.lat) + "/" + lonText(walk.lon) + "[Walking the Mall";
    // The outer header is the igate's, but source and type are those of the inner packet, so
    // ordered spaces duplicates by the phone and not by K4IGTW.
    Packet& p = add(t, "K4IGTW>APRS,W4TYSN*,WIDE2-1:}" + inner, "Pos:", "N4PHNE-10", '=');
    reports(p, phone, positionText(walk));
  }
}

void Demo::junk() {
  // fixedCalls must already hold at least 17 entries here.
  int bbs = fixedCalls[16];
  std::string bbsCall = stations[static_cast<size_t>(bbs)].call;
  for (double t = 1000; t < LastPacket; t += 2400)
    add(t, bbsCall + ">MAIL,N3BLTM*:Mail for: " + stations[static_cast<size_t>(fixedCalls[2])].call + " " +
               stations[static_cast<size_t>(fixedCalls[14])].call,
        "New:|BCN:", bbsCall, 'M');
  // A NET/ROM node broadcast: binary, accepted as other traffic.
  int node = addStation(newCall('3') + "-7", "node");
  Station& n = stations[static_cast<size_t>(node)];
  n.form("non-aprs");
  n.note = "no position: placed near the digipeater it comes through";
  // The first literal is split because a hex escape takes in all the hex digits that follow it:
  // unsplit, the B and A of BALT would join the FF. Bytes of 127 and above make fileLine write the
  // packet in hex.
  for (double t = 1250; t < LastPacket; t += 3000)
    add(t, n.call + ">NODES,N3CLMB*:\xFF" "BALT  " + "\x8C\x96\x9A\x40\x40\xE0" "LAUREL" "\x8C\x96\x9A\x40\x40\xE0\xC0",
        "New:|BCN:", n.call, '\xFF');
  // Lines the station drops.
  std::string longText = ">";
  while (longText.size() < 170) longText += "Testing a very long beacon text to see what the station does with it. ";
  add(610, "W3LONG>APRS,WIDE2-1:" + longText, "Long");
  add(1420, "FRAME ERROR", "No>:");
  add(2870, "K3ABCDEFGH-15>APRS,WIDE2-1:>Call far too long", "No>:");
  add(3610, "N3QRST>APRS,WIDE2-1:", "Hdr?");
  add(4690, "K4WXYZ>APRS,K4BULL*:>", "Hdr?");
  add(5950, "?EH", "No>:");
  // Ten path entries, two more than the eight AX.25 allows.
  add(6640, "N3FARR>APRS,W3ANNP,K3WLDF,N3BLTM,K3FRED,W3SGLF,K4BULL,W4WDBG,W4TYSN,N3CLMB,WIDE7*:!3830.00N/07630.00W-Far away",
      ">>>*");
  // Leading noise before the call: cleaned off, then decoded.
  int noisy = fixedCalls[6];
  // The control bytes make fileLine write this line in hex, while source and type describe the
  // packet as it stands after the noise.
  add(2333, std::string("\x11\x13") + "~~" + stations[static_cast<size_t>(noisy)].call + ">APRS,W4TYSN*,WIDE2-1:>Noise on the line", "New:|STA:",
      stations[static_cast<size_t>(noisy)].call, '>');
  stations[static_cast<size_t>(noisy)].form("status");
}

}  // namespace demotraffic
