// The demo traffic generator's pieces: places and roads, the texts and
// position forms of the packets, the stations and packets it builds, and the
// scenario, one file for each kind of traffic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvo {
struct Platform;
struct State;
}  // namespace tarvo

namespace demotraffic {

constexpr double TrafficLength = 7200;  // seconds of traffic
constexpr double LastPacket = TrafficLength - 10;  // nothing later than this
constexpr int StartOfDay = 17 * 3600;   // the stamps' clock at time 0 (UTC): noon EST
constexpr double DemoLat = 39.0, DemoLon = 77.0;
constexpr const char* DemoCall = "N0DEMO";

// ---------------------------------------------------------------- random

// splitmix64: small, fast and the same on every platform.
struct Random {
  uint64_t state;
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double a, double b) { return a + (b - a) * uniform(); }
  int between(int a, int b) { return a + static_cast<int>(next() % static_cast<uint64_t>(b - a + 1)); }
  bool chance(double p) { return uniform() < p; }
  template <class T>
  const T& pick(const std::vector<T>& v) { return v[next() % v.size()]; }
};

// ---------------------------------------------------------------- places

// Longitudes are degrees west, as the station keeps them.
struct Place {
  double lat = 0, lon = 0;
};

constexpr double Pi = 3.14159265358979323846;

double milesBetween(Place a, Place b);
Place offsetMiles(Place p, double north, double east);
// True course from a to b, 1..360.
int courseBetween(Place a, Place b);

extern const std::map<std::string, Place> Towns;
Place town(const std::string& name);
// "VA", "DC" or "MD".
std::string stateOf(const std::string& townName);
// Roads as waypoints a vehicle drives along.
extern const std::map<std::string, std::vector<Place>> Roads;

// ---------------------------------------------------------------- texts

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string pad(const std::string& s, size_t width);
// Degrees and minutes to hundredths: "DDMM.MMN", "DDDMM.MMW"; ambiguity
// blanks the last digits.
std::string latText(double lat, int ambiguity = 0);
std::string lonText(double lon, int ambiguity = 0);
std::string positionText(Place p);
// The stamps' clock: 17:00:00 UTC plus the traffic time.
int clockAt(double t);
std::string hhmmss(double t);
std::string hhmm(double t);
std::string hStamp(double t);
std::string zStamp(double t);
std::string hex4(long v);
// NMEA sentence with its checksum.
std::string nmea(const std::string& body);

// ---------------------------------------------------------------- position forms

std::string base91(long v, int n);

struct Compressed {
  std::string text;      // table, 4 + 4 position characters, symbol, c s T
  std::string position;  // as the station decodes it
};

enum class Ext { None, CourseSpeed, Range, Altitude };

// Mic-E: message 0-7 as the station numbers them (7 = emergency).
struct MicE {
  std::string destination, info, position;
};

MicE micE(Place p, int message, int knots, int course, char symbol, char table, const std::string& text,
          char type = '`', bool custom = false);
// Mic-E course: the last two digits travel as code + 28; 0-3 and 99 would not
// be printable, so the course moves a few degrees.
int printableCourse(int course);
std::string micEAltitude(double feet);
std::string weatherText(int dir, int speed, int gust, int temp, int rainHour, int rain24, int rainToday,
                        int humidity, int baro);

// ---------------------------------------------------------------- the station's reading

// What the station makes of a packet, asked of the station's own code: the
// decoder its dispatch gives an information field, and the position it reads
// from a compressed report or a grid locator.
class StationReading {
 public:
  StationReading();
  ~StationReading();
  // "mic-e", "query", "wxquery", "netmin", "cq", "dx", "rawwx", "message",
  // "item", "object", "gps", "wx", "position", "grid" or "status".
  std::string route(const std::string& info);
  // Table, 4 + 4 position characters, symbol and c s T, as the station
  // decodes it: "DDMM.MMN/DDDMM.MMW".
  std::string compressedPosition(const std::string& compressed);
  // A "[grid]" report from call as the station places it, hundredths blank.
  std::string gridPosition(const std::string& grid, const std::string& call);

 private:
  std::unique_ptr<tarvo::Platform> platform_;
  std::unique_ptr<tarvo::State> state_;
};

// ---------------------------------------------------------------- the traffic

struct Station {
  std::string call, kind;
  std::vector<std::string> forms;
  std::string position;  // last one reported, as decoded
  std::string note;
  void form(const std::string& f) {
    if (std::find(forms.begin(), forms.end(), f) == forms.end()) forms.push_back(f);
  }
};

struct Follower {
  double delay;
  std::string text, expect;
};

