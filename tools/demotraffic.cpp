// demotraffic: writes the demo station's radio traffic, about two hours of
// APRS packets from fictional stations around 39N 77W (Maryland, Virginia,
// DC), as a traffic file for the simulated TNC, and the list of the stations
// it defines with the last position each one reports.
//
//   demotraffic [TRAFFIC [LIST]]   traffic to TRAFFIC (default standard
//                                  output), station list to LIST
//   demotraffic --annotated        one line per packet: time, the trace
//                                  word(s) the station should show, packet
//
// The demo files are regenerated from the build directory with
//   ./demotraffic ../data/SYSTEM/DEMO.TRF ../data/SYSTEM/DEMO.TXT
// The random source has a fixed seed: every run writes the same bytes.
//
// Call signs are of the form one letter, one digit, four letters, which is
// never issued, plus tactical names for objects. Times in the file count from
// the start of the traffic, so it is always "now"; stamps inside packets are
// mostly the day-less "h" form (hhmmss from 17:00:00 UTC) or absent.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

double milesBetween(Place a, Place b) {
  double north = (b.lat - a.lat) * 69.05;
  double east = (a.lon - b.lon) * 69.17 * std::cos((a.lat + b.lat) / 2 * Pi / 180);
  return std::sqrt(north * north + east * east);
}

Place offsetMiles(Place p, double north, double east) {
  return {p.lat + north / 69.05, p.lon - east / (69.17 * std::cos(p.lat * Pi / 180))};
}

// True course from a to b, 1..360.
int courseBetween(Place a, Place b) {
  double north = b.lat - a.lat;
  double east = (a.lon - b.lon) * std::cos((a.lat + b.lat) / 2 * Pi / 180);
  double c = std::atan2(east, north) * 180 / Pi;
  int course = static_cast<int>(std::lround(c));
  while (course <= 0) course += 360;
  while (course > 360) course -= 360;
  return course;
}

const std::map<std::string, Place> Towns = {
    {"Washington", {38.8951, 77.0364}},   {"Silver Spring", {38.9907, 77.0261}},
    {"Bethesda", {38.9807, 77.1003}},     {"Rockville", {39.0840, 77.1528}},
    {"Gaithersburg", {39.1434, 77.2014}}, {"Germantown", {39.1732, 77.2717}},
    {"Clarksburg", {39.2387, 77.2794}},   {"Damascus", {39.2884, 77.2036}},
    {"Olney", {39.1532, 77.0669}},        {"Wheaton", {39.0398, 77.0553}},
    {"Takoma Park", {38.9779, 77.0075}},  {"College Park", {38.9807, 76.9369}},
    {"Greenbelt", {39.0046, 76.8755}},    {"Laurel", {39.0993, 76.8483}},
    {"Beltsville", {39.0348, 76.9075}},   {"Bowie", {38.9418, 76.7302}},
    {"Upper Marlboro", {38.8159, 76.7497}}, {"Clinton", {38.7651, 76.8983}},
    {"Waldorf", {38.6246, 76.9391}},      {"La Plata", {38.5293, 76.9753}},
    {"Columbia", {39.2037, 76.8610}},     {"Ellicott City", {39.2673, 76.7983}},
    {"Baltimore", {39.2904, 76.6122}},    {"Towson", {39.4015, 76.6019}},
    {"Glen Burnie", {39.1626, 76.6247}},  {"Odenton", {39.0840, 76.7000}},
    {"Crofton", {39.0018, 76.6875}},      {"Annapolis", {38.9784, 76.4922}},
    {"Severna Park", {39.0704, 76.5452}}, {"Frederick", {39.4143, 77.4105}},
    {"Urbana", {39.3259, 77.3511}},       {"Mount Airy", {39.3762, 77.1547}},
    {"Westminster", {39.5754, 76.9958}},  {"Poolesville", {39.1454, 77.4169}},
    {"Arlington", {38.8816, 77.0910}},    {"Alexandria", {38.8048, 77.0469}},
    {"McLean", {38.9339, 77.1773}},       {"Vienna", {38.9012, 77.2653}},
    {"Fairfax", {38.8462, 77.3064}},      {"Reston", {38.9586, 77.3570}},
    {"Herndon", {38.9696, 77.3861}},      {"Leesburg", {39.1157, 77.5636}},
    {"Ashburn", {39.0438, 77.4874}},      {"Manassas", {38.7509, 77.4753}},
    {"Centreville", {38.8404, 77.4289}},  {"Springfield", {38.7893, 77.1872}},
    {"Woodbridge", {38.6582, 77.2497}},   {"Burke", {38.7935, 77.2717}},
    {"Annandale", {38.8304, 77.1964}},    {"Dumfries", {38.5676, 77.3280}},
    {"Warrenton", {38.7135, 77.7953}},    {"Purcellville", {39.1368, 77.7147}},
    {"Chantilly", {38.8943, 77.4311}},    {"Brandywine", {38.6968, 76.8478}},
};

Place town(const std::string& name) { return Towns.at(name); }

const std::set<std::string> VirginiaTowns = {
    "Arlington", "Alexandria", "McLean",   "Vienna",      "Fairfax",     "Reston",
    "Herndon",   "Leesburg",   "Ashburn",  "Manassas",    "Centreville", "Springfield",
    "Woodbridge", "Burke",     "Annandale", "Dumfries",   "Warrenton",   "Purcellville",
    "Chantilly"};

std::string stateOf(const std::string& townName) {
  if (VirginiaTowns.count(townName)) return "VA";
  return townName == "Washington" ? "DC" : "MD";
}

