// A headless station on a 25-row screen whose station table is filled with
// made-up records, for the list pages.
#pragma once

#include <string>

#include "core/state.h"
#include "core/text.h"
#include "ui/ui_fixture.h"

namespace tarvo::testing {

// A station record: call, mode letter, data type, stamp (ddhhmm + zone),
// symbol table and character, comment.
inline std::string stationRecord(const std::string& call, char mode = ' ', char type = '@',
                                 const std::string& stamp = "231200z", char table = '/',
                                 char symbol = '>', const std::string& comment = "090/030 test") {
  return padTo(padTo(call, 9) + mode + type + stamp + "4903.50N" + table + "07201.75W" + symbol + comment,
               80);
}

struct ListStation : Station {
  explicit ListStation(int rows = 25) {
    useShape(*this, rows == 25 ? Shapes[1] : Shapes[0]);
    st.zuluStamp = "231215z";
  }
  // Stations 1..n named ST1, ST2, ... with the default record.
  void fill(int n) {
    st.stationCount = n;
    for (int i = 1; i <= n; ++i) st.stationLine[i] = stationRecord("ST" + std::to_string(i));
  }
  HeadlessDisplay& keys() { return display(); }
};

}  // namespace tarvo::testing
