// The hooked or stepped station's data on the three rows above the status
// line, with a circle round it on the map, and the stepping through the
// station table with the + > . and - < , keys.
#include <algorithm>
#include <string>

#include "devices/devices.h"
#include "features/features.h"
#include "map/map_draw.h"
#include "ui/prompt_line.h"
#include "core/state.h"
#include "core/record.h"
#include "core/tables.h"
#include "core/text.h"
#include "map/geometry.h"
#include "map/plot_station.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double MarkerRadius = 20;
constexpr int HookedColour = 14, CursorColour = 10, WeatherColour = 9;
constexpr int HeardSeparatorX = 428;

const char* const HookedPrompt =
    " HOOKED:  Cancel, Del, List-Log, Move: (Move cursr, hit INS), ENTER/unhook, Send";
const char* const OffScreenNote =
    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ";

}  // namespace

char ShowStationData(State& st, int slot) {
  if (slot < 0 || slot > st.stationCount) return ' ';
  Screen& sc = st.io.screen;
  const Record80& rec = st.stationLine[slot];
  const int n = st.textRows;
  const int h = st.cellHeight;
  // 1. The cursor goes to the station (to the centre when it has no position).
  double lat = 0, lon = 0;
  parsePosition(rec, lat, lon);
  if (lat != 0 || lon != 0) {
    st.cursorLat = lat;
    st.cursorLong = lon;
  } else {
    st.cursorLat = st.mapCenterLat;
    st.cursorLong = st.mapCenterLong;
  }
  drawCursor(st);
  // 2-3. The marker colour and the circle, the previous one erased.
  const bool hooked = slot == st.hookedStation;
  const char symbol = rec.at(col::Symbol);
  const int colour = hooked ? HookedColour
                     : (symbol == '_' || symbol == 'W') ? WeatherColour
                                                        : CursorColour;
  if (st.stationMarkerX >= 0) sc.circle(st.stationMarkerX, st.stationMarkerY, MarkerRadius, 0);
  st.stationMarkerX = roundEven(toScreenX(st, st.cursorLong));
  st.stationMarkerY = roundEven(toScreenY(st, st.cursorLat));
  sc.circle(st.stationMarkerX, st.stationMarkerY, MarkerRadius, colour);
  // 4-7. Call, position record and latest status.
  // The rest of the row is blanked too: the own station shows nothing more.
  WriteAt(st, n - 3, 1, padTo(std::string(hooked ? " Hooked " : " Cursr@ ") + rec.mid(col::Call, col::CallWidth), 80));
  WriteAt(st, n - 2, 1, " Pos:" + padTo(rec.mid(col::Flag), 74));
  findStatus(st, call9(rec.mid(col::Call, col::CallWidth)));
  if (st.currentStatus >= 0)
    WriteAt(st, n - 1, 1, " Bcn: " + padTo(st.statusLine[st.currentStatus].mid(statusCol::Text), 73));
  else
    WriteAt(st, n - 1, 1, repeatChar(' ', 80));
  sc.box(0, (n - 3) * h, Screen::Width - 1, (n - 1) * h - 1, colour);
  // 8. Header, how heard and hourly counts of a station heard.
  if (slot != 0) {
    const std::string& header = st.stationHeader[slot];
    const int gt = instr(header, ">");
    WriteAt(st, n - 3, 18, gt > 0 ? padTo(mid(header, gt), 36) : repeatChar(' ', 36));
    WriteAt(st, n - 3, 8, left(header, 1));
    WriteAt(st, n - 3, 54, " Heard: " + hourlyCounts(st.stationHourly[slot], 6));
  }
  // 9. The frame of the call row and the line before the heard field.
  sc.box(0, (n - 4) * h, Screen::Width - 1, (n - 3) * h, colour);
  sc.line(HeardSeparatorX, (n - 4) * h, HeardSeparatorX, (n - 3) * h, colour);
  // 10-11.
  if (hooked)
    ShowPrompt(st, HookedPrompt, HookedColour);
  else
    ShowPrompt(st, "", 0);
  // The distance readout on the map, the message window at its foot or not.
  if (left(st.screenMode, 3) == " MP" && !st.textScreenMode) RangeRings(st, 0);
  return rec.at(col::Type);
}

void StepToStation(State& st) {
  const std::string key = st.lastCommandKey;
  const bool forward = key == ">" || key == ".";
  const bool backward = key == "<" || key == ",";
  // Each slot is tried at most once; the keys that skip go on past stations
  // outside the plotting window, the others stop at the next slot.
  const int tries = st.stationCount + 1;
  int drawn = 0;
  for (int t = 1;; ++t) {
    if (st.stepStation > st.stationCount) st.stepStation = 0;
    if (st.stepStation < 0) st.stepStation = st.stationCount;
    drawn = 0;
    PlotStation(st, 0, st.stepStation, "", 0, 0, drawn);
    if (drawn == -1 || !(forward || backward) || t >= tries) break;
    st.stepStation += forward ? 1 : -1;
  }
  SendNmeaPosition(st, st.stepStation, 0);
  ShowStationData(st, st.stepStation);
  if (drawn != -1) ShowPrompt(st, OffScreenNote, HookedColour);
}

}  // namespace tarvo