// Roads as waypoints a vehicle drives along.
const std::map<std::string, std::vector<Place>> Roads = {
    {"I-270", {{39.0180, 77.1420}, {39.0540, 77.1470}, {39.0840, 77.1600}, {39.1170, 77.1880},
               {39.1430, 77.2120}, {39.1780, 77.2680}, {39.2350, 77.2980}, {39.2820, 77.3270},
               {39.3320, 77.3580}, {39.3750, 77.3950}, {39.4040, 77.4230}}},
    {"I-95", {{39.2710, 76.6690}, {39.2180, 76.7310}, {39.1560, 76.7880}, {39.1040, 76.8320},
              {39.0580, 76.8870}, {39.0240, 76.9260}, {39.0000, 76.8850}, {38.9330, 76.8570},
              {38.8640, 76.8550}, {38.8080, 76.9130}, {38.7930, 76.9900}, {38.7940, 77.0600},
              {38.7820, 77.1720}, {38.7320, 77.2000}, {38.6600, 77.2700}, {38.5800, 77.3300},
              {38.5200, 77.3600}}},
    {"Beltway", {{38.9960, 77.1000}, {39.0160, 77.0420}, {39.0230, 76.9800}, {39.0200, 76.9300},
                 {39.0000, 76.8800}, {38.9330, 76.8570}, {38.8900, 76.8450}, {38.8300, 76.8750},
                 {38.8080, 76.9130}, {38.7930, 76.9900}, {38.7940, 77.0600}, {38.7950, 77.1500},
                 {38.8300, 77.2050}, {38.8700, 77.2300}, {38.9200, 77.2250}, {38.9650, 77.1650},
                 {38.9960, 77.1000}}},
    {"US-50", {{38.9150, 76.9500}, {38.9300, 76.8700}, {38.9480, 76.7800}, {38.9660, 76.7000},
               {38.9830, 76.6150}, {38.9900, 76.5400}, {39.0000, 76.4700}, {38.9920, 76.3900},
               {38.9780, 76.3300}}},
    {"I-66", {{38.8860, 77.2260}, {38.8720, 77.2700}, {38.8600, 77.3200}, {38.8420, 77.3900},
              {38.8300, 77.4500}, {38.8200, 77.5200}, {38.8000, 77.5900}, {38.8150, 77.6500}}},
    {"BW Parkway", {{38.9250, 76.9400}, {38.9700, 76.9000}, {39.0060, 76.8800}, {39.0560, 76.8300},
                    {39.1000, 76.7900}, {39.1450, 76.7400}, {39.1800, 76.6950}, {39.2250, 76.6650},
                    {39.2650, 76.6400}}},
    {"US-29", {{38.9980, 77.0300}, {39.0430, 76.9900}, {39.0800, 76.9500}, {39.1130, 76.9300},
               {39.1550, 76.8950}, {39.2000, 76.8650}, {39.2500, 76.8200}, {39.2720, 76.8000}}},
    {"Dulles Toll Road", {{38.9180, 77.2200}, {38.9380, 77.2900}, {38.9510, 77.3400},
                          {38.9620, 77.3900}, {38.9560, 77.4400}, {38.9900, 77.4800},
                          {39.0400, 77.5100}, {39.0900, 77.5400}, {39.1100, 77.5500}}},
    {"I-97", {{39.1750, 76.6450}, {39.1400, 76.6350}, {39.1000, 76.6200}, {39.0600, 76.6100},
              {39.0200, 76.5800}, {38.9950, 76.5500}}},
    {"US-301", {{38.8200, 76.7500}, {38.7600, 76.7700}, {38.6900, 76.8400}, {38.6400, 76.8900},
                {38.6200, 76.9400}, {38.5700, 76.9700}, {38.5300, 76.9800}}},
    {"I-70", {{39.4000, 77.4000}, {39.3850, 77.3100}, {39.3700, 77.2300}, {39.3500, 77.1500},
              {39.3300, 77.0500}, {39.3100, 76.9400}, {39.2900, 76.8500}, {39.3000, 76.7600}}},
    {"C&O Canal", {{38.9040, 77.0620}, {38.9280, 77.1100}, {38.9540, 77.1440}, {38.9700, 77.1850},
                   {38.9850, 77.2200}, {39.0000, 77.2480}}},
    {"MD-355", {{38.9840, 77.0940}, {39.0060, 77.1000}, {39.0300, 77.1050}, {39.0550, 77.1180},
                {39.0800, 77.1450}, {39.1000, 77.1600}}},
    {"US-15", {{39.4100, 77.4100}, {39.3300, 77.4300}, {39.2600, 77.4700}, {39.1900, 77.5200},
               {39.1400, 77.5500}, {39.1150, 77.5650}}},
    {"Airways", {{39.4170, 77.3740}, {39.3500, 77.3100}, {39.2600, 77.2300}, {39.1680, 77.1660}}},
};

// ---------------------------------------------------------------- texts

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

std::string pad(const std::string& s, size_t width) {
  return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' ');
}

// Degrees and minutes to hundredths: "DDMM.MMN", "DDDMM.MMW"; ambiguity
// blanks the last digits.
std::string latText(double lat, int ambiguity = 0) {
  long h = std::lround(std::fabs(lat) * 6000);
  std::string t = format("%02ld%02ld.%02ld%c", h / 6000, h % 6000 / 100, h % 100, lat < 0 ? 'S' : 'N');
  if (ambiguity >= 1) t[6] = ' ';
  if (ambiguity >= 2) t[5] = ' ';
  return t;
}

std::string lonText(double lon, int ambiguity = 0) {
  long h = std::lround(std::fabs(lon) * 6000);
  std::string t = format("%03ld%02ld.%02ld%c", h / 6000, h % 6000 / 100, h % 100, lon < 0 ? 'E' : 'W');
  if (ambiguity >= 1) t[7] = ' ';
  if (ambiguity >= 2) t[6] = ' ';
  return t;
}

std::string positionText(Place p) { return latText(p.lat) + "/" + lonText(p.lon); }

// The stamps' clock: 17:00:00 UTC plus the traffic time.
int clockAt(double t) { return (StartOfDay + static_cast<int>(t)) % 86400; }
std::string hhmmss(double t) {
  int c = clockAt(t);
  return format("%02d%02d%02d", c / 3600, c / 60 % 60, c % 60);
}
std::string hhmm(double t) { return hhmmss(t).substr(0, 4); }
std::string hStamp(double t) { return hhmmss(t) + "h"; }
std::string zStamp(double t) { return "01" + hhmm(t) + "z"; }

std::string hex4(long v) { return format("%04lX", static_cast<unsigned long>(v) & 0xFFFF); }

// NMEA sentence with its checksum.
std::string nmea(const std::string& body) {
  int sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  return "$" + body + format("*%02X", sum);
}

// ---------------------------------------------------------------- position forms

std::string base91(long v, int n) {
  std::string s(static_cast<size_t>(n), '!');
  for (int i = n - 1; i >= 0; --i) {
    s[static_cast<size_t>(i)] = static_cast<char>(33 + v % 91);
    v /= 91;
  }
  return s;
}

// The station's reading of a compressed position: three characters of each
// coordinate, rounded to hundredths of a minute.
std::string decodedCompressed(long y, long x) {
  double y3 = static_cast<double>(y / 91), x3 = static_cast<double>(x / 91);
  double lat = 90 - y3 / 4186, lon = 180 - x3 / 2093;
  auto half = [](double magnitude, int degreeDigits) {
    long h = static_cast<long>(std::round(magnitude * 6000.0));
    return format(degreeDigits == 2 ? "%02ld%02ld.%02ld" : "%03ld%02ld.%02ld", h / 6000, h % 6000 / 100, h % 100);
  };
  return half(std::fabs(lat), 2) + (lat < 0 ? "S" : "N") + "/" + half(std::fabs(lon), 3) + (lon < 0 ? "E" : "W");
}

struct Compressed {
  std::string text;      // table, 4 + 4 position characters, symbol, c s T
  std::string position;  // as the station decodes it
};

enum class Ext { None, CourseSpeed, Range, Altitude };

// ext: CourseSpeed (a = course, b = knots), Range (a = miles), Altitude
// (a = feet); None leaves c blank.
Compressed compress(Place p, char table, char symbol, Ext ext, double a = 0, double b = 0) {
  long y = static_cast<long>(std::floor(380926.0 * (90 - p.lat)));
  long x = static_cast<long>(std::floor(190463.0 * (180 - p.lon)));
  // The last longitude character is info 10 after "!" or "=": a ">" or "]"
  // there would read as a Mic-E radio's mark, a "*" or "_" as an object and
  // a ":" as a message. One unit (a few centimetres) further.
  auto awkward = [](long v) {
    char c = static_cast<char>(33 + v % 91);
    return c == '>' || c == ']' || c == '*' || c == '_' || c == ':';
  };
  while (awkward(x)) ++x;
  std::string cst;
  switch (ext) {
    case Ext::None:
      cst = "  !";
      break;
    case Ext::CourseSpeed: {
      int course = static_cast<int>(std::lround(a)) % 360;
      int s = b <= 0 ? 0 : static_cast<int>(std::lround(std::log(b + 1) / std::log(1.08)));
      cst = std::string(1, static_cast<char>(33 + course / 4)) + static_cast<char>(33 + s) + "[";  // RMC, software
      break;
    }
    case Ext::Range: {
      int s = static_cast<int>(std::lround(std::log(a / 2) / std::log(1.08)));
      cst = std::string("}") + static_cast<char>(33 + s) + "!";
      break;
    }
    case Ext::Altitude: {
      long cs = std::lround(std::log(std::max(a, 1.0)) / std::log(1.002));
      cst = std::string(1, static_cast<char>(33 + cs / 91)) + static_cast<char>(33 + cs % 91) + "S";  // GGA
      break;
    }
  }
  return {std::string(1, table) + base91(y, 4) + base91(x, 4) + symbol + cst, decodedCompressed(y, x)};
}