struct Packet {
  double t = 0;
  int seq = 0;
  std::string text;     // the monitor line
  std::string expect;   // trace words the station may show, "|" between
  std::string source;   // for the duplicate test; "" when not accepted
  char type = 0;        // data type the duplicate test sees
  int station = -1;     // whose position it reports
  std::string position;
  std::vector<Follower> followers;  // lines that must come right after it
};

struct Digi {
  std::string call;
  Place at;
  bool substitutes;  // "CALL*" instead of "CALL,WIDE1*"
};

class Traffic {
 public:
  Random rng{20260101};
  std::vector<Station> stations;
  std::vector<Packet> packets;
  // Entries written before the packets that are no packets themselves
  // (".ack": a station that answers the demo station's messages).
  std::vector<std::string> answerEntries;
  std::vector<Digi> digis;
  std::set<std::string> usedCalls{DemoCall};
  StationReading reading;

  int addStation(const std::string& call, const std::string& kind) {
    if (!usedCalls.insert(call).second && kind != "object" && kind != "item") {
      std::cerr << "demotraffic: call used twice: " << call << "\n";
      std::exit(1);
    }
    stations.push_back({call, kind, {}, "", ""});
    return static_cast<int>(stations.size()) - 1;
  }

  // A fresh call sign: prefix letter, district digit, four letters.
  std::string newCall(char digit) {
    static const std::vector<std::string> avoid = {"GATE", "BOX", "FUCK", "SHIT", "DAMN", "HELL", "PISS",
                                                   "CUNT", "DICK", "COCK", "TWAT", "SLUT", "ARSE", "KILL",
                                                   "NAZI", "JIZZ", "DUMB", "POOP", "FART", "SEX",  "XXX",
                                                   "HATE", "DEAD", "RAPE", "FUK",  "KKK"};
    for (;;) {
      std::string c(1, "KNW"[rng.between(0, 2)]);
      c += digit;
      for (int i = 0; i < 4; ++i) c += static_cast<char>('A' + rng.between(0, 25));
      bool bad = usedCalls.count(c) > 0;
      for (const auto& w : avoid) bad = bad || c.find(w) != std::string::npos;
      if (!bad) return c;
    }
  }

  Packet& add(double t, const std::string& text, const std::string& expect, const std::string& source = "",
              char type = 0) {
    Packet p;
    p.t = std::round(t);
    p.seq = static_cast<int>(packets.size());
    p.text = text;
    p.expect = expect;
    p.source = source;
    p.type = type;
    packets.push_back(p);
    return packets.back();
  }

  // A compressed report of p with its position as the station decodes it;
  // ext: CourseSpeed (a = course, b = knots), Range (a = miles), Altitude
  // (a = feet); None leaves c blank.
  Compressed compress(Place p, char table, char symbol, Ext ext, double a = 0, double b = 0);

  // The path a packet from p is heard with: direct, or through one or two
  // digipeaters; first gets the first digipeater's index (-1 direct).
  std::string path(Place p, int* first = nullptr, int avoidDigi = -1, bool directAllowed = true) {
    std::vector<std::pair<double, int>> near;
    for (size_t i = 0; i < digis.size(); ++i)
      if (static_cast<int>(i) != avoidDigi) near.push_back({milesBetween(p, digis[i].at), static_cast<int>(i)});
    std::sort(near.begin(), near.end());
    const Place home{DemoLat, DemoLon};
    if (first) *first = -1;
    if (directAllowed && avoidDigi < 0 && milesBetween(p, home) < 14 && rng.chance(0.35)) return "WIDE1-1,WIDE2-1";
    int d1 = near[0].second;
    if (near.size() > 1 && rng.chance(0.25)) d1 = near[1].second;
    if (first) *first = d1;
    const Digi& a = digis[static_cast<size_t>(d1)];
    // A far digipeater is relayed once more by one of the high sites that
    // the demo station hears well.
    if (milesBetween(a.at, home) > 30 || rng.chance(0.15)) {
      std::vector<int> relays;
      for (size_t i = 0; i < digis.size(); ++i)
        if (static_cast<int>(i) != d1 && milesBetween(digis[i].at, home) < 28) relays.push_back(static_cast<int>(i));
      if (!relays.empty()) return a.call + ",WIDE1," + digis[static_cast<size_t>(rng.pick(relays))].call + ",WIDE2*";
    }
    return a.substitutes ? a.call + "*,WIDE2-1" : a.call + ",WIDE1*,WIDE2-1";
  }

