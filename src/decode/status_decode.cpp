// Status and beacon texts, the weather query, net-minimize, the CQ and ping
// alerts, raw weather-station packets and the auto-answer trigger.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "devices/devices.h"
#include "platform/clock.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {


// Whether a and b are the same text once their trailing blanks are gone.
// (The new text seldom ends in blanks; the stored one mostly does.)
bool sameWithoutTrailingBlanks(std::string_view a, std::string_view b) {
  size_t n = a.size();
  while (n > 0 && a[n - 1] == ' ') --n;
  if (b.size() < n || (n > 0 && std::memcmp(a.data(), b.data(), n) != 0)) return false;
  // The rest of b blank, eight bytes at a step.
  const char* rest = b.data() + n;
  size_t left = b.size() - n;
  for (; left >= 8; rest += 8, left -= 8) {
    uint64_t w;
    std::memcpy(&w, rest, sizeof w);
    if (w != 0x2020202020202020ull) return false;
  }
  for (; left > 0; ++rest, --left)
    if (*rest != ' ') return false;
  return true;
}

// The n-th information character onward of the line being decoded.
std::string infoText(const State& st, int n, int len) { return mid(st.rx.line, st.rx.infoStart + n, len); }

}  // namespace

void CountQuery(State& st) {
  int count = codeAt(st.stationHourly[QuerySlot], 1);
  if (count < 32) count = 32;
  if (count < 127) count += 1;
  st.stationHourly[QuerySlot].setAt(1, static_cast<char>(count));
}

void CwReadout(State& st) {
  if (!st.cwEnabled || st.trafficCount < 1) return;
  const Record80& line = st.trafficLine[st.trafficCount];
  ShowFootText(st, 6, trimRight(line.str()));
  SendMorse(st, trimRight("de " + line.mid(1, 9) + line.mid(25)));
}

void StoreStatus(State& st) {
  st.rx.statusPending = 0;
  // Read before anything below stores a text of its own.
  const std::string& text = st.rx.statusText;
  char padded[col::CallWidth];
  std::memset(padded, ' ', sizeof padded);
  if (st.rx.sourceCall.size() >= sizeof padded)
    std::memcpy(padded, st.rx.sourceCall.data(), sizeof padded);
  else
    copyShort(padded, st.rx.sourceCall.data(), st.rx.sourceCall.size());
  const std::string_view call(padded, sizeof padded);
  findStatus(st, call);
  bool added = false;
  if (st.currentStatus < 0) {
    addStatus(st, std::string(call));
    added = true;
  }
  Record80& record = st.statusLine[st.currentStatus];

  // A TNC identification beacon: counted, and kept only as a first text.
  if (midIs(st.rx.destCall, 1, "ID")) {
    st.idBeaconCount += 1;
    if (added) record.setMid(statusCol::Text, ".TNC ID:" + text);
    ShowViewMarker(st, 6);
    return;
  }

  const bool changed = !sameWithoutTrailingBlanks(text, midView(record.str(), statusCol::Text));
  // The call, a blank, the local stamp in 6 places, a blank and the text.
  char fresh[Record80::width];
  std::memset(fresh, ' ', sizeof fresh);
  std::memcpy(fresh, call.data(), call.size());
  if (st.localStamp.size() >= 6)
    std::memcpy(fresh + statusCol::Stamp - 1, st.localStamp.data(), 6);
  else
    copyShort(fresh + statusCol::Stamp - 1, st.localStamp.data(), st.localStamp.size());
  std::memcpy(fresh + statusCol::Text - 1, text.data(), std::min(text.size(), sizeof fresh - statusCol::Text + 1));
  record = std::string_view(fresh, sizeof fresh);
  const char first = text.empty() ? 0 : text[0];
  assignText(st.traceWord, first == '>' ? "STA:" : "BCN:");
  if (changed) {
    if (first == '>' || first == '@' || first == ':' || first == 'T' || !st.aprsOnlyFilter) {
      appendTraffic(st, record);
      CwReadout(st);
      if (midIs(st.trafficLine[st.trafficCount].str(), 18, "T#") && st.screenMode == "TLM") ShowTelemetry(st, false);
      assignText(st.traceWord, "New:");
    }
  }
  if (!st.textScreenMode) RefreshListRow(st, record, " Bcn", st.statusPagePosition);  // no list without a screen
}

