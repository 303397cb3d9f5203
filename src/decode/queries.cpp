// Queries: answering the ones heard (general, area and directed) and the
// query menu that sends one.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"
#include "transmit/tnc_writer.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// AnswerQuery divides this by 70 to get degrees, a window of about 117. Without an area in the
// query its centre is the own position, so the difference is 0.
constexpr double DefaultQueryRadius = 8192;  // miles: every station answers
constexpr int SummaryHours = 12;             // hours in a heard answer

// "Dir= " list: the stations heard direct, as the calls of their headers.
std::string directList(const State& st) {
  std::string list;
  for (int i = 1; i <= st.stationCount; ++i) {
    const FixedText<50>& header = st.stationHeader[i];
    // A "*" in column 1 marks a header heard direct; the call follows from column 2.
    if (header.at(1) != '*') continue;
    const int gt = instr(header, ">");
    // With ">" at column 8 the call is columns 2 to 7. When ">" is missing or too far along, 8
    // columns are taken as they stand.
    list += ((gt >= 3 && gt <= 10) ? header.mid(2, gt - 2) : header.mid(2, 8)) + " ";
  }
  return left(list, 62);
}

// Packets per hour of the newest hours, as on the heard page.
std::string hourlySummary(const std::string& hourly) {
  std::string out;
  for (int i = 1; i <= SummaryHours; ++i) {
    // Each hour is one character holding its count plus 32: a blank is 0, "%" (37) is 5.
    const int n = codeAt(hourly, i) - 32;
    out += (n > 0 ? right(numText(n), 2) : " .") + " ";
  }
  return out;
}

}  // namespace

// Directs, heard and trace queries are answered at once with packets. The others only move due
// times in the state, and only when the own station lies in the area asked about. For a directed
// query infoStart must be the place of the addressee's leading colon, for an area query the place
// just before "?APRS?"; the fixed offsets below depend on it.
void AnswerQuery(State& st, const std::string& line, int infoStart, const std::string& querier,
                 bool delayed) {
  ShowViewMarker(st, 4);
  CountQuery(st);
  auto info = [&](int n, int len) { return mid(line, infoStart + n, len); };
  const std::string kind = info(14, 3);
  const std::string to = ":" + padTo(querier, 9) + ":";
  const std::string tail = "}" + st.replyAckNumber;

  bool position = false, messages = false, objects = false, status = false;
  if (kind == "RSP") {
    position = true;
  } else if (kind == "RSM") {
    messages = true;
  } else if (kind == "RSO") {
    objects = true;
  } else if (kind == "RSS") {
    status = true;
  } else if (kind == "RSD") {
    SendToTnc(st, 3, to + "Dir= " + directList(st) + tail);
    return;
  } else if (kind == "RSH") {
    const std::string asked = trimRight(info(18, 9));
    // An empty name would match every station, since the comparison below looks only at as many
    // columns as were asked.
    if (asked.empty()) return;
    for (int i = 1; i <= st.stationCount; ++i) {
      const Record80& rec = st.stationLine[i];
      if (left(rec, static_cast<int>(asked.size())) != asked) continue;
      SendToTnc(st, 3, ";" + rec.mid(1, 9) + "*" + rec.mid(12));
      SendToTnc(st, 3,
                to + "Hrd " + trimRight(rec.mid(1, 9)) + " " + hourlySummary(st.stationHourly[i]) + tail);
    }
    return;
  } else if (kind == "RST") {
    // The path this very query came by, as it was heard here (header up to
    // and including its colon).
    const int headerEnd = st.rx.infoStart > 0 && st.rx.infoStart <= infoStart ? st.rx.infoStart : 0;
    SendToTnc(st, 3, to + "PATH= " + trimRight(left(line, headerEnd)) + tail);
    return;
  } else {
    position = messages = objects = status = true;
  }
  // A query for one kind of answer is answered without the random wait; the catch-all kinds keep
  // the caller's choice.
  if (kind == "RSP" || kind == "RSM" || kind == "RSO" || kind == "RSS") delayed = false;

  // The area asked about; by default everywhere around the own station.
  const int factor = st.hfBand ? 2 : 1;
  double ownLat = 0, ownLong = 0;
  decode::recordLatLong(st.stationLine[0], ownLat, ownLong);
  double lat = ownLat, lon = ownLong, radius = DefaultQueryRadius;
  if (static_cast<int>(line.size()) > infoStart + 19) {
    lat = val(info(7, 6));
    // Queries carry longitude east positive, while recordLatLong gives west positive: "-084.00"
    // becomes 84.
    lon = -val(info(14, 7));
    radius = val(info(22, 4));
    // An area smaller than 8 miles (64 on HF) gets its answers without the random wait.
    if (std::pow(8.0, factor) > radius) delayed = false;
  }
  const double now = st.now();
  double d = delayed ? std::floor(st.randomFraction() * 60 * factor) : 0;
  // A box, not a circle, at 70 miles to the degree: radius 64 allows about 0.91 degrees of
  // latitude. The test is strict, so radius 0 gets no answer.
  const bool inside = std::fabs(ownLat - lat) < radius / 70 &&
                      std::fabs(ownLong - lon) < radius * st.longitudeScale / 70;
  if (!inside) return;
  if (position) st.positionNextDue = now + d;
  if (status) st.statusNextDue = now + d + 4;
  // The answers are staggered. With no wait and off HF, the position is due at once, status at +4,
  // and objects from +3 in steps of 2.
  d += 3 * factor;
  if (objects) {
    for (int i = 1; i <= st.stationCount; ++i) {
      // Due times are only brought forward; an object already due sooner keeps its time and uses
      // up no step.
      if (st.stationNextDue[i] > now + d) {
        st.stationNextDue[i] = now + d;
        d += 2;
      }
    }
  }
  // Messages follow the last object step: after two objects moved to +3 and +5, message 1 is due
  // at +8.
  if (messages) {
    for (int i = 1; i <= std::min(st.outgoingCount, MessageRows); ++i)
      if (st.outgoingNextDue[i] > now + d) st.outgoingNextDue[i] = now + d + i;
  }
}

