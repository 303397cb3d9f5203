// Messages, bulletins and weather-service warnings.
#include "demotraffic/demo.h"

namespace demotraffic {

// Wraps text in the addressed form that the messages, bulletins and warnings here share: a
// nine-character addressee between colons. messages() plays a fixed timetable of conversations,
// bulletins and queries through send(), looking up stations by their index. warnings() writes
// whole packet lines through add() instead, as its sender has no position. mobiles() must run
// before messages(), because the vehicles are found through mobileByRole and placed by whereAt()
// from their recorded tracks.
std::string Demo::msg(const std::string& to, const std::string& text) { return ":" + pad(to, 9) + ":" + text; }
                      
                      void Demo::messages() {
  // fixedCalls and fixedPlaces are read with the same index, one for the station and one for its
  // place. Change the numbers in both lists together, or a station will send from another one's
  // position.
  int olney = fixedCalls[0], rock = fixedCalls[1], annap = fixedCalls[19], reston = fixedCalls[31],
      waldorf = fixedCalls[13], frederick = fixedCalls[21], fairfax = fixedCalls[30];
  Place pOlney = fixedPlaces[0], pRock = fixedPlaces[1], pAnnap = fixedPlaces[19], pReston = fixedPlaces[31],
        pWaldorf = fixedPlaces[13], pFred = fixedPlaces[21], pFairfax = fixedPlaces[30];
  auto callOf = [&](int s) { return stations[static_cast<size_t>(s)].call; };
  int i66 = mobileByRole["i66"], us15 = mobileByRole["us15"], i270 = mobileByRole["i270"],
      beltway = mobileByRole["beltway"];
  auto mark = [&](int s, const char* f) { stations[static_cast<size_t>(s)].form(f); };

  // To the demo station: numbered, sent twice (the first ack was not
  // heard), without a number, the reply-ack form and the older form.
  for (double t : {420.0, 452.0}) send(t, olney, "APRS", pOlney, msg(DemoCall, "Good afternoon, welcome to the DC area. QSL?{01"), "message", "Msg:|DUPE", 0);
  mark(olney, "message");
  // The operator's answer to the welcome is acknowledged, after one repeat.
  answerEntries.push_back(".ack " + callOf(olney) + " 2 4");
  stations[static_cast<size_t>(olney)].form("acks-messages");
  // The closing brace after the number is what marks the reply-ack form; the plain numbered form
  // ends with the number itself.
  send(1310, rock, "APRS", pRock, msg(DemoCall, "Are you going to the hamfest Sunday?{4A}"), "message", "Msg:", 0);
  mark(rock, "message-replyack");
  send(2630, annap, "APRS", pAnnap, msg(DemoCall, "Winds gusting 35 here at the Bay, 73"), "message", "Msg:", 0);
  mark(annap, "message");
  send(1500, i66, "APRS", whereAt(i66, 1500), msg(DemoCall, "Heading your way, ETA 30 min{17"), "message", "Msg:", 0);
  mark(i66, "message");
  // The older form has no leading colon, which is why this line pads the addressee itself and does
  // not call msg().
  send(4270, frederick, "APRS", pFred, pad(DemoCall, 9) + ":Old TNC here, can you copy?", "message", "Msg:", 0);
  mark(frederick, "message-old-form");
  // Goes to another SSID of the demo station's call, so the addressee does not match DemoCall
  // exactly.
  send(5110, waldorf, "APRS", pWaldorf, msg(std::string(DemoCall) + "-7", "Try your HT on 146.52{C3"), "message", "Msg:", 0);
  mark(waldorf, "message");
  send(6120, rock, "APRS", pRock, msg(DemoCall, "See you at the fairgrounds then{4B}"), "message", "Msg:", 0);

  // Between other stations, with their acknowledgements.
  std::string beltCall = callOf(beltway), restonCall = callOf(reston), i270Call = callOf(i270);
  send(1900, reston, "APRS", pReston, msg(beltCall, "Meet at the Tysons lot at 1500?{A3"), "message", "Msg:", 0);
  // An acknowledgement repeats the number after the brace of the message it answers, here A3, and
  // goes back to that sender. If either text changes, the pair no longer matches. It carries no
  // number of its own.
  send(1975, beltway, "APRS", whereAt(beltway, 1975), msg(restonCall, "ackA3"), "message", "Msg:", 0);
  send(2010, beltway, "APRS", whereAt(beltway, 2010), msg(restonCall, "Roger, 20 min out{B1"), "message", "Msg:", 0);
  send(2044, reston, "APRS", pReston, msg(beltCall, "ackB1"), "message", "Msg:", 0);
  mark(reston, "message"), mark(reston, "ack"), mark(beltway, "message"), mark(beltway, "ack");
  send(5800, fairfax, "APRS", pFairfax, msg(i270Call, "Roads OK up 270?{12"), "message", "Msg:", 0);
  send(5890, i270, "APRS", whereAt(i270, 5890), msg(callOf(fairfax), "ack12"), "message", "Msg:", 0);
  send(5930, i270, "APRS", whereAt(i270, 5930), msg(callOf(fairfax), "Wet but fine, snow near Urbana{K9"), "message", "Msg:", 0);
  send(6000, fairfax, "APRS", pFairfax, msg(i270Call, "ackK9"), "message", "Msg:", 0);
  mark(fairfax, "message"), mark(fairfax, "ack"), mark(i270, "message"), mark(i270, "ack");
  // Numbered, but no acknowledgement is sent for it in this timetable.
  send(3000, us15, "APRS", whereAt(us15, 3000), msg(callOf(olney), "Are you on the net tonight?{05"), "message", "Msg:", 0);
  mark(us15, "message");

  // Groups the station reads.
  send(2200, annap, "APRS", pAnnap, msg("CQ", "Anyone on 146.52 near Annapolis?"), "message", "Msg:", 0);
  send(5500, olney, "APRS", pOlney, msg("QST", "Montgomery ARES net 2000 on 147.255, all welcome"), "message", "Msg:", 0);
  mark(annap, "group-message"), mark(olney, "group-message");

  // Bulletins: repeated now and then; one changes.
  int ec = addStation("K3ARES", "fixed");
  Place pEc = offsetMiles(town("Rockville"), 1.1, -0.6);
  Station& e = stations[static_cast<size_t>(ec)];
  e.form("uncompressed"), e.form("bulletin"), e.form("group-bulletin");
  for (double t = 240; t < LastPacket; t += 1500) {
    Packet& p = send(t, ec, "APRS", pEc, "=" + latText(pEc.lat) + "\\" + lonText(pEc.lon) + "aMontgomery Co ARES EC", "position", "Pos:", 0.02);
    reports(p, ec, positionText(pEc));
    // The passes at 240, 1740 and 3240 carry the first wording, and 4740 is the first with the
    // second. Both go out as BLN1, so a receiver sees one bulletin whose text changes.
    std::string net = t < 4000 ? "ARES net tonight 2000 on 147.255 T156.7" : "ARES net tonight 2000, 147.255 and 442.15";
    send(t + 15, ec, "APRS", pEc, msg("BLN1", net), "message", "Msg:", 0.05);
    send(t + 19, ec, "APRS", pEc, msg("BLN2", "Winter storm watch Fri-Sat: check go-kits and gas"), "message", "Msg:", 0);
    // Letters after the bulletin digit name a group, so this stands beside the plain BLN1 and does
    // not replace it.
    send(t + 23, ec, "APRS", pEc, msg("BLN1ARES", "Shelter drill Saturday 0900 at the EOC"), "message", "Msg:", 0);
  }
  // A letter in place of the digit makes this an announcement, the longer-lived kind of bulletin.
  for (double t = 800; t < LastPacket; t += 2400)
    send(t, fixedCalls[16], "APRS", fixedPlaces[16], msg("BLNA", "Hamfest Sunday 0800, Howard Co Fairgrounds"), "message", "Msg:", 0);
  mark(fixedCalls[16], "bulletin");
  for (double t = 1700; t < LastPacket; t += 2700)
    send(t, fixedCalls[22], "APRS", fixedPlaces[22], msg("BLN3WX", "Spotters: report snow totals to the Skywarn net"), "message", "Msg:", 0);
  mark(fixedCalls[22], "group-bulletin");

  // Queries: to all, to the demo station, for weather.
  send(1530, fixedCalls[9], "APRS", fixedPlaces[9], "?APRS?", "query", "OK-", 0);
  mark(fixedCalls[9], "query");
  // A query to one station travels as a message with the question as its text, so it takes the
  // message route. The general queries above and below are packets of their own.
  send(1200, i270, "APRS", whereAt(i270, 1200), msg(DemoCall, "?APRSP"), "message", "Msg:", 0);
  mark(i270, "query");
  send(4520, fixedCalls[27], "APRS", fixedPlaces[27], "?WX?", "wxquery", "OK-", 0);
  mark(fixedCalls[27], "query");
}

void Demo::warnings() {
  int nws = addStation("N3WXSV", "nws");
  Station& st = stations[static_cast<size_t>(nws)];
  st.form("nws-warning");
  st.note = "no position: placed near the digipeater it comes through";
  // The expiry (ddhhmm) is compared as text with the station's day: day 31
  // keeps these warnings on the map whatever the date.
  struct N {
    double t;
    const char* to;
    const char* text;
  };
  // The 3350 and 6300 entries repeat W01AA and W02AA word for word. The cancellation at 5600 lists
  // the same counties as W03AA, the squall warning it follows; keep those two lists equal.
  const std::vector<N> list = {
      {290, "NWS-ADVIS", "312359z,WIND_ADVISORY,MDC003,MDC009,MDC033,MDC017,VAC059{W01AA"},
      {930, "NWS-WATCH", "312359z,WINTER_STORM,MDC021,MDC013,MDC027,MDC031,VAC107{W02AA"},
      {2430, "NWS-WARN", "312359z,SNOW_SQUALL,MDC021,MDC031,VAC107,MDC027,MDC005{W03AA"},
      {3350, "NWS-ADVIS", "312359z,WIND_ADVISORY,MDC003,MDC009,MDC033,MDC017,VAC059{W01AA"},
      {3900, "NWS-WARN", "312359z,SNOW_SQUALL,MDC005,MDC510,MDC003,MDC027{W04AA"},
      {4480, "NWS-ADVIS", "312359z,WINTER_WEATHER,VAC153,VAC013,VAC510,DCC001,VAC179{W05AA"},
      {5600, "NWS-CANCL", "312359z,SNOW_SQUALL,MDC021,MDC031,VAC107,MDC027,MDC005{W03AB"},
      {6300, "NWS-WATCH", "312359z,WINTER_STORM,MDC021,MDC013,MDC027,MDC031,VAC107{W02AA"},
  };
  for (const N& n : list) {
    // The star marks the last digipeater that passed the packet on. The first three warnings come
    // through N3BLTM and the later ones through W4TYSN, so the digipeater that the sender is
    // placed near changes during the run.
    std::string path = n.t < 3000 ? "N3BLTM*,WIDE2-1" : "W4TYSN,WIDE1*,WIDE2-1";
    // msg() pads "NWS-WARN" with one space, while the nine-letter addressees fill the field
    // exactly.
    add(n.t, "N3WXSV>APRS," + path + ":" + msg(n.to, n.text), "Msg:", "N3WXSV", ':');
  }
}

}  // namespace demotraffic