// Mic-E: message 0-7 as the station numbers them (7 = emergency).
struct MicE {
  std::string destination, info, position;
};

MicE micE(Place p, int message, int knots, int course, char symbol, char table, const std::string& text,
          char type = '`', bool custom = false) {
  long latH = std::lround(p.lat * 6000);
  long lonH = std::lround(p.lon * 6000);
  // The hundredths of the longitude travel as code + 28: keep them printable.
  if (lonH % 100 < 4) lonH += 4 - lonH % 100;
  if (lonH % 100 == 99) lonH -= 1;
  std::string digits = format("%02ld%02ld%02ld", latH / 6000, latH % 6000 / 100, latH % 100);
  std::string dest;
  for (int i = 0; i < 6; ++i) {
    char d = digits[static_cast<size_t>(i)];
    bool flagged = false;  // a digit character (flag 1) rather than P-Y
    if (i < 3) flagged = (message >> (2 - i)) & 1;
    if (i == 4) flagged = true;  // longitude below 100 degrees: no offset
    // A-J instead of P-Y in the message characters: a custom message.
    dest += flagged ? d : static_cast<char>(d - '0' + (custom && i < 3 ? 'A' : 'P'));
  }
  int degrees = static_cast<int>(lonH / 6000), minutes = static_cast<int>(lonH % 6000 / 100),
      hundredths = static_cast<int>(lonH % 100);
  std::string info(1, type);
  info += static_cast<char>(degrees + 28);
  info += static_cast<char>(minutes < 10 ? minutes + 88 : minutes + 28);
  info += static_cast<char>(hundredths + 28);
  int sp = knots / 10, dc = knots % 10 * 10 + course / 100, se = course % 100;
  info += static_cast<char>(sp + 28 + (sp < 20 ? 80 : 0));
  info += static_cast<char>(dc + 28 + (dc < 4 ? 4 : 0));
  info += static_cast<char>(se + 28);
  info += symbol;
  info += table;
  info += text;
  std::string lon = format("%03d%02d.%02dW", degrees, minutes, hundredths);
  return {dest, info, digits.substr(0, 4) + "." + digits.substr(4, 2) + "N/" + lon};
}

// Mic-E course: the last two digits travel as code + 28; 0-3 and 99 would not
// be printable, so the course moves a few degrees.
int printableCourse(int course) {
  if (course % 100 < 4) course += 4 - course % 100;
  if (course % 100 == 99) course -= 1;
  if (course > 360) course -= 360;
  return course;
}

std::string micEAltitude(double feet) {
  long v = std::lround(feet) + 10000;
  return base91(v, 3) + "}";
}

// The station's reading of a grid locator report.
std::string decodedGrid(const std::string& grid, const std::string& call) {
  std::string g = "[" + grid + "]";
  for (char& c : g) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string source = pad(call, 9);
  double lon = 1480 - 20.0 * g[1];
  double lat = 10.0 * g[2] - 740;
  lon -= 2.0 * (g[3] - '0');
  lat += g[4] - '0';
  double a = source[3] - 65, b = source[1] - 48;
  lon -= (5.0 * g[5] - 325) / 60 + 0.005;
  lat += (g[6] - 65) * 2.5 / 60 + 0.005;
  lon -= a / 600;
  lat += b / 1300;
  auto half = [](double magnitude, int degreeDigits) {
    long h = static_cast<long>(std::round(magnitude * 6000.0));
    return format(degreeDigits == 2 ? "%02ld%02ld.  " : "%03ld%02ld.  ", h / 6000, h % 6000 / 100);
  };
  return half(lat, 2) + "N/" + half(lon, 3) + "W";
}

std::string weatherText(int dir, int speed, int gust, int temp, int rainHour, int rain24, int rainToday,
                        int humidity, int baro) {
  return format("%03d/%03dg%03dt%03dr%03dp%03dP%03dh%02db%05d", dir, speed, gust, temp, rainHour, rain24,
                rainToday, humidity % 100, baro);
}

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
  std::vector<Digi> digis;
  std::set<std::string> usedCalls{DemoCall};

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

// The first information character and the route the station's dispatch
// gives a packet, so that no text lands on another decoder by accident.
std::string routeOf(const std::string& info) {
  auto at = [&](size_t n) { return n >= 1 && n <= info.size() ? info[n - 1] : '\0'; };
  auto from = [&](size_t n, size_t len) { return n >= 1 && n <= info.size() ? info.substr(n - 1, len) : ""; };
  if (info.size() >= 8) {
    char c = at(1);
    if (c == 29 || c == '`' || c == 28 || c == '\'' || at(10) == '>' || at(10) == ']') return "mic-e";
  }
  std::string upper6 = from(1, 6);
  for (char& c : upper6) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper6 == "?APRS?") return "query";
  if (from(1, 4) == "?WX?") return "wxquery";
  if (from(2, 6) == "APRSM>") return "netmin";
  if (from(1, 4) == "?CQ?" || from(1, 6) == "Ping! ") return "cq";
  if (from(1, 6) == "DX de ") return "dx";
  size_t n = info.size();
  if (from(1, 2) == "!!" && (n == 42 || n == 46 || n == 50)) return "rawwx";
  if (from(1, 4) == "$ULT" && (n == 49 || n == 53 || n == 57)) return "rawwx";
  if ((at(1) == '#' || at(1) == '*') && n == 14) return "rawwx";
  if (at(1) == ':' && at(11) == ':') return "message";
  if (at(10) == ':' && (from(7, 3) == "   " || from(3, 5).find('-') != std::string::npos || from(1, 3) == "BLN"))
    return "message";
  if (at(1) == ')' && info.find('!') != std::string::npos) return "item";
  if (at(1) == ';' && (at(11) == '*' || at(11) == '_')) return "object";
  if (at(10) == '*' || at(10) == '_') return "object";
  if (at(1) == '$') return "gps";
  if (at(1) == '_') return "wx";
  size_t e = info.find('!');
  if (e != std::string::npos && e + 1 <= 40 && at(e + 6) == '.') return "position";
  if (at(1) == '!' || at(1) == '=' || at(1) == '@' || at(1) == '/' || at(1) == '*' || at(1) == '-')
    return "position";
  if (at(1) == '[' || at(1) == ']' || at(1) == '>') {
    // A grid locator is tried on these; it needs two digits at info 4-5.
    bool tried = at(8) == ']' || at(8) == ' ' || at(6) == ']' || at(6) == ' ' || at(9) == ' ';
    if (tried && from(2, 2) >= "AA" && std::isdigit(static_cast<unsigned char>(at(4))) &&
        std::isdigit(static_cast<unsigned char>(at(5))))
      return "grid";
  }
  return "status";
}

// ---------------------------------------------------------------- the scenario

