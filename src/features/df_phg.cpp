// DF bearings entered for the own station, its PHG or DFS extension, and the
// PLOTS entries that draw the PHG circles and the DF footprint.
#include "features/df_phg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "features/features.h"
#include "map/map_draw.h"
#include "map/plot_station.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// Truncates instead of rounding, so 3.9 gives 3, and caps at 9. The negated test also sends NaN to
// 0, and the cap is applied before the cast so that a huge value cannot overflow int.
int digit(double v) {
  if (!(v >= 1)) return 0;
  return v >= 9 ? 9 : int(v);
}

// Writes a PHG or DFS extension into the record.
void writeExtension(std::string& r, const std::string& ext) {
  if (r[col::Symbol - 1] == 'l') return;  // areas keep their area data
  std::string head = mid(r, 38, 3);
  // Column 41 holds "/" in a course/speed pair such as "090/012". That pair or an older PHG or DFS
  // is overwritten in place; any other text is comment and moves to column 46 to make room.
  if (head != "PHG" && head != "DFS" && r[40] != '/') {
    std::string rest = mid(r, 38);
    r = padTo(left(r, 45) + rest, Record80::width);
  }
  setMid(r, 38, ext + "/");
}

// Asks the four values of a PHG (dfs false) or DFS report; returns the
// extension text.
std::string askExtension(State& st, bool dfs) {
  // The defaults offered encode to "PHG3130": root of 10 watts, 20 feet, 3 dB, omni. For DFS they
  // give "DFS0130".
  double p = dfs ? 0 : 10, h = 20, g = 3, d = 0;
  int pd;
  if (dfs) {
    AskNumber(st, p, "Signal strength 0-9 (0 = not heard)");
    pd = digit(std::fabs(p));
  } else {
    AskNumber(st, p, "XMIT power in watts");
    pd = PhgPowerDigit(p);
  }
  AskNumber(st, h, "Height-Above-Average-Terrain in feet");
  AskNumber(st, g, "Antenna GAIN in dB");
  AskNumber(st, d, "Direction of your best horizon (0=omni, 360=north, etc)");
  return std::string(dfs ? "DFS" : "PHG") + char('0' + pd) + char('0' + PhgHeightDigit(h)) +
         char('0' + PhgGainDigit(g)) + char('0' + PhgDirectionDigit(d));
}

}  // namespace

// Example: "350R" on an own course of 20 gives 370, which becomes 10. A result of 360 stays 360,
// so north remains distinct from 0, which EnterDfFields takes as no bearing.
int DfBearing(const std::string& answer, double ownCourse, double variation, bool& zeroCourse) {
  zeroCourse = false;
  std::string a = upper(trim(answer));
  double v = val(a);
  char last = a.empty() ? ' ' : a.back();
  if (last == 'R') {
    if (ownCourse == 0) {
      zeroCourse = true;
      return 0;
    }
    v += ownCourse;
  } else if (last == 'M') {
    v += variation;
  }
  if (!std::isfinite(v)) return 0;
  // Brings the value below 720 first, so that the single subtraction of 360 that follows is
  // enough: 1090 becomes 370 and then 10.
  v = std::fmod(v, 720);
  if (v > 360) v -= 360;
  if (v < 0) v = 0;
  return int(v);
}

// 50 watts has a root of 7.07 and gives 7; 81 watts and more give 9. Negative input is raised to 0
// before the root.
int PhgPowerDigit(double watts) { return digit(std::sqrt(std::max(watts, 0.0))); }

// Each step doubles the height: 20 feet gives 1, 40 gives 2, 5120 and above 9. Heights of zero or
// less return early because they have no logarithm.
int PhgHeightDigit(double feet) {
  if (!(feet > 0)) return 0;
  double code = std::round(std::log2(feet / 10));
  return code < 0 ? 0 : code > 9 ? 9 : int(code);
}

int PhgGainDigit(double db) { return digit(db); }

