// Weather alarms: the limits a weather report heard near the map centre is
// held against, their settings line, and the WX menu that reaches them.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/position_text.h"
#include "devices/devices.h"
#include "features/features.h"
#include "map/map_overlays.h"
#include "transmit/next_transmissions.h"
#include "transmit/tnc_writer.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr int AlarmColour = 12;

// A number field of a report: digits, perhaps behind a minus sign.
bool readsAsNumber(std::string_view s) {
  if (s.empty()) return false;
  bool digit = false;
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') digit = true;
    else if (!(k == 0 && s[k] == '-')) return false;
  }
  return digit;
}

// Column of the first letter (either case) at or after column from; 0 when
// there is none.
int letterFrom(std::string_view s, int from, char letter) {
  const char lower = static_cast<char>(letter - 'A' + 'a');
  for (size_t k = static_cast<size_t>(from - 1); k < s.size(); ++k)
    if (s[k] == letter || s[k] == lower) return static_cast<int>(k) + 1;
  return 0;
}

// The limits on the second-lowest text row, the first at column first and
// the others spaced as given.
void showLimits(State& st, const std::vector<int>& columns) {
  const int row = st.io.screen.textRows() - 1;
  WriteAt(st, row, 1, padTo(" WEATHER ALARMS: ", Screen::Columns - 1));
  const double values[4] = {st.highTempLimit, st.lowTempLimit, st.rainLimit, st.windAlarmThreshold};
  for (int k = 0; k < 4; ++k) WriteAt(st, row, columns[k], numText(values[k]));
  WriteAt(st, row, columns[3] + 5, "Range:" + numText(st.alarmRange));
  BoxCells(st, row, 1, Screen::Columns - 1, 11);
}

// WX CALLSIGN FORMATS: what the labels beside the symbols show.
void labelFormats(State& st) {
  const std::string a = AskKey(st, "CALLSIGN FORMATS:  Callsigns, Baro, Temps, Winds, Spd/alt, None");
  const std::string keys = "CBTWS";
  const int codes[5] = {0, 8, 9, 1, 3};
  if (a == "N") {
    st.labelsOn = 0;
    return;
  }
  const int k = a.size() == 1 ? instr(keys, a) : 0;
  if (k == 0) return;
  st.labelFormat = codes[k - 1];
  st.labelsOn = -1;
}

// WX DISPLAYS: the weather-only map and the warning areas; true when the
// map wants redrawing (not after circling, which draws on the map shown).
bool weatherDisplays(State& st) {
  const std::string a = AskKey(st, "WX DISPLAYS:  JustWXalways, No-countys, Show-countys");
  if (a == "J") {
    st.wxOnlyMap = st.wxOnlyMap ? 0 : -1;
  } else if (a == "N") {
    st.warningAreasOn = st.warningAreasOn ? 0 : -1;
  } else if (a == "S") {
    circleMarkedLabels(st, 5);
    return false;
  }
  return true;
}

}  // namespace

int WeatherAlarmTest(State& st, std::string_view record, int colour) {
  double lat = 0, lon = 0;
  decode::recordLatLong(record, lat, lon);
  const double reach = st.alarmRange / 60;
  if (!(std::fabs(lat - st.mapCenterLat) < reach && std::fabs(lon - st.mapCenterLong) < reach)) return colour;

  const int t = letterFrom(record, col::Comment, 'T');
  if (t > 44 && t < 54) {
    const std::string_view temp = midView(record, t + 1, 3);
    const double degrees = val(temp);
    if (readsAsNumber(temp) && (degrees >= st.highTempLimit || degrees < st.lowTempLimit)) return AlarmColour;
  }
  const std::string_view speed = midView(record, 42, 3);
  if (midIs(record, 41, "/") && st.windAlarmThreshold != 0 && readsAsNumber(speed) &&
      val(speed) >= st.windAlarmThreshold)
    return AlarmColour;
  const int r = letterFrom(record, 49, 'R');
  if (r > 48 && r < 58) {
    const std::string_view tenths = midView(record, r + 1, 2);
    if (readsAsNumber(tenths) && val(tenths) >= st.rainLimit) return AlarmColour;
  }
  return colour;
}

bool WeatherAlarmSettings(State& st) {
  showLimits(st, {25, 31, 37, 43});
  const std::string a = AskKey(st, "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn");
  bool changed = true;
  if (a == "H") {
    AskNumber(st, st.highTempLimit, "High TEMP limit");
  } else if (a == "L") {
    AskNumber(st, st.lowTempLimit, "Low TEMP limit");
  } else if (a == "R") {
    AskNumber(st, st.rainLimit, "Rain limit in TENTHS");
  } else if (a == "W") {
    AskNumber(st, st.windAlarmThreshold, "Wind alarm threshold");
  } else if (a == "A") {
    AskNumber(st, st.alarmRange, "Range in miles");
  } else if (a == "Z") {
    st.rainSlots[7] = 9;  // both rain histories restart at the next reading
    changed = false;
  } else {
    if (st.alarmStation >= 0 && st.alarmStation <= st.stationCount)
      st.stationLine[st.alarmStation].setAt(col::Flag, ' ');
    st.alarmStation = -1;
  }
  showLimits(st, {28, 37, 43, 49});
  return changed;
}

bool WeatherAlarms(State& st) {
  if (MessageWindowShowing(st)) {  // the window's own W: when the lines go out next
    ShowNextTransmissions(st);
    return false;
  }
  const std::string a = AskKey(st, "WX:  Alarms>, Calls>, Displays>, Enter, Log, Metric, Query");
  if (a == "A") return WeatherAlarmSettings(st);
  if (a == "C") {
    labelFormats(st);
    return true;
  }
  if (a == "D") return weatherDisplays(st);
  if (a == "E") {
    if (st.lockOption) return false;
    ManualWeatherEntry(st);
    return true;
  }
  if (a == "L") {
    st.weatherLogOn = st.weatherLogOn ? 0 : -1;
    return false;
  }
  if (a == "M") {
    st.metricDisplay = st.metricDisplay ? 0 : -1;
    return true;
  }
  if (a == "Q") SendToTnc(st, 1, "?WX?");
  return false;
}

}  // namespace tarvo
