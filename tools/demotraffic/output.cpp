// The packets in time order, and the lines of the traffic file.
#include "demotraffic/demo.h"

#include <algorithm>
#include <cmath>

namespace demotraffic {

// Lines in time order; followers stay right behind their packet, and a
// packet that would pass for a duplicate of the one before it (same
// source, same type, within 8 s) waits a little.
std::vector<Packet> Demo::ordered() {
  std::vector<Packet> list;
  for (const Packet& p : packets)
    if (p.t <= LastPacket) list.push_back(p);
  for (int round = 0; round < 500; ++round) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Packet& a, const Packet& b) { return a.t != b.t ? a.t < b.t : a.seq < b.seq; });
    bool moved = false;
    std::string lastSource;
    char lastType = 0;
    double lastTime = -100, busyUntil = -100;
    for (size_t i = 0; i < list.size() && !moved; ++i) {
      Packet& p = list[i];
      if (p.t < busyUntil) {  // inside another packet's followers
        p.t = std::ceil(busyUntil) + 1;
        moved = true;
        break;
      }
      if (!p.source.empty()) {
        if (p.t - lastTime > 8) lastType = 0;
        if (p.source == lastSource && p.type == lastType && p.type != ':' && p.type != ';' && p.type != ' ') {
          p.t = lastTime + 10;
          moved = true;
          break;
        }
        lastSource = p.source, lastType = p.type, lastTime = p.t;
      }
      double end = p.t;
      for (const Follower& f : p.followers) end += f.delay;
      if (!p.followers.empty()) busyUntil = end + 1;
    }
    if (!moved) break;
  }
  std::vector<Packet> out;
  for (Packet& p : list)
    if (p.t <= LastPacket) out.push_back(p);
  return out;
}


bool needsHex(const std::string& line) {
  for (unsigned char c : line)
    if (c < 32 || c >= 127) return true;
  return false;
}

std::string fileLine(const std::string& time, const std::string& line) {
  if (needsHex(line)) {
    std::string hex;
    for (unsigned char c : line) hex += format(" %02X", c);
    return time + " .hex" + hex + " 0D";
  }
  if (!line.empty() && std::string("#+@.").find(line[0]) != std::string::npos) return time + " .line " + line;
  return time + " " + line;
}

std::string timeText(double t) {
  if (t == std::floor(t)) return format("%.0f", t);
  return format("%.1f", t);
}

}  // namespace demotraffic
