// Sending a station's packet, checked against the route the station gives it.
#include "demotraffic/demo.h"

#include <cstdlib>
#include <iostream>

namespace demotraffic {

// A packet from a station: header, path, information field; checked
// against the route it is meant to take.
Packet& Demo::send(double t, int station, const std::string& dest, Place from, const std::string& info,
                   const std::string& route, const std::string& expect, double echoChance,
                   bool direct) {
  int first = -1;
  std::string p = direct ? "WIDE1-1,WIDE2-1" : path(from, &first);
  std::string got = reading.route(info);
  if (got != route) {
    std::cerr << "demotraffic: " << stations[static_cast<size_t>(station)].call << " " << info << ": route "
              << got << ", meant " << route << "\n";
    std::exit(1);
  }
  const std::string& call = stations[static_cast<size_t>(station)].call;
  char type = info.empty() ? ' ' : info[0];
  Packet& pk = add(t, call + ">" + dest + "," + p + ":" + info, expect, call, type);
  if (rng.chance(echoChance)) echo(pk, from, first);
  return pk;
}

void Demo::reports(Packet& p, int station, const std::string& position) {
  p.station = station;
  p.position = position;
}

}  // namespace demotraffic