struct Demo : Traffic {
  // A packet from a station: header, path, information field; checked
  // against the route it is meant to take.
  Packet& send(double t, int station, const std::string& dest, Place from, const std::string& info,
               const std::string& route, const std::string& expect, double echoChance = 0.04,
               bool direct = false) {
    int first = -1;
    std::string p = direct ? "WIDE1-1,WIDE2-1" : path(from, &first);
    std::string got = routeOf(info);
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

  void reports(Packet& p, int station, const std::string& position) {
    p.station = station;
    p.position = position;
  }

  // ------------------------------------------------ digipeaters

  std::vector<int> digiStations;

  void digipeaters() {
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
        if (milesBetween(d.at, {DemoLat, DemoLon}) > 25 && rng.chance(0.4)) {
          const Digi& n = digis[i == 5 ? 6 : 5];
          heard = n.call + ",WIDE2*";
        }
        Packet& p = add(t, std::string(d.call) + ">" + d.tocall + "," + heard + ":" + info, "Pos:", d.call, info[0]);
        reports(p, s, position);
      }
      // Identification every half hour, and a status now and then.
      if (i % 2 == 0) {
        st.form("ID-beacon");
        for (double t = rng.range(200, 900); t < LastPacket; t += 1800) {
          std::string text = std::string(d.call) + "/R WIDE/R " + d.call + "-1/B";
          add(t, std::string(d.call) + ">ID:" + text, "Add:|OK-", d.call, text[0]);
        }
      }
      if (i % 3 == 1) {
        st.form("status");
        std::string text = i == 1 ? ">UIDIGI 1.9 Bull Run Mtn, solar" : i == 4 ? ">Charles Co ARES digi, net Tue 1930" : ">Fill-in digi, WIDE1-1 only";
        for (double t = rng.range(600, 1500); t < LastPacket; t += rng.range(2700, 3600))
          add(t, std::string(d.call) + ">" + d.tocall + ",WIDE2-1:" + text, "New:|STA:", d.call, '>');
      }
    }
  }

  // ------------------------------------------------ fixed stations

  struct FixedPlan {
    const char* town;
    char symbolTable, symbol;
    const char* form;
  };

  void fixedStations() {
    const std::vector<std::string> names = {"Dave", "Bob", "Linda", "Mike", "Sue", "Tom", "Carol", "Jim",
                                            "Karen", "Rich", "Ann", "Greg", "Paul", "Jen", "Walt", "Ed",
                                            "Barb", "Ray", "Nancy", "Frank", "Joe", "Pat", "Lou", "Marty"};
    const std::vector<std::string> freqs = {"146.52", "147.255+", "146.955-", "145.47-", "444.000+",
                                            "147.300+", "146.94-", "224.96-", "442.15+"};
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
      if (rng.chance(0.3)) call += rng.chance(0.5) ? "-1" : "-2";
      int s = addStation(call, "fixed");
      Station& st = stations[static_cast<size_t>(s)];
      std::string name = names[i % names.size()];
      std::string freq = rng.pick(freqs);
      std::string comment;
      switch (i % 7) {
        case 0: comment = name + " in " + plan.town + ", " + freq; break;
        case 1: comment = "QRV 2m/70cm, " + std::string(plan.town) + " " + state; break;
        case 2: comment = std::string(plan.town) + " ARES, monitoring " + freq; break;
        case 3: comment = "Home QTH, 73 de " + name; break;
        case 4: {
          int power = rng.between(2, 5), height = rng.between(2, 4);
          comment = "PHG" + std::to_string(power) + std::to_string(height) + "60/" + name + ", " + freq;
          break;
        }
        case 5: comment = "Monitoring " + freq + " - " + name; break;
        default: comment = std::string(plan.town) + " " + state + ", " + name + "'s shack"; break;
      }
      if (comment.compare(0, 3, "PHG") == 0 && form != "range") st.form("PHG");
      double interval = rng.pick(std::vector<double>{1200, 1500, 1800, 1800, 1800, 1800});
      if (form == "bbs") interval = 1800;
      for (double tt = rng.range(10, interval); tt < LastPacket; tt += interval * rng.range(0.97, 1.03)) {
        std::string lat = latText(at.lat), lon = lonText(at.lon), position = lat + "/" + lon;
        std::string sym(1, plan.symbol);
        std::string table(1, plan.symbolTable);
        std::string info;
        if (form == "plain" || form == "bbs") {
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
          continue;
        } else if (form == "grid") {
          std::string grid = "FM19la";
          info = "[" + grid + "]" + name + " grid only";
          Packet& p = send(tt, s, "APRS", at, info, "grid", "GdSq");
          reports(p, s, decodedGrid(grid, call));
          st.form("grid");
          continue;
        }
        std::string tocall = rng.pick(std::vector<std::string>{"APRS", "APU25N", "APWW11", "APX200", "APAGW", "APRS"});
        Packet& p = send(tt, s, tocall, at, info, "position", "Pos:");
        reports(p, s, position);
      }
      // Status texts and plain beacon texts from some of them.
      if (i % 3 == 0) {
        st.form("status");
        std::string text = statuses[i / 3 % statuses.size()];
        for (double tt = rng.range(100, 2400); tt < LastPacket; tt += rng.range(2700, 4200))
          send(tt, s, "APRS", at, text, "status", "New:|STA:", 0.02);
      } else if (i % 5 == 1) {
        st.form("beacon-text");
        std::string text = name + " - " + plan.town + " " + state + ", QRV " + freq;
        for (double tt = rng.range(100, 2400); tt < LastPacket; tt += rng.range(1800, 3000))
          send(tt, s, "BEACON", at, text, "status", "New:|BCN:", 0.02);
      }
      fixedCalls.push_back(s);
      fixedPlaces.push_back(at);
    }
  }
  std::vector<int> fixedCalls;
  std::vector<Place> fixedPlaces;

  // ------------------------------------------------ mobiles

  // Where a vehicle is and how it heads at each moment: it drives its road
  // back and forth, pausing at the ends.
  // A trip: the vehicle drives from..to, or stands still but keeps
  // beaconing (parked); a trip marked back turns the vehicle round first.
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

  static Drive makeDrive(const std::string& road, std::vector<Trip> trips, double fraction, int direction,
                         double mph, double pause) {
    Drive d{Roads.at(road), {}, std::move(trips), fraction, direction, mph, pause};
    double m = 0;
    d.at.push_back(0);
    for (size_t i = 1; i < d.road.size(); ++i) d.at.push_back(m += milesBetween(d.road[i - 1], d.road[i]));
    return d;
  }

  static Place along(const Drive& d, double miles, int* course, int direction) {
    size_t i = 1;
    while (i + 1 < d.road.size() && d.at[i] < miles) ++i;
    double seg = d.at[i] - d.at[i - 1];
    double f = seg > 0 ? std::clamp((miles - d.at[i - 1]) / seg, 0.0, 1.0) : 0;
    Place a = d.road[i - 1], b = d.road[i];
    if (course) *course = direction > 0 ? courseBetween(a, b) : courseBetween(b, a);
    return {a.lat + (b.lat - a.lat) * f, a.lon + (b.lon - a.lon) * f};
  }

  // Fixes at the beacon times, integrating a speed that wanders a little.
  std::vector<std::pair<double, Fix>> fixes(const Drive& d, double minGap, double maxGap) {
    std::vector<std::pair<double, Fix>> out;
    double length = d.at.back();
    double miles = d.fraction * length;
    int direction = d.direction;
    double speed = d.mph, pausedUntil = -1;
    const bool loop = d.road.front().lat == d.road.back().lat && d.road.front().lon == d.road.back().lon;
    int course = 0;
    for (const Trip& trip : d.trips) {
      if (trip.back) direction = -direction;
      double next = trip.from;
      for (double t = trip.from; t < trip.to; t += 5) {
        bool paused = trip.parked || t < pausedUntil;
        if (!paused) {
          speed = std::clamp(speed + rng.range(-2.5, 2.5), d.mph * 0.6, d.mph * 1.15);
          miles += direction * speed * 5 / 3600;
          if (loop) {
            miles = std::fmod(miles + length, length);  // round and round
          } else if (miles >= length || miles <= 0) {
            miles = std::clamp(miles, 0.0, length);
            direction = -direction;
            pausedUntil = t + d.pause;
          }
        }
        if (t >= next) {
          Place p = along(d, miles, paused ? nullptr : &course, direction);
          double knots = paused ? 0 : speed / 1.1508;
          out.push_back({t, {p, course, knots, trip.parked}});
          next = t + (paused && !trip.parked ? std::max(maxGap * 2.5, 300.0) : rng.range(minGap, maxGap));
        }
      }
    }
    return out;
  }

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

  std::map<std::string, int> mobileByRole;

  void mobiles() {
    const std::vector<MobilePlan> plans = {
        {"-9", "I-270", {{30, 2100}, {5700, 7150, true}}, 0.0, 1, 62, MobileForm::Plain, '/', '>', "Commuting on I-270, 146.52", true},
        {"-9", "I-95", {{180, 3000}}, 0.0, 1, 63, MobileForm::MicED700, '/', '>', "D710 mobile", true},
        {"-7", "Beltway", {{60, 2700}}, 0.3, 1, 56, MobileForm::MicETHD7, '/', '[', "HT in the car", false},
        {"-9", "US-50", {{3900, 6600}}, 0.0, 1, 58, MobileForm::Compressed, '/', '>', "To the Bay Bridge", false},
        {"-9", "I-66", {{100, 2400}}, 0.2, 1, 57, MobileForm::Messaging, '/', '>', "Headed west on I-66", false},
        {"-9", "BW Parkway", {{4800, 6600}}, 0.0, 1, 55, MobileForm::MicE, '/', 'j', "Jeep on the BW Pkwy", false},
        {"-9", "US-29", {{5600, 7150}}, 0.5, -1, 45, MobileForm::Compressed, '/', 'k', "Pickup, Columbia", false},
        {"-9", "Dulles Toll Road", {{2400, 4500}}, 0.0, 1, 60, MobileForm::HStamp, '/', '>', "Going to IAD", false},
        {"-9", "I-97", {{5400, 6900}}, 1.0, -1, 55, MobileForm::OldMicE, '/', '>', "", false},
        {"-9", "US-301", {{4200, 6200}}, 0.0, 1, 52, MobileForm::Plain, '/', 'v', "Van, Charles Co", false},
        {"-9", "I-70", {{600, 2700}, {2700, 3400, false, true}, {3400, 4300}}, 0.0, 1, 60, MobileForm::MicED700, '/', '>', "I-70 commute", true},
        {"-14", "Beltway", {{4600, 6400}}, 0.75, -1, 54, MobileForm::ZStamp, '/', 'u', "Semi, Beltway inner loop", false},
        {"-5", "C&O Canal", {{1800, 4200}}, 0.0, 1, 11, MobileForm::Plain, '/', 'b', "Biking the towpath", false},
        {"-9", "US-15", {{1800, 3900}}, 0.0, 1, 50, MobileForm::Messaging, '/', '>', "US-15 to Leesburg", false},
        {"-8", "Beltway", {{500, 2400}}, 0.55, 1, 58, MobileForm::Compressed, '/', '>', "Outer loop", false},
        {"-11", "Airways", {{4300, 6100}}, 0.0, 1, 105, MobileForm::Compressed, '/', '\'', "Cessna 172, FDK-GAI", true},
    };
    const char* roles[] = {"i270", "i95", "beltway", "us50", "i66", "bwpkwy", "us29", "dulles",
                           "i97", "us301", "i70", "semi", "bike", "us15", "outer", "plane"};
    for (size_t i = 0; i < plans.size(); ++i) {
      const MobilePlan& m = plans[i];
      Drive d = makeDrive(m.road, m.trips, m.fraction, m.direction, m.mph, rng.range(300, 900));
      char digit = "3343433434334343"[i];
      std::string call = newCall(digit) + m.ssid;
      int s = addStation(call, "mobile");
      mobileByRole[roles[i]] = s;
      Station& st = stations[static_cast<size_t>(s)];
      double minGap = 80, maxGap = 180;
      if (std::string(m.road) == "Airways") minGap = 80, maxGap = 120;
      if (std::string(m.road) == "C&O Canal") minGap = 160, maxGap = 180;
      bool emergency = std::string(roles[i]) == "i70";
      for (auto& [t, fix] : fixes(d, minGap, maxGap)) {
        int course = fix.course, knots = static_cast<int>(std::lround(fix.knots));
        double feet = 360 + 130 * std::sin(fix.p.lat * 40) + 90 * std::cos(fix.p.lon * 30);
        if (std::string(m.road) == "Airways") feet = 3500 + 200 * std::sin(t / 300);
        std::string cs = format("%03d/%03d", knots == 0 && course == 0 ? 0 : course, knots);
        std::string alt = m.altitude ? format("/A=%06ld", std::lround(feet)) : "";
        std::string info, position = positionText(fix.p), tocall = "APRS";
        std::string lat = latText(fix.p.lat), lon = lonText(fix.p.lon);
        std::string sym(1, m.symbol), table(1, m.table);
        switch (m.form) {
          case MobileForm::Plain:
            info = "!" + lat + table + lon + sym + cs + alt + " " + m.comment;
            st.form("uncompressed"), st.form("course-speed");
            if (m.altitude) st.form("altitude");
            break;
          case MobileForm::Messaging:
            info = "=" + lat + table + lon + sym + cs + " " + m.comment;
            st.form("uncompressed"), st.form("course-speed"), st.form("messaging");
            break;
          case MobileForm::HStamp:
            info = "@" + hStamp(t) + lat + table + lon + sym + cs + " " + m.comment;
            st.form("uncompressed"), st.form("timestamp-h"), st.form("course-speed");
            break;
          case MobileForm::ZStamp:
            info = "/" + zStamp(t) + lat + table + lon + sym + cs + " " + m.comment;
            st.form("uncompressed"), st.form("timestamp-z"), st.form("course-speed");
            break;
          case MobileForm::Compressed: {
            Compressed c = m.altitude ? compress(fix.p, m.table, m.symbol, Ext::Altitude, feet)
                                      : compress(fix.p, m.table, m.symbol, Ext::CourseSpeed, course, fix.knots);
            info = (std::string(roles[i]) == "outer" ? "=" : "!") + c.text + m.comment;
            position = c.position;
            st.form("compressed");
            st.form(m.altitude ? "altitude" : "course-speed");
            tocall = "APOT30";
            break;
          }
          case MobileForm::MicE:
          case MobileForm::MicETHD7:
          case MobileForm::MicED700:
          case MobileForm::OldMicE: {
            int message = 1;  // en route
            if (emergency && fix.parked) message = 7;
            if (std::string(roles[i]) == "bwpkwy") message = 2;  // in service
            if (std::string(roles[i]) == "beltway" && t > 4000) message = 3;  // returning
            std::string text;
            if (m.form == MobileForm::MicETHD7) text = ">" + std::string(m.comment);
            else if (m.form == MobileForm::MicED700) text = "]" + (m.altitude ? micEAltitude(feet) : "") + m.comment;
            else text = m.comment;
            if (emergency && message == 7) {
              knots = 0;
              text = "]" + micEAltitude(feet) + "Disabled on I-70 shoulder, need help";
            }
            int c = printableCourse(knots == 0 ? 360 : course);
            bool custom = m.form == MobileForm::OldMicE;  // the tracker's own message 3
            if (custom) message = 3;
            MicE e = micE(fix.p, message, knots, c, m.symbol, m.table, text, m.form == MobileForm::OldMicE ? '\'' : '`',
                          custom);
            if (custom) st.form("custom-message");
            info = e.info;
            tocall = e.destination;
            position = e.position;
            st.form(m.form == MobileForm::MicETHD7 ? "mic-e-thd7"
                    : m.form == MobileForm::MicED700 ? "mic-e-d700"
                    : m.form == MobileForm::OldMicE  ? "mic-e-old"
                                                     : "mic-e");
            if (m.altitude) st.form("altitude");
            if (message == 7) st.form("emergency");
            break;
          }
        }
        std::string route = (m.form == MobileForm::Plain || m.form == MobileForm::Messaging ||
                             m.form == MobileForm::HStamp || m.form == MobileForm::ZStamp ||
                             m.form == MobileForm::Compressed)
                                ? "position"
                                : "mic-e";
        std::string expect = route == "mic-e" ? "Pos:|New:|STA:" : "Pos:";
        Packet& p = send(t, s, tocall, fix.p, info, route, expect, 0.06);
        if (route == "mic-e") p.type = info.size() > 9 && (info[9] == '>' || info[9] == ']') ? '@' : '/';
        reports(p, s, position);
        mobileLast[s] = fix.p;
        mobileTrack[s].push_back({t, fix.p});
      }
    }
  }
  std::map<int, Place> mobileLast;
  std::map<int, std::vector<std::pair<double, Place>>> mobileTrack;

  Place whereAt(int s, double t) {
    const auto& track = mobileTrack[s];
    Place p = track.front().second;
    for (const auto& [when, at] : track)
      if (when <= t) p = at;
    return p;
  }

  // ------------------------------------------------ raw GPS

  void gpsStations() {
    // A tracker that sends GGA, with the VTG on a line of its own after it.
    {
      std::string call = newCall('3') + "-14";
      int s = addStation(call, "mobile");
      Station& st = stations[static_cast<size_t>(s)];
      st.form("nmea-gga"), st.form("nmea-vtg");
      Drive d = makeDrive("I-95", {{3800, 6000}}, 0.35, -1, 55, 600);
      for (auto& [t, fix] : fixes(d, 90, 180)) {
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
        reports(p, s, lat.substr(0, 7) + "N/" + lon.substr(0, 8) + "W");
      }
    }
    // A car that sends RMC.
    {
      std::string call = newCall('3') + "-9";
      int s = addStation(call, "mobile");
      Station& st = stations[static_cast<size_t>(s)];
      st.form("nmea-rmc");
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

  // ------------------------------------------------ weather

  struct Weather {
    double temp, wind, dir, humidity, baro, rainTotal;
  };

  Weather weatherAt(Place p, double t, double windiness) {
    // A cold afternoon: north-west wind, a snow squall crossing from
    // Frederick toward Baltimore between 40 and 90 minutes.
    double squallLon = 77.55 - (t - 2400) / 3600 * 0.6;
    double near = std::exp(-std::pow((p.lon - squallLon) / 0.12, 2)) * (t > 2400 && t < 5600 ? 1 : 0);
    Weather w;
    w.temp = 36 - (p.lat - 39) * 6 - t / 3600 * 1.5 - near * 4 + rng.range(-0.4, 0.4);
    w.wind = windiness * (10 + 4 * std::sin(t / 500)) + near * 12 + rng.range(0, 3);
    w.dir = 300 + 20 * std::sin(t / 900) + rng.range(-10, 10);
    w.humidity = 55 + near * 35 + rng.range(-3, 3);
    w.baro = 10162 + t / 3600 * 8 - near * 6 + (p.lat - 39) * 4;
    w.rainTotal = near;
    return w;
  }

  void weatherStations() {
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
            std::string rec = "!!" + hex4(kph10) + hex4(dir255) + hex4(std::lround(x.temp * 10)) +
                              hex4(counter + rainHour) + hex4(baro) + hex4(std::lround(x.temp * 10 + 300)) +
                              hex4(hum * 10) + hex4(380) + hex4(1) + hex4(clockAt(t) / 60) + hex4(today) +
                              hex4(std::lround(speed * 16.09));
            send(t, s, "APRS", at, rec, "rawwx", "WX:", 0.02);
            st.form("ultimeter-logger");
          } else {
            long kph10 = std::lround(gust * 16.09), dir255 = std::lround(dir / 1.40625) % 256;
            std::string rec = "$ULTW" + hex4(kph10) + hex4(dir255) + hex4(std::lround(x.temp * 10)) +
                              hex4(counter + rainHour) + hex4(baro) + hex4(static_cast<long>(rng.between(0, 20))) +
                              hex4(0xFEEA) + hex4(0x0001) + hex4(hum * 10) + hex4(1) + hex4(clockAt(t) / 60) +
                              hex4(today) + hex4(std::lround(speed * 16.09));
            send(t, s, "APRS", at, rec, "rawwx", "WX:", 0.02);
            st.form("ultimeter-packet");
          }
          continue;
        }
        Packet& p = send(t, s, i % 2 ? "APRS" : "APX200", at, info, "position", "Pos:", 0.03);
        reports(p, s, position);
      }
      weatherCalls.push_back(s);
    }
  }
  std::vector<int> weatherCalls;

  // ------------------------------------------------ objects and items

  std::string objectInfo(const std::string& name, bool live, double t, Place p, char table, char symbol,
                         const std::string& rest) {
    return ";" + pad(name, 9) + (live ? "*" : "_") + hStamp(t) + latText(p.lat) + std::string(1, table) +
           lonText(p.lon) + symbol + rest;
  }

  void objects() {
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
      double k = t + 25;
      for (const O& o : eocObjects) {
        if (t + 60 < o.from) continue;
        bool live = t < o.to;
        if (!live && t > o.to + 2 * eocInterval) continue;  // a kill goes out twice
        int os = objectStation(o.name, "object");
        std::string info = objectInfo(o.name, live, k, o.at, o.table, o.symbol, live ? o.rest : "Shelter closed");
        Packet& q = send(k, eocSender, "APRS", eoc, info, "object", "Pos:|OK-");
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
    for (double t = 2460; t < 5800; t += 300) {
      bool live = t < 5500;
      double lon = 77.55 - (t - 2400) / 3600 * 0.6;
      Place at{39.42 - (t - 2400) / 3600 * 0.08, lon};
      Compressed c = compress(at, '\\', 'G', Ext::CourseSpeed, 97, 31);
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
      std::string wx = weatherText(static_cast<int>(std::lround(x.dir)), static_cast<int>(std::lround(x.wind)),
                                   static_cast<int>(std::lround(x.wind)) + 11, static_cast<int>(std::lround(x.temp)), 0,
                                   4, 2, static_cast<int>(std::lround(x.humidity)), static_cast<int>(std::lround(x.baro)));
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
        bool killed = std::string(it.name) == "AID-3" && t > 4500;
        std::string info = ")" + std::string(it.name) + (killed ? "_" : "!") + latText(it.at.lat) + "/" +
                           lonText(it.at.lon) + it.symbol + (killed ? "Closed" : it.comment);
        Packet& q = send(k, racer, "APRS", race, info, killed ? "status" : "item", killed ? "New:|STA:|OK-" : "Pos:|OK-", 0);
        if (!killed) reports(q, is, positionText(it.at));
        stations[static_cast<size_t>(is)].form("item");
        if (killed) {
          stations[static_cast<size_t>(is)].kind = "item-killed";
          stations[static_cast<size_t>(is)].form("killed");
          stations[static_cast<size_t>(is)].note = "killed as \")AID-3_...\": kept as a status text, the item stays";
        }
        k += 12;  // two items in a row are one data type: keep them apart
      }
      std::string old = pad("MEDICTENT", 9) + "*" + hStamp(k) + latText(tent.lat) + "/" + lonText(tent.lon) + "+Medical tent, finish line";
      Packet& q = send(k, racer, "APRS", race, old, "object", "Pos:|OK-", 0);
      reports(q, tentStation, positionText(tent));
    }

    // A crash on I-95 reported by a mobile, taken down later.
    int reporter = mobileByRole["i95"];
    int crash = objectStation("CRASH-95N", "object");
    stations[static_cast<size_t>(crash)].form("object");
    Place crashAt{39.1290, 76.8110};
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
      Packet& q = send(t + 20, clubStation, "APRS", club,
                       objectInfo("HAMFEST", true, t + 20, fair, '/', 'E', "Sunday 0800, Howard Co Fairgrounds, talk-in 146.76"),
                       "object", "Pos:|OK-");
      reports(q, hamfest, positionText(fair));
    }

    // The kill of an object whose sender was never heard.
    int gone = addStation(newCall('3'), "kill-only");
    stations[static_cast<size_t>(gone)].form("object-kill");
    add(3333, stations[static_cast<size_t>(gone)].call + ">APRS,W4TYSN*,WIDE2-1:" +
                  objectInfo("OLDNET", false, 3333, {38.9500, 77.1500}, '/', 'r', "Net over"),
        "Kld:", stations[static_cast<size_t>(gone)].call, ';');
    stations[static_cast<size_t>(gone)].note = "sends only a kill: placed near the digipeater it comes through";
  }

  int objectStation(const std::string& name, const std::string& kind) {
    for (size_t i = 0; i < stations.size(); ++i)
      if (stations[i].call == name) return static_cast<int>(i);
    return addStation(name, kind);
  }

  // ------------------------------------------------ messages and bulletins

  std::string msg(const std::string& to, const std::string& text) { return ":" + pad(to, 9) + ":" + text; }

  void messages() {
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
    send(1310, rock, "APRS", pRock, msg(DemoCall, "Are you going to the hamfest Sunday?{4A}"), "message", "Msg:", 0);
    mark(rock, "message-replyack");
    send(2630, annap, "APRS", pAnnap, msg(DemoCall, "Winds gusting 35 here at the Bay, 73"), "message", "Msg:", 0);
    mark(annap, "message");
    send(1500, i66, "APRS", whereAt(i66, 1500), msg(DemoCall, "Heading your way, ETA 30 min{17"), "message", "Msg:", 0);
    mark(i66, "message");
    send(4270, frederick, "APRS", pFred, pad(DemoCall, 9) + ":Old TNC here, can you copy?", "message", "Msg:", 0);
    mark(frederick, "message-old-form");
    send(5110, waldorf, "APRS", pWaldorf, msg(std::string(DemoCall) + "-7", "Try your HT on 146.52{C3"), "message", "Msg:", 0);
    mark(waldorf, "message");
    send(6120, rock, "APRS", pRock, msg(DemoCall, "See you at the fairgrounds then{4B}"), "message", "Msg:", 0);

    // Between other stations, with their acknowledgements.
    std::string beltCall = callOf(beltway), restonCall = callOf(reston), i270Call = callOf(i270);
    send(1900, reston, "APRS", pReston, msg(beltCall, "Meet at the Tysons lot at 1500?{A3"), "message", "Msg:", 0);
    send(1975, beltway, "APRS", whereAt(beltway, 1975), msg(restonCall, "ackA3"), "message", "Msg:", 0);
    send(2010, beltway, "APRS", whereAt(beltway, 2010), msg(restonCall, "Roger, 20 min out{B1"), "message", "Msg:", 0);
    send(2044, reston, "APRS", pReston, msg(beltCall, "ackB1"), "message", "Msg:", 0);
    mark(reston, "message"), mark(reston, "ack"), mark(beltway, "message"), mark(beltway, "ack");
    send(5800, fairfax, "APRS", pFairfax, msg(i270Call, "Roads OK up 270?{12"), "message", "Msg:", 0);
    send(5890, i270, "APRS", whereAt(i270, 5890), msg(callOf(fairfax), "ack12"), "message", "Msg:", 0);
    send(5930, i270, "APRS", whereAt(i270, 5930), msg(callOf(fairfax), "Wet but fine, snow near Urbana{K9"), "message", "Msg:", 0);
    send(6000, fairfax, "APRS", pFairfax, msg(i270Call, "ackK9"), "message", "Msg:", 0);
    mark(fairfax, "message"), mark(fairfax, "ack"), mark(i270, "message"), mark(i270, "ack");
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
      std::string net = t < 4000 ? "ARES net tonight 2000 on 147.255 T156.7" : "ARES net tonight 2000, 147.255 and 442.15";
      send(t + 15, ec, "APRS", pEc, msg("BLN1", net), "message", "Msg:", 0.05);
      send(t + 19, ec, "APRS", pEc, msg("BLN2", "Winter storm watch Fri-Sat: check go-kits and gas"), "message", "Msg:", 0);
      send(t + 23, ec, "APRS", pEc, msg("BLN1ARES", "Shelter drill Saturday 0900 at the EOC"), "message", "Msg:", 0);
    }
    for (double t = 800; t < LastPacket; t += 2400)
      send(t, fixedCalls[16], "APRS", fixedPlaces[16], msg("BLNA", "Hamfest Sunday 0800, Howard Co Fairgrounds"), "message", "Msg:", 0);
    mark(fixedCalls[16], "bulletin");
    for (double t = 1700; t < LastPacket; t += 2700)
      send(t, fixedCalls[22], "APRS", fixedPlaces[22], msg("BLN3WX", "Spotters: report snow totals to the Skywarn net"), "message", "Msg:", 0);
    mark(fixedCalls[22], "group-bulletin");

    // Queries: to all, to the demo station, for weather.
    send(1530, fixedCalls[9], "APRS", fixedPlaces[9], "?APRS?", "query", "OK-", 0);
    mark(fixedCalls[9], "query");
    send(1200, i270, "APRS", whereAt(i270, 1200), msg(DemoCall, "?APRSP"), "message", "Msg:", 0);
    mark(i270, "query");
    send(4520, fixedCalls[27], "APRS", fixedPlaces[27], "?WX?", "wxquery", "OK-", 0);
    mark(fixedCalls[27], "query");
  }

  // ------------------------------------------------ NWS warnings

  void warnings() {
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
      std::string path = n.t < 3000 ? "N3BLTM*,WIDE2-1" : "W4TYSN,WIDE1*,WIDE2-1";
      add(n.t, "N3WXSV>APRS," + path + ":" + msg(n.to, n.text), "Msg:", "N3WXSV", ':');
    }
  }

  // ------------------------------------------------ telemetry, DX, third party

  void telemetry() {
    Place site = offsetMiles(town("Damascus"), 1.2, -2.0);
    int s = addStation("K3SOLR-11", "telemetry");
    Station& st = stations[static_cast<size_t>(s)];
    st.form("uncompressed"), st.form("telemetry"), st.form("telemetry-definitions");
    const std::string self = "K3SOLR-11";
    int serial = 17;
    int report = 0;
    for (double t = 180; t < LastPacket; t += 600) {
      if (report++ % 6 == 0) {
        Packet& p = send(t, s, "APRS", site, "!" + latText(site.lat) + "/" + lonText(site.lon) + "rSolar site, 147.015 rptr", "position", "Pos:", 0);
        reports(p, s, positionText(site));
        send(t + 10, s, "APRS", site, msg(self, "PARM.Battery,Solar,Temp,Load,RSSI,Door,Fan,Heater,Mains,Aux1,Aux2,Aux3,Aux4"), "message", "Msg:", 0);
        send(t + 12, s, "APRS", site, msg(self, "UNIT.Volts,Volts,DegF,Amps,dBm,open,on,on,on,hi,hi,hi,hi"), "message", "Msg:", 0);
        send(t + 14, s, "APRS", site, msg(self, "EQNS.0,0.1,0,0,0.1,0,0,1,-40,0,0.05,0,0,-1,0"), "message", "Msg:", 0);
        send(t + 16, s, "APRS", site, msg(self, "BITS.10011000,Solar site K3SOLR"), "message", "Msg:", 0);
        t += 30;
      }
      double hour = t / 3600;
      int battery = static_cast<int>(std::lround(132 - hour * 3 + rng.range(-1, 1)));
      int solar = static_cast<int>(std::lround(std::max(0.0, 175 - hour * 40 + rng.range(-4, 4))));
      int temp = static_cast<int>(std::lround(76 - hour * 2 + rng.range(-1, 1)));
      int load = static_cast<int>(std::lround(24 + rng.range(-3, 3)));
      int rssi = rng.between(95, 112);
      std::string bits = std::string("0") + (temp < 74 ? "1" : "0") + "0" + "11000";
      std::string info = format("T#%03d,%03d,%03d,%03d,%03d,%03d,", serial++ % 1000, battery, solar, temp, load, rssi) + bits;
      send(t, s, "APRS", site, info, "status", "New:|STA:", 0);
    }
  }

  void dxCluster() {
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

  void thirdParty() {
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
    for (double t = 1100; t < 4200; t += 1500) {
      walk = offsetMiles(walk, 0.1, 0.35);
      std::string inner = "N4PHNE-10>APDR16,TCPIP,K4IGTW*:=" + latText(walk.lat) + "/" + lonText(walk.lon) + "[Walking the Mall";
      Packet& p = add(t, "K4IGTW>APRS,W4TYSN*,WIDE2-1:}" + inner, "Pos:", "N4PHNE-10", '=');
      reports(p, phone, positionText(walk));
    }
  }

  // ------------------------------------------------ non-APRS traffic and junk

  void junk() {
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
    add(6640, "N3FARR>APRS,W3ANNP,K3WLDF,N3BLTM,K3FRED,W3SGLF,K4BULL,W4WDBG,W4TYSN,N3CLMB,WIDE7*:!3830.00N/07630.00W-Far away",
        ">>>*");
    // Leading noise before the call: cleaned off, then decoded.
    int noisy = fixedCalls[6];
    add(2333, std::string("\x11\x13") + "~~" + stations[static_cast<size_t>(noisy)].call + ">APRS,W4TYSN*,WIDE2-1:>Noise on the line", "New:|STA:",
        stations[static_cast<size_t>(noisy)].call, '>');
    stations[static_cast<size_t>(noisy)].form("status");
  }

  // ------------------------------------------------ ordering and output

  // Lines in time order; followers stay right behind their packet, and a
  // packet that would pass for a duplicate of the one before it (same
  // source, same type, within 8 s) waits a little.
  std::vector<Packet> ordered() {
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
};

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

}  // namespace

