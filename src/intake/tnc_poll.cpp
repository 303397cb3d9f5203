// One poll of the TNC: take a line, keep it for the VIEW page, decode it and
// commit what the decoders prepared.
#include <algorithm>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "intake/intake.h"
#include "map/commit_station.h"
#include "map/map_view.h"
#include "transmit/tnc_reader.h"

namespace tarvo {

using namespace std::literals;

namespace {

// Commits a record at a slot through the one commit, leaving the working
// record and slot of the packet as they were.
void commitRecordAt(State& st, const Record80& record, int slot) {
  if (slot < 0 || slot > st.stationCount) return;
  Record80 keptLine = st.workLine;
  int keptSlot = st.currentStation;
  st.workLine = record;
  st.currentStation = slot;
  CommitStation(st);
  st.workLine = keptLine;
  st.currentStation = keptSlot;
}

void countDropped(State& st, long lines) {
  st.linesDropped += lines;
  st.linesDroppedTotal += lines;
}

}  // namespace

int DropFloodBacklog(State& st) {
  SerialService& ser = st.io.serial;
  const int waiting = ser.waiting(1);
  // What the receive buffer lost on overflow.
  const long lost = ser.linesLost(1);
  if (lost < st.tncLinesLostSeen) st.tncLinesLostSeen = 0;  // the channel was opened again
  countDropped(st, lost - st.tncLinesLostSeen);
  st.tncLinesLostSeen = lost;
  if (waiting <= FloodBacklog) return waiting;
  // The oldest bytes, then the rest of the line they end in: the next line
  // read starts at a line's beginning. A partly read line is part of it.
  std::string dropped = ser.read(1, waiting - FloodBacklog);
  long lines = std::count(dropped.begin(), dropped.end(), '\r');
  if (!dropped.empty() && dropped.back() != '\r') {
    for (int k = ser.waiting(1); k > 0; --k) {
      const std::string c = ser.read(1, 1);
      if (c.empty()) break;
      if (c == "\r") {
        ++lines;
        break;
      }
    }
  }
  st.tncInput.clear();
  countDropped(st, lines);
  return ser.waiting(1);
}

void DecodeLinesHeardDuringSetup(State& st) {
  SerialService& ser = st.io.serial;
  if (!ser.isOpen(1)) return;
  std::string bytes = st.tncInput + ser.read(1, ser.waiting(1));
  st.tncInput.clear();
  if (st.tncMode != "TNC"sv) return;  // a modem's or logger's bytes are not packets
  // Only whole lines: the set-up's last prompt ends without a CR.
  int lines = 0;
  st.tncInput = HeardLinesOf(bytes, lines);
  // One poll per kept line: what arrives meanwhile waits for the loop.
  for (int i = 0; i < lines; ++i) PollTnc(st);
}

void PollTnc(State& st) {
  SerialService& ser = st.io.serial;
  if (!ser.isOpen(1)) return;
  if (DropFloodBacklog(st) == 0 && st.tncInput.find('\r') == std::string::npos) return;
  std::string& line = st.tncLine;
  ReadTncLineInto(st, 1, line);

  // What the weather station on channel 2 sent meanwhile, kept for its poll.
  if (st.weatherStationType != 0 && ser.isOpen(2)) st.weatherInput += ser.read(2, ser.waiting(2));
  if (line.find('\n') != std::string::npos) line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
  HearTncLine(st, line);
}

void HearTncLine(State& st, std::string& line) {
  if (st.traceWord != "Hrd:"sv) st.traceWord = "Hrd:";
  st.lastHeard = st.now();

  // The satellite page has the channel while the GPS shares it.
  if (st.screenMode == "SATS"sv && st.hspMode != 0) return;
  if (st.modemPresent) {
    ModemLine(st, line);
    return;
  }
  if (line.size() > 2) {
    if (st.viewIndex < 0 || st.viewIndex >= ViewRingUsed) st.viewIndex = 0;
    st.viewRing[st.viewIndex] = line;
    if (++st.viewIndex == ViewRingUsed) st.viewIndex = 0;
  }
  st.packetCount += 1;
  DecodeLine(st, line);

  // The commits, in order: a second record, a completed two-line GPS report,
  // then the packet's own station when it has a new position.
  if (st.rx.secondRecordPending) {
    st.rx.secondRecordPending = 0;
    commitRecordAt(st, st.rx.secondRecord, st.rx.secondRecordSlot);
  }
  if (st.rx.continuationDone) {
    st.rx.continuationDone = 0;
    CommitPendingNmea(st);
    st.continuationStation = -1;
    st.continuationTime = 0;
  }
  const bool plotted =
      st.rx.newPositionMarked && st.currentStation >= 0 && st.currentStation <= st.stationCount;
  if (plotted) CommitStation(st);
  // A station plotted near the top of the map must not hide the scale legend.
  if (plotted && st.screenMode == " MP"sv && !st.textScreenMode) DrawScaleLegend(st);
}

}  // namespace tarvo
