// Vehicles driving their roads, in every position form a mobile uses.
#include "demotraffic/demo.h"

#include <algorithm>
#include <cmath>

namespace demotraffic {

// Simulates vehicles on their roads and writes each fix in the vehicle's own position form.
// makeDrive() measures the road, fixes() moves along it in five-second steps and along() turns
// miles into a place and a course. mobiles() runs this for its table of plans, sends the packets
// and records who drove where in mobileByRole and mobileTrack. whereAt() reads those tracks, so it
// is of use only after mobiles() has run. The random draws share one generator, so an added draw
// shifts the ones that follow.
Demo::Drive Demo::makeDrive(const std::string& road, std::vector<Trip> trips, double fraction, int direction,
                            double mph, double pause) {
  Drive d{Roads.at(road), {}, std::move(trips), fraction, direction, mph, pause};
  double m = 0;
  d.at.push_back(0);
  // at[i] is the distance from the start of the road to point i, so at has one entry per point,
  // begins with 0 and ends with the full length.
  for (size_t i = 1; i < d.road.size(); ++i) d.at.push_back(m += milesBetween(d.road[i - 1], d.road[i]));
  return d;
}

Place Demo::along(const Drive& d, double miles, int* course, int direction) {
  // Finds the segment that holds the distance, stopping at the last one when miles lies beyond the
  // end. The road needs at least two points.
  size_t i = 1;
  while (i + 1 < d.road.size() && d.at[i] < miles) ++i;
  double seg = d.at[i] - d.at[i - 1];
  // A repeated road point gives a segment of no length; the test avoids dividing by zero.
  double f = seg > 0 ? std::clamp((miles - d.at[i - 1]) / seg, 0.0, 1.0) : 0;
  Place a = d.road[i - 1], b = d.road[i];
  // A null course leaves the caller's value alone. Travel against the order of the points swaps
  // the ends, so the course faces the way the vehicle moves.
  if (course) *course = direction > 0 ? courseBetween(a, b) : courseBetween(b, a);
  return {a.lat + (b.lat - a.lat) * f, a.lon + (b.lon - a.lon) * f};
}

// Fixes at the beacon times, integrating a speed that wanders a little.
std::vector<std::pair<double, Demo::Fix>> Demo::fixes(const Drive& d, double minGap, double maxGap) {
  std::vector<std::pair<double, Fix>> out;
  double length = d.at.back();
  // Place, direction and speed live outside the trip loop, so a later trip carries on from where
  // the last one stopped.
  double miles = d.fraction * length;
  int direction = d.direction;
  double speed = d.mph, pausedUntil = -1;
  // A road is a ring when its first and last points are exactly equal; a small difference would
  // make the vehicle turn round at the join.
  const bool loop = d.road.front().lat == d.road.back().lat && d.road.front().lon == d.road.back().lon;
  int course = 0;
  for (const Trip& trip : d.trips) {
    if (trip.back) direction = -direction;
    double next = trip.from;
    for (double t = trip.from; t < trip.to; t += 5) {
      bool paused = trip.parked || t < pausedUntil;
      if (!paused) {
        // The speed drifts by up to 2.5 mph a step but stays between 60 and 115 percent of the
        // plan: 36 to 69 for a vehicle set to 60.
        speed = std::clamp(speed + rng.range(-2.5, 2.5), d.mph * 0.6, d.mph * 1.15);
        miles += direction * speed * 5 / 3600;
        if (loop) {
          // Adding the length first keeps the result positive when driving backwards past the
          // start, since fmod keeps the sign of its first argument.
          miles = std::fmod(miles + length, length);  // round and round
        } else if (miles >= length || miles <= 0) {
          // At either end the vehicle stops on the end point, turns and waits. The clamp matters
          // because the next step starts from this value.
          miles = std::clamp(miles, 0.0, length);
          direction = -direction;
          pausedUntil = t + d.pause;
        }
      }
      if (t >= next) {
        // A standing vehicle passes null and so keeps its last course, which is 0 if it has not
        // yet sent a moving fix.
        Place p = along(d, miles, paused ? nullptr : &course, direction);
        double knots = paused ? 0 : speed / 1.1508;
        out.push_back({t, {p, course, knots, trip.parked}});
        // Waiting at a road's end stretches the gap to at least 300 seconds: a maxGap of 180 gives
        // 450. A parked trip keeps the normal rate, so its beacons are not thinned out.
        next = t + (paused && !trip.parked ? std::max(maxGap * 2.5, 300.0) : rng.range(minGap, maxGap));
      }
    }
  }
  return out;
}

void Demo::mobiles() {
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
  // The roles, the plans and the string of call digits below are matched by index. An entry added
  // to one has to be added to the others at the same place. The role names are also the keys other
  // methods look vehicles up by.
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
      // An invented ground height that depends on the place alone, between 140 and 580 feet, so a
      // vehicle passing the same spot again reports the same height.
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
          // The compressed form has room for one extension, so a vehicle with altitude gives up
          // course and speed.
          Compressed c = m.altitude ? compress(fix.p, m.table, m.symbol, Ext::Altitude, feet)
                                    : compress(fix.p, m.table, m.symbol, Ext::CourseSpeed, course, fix.knots);
          info = (std::string(roles[i]) == "outer" ? "=" : "!") + c.text + m.comment;
          // Takes the position read back from the compressed text, because its rounding can differ
          // from that of positionText().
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
          // Only the parked trip on I-70, from 2700 to 3400 seconds, sends the emergency message;
          // the trips around it send the normal one.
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
          // 360 stands in for the course at rest. Its last two digits are already printable, so it
          // passes through unchanged.
          int c = printableCourse(knots == 0 ? 360 : course);
          bool custom = m.form == MobileForm::OldMicE;  // the tracker's own message 3
          if (custom) message = 3;
          MicE e = micE(fix.p, message, knots, c, m.symbol, m.table, text, m.form == MobileForm::OldMicE ? '\'' : '`',
                        custom);
          if (custom) st.form("custom-message");
          info = e.info;
          // Half of a Mic-E position sits in the destination address, so the tocall must be
          // replaced together with the info text.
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
      // The type byte, three longitude, three speed and course characters, symbol and table fill
      // places 0 to 8, so place 9 is the first character of the text. The length test covers the
      // vehicle with an empty comment.
      if (route == "mic-e") p.type = info.size() > 9 && (info[9] == '>' || info[9] == ']') ? '@' : '/';
      reports(p, s, position);
      mobileLast[s] = fix.p;
      // Fixes arrive in time order, which whereAt() relies on.
      mobileTrack[s].push_back({t, fix.p});
    }
  }
}

// Gives the last fix at or before t, without interpolation, and the first fix when t is earlier
// than that. The track must not be empty, because front() is read before the loop.
Place Demo::whereAt(int s, double t) {
  const auto& track = mobileTrack[s];
  Place p = track.front().second;
  for (const auto& [when, at] : track)
    if (when <= t) p = at;
  return p;
}

}  // namespace demotraffic