  // The same packet heard again through another digipeater, a few seconds
  // later: the station drops it as a duplicate.
  void echo(Packet& p, Place from, int firstDigi) {
    int other = -1;
    std::string again = path(from, &other, firstDigi < 0 ? 0 : firstDigi, false);
    size_t gt = p.text.find('>');
    size_t comma = p.text.find(',', gt);
    size_t colon = p.text.find(':', gt);
    std::string dest = p.text.substr(gt + 1, std::min(comma, colon) - gt - 1);
    std::string line = p.text.substr(0, gt + 1) + dest + "," + again + p.text.substr(colon);
    if (line == p.text) return;
    // Messages and objects are not held back as duplicates: decoded again.
    std::string expect = p.type == ':' ? "Msg:|DUPE" : p.type == ';' ? "Pos:" : "DUP:";
    p.followers.push_back({rng.range(1, 4), line, expect});
  }
};

// ---------------------------------------------------------------- the scenario

// The scenario: each kind of traffic is built by its own member (one file
// each), called in a fixed order so the random source gives the same bytes.
struct Demo : Traffic {
  // A packet from a station: header, path, information field; checked
  // against the route it is meant to take (traffic.cpp).
  Packet& send(double t, int station, const std::string& dest, Place from, const std::string& info,
               const std::string& route, const std::string& expect, double echoChance = 0.04,
               bool direct = false);
  void reports(Packet& p, int station, const std::string& position);

  // digipeaters.cpp
  std::vector<int> digiStations;
  void digipeaters();

  // fixed_stations.cpp
  struct FixedPlan {
    const char* town;
    char symbolTable, symbol;
    const char* form;
  };
  std::vector<int> fixedCalls;
  std::vector<Place> fixedPlaces;
  void fixedStations();

  // mobiles.cpp. A trip: the vehicle drives from..to, or stands still but
  // keeps beaconing (parked); a trip marked back turns the vehicle round
  // first.
  struct Trip {
    double from, to;
    bool back = false, parked = false;
  };
  // Where a vehicle is and how it heads: it drives its road (round and round
  // on a ring road, back and forth with a pause on the others) during its
  // trips and is silent between them.
  struct Drive {
    std::vector<Place> road;
    std::vector<double> at;  // miles from the start of each waypoint
    std::vector<Trip> trips;
    double fraction;         // where it starts, 0..1
    int direction;           // +1 toward the road's end
    double mph, pause;
  };
  struct Fix {
    Place p;
    int course;
    double knots;
    bool parked;
  };
  enum class MobileForm { Plain, Messaging, HStamp, ZStamp, Compressed, MicE, MicETHD7, MicED700, OldMicE };
  struct MobilePlan {
    const char* ssid;
    const char* road;
    std::vector<Trip> trips;
    double fraction;
    int direction;
    double mph;
    MobileForm form;
    char table, symbol;
    const char* comment;
    bool altitude;
  };
  static Drive makeDrive(const std::string& road, std::vector<Trip> trips, double fraction, int direction,
                         double mph, double pause);
  static Place along(const Drive& d, double miles, int* course, int direction);
  // Fixes at the beacon times, integrating a speed that wanders a little.
  std::vector<std::pair<double, Fix>> fixes(const Drive& d, double minGap, double maxGap);
  std::map<std::string, int> mobileByRole;
  std::map<int, Place> mobileLast;
  std::map<int, std::vector<std::pair<double, Place>>> mobileTrack;
  void mobiles();
  Place whereAt(int s, double t);

  // gps.cpp
  void gpsStations();

  // weather.cpp
  struct Weather {
    double temp, wind, dir, humidity, baro, rainTotal;
  };
  Weather weatherAt(Place p, double t, double windiness);
  std::vector<int> weatherCalls;
  void weatherStations();

  // objects.cpp
  std::string objectInfo(const std::string& name, bool live, double t, Place p, char table, char symbol,
                         const std::string& rest);
  void objects();
  int objectStation(const std::string& name, const std::string& kind);

  // messages.cpp
  std::string msg(const std::string& to, const std::string& text);
  void messages();
  void warnings();

  // other_traffic.cpp
  void telemetry();
  void dxCluster();
  void thirdParty();
  void junk();

  // output.cpp. Lines in time order; followers stay right behind their
  // packet, and a packet that would pass for a duplicate of the one before
  // it (same source, same type, within 8 s) waits a little.
  std::vector<Packet> ordered();
};

// ---------------------------------------------------------------- output

bool needsHex(const std::string& line);
// A line of the traffic file: "@S" or "+S" time, then the line, in hex when
// it holds control or 8-bit characters.
std::string fileLine(const std::string& time, const std::string& line);
std::string timeText(double t);

}  // namespace demotraffic