void AnswerWeatherQuery(State& st) {
  if (st.stationLine[0].at(col::Symbol) == '_') st.positionNextDue = st.now() + st.randomFraction() * 30;
}

void NetMinimize(State& st) {
  if (infoText(st, 2, 6) != "APRSM>") return;
  const DateTime t = st.io.clock->now();
  if (infoText(st, 19, 2) != left(timeText(t), 2)) return;
  if (!st.textScreenMode) {
    Screen& sc = st.io.screen;
    sc.locate(12, 20);
    sc.print(left(mid(st.rx.line, st.rx.infoStart + 1), Screen::Columns - 19), false);
  }
  const double product = val(infoText(st, 12, 3)) * val(infoText(st, 25, 3));
  if (st.netMinimizeKey > 0 && product == st.netMinimizeKey &&
      infoText(st, 32, 2) == mid(dateText(t), 4, 2)) {
    st.transmitEnabled = 0;
    st.netMinimizeTime = st.now();
    st.rx.statusPending = 0;  // obeyed: not kept as a text
  }
}

void AskNetMinimizeKey(State& st) {
  double key = st.netMinimizeKey;
  AskNumber(st, key, "Net-minimize check value");
  if (key > 0 && key == std::floor(key)) st.netMinimizeKey = key;
}

void AnswerCq(State& st) {
  const double now = st.now();
  if (elapsed(now, st.lastCqTime) <= 10) return;  // kept as a text
  st.lastCqTime = now;
  SendMorse(st, "CQ");
  st.rx.statusPending = 0;
}

void DecodeRawWeather(State& st, int slot) {
  const std::string& line = st.rx.line;
  const std::string_view info = midView(line, st.rx.infoStart + 1);
  // The record as the station's decoder reads it: the character before the
  // data, then the data ("$ULT" records from the "LTW" on).
  std::string headless;
  if (st.rx.infoStart < 1) headless = " " + line;
  const std::string_view framed = st.rx.infoStart >= 1 ? midView(line, st.rx.infoStart) : headless;
  std::string_view record = framed;
  int mode = 42;
  if (midIs(info, 1, "$ULT")) {
    record = midView(framed, 4);
    mode = 49;
  } else if (!midIs(info, 1, "!!")) {
    mode = 14;
  }
  if (slot < 0) {
    addStation(st, padTo(st.rx.sourceCall, 9));
    slot = st.currentStation;
  }
  if (slot < 0 || slot > st.stationCount) return;
  const std::string report = DecodeWeatherRecord(st, record, slot == 0 ? 0 : -1, st.rainGaugeSetting, mode);
  Record80& stored = st.stationLine[slot];
  stored.setAt(col::Symbol, '_');
  Pieces<Record80::width> work;
  work.add(midView(stored.str(), col::Call, col::CallWidth)).add("%@").pad(st.zuluStamp, 7);
  work.add(midView(stored.str(), col::Lat, col::PositionWidth)).add(report.empty() ? std::string_view("_") : report);
  st.workLine = work.view();
  st.currentStation = slot;
  st.rx.newPositionMarked = -1;
  st.rx.statusPending = 0;
  assignText(st.traceWord, "WX:");
}

void AnswerTrigger(State& st) {
  if (!st.autoAnswerOn) return;
  const std::string call = trimRight(left(st.rx.sourceCall, 5));
  if (!call.empty() && instr(st.answerCalls, call) > 0) st.answerTriggerTime = st.now();
}

}  // namespace tarvo
