// The own GPS on the second channel: the periodic poll that takes a fix into
// the own record, and the clock lock to GPS time.
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "devices/gps.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double PollReadSeconds = 3;  // longest read of one poll
constexpr int LongestSentence = 200;   // a line without an end is cut here

bool gpsOnSecondPort(const State& st) {
  return st.secondDevice == "GPS" || st.secondDevice == "LORAN";
}

// One own-GPS sentence: checked, decoded into the own record, committed.
void takeSentence(State& st, std::string line) {
  if (!line.empty() && line[0] == ' ') line.erase(0, 1);
  if (left(line, 1) != "$") return;
  if (!NmeaChecksumAgrees(line)) {
    // A damaged fix must never move the own beacon.
    st.gpsBadChecksums += 1;
    return;
  }
  st.rx.newPositionMarked = 0;
  st.rx.continuationDone = 0;
  st.rx.secondRecordPending = 0;
  st.currentStation = 0;
  st.rx.infoStart = 0;
  st.rx.destCall.clear();
  DecodeNmea(st, line, 1, st.stationLine[0].mid(col::Call, col::CallWidth));
  if (st.rx.secondRecordPending) {
    st.rx.secondRecordPending = 0;
    CommitRecordAt(st, st.rx.secondRecord, st.rx.secondRecordSlot);
  }
  if (st.rx.continuationDone) {
    st.rx.continuationDone = 0;
    CommitPendingNmea(st);
    st.continuationStation = -1;
    st.continuationTime = 0;
  }
  if (st.rx.newPositionMarked && st.currentStation == 0) {
    st.rx.newPositionMarked = 0;
    CommitRecordAt(st, st.workLine, 0);
    st.gpsFixTaken = -1;
  }
}

}  // namespace

void PollGps(State& st) {
  SerialService& ser = st.io.serial;
  if (!ser.isOpen(2)) return;
  // Between polls what the GPS sends is dropped, so each poll reads fresh
  // sentences.
  if (st.gpsOff || elapsed(st.now(), st.gpsPollDue) < st.gpsPeriod) {
    int n = ser.waiting(2);
    if (n > 0) ser.read(2, n);
    return;
  }
  st.gpsPollDue = st.now();
  ShowTopNotice(st, "Getting NMEA fix... ", GpsColour);
  st.gpsFixTaken = 0;
  const double start = st.now();
  std::string pending;
  while (!st.gpsFixTaken && elapsed(st.now(), start) < PollReadSeconds) {
    int n = ser.waiting(2);
    if (n == 0) {
      st.io.clock->sleep(0.02);
      continue;
    }
    pending += ser.read(2, n);
    size_t end;
    while (!st.gpsFixTaken && (end = pending.find_first_of("\r\n")) != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!line.empty()) takeSentence(st, line);
    }
    if (static_cast<int>(pending.size()) > LongestSentence) pending.clear();
  }
  // A fix whose course line did not come in the read is used as it stands.
  if (st.continuationStation == 0) {
    CommitPendingNmea(st);
    st.continuationStation = -1;
    st.continuationTime = 0;
  }
}

int GpsSuppliesPosition(State& st) {
  return (gpsOnSecondPort(st) || st.hspMode != 0) && !st.gpsOff ? -1 : 0;
}

void LockClockToGps(State& st, const std::string& gpsTime) {
  if (gpsTime.size() < 6) return;
  st.timeSyncRequest = 0;
  const int gh = static_cast<int>(val(mid(gpsTime, 1, 2)));
  const int gmin = static_cast<int>(val(mid(gpsTime, 3, 2)));
  const int gsec = static_cast<int>(val(mid(gpsTime, 5, 2)));
  if (!(gh <= 23 && gmin <= 59 && gsec <= 59)) return;
  // GPS time is UTC: its minutes and seconds in local time (a zone may be
  // half an hour off) are taken; the PC keeps its hour, or the neighbouring
  // one nearest the PC time, so a lock across the turn of an hour stays right.
  double local = gh * 3600.0 + gmin * 60 + gsec + st.zoneOffsetHours * 3600;
  local = std::fmod(std::fmod(local, 86400) + 86400, 86400);
  const int gm = static_cast<int>(local / 60) % 60;
  const int gs = static_cast<int>(local) % 60;
  const double pc = st.now();
  const int pcHour = static_cast<int>(pc / 3600);
  int best = pcHour;
  double bestGap = 1e9;
  for (int h = pcHour - 1; h <= pcHour + 1; ++h) {
    if (h < 0 || h > 23) continue;
    double gap = elapsed(pc, h * 3600.0 + gm * 60 + gs);
    if (gap < bestGap) {
      bestGap = gap;
      best = h;
    }
  }
  auto two = [](int v) { return right("0" + numTextTrim(v), 2); };
  const std::string notice = st.io.clock->setTime(two(best) + ":" + two(gm) + ":" + two(gs));
  refreshStamps(st);
  // On the prompt line: the notice box is taken by the fix notice next.
  if (notice != ClockSetNotice) {
    ShowPrompt(st, notice, WarningColour);
    return;
  }
  ShowPrompt(st, "* PC now locked to GPS mins *  " + notice, QuestionColour);
  if (st.cwEnabled) SendMorse(st, "OK");
}

}  // namespace tarvo
