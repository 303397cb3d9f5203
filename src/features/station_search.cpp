// OPERATIONS "Find": the search, and the page windows it moves so that the
// match is on screen.
#include "features/station_search.h"

#include <algorithm>
#include <string>

#include "features/features.h"
#include "ui/prompt_line.h"
#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

bool letterIn(char c, char first, char last) {
  const char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  return u >= first && u <= last;
}

// Valid only for a character letterIn has already accepted, as nothing is checked here; 'F' and
// 'f' both give 5.
int letterValue(char c) { return (c >= 'a' ? c - 32 : c) - 'A'; }

// A prefix match that folds only the record to upper case; text is compared as it stands.
bool matches(std::string_view record, std::string_view text) {
  return record.size() >= text.size() && upper(record.substr(0, text.size())) == text;
}

}  // namespace

// lat and lonWest are written only on success. "FM19" gives east -180 + 100 + 2 + 1 = -77 and
// north -90 + 120 + 9 + 0.5 = 39.5, so lonWest is 77.
bool GridLocatorCentre(std::string_view g, double& lat, double& lonWest) {
  if (g.size() != 4 && g.size() != 6) return false;
  if (!letterIn(g[0], 'A', 'R') || !letterIn(g[1], 'A', 'R')) return false;
  if (g[2] < '0' || g[2] > '9' || g[3] < '0' || g[3] > '9') return false;
  double east = -180 + 20.0 * letterValue(g[0]) + 2.0 * (g[2] - '0');
  double north = -90 + 10.0 * letterValue(g[1]) + (g[3] - '0');
  if (g.size() == 6) {
    if (!letterIn(g[4], 'A', 'X') || !letterIn(g[5], 'A', 'X')) return false;
    // The half step moves from the subsquare's corner to its centre, in minutes turned into
    // degrees.
    east += (letterValue(g[4]) + 0.5) * 5.0 / 60;
    north += (letterValue(g[5]) + 0.5) * 2.5 / 60;
  } else {
    east += 1;
    north += 0.5;
  }
  lat = north;
  lonWest = -east;
  return true;
}

// Returns 0 for no result, 1 for the status page, 2 to 4 for the position pages, 5 for a station
// on the map, 6 for a recentred map and 7 for a status without a station match. slot stays -1
// unless a station matched.
int SearchStation(State& st, int& row, int& slot) {
  row = 0;
  slot = -1;
  std::string text = trim(AskText(st, st.lastSearch, "Enter CALL or Grid or Rcvd Msg #"));
  st.lastSearch = text;
  if (text.empty()) return 0;
  // A digit names the sender of that received message line.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
    const int n = text[0] - '0';
    // With no such message line, the digit itself is searched for as a prefix.
    if (n <= st.incomingCount) text = upper(trimRight(left(st.incomingLine[n], 9)));
  }
  double lat = 0, lon = 0;
  // Tried before the tables, so a call shaped like a locator moves the map instead.
  if (GridLocatorCentre(text, lat, lon)) {
    st.mapCenterLat = lat;
    st.mapCenterLong = lon;
    if (st.mapRange < 128) st.mapRange = 64;
    if (st.mapRange > 512) st.mapRange = 512;
    return 6;
  }
  int statusSlot = -1;
  // Neither loop stops at a match, so the highest matching slot wins; slot 0 is not searched.
  for (int i = 1; i <= st.statusCount; ++i)
    if (matches(st.statusLine[i].str(), text)) statusSlot = i;
  for (int i = 1; i <= st.stationCount; ++i)
    if (matches(st.stationLine[i].str(), text)) slot = i;
  const int rows = std::max(1, st.pageRows);
  int code = 0;
  if (left(st.screenMode, 3) != " MP") {
    const bool positionsPage = left(st.screenMode, 2) == "PO";
    // Off the position pages a status match takes precedence over a station match.
    if (slot >= 0 && (positionsPage || statusSlot < 0)) {
      // Integer division finds the page start: slot 37 with 15 rows gives 30, and row 12.
      st.positionPageStart = slot / rows * rows;
      code = st.screenMode == "POH" ? 2 : st.screenMode == "POD" ? 3 : 4;
      row = slot - st.positionPageStart + 5;
    } else if (statusSlot >= 0) {
      st.statusPagePosition = statusSlot / rows * rows;
      code = 1;
      row = statusSlot - st.statusPagePosition + 5;
    }
  } else if (slot >= 0) {
    // A blank is none of the keys that make StepToStation skip stations.
    st.lastCommandKey = " ";
    code = 5;
  } else if (statusSlot >= 0) {
    st.currentStatus = statusSlot;
    findStation(st, call9(left(st.statusLine[statusSlot], 9)));
    WriteAt(st, st.textRows - 3, 1,
            " CALL:  " + left(st.statusLine[statusSlot], 9) + repeatChar(' ', 24));
    WriteAt(st, st.textRows - 2, 1, padTo(" Bcn: " + mid(st.statusLine[statusSlot], statusCol::Text), 80));
    code = 7;
  }
  // Codes 5 and 7 arrive with row still 0 and get 4.
  if (code != 0 && (row < 4 || row > st.textRows - 2)) row = 4;
  if (code == 0) {
    ShowPrompt(st, "STATION " + text + " NOT FOUND!\a", WarningColour);
    st.io.speaker->beep();
  }
  return code;
}

}  // namespace tarvo