int PhgDirectionDigit(double degrees) {
  if (!(degrees >= 1)) return 0;
  double code = std::round(degrees / 45);
  return code > 9 ? 9 : int(code);
}

void EnterPhg(State& st) {
  std::string r = st.stationLine[0].str();
  writeExtension(r, askExtension(st, false));
  st.stationLine[0] = r;
}

bool EnterDfFields(State& st, std::string& r) {
  r = padTo(r, Record80::width);
  std::string typed = AskText(st, "0", "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)");
  // Only an empty answer or one made of zeros means omni. "0R" and "0M" also have the value 0 but
  // go on as bearings, so "0R" on a course of 90 gives 90.
  if (val(typed) == 0 && trim(typed).find_first_not_of("0") == std::string::npos) {
    writeExtension(r, askExtension(st, true));
    // Starts on the "/" that closes the extension in column 45 and blanks the bearing fields up to
    // column 53, so the comment begins at column 54 in both DF forms.
    setMid(r, 45, "/       /");
    return false;
  }
  bool zeroCourse = false;
  int bearing = DfBearing(typed, st.ownCourse, st.magVariation, zeroCourse);
  if (zeroCourse) {
    ShowPrompt(st, "Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!", 12);
    st.io.speaker->beep();
    st.io.clock->sleep(2);
  }
  std::string b = zeroFill(bearing, 3);
  if (b == "000") return false;
  std::string q = AskKey(st, "Enter Quality (1 to 8) [8]");
  if (q.empty()) q = "8";
  if (q.size() != 1 || q[0] < '0' || q[0] > '9') q = "?";
  // The small addend keeps an exact power of two from truncating one too low: a range of 32 gives
  // 5.
  int range = int(std::log2(std::max(st.mapRange, 1.0)) + 0.00001);
  std::string rangeDigit = left(std::to_string(range), 1);
  r[col::Symbol - 1] = '\\';
  // Bearing 90, map range 32 and Enter for the quality give "/090/958/DFreport", with "DFreport"
  // starting at column 54.
  setMid(r, 45, "/" + b + "/9" + rangeDigit + q + "/DFreport");
  return true;
}

void EnterDfReport(State& st) {
  std::string r = st.stationLine[0].str();
  const bool bearing = EnterDfFields(st, r);
  st.stationLine[0] = r;
  // The record is stored in either case, but only a written bearing makes the position due at once
  // and sets its interval to 5.
  if (!bearing) return;
  st.positionNextDue = st.now();
  st.positionInterval = 5;
  st.beamHeadingTime = st.now();
}

std::vector<int> DfsSignalOrder(int level) {
  if (level == 0) return {0};
  std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  if (level != 1) order.push_back(0);
  return order;
}

// The table is scanned once per signal strength, since the drawing order follows strength and not
// slot. Slot 0, the own station, is included. phgMode must be 2 before the plotting starts and is
// left at 3, not put back to its earlier value.
void DfsPlotPass(State& st, int level) {
  st.phgMode = 2;
  const int last = std::min(st.stationCount, StationCapacity);
  for (int signal : DfsSignalOrder(level)) {
    for (int i = 0; i <= last; ++i) {
      const Record80& r = st.stationLine[i];
      if (r.mid(col::Extension, 3) != "DFS" || r.at(col::Extension + 3) != char('0' + signal))
        continue;
      int drawn = 0;
      PlotStation(st, 0, i, "", signal, 0, drawn);
    }
  }
  st.phgMode = 3;
}

void DfPlotMenu(State& st) {
  const std::string a = AskKey(st, "DF PLOTS:   Omni, Heard, Notheard");
  if (a.empty() || a == "F") return;
  // Keys other than H and N fall to -1, which plots heard and not heard reports alike.
  const int level = a == "H" ? 1 : a == "N" ? 0 : -1;
  st.overlayDraw = 1;  // the footprint goes over the picture on the screen
  DrawMap(st);
  DfsPlotPass(st, level);
}

void PhgPlotMenu(State& st) {
  st.phgMode = -1;
  DrawMap(st);
}

}  // namespace tarvo
