// Re-ordering the status and station tables by their time stamps, oldest
// first, so the pages list the latest last.
#include <algorithm>
#include <string>
#include <utility>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

void showOnStatusRow1(State& st, const std::string& text) {
  if (st.textScreenMode) return;
  WriteArea(st, StatusRow1(st), 1, Screen::Columns, text);
  FrameArea(st, 0, st.statusRow1Y1, Screen::Width - 1, st.statusRow1Y2, QuestionColour);
}

void exchangeStations(State& st, int a, int b) {
  std::swap(st.stationLine[a], st.stationLine[b]);
  std::swap(st.stationHeader[a], st.stationHeader[b]);
  std::swap(st.stationHourly[a], st.stationHourly[b]);
  std::swap(st.stationNextDue[a], st.stationNextDue[b]);
  std::swap(st.stationInterval[a], st.stationInterval[b]);
  // The hooked station follows its record.
  if (st.hookedStation == a) {
    st.hookedStation = b;
  } else if (st.hookedStation == b) {
    st.hookedStation = a;
  }
}

}  // namespace

void OrderByTime(State& st) {
  // The stamps compare as text: a month's end sorts after the next month's
  // beginning only when both lie in the same month.
  showOnStatusRow1(st, "Ordering LATEST STATUS with latest last....");
  const int statuses = std::min(st.statusCount, static_cast<int>(st.statusLine.size()) - 1);
  for (int i = 1; i <= statuses; ++i) {
    for (int j = i + 1; j <= statuses; ++j) {
      if (st.statusLine[j].mid(statusCol::Stamp, 6) < st.statusLine[i].mid(statusCol::Stamp, 6))
        std::swap(st.statusLine[i], st.statusLine[j]);
    }
  }
  showOnStatusRow1(st, "Ordering POSITS list with latest last...");
  const int stations = std::min(st.stationCount, StationCapacity);
  for (int i = 1; i <= stations; ++i) {
    for (int j = i + 1; j <= stations; ++j) {
      if (st.stationLine[j].mid(col::Stamp, 6) < st.stationLine[i].mid(col::Stamp, 6)) exchangeStations(st, i, j);
    }
  }
  RefreshStatusRows(st);
}

}  // namespace tarvo