// Leaves the finished text in st.pendingQuery; every early return before that leaves the previous
// one untouched.
void QueryMenu(State& st) {
  const std::string key =
      AskKey(st, "Query for: All, Directs, Heard-other, Msgs, Objects, Posit, Rng, Status, Trace");
  if (key.empty()) return;
  // With "GATE" in the path, "R" falls through to the kinds below, matches none of them and ends
  // the menu.
  if (key == "R" && instr(st.unprotoPath, "GATE") == 0) {
    CountQuery(st);
    double radius = st.hfBand ? 4096 : 64;
    AskNumber(st, radius, "Enter Query radius in miles");
    double lat = 0, lon = 0;
    decode::recordLatLong(st.stationLine[0], lat, lon);
    // Fixed columns: latitude at 7-12, longitude (east positive) at 14-20,
    // radius from 22.
    st.pendingQuery = "?APRS?" + padTo(left(numText(lat), 6), 6) + "," +
                      padTo(left(numText(-lon), 7), 7) + "," + numText(radius);
    return;
  }
  std::string kind;
  if (key == "A")
    kind = "RS?";
  else if (key.size() == 1 && instr("PMOSDTH", key) > 0)
    kind = "RS" + key;
  else
    return;
  const std::string station = trim(AskText(st, st.queryStation, "Station to Query"));
  if (station.empty()) return;
  st.queryStation = station;
  if (key == "H") {
    const std::string name =
        trim(AskText(st, "", "Enter station or object to query " + station + " for"));
    if (name.empty()) return;
    kind = "RSH " + padTo(upper(name), 9);
  }
  // Padding the station to 9 places puts the kind at character 15, and a name asked about at 19,
  // where AnswerQuery looks for them.
  st.pendingQuery = ":" + padTo(station, 9) + ":?AP" + kind + "}" + st.replyAckNumber;
}

}  // namespace tarvo
