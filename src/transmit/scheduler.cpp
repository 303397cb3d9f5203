// The transmit pass: status, position and object steps on their decaying
// intervals, the XMT menu's manual sends, the rates dialog and the
// digipeat check.
#include "transmit/scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "transmit/own_reports.h"
#include "transmit/path_book.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

bool ForcedByKey(const State& st) { return st.lastCommandKey == "X"; }

namespace {

constexpr double StatusFactor = 2.1, PositionFactor = 1.9, ObjectFactor = 1.7;
constexpr double ChangedPositionInterval = 4;  // seconds: a new position goes out again soon
constexpr double DigipeatCheckDelay = 13;      // seconds after the check time
constexpr double HeardBackWindow = 23;         // seconds an own packet counts as heard back


// A GPS or LORAN receiver or a weather station on the device port: these
// send at the steady GPS rate.
bool deviceAttached(const State& st) {
  return st.gpsAttached || st.weatherStationType != 0 || !st.secondDevice.empty();
}

}  // namespace

int PathElements(const std::string& unprotoPath) {
  int end = instr(unprotoPath, "/");
  if (end == 0) end = static_cast<int>(unprotoPath.size()) + 1;
  int n = 1;
  for (int i = 1; i < end; ++i)
    if (unprotoPath[i - 1] == ',') ++n;
  return n;
}

double IntervalCeiling(const State& st) {
  const int n = st.zipLanMode ? 3 : PathElements(st.unprotoPath);
  const double c = n > 1 ? 450.0 * n : 600.0;
  return std::min(c, st.maxInterval);
}

double DecayInterval(State& st, double& interval, double factor, double capFactor, bool capOn) {
  double next = 2 + interval * (factor - 0.25 + st.randomFraction() / 2);
  const double cap = capFactor * IntervalCeiling(st);
  if (capOn && cap < next) next = cap;
  interval = next;
  return st.now() + next;
}

void StartTransmitSchedules(State& st) {
  st.statusNextDue = st.now() + 8;
  st.positionNextDue = st.now() + 2;
}

void SendOwnStatus(State& st) {
  if (!(st.statusNextDue < st.now() || ForcedByKey(st))) return;
  SendStatusReport(st, ForcedByKey(st));
  if (!ForcedByKey(st)) st.statusNextDue = DecayInterval(st, st.statusInterval, StatusFactor, 1, true);
}

void SendOwnPositions(State& st) {
  if (!(st.positionNextDue < st.now() || ForcedByKey(st))) return;
  if (st.gpsMode == 99 || st.zipLanMode) return;
  const PositionReport r = SendPositionReport(st);
  if (!r.info.empty()) {
    // Only position, symbol and comment count: a new speed alone does not
    // bring the next report forward.
    if (PositionChanged(r.info, st.lastPositPacket, r.latitudeAt))
      st.positionInterval = deviceAttached(st) ? st.gpsRate / 2 : ChangedPositionInterval;
    st.lastPositPacket = r.info;
  }
  if (!ForcedByKey(st))
    st.positionNextDue = DecayInterval(st, st.positionInterval, PositionFactor, 1, true);
}

void SendObjectReport(State& st, int slot) {
  ChoosePath(st, true);
  if (st.screenMode == " MP") st.jobs.plotSlot(st, slot);  // shows which object goes out
  PacingDelay(st, st.hfBand ? 0.8 : 0.4);
  SendToTnc(st, 2, BuildObjectReport(st.stationLine[slot].str()));
}

void SendOwnObjects(State& st) {
  const double now = st.now();
  st.objectDue = now + 600;
  st.objectsPending = 0;
  const int last = std::min(st.stationCount, static_cast<int>(st.stationNextDue.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const char live = st.stationLine[i].at(col::Type);
    if (live != '+' && live != '_') continue;
    st.objectsPending = -1;
    double& due = st.stationNextDue[i];
    if (due > now && due < st.objectDue) st.objectDue = due;
    if (!st.objectsEnabled) continue;  // own objects are switched off
    if (!((due < now && st.transmitEnabled) || ForcedByKey(st))) continue;
    SendObjectReport(st, i);
    if (ForcedByKey(st)) continue;
    double interval = st.stationInterval[i];
    due = DecayInterval(st, interval, ObjectFactor, 1, true);
    st.stationInterval[i] = static_cast<int>(interval);
    st.objectDue = std::min(st.objectDue, due);
  }
}

void TransmitTiming(State& st) {
  const double now = st.now();
  // The clock passed midnight: the check time an hour ahead of the old day
  // comes back into the new one.
  if (st.digipeatCheckTime - now > 3600 + 2 * DigipeatCheckDelay) st.digipeatCheckTime -= 86400;
  if (now - st.digipeatCheckTime < DigipeatCheckDelay) return;
  if (!st.transmitEnabled || st.tncPort <= 0) return;
  if (st.tncPath.size() < 8 || mid(st.tncPath, 6, 4) == "GATE") return;
  st.digipeatCheckTime = now + 3600;
  if (std::fabs(now - st.ownHeardTime) > HeardBackWindow)
    ShowPrompt(st, " TARVO did not see a DIGIpeat of your last packet...  ", WarningColour);
}

void XmtChoice(State& st, const std::string& key) {
  const std::string k = upper(key);
  st.lastCommandKey = "X";  // sends now, leaving every schedule as it is
  if (k == "A") {
    if (st.locatorStatusOn) return;  // the status-with-locator mode sends no pass
    SendOwnStatus(st);
    SendOwnPositions(st);
    SendOwnObjects(st);
    SendMessages(st);
  } else if (k == "B") {
    SendMessages(st, "B");
  } else if (k == "C") {
    SelectPathSet(st, 0);
    SendToTnc(st, 1, "Ping! CQ");
  } else if (k == "O") {
    SendOwnObjects(st);
  } else if (k == "P") {
    SendOwnPositions(st);
  } else if (k == "S") {
    SendOwnStatus(st);
  }
}

void RatesDialog(State& st) {
  const double before = st.gpsRate;
  AskNumber(st, st.screenRate, "Enter GPS/LORAN/WX screen refresh rate in secs");
  if (deviceAttached(st) && st.screenRate < 5) st.screenRate = 5;
  AskNumber(st, st.gpsRate, "Enter transmit rate for GPS/WX packets in secs");
  if (!(st.gpsRate >= 10)) st.gpsRate = 10;
  if (st.gpsRate != before) {
    st.positionNextDue = st.now();
    st.positionInterval = std::floor(st.gpsRate / 2);
  }
}

}  // namespace tarvo