int main(int argc, char** argv) {
  bool annotated = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--annotated")
      annotated = true;
    else if (a == "-h" || a == "--help") {
      std::cout << "usage: demotraffic [TRAFFIC [LIST]] | demotraffic --annotated\n";
      return 0;
    } else
      files.push_back(a);
  }

  Demo demo;
  demo.digipeaters();
  demo.fixedStations();
  demo.mobiles();
  demo.gpsStations();
  demo.weatherStations();
  demo.objects();
  demo.messages();
  demo.warnings();
  demo.telemetry();
  demo.dxCluster();
  demo.thirdParty();
  demo.junk();
  std::vector<Packet> lines = demo.ordered();

  // The last position each station reports, in the final order.
  for (const Packet& p : lines)
    if (p.station >= 0 && !p.position.empty()) demo.stations[static_cast<size_t>(p.station)].position = p.position;

  if (annotated) {
    for (const Packet& p : lines) {
      std::cout << timeText(p.t) << '\t' << p.expect << '\t' << p.text << '\n';
      double t = p.t;
      for (const Follower& f : p.followers) {
        t += f.delay;
        std::cout << timeText(std::round(t * 10) / 10) << '\t' << f.expect << '\t' << f.text << '\n';
      }
    }
    return 0;
  }

  std::ostringstream trf;
  trf << "# DEMO.TRF: the demo station's radio traffic for the simulated TNC.\n"
         "# Generated by tools/demotraffic (tools/demotraffic.cpp); do not edit by hand.\n"
         "# Regenerate from the build directory:\n"
         "#   ./demotraffic ../data/SYSTEM/DEMO.TRF ../data/SYSTEM/DEMO.TXT\n"
         "# About two hours of APRS traffic from fictional stations around 39N 77W.\n"
         "# \"@S line\": S seconds after the start; \"+S line\": S seconds after the\n"
         "# line before. The stations are listed in DEMO.TXT.\n";
  for (const Packet& p : lines) {
    trf << fileLine("@" + timeText(p.t), p.text) << '\n';
    for (const Follower& f : p.followers) trf << fileLine("+" + timeText(std::round(f.delay * 10) / 10), f.text) << '\n';
  }
  trf << "# end of traffic; the loop starts again\n";

  std::ostringstream txt;
  std::map<std::string, int> kinds;
  for (const Station& s : demo.stations) ++kinds[s.kind];
  txt << "# DEMO.TXT: the stations of DEMO.TRF, generated with it by tools/demotraffic.\n"
         "# call, kind, the last position it reports as the station decodes it\n"
         "# (DDMM.MMN/DDDMM.MMW, \"-\" when it sends none; blanks of an ambiguous\n"
         "# position are kept, the symbol table is shown as \"/\"), the forms it uses.\n"
         "#\n"
         "# stations: "
      << demo.stations.size() << " (";
  bool first = true;
  for (const auto& [k, n] : kinds) {
    txt << (first ? "" : ", ") << k << " " << n;
    first = false;
  }
  txt << ")\n# packets: " << lines.size() << "\n#\n";
  txt << "# " << pad("call", 10) << pad("kind", 14) << pad("position", 20) << "forms\n";
  for (const Station& s : demo.stations) {
    std::string forms;
    for (const std::string& f : s.forms) forms += (forms.empty() ? "" : ",") + f;
    txt << pad(s.call, 12) << pad(s.kind, 14) << pad(s.position.empty() ? "-" : s.position, 20) << forms;
    if (!s.note.empty()) txt << "  # " << s.note;
    txt << '\n';
  }

  if (files.empty()) {
    std::cout << trf.str();
  } else {
    std::ofstream out(files[0], std::ios::binary);
    out << trf.str();
    if (!out) {
      std::cerr << "demotraffic: cannot write " << files[0] << "\n";
      return 1;
    }
  }
  if (files.size() > 1) {
    std::ofstream out(files[1], std::ios::binary);
    out << txt.str();
    if (!out) {
      std::cerr << "demotraffic: cannot write " << files[1] << "\n";
      return 1;
    }
  }
  return 0;
}
