// A station that decodes single lines straight through the position and
// Mic-E decoders, with the header values the intake would have set.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "support/station_fixture.h"

namespace tarvo::testing {

class DecodeTest : public ::testing::Test {
 protected:
  void SetUp() override { refreshStamps(st); }  // zuluStamp "011200z"

  // Source, destination, info start and the station's slot, as the intake
  // leaves them before the dispatch.
  void prepare(const std::string& line) {
    st.rx.line = line;
    int gt = instr(4, line, ">");
    st.rx.sourceEnd = gt - 1;
    st.rx.sourceCall = padTo(left(line, gt - 1), 9);
    st.rx.infoStart = instr(7, line, ":");
    st.rx.dataType = mid(line, st.rx.infoStart + 1, 1);
    st.rx.newPositionMarked = 0;
    st.rx.statusPending = 0;
    st.rx.statusText.clear();
    st.traceWord = "OK-";
    findStation(st, st.rx.sourceCall);
    if (st.currentStation < 0) addStation(st, st.rx.sourceCall);
  }
  void decode(const std::string& line) {
    prepare(line);
    DecodePosition(st);
  }
  // The working record from column 11 (type, stamp, position, symbol, rest).
  std::string record() const { return trimRight(st.workLine.mid(11)); }
  // Puts a station with a stored record in the table.
  int addHeard(const std::string& call, const std::string& fromColumn11) {
    addStation(st, call9(call));
    st.stationLine[st.currentStation] = call9(call) + " " + fromColumn11;
    return st.currentStation;
  }

  Station station;
  State& st = station.st;
};

}  // namespace tarvo::testing
