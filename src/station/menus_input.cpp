// The INPUT menu, its MY submenu and the own status entry.
#include <cmath>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "features/features.h"
#include "map/commit_station.h"
#include "map/geometry.h"
#include "station/command_menus.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double MilesPerDegree = 70;  // the alarm radius is kept in degrees

// MY "Heading": the course field of the own record (columns 38-40), with a
// "/" and speed after it when the record has no extension yet.
void ownHeading(State& st) {
  std::string typed;
  AskText(st, "", "Vehicle heading (End with M for magnetic)", false, &typed);
  const std::string t = trim(typed);
  if (t.empty()) return;
  const double heading = std::fmod(std::fabs(val(t)), 360);
  Record80& own = st.stationLine[0];
  own.setMid(38, zeroFill(heading, 3));
  if (own.at(41) != '/') own.setMid(41, "/000");
  st.ownCourse = heading;  // relative DF bearings turn by it
}

// MY "Posit": the own position edited and committed.
void ownPosition(State& st) {
  Record80& own = st.stationLine[0];
  double lat = 0, lon = 0;
  parsePosition(own, lat, lon);
  const std::string table = padTo(own.mid(27, 1), 1);
  const std::string pos = askPosition(st, lat, lon, table == " " ? "/" : table);
  if (pos.size() != 18) return;
  own.setMid(19, pos);
  parsePosition(own, st.ownLat, st.ownLong);
  st.workLine = own;
  st.currentStation = 0;
  CommitStation(st);
}

// MY "Radar": the proximity alarm radius and which stations raise it.
void radarRange(State& st) {
  double miles = st.alarmRadius * MilesPerDegree;
  AskNumber(st, miles, "Radar range in miles (0 disables)");
  st.alarmRadius = std::fabs(miles) / MilesPerDegree;
  const std::string a = AskKey(st, "Alarm on RADAR stations only (R), ALL (A) or only NEW [ENTER]");
  st.radarOnly = a == "R" ? -1 : 0;
  st.alarmAll = a == "A" ? -1 : 0;
}

void myMenu(State& st) {
  const std::string a =
      AskKey(st, "INPUT MY:  BLTNgroups, MSGgroups, Heading,  Posit,  Radar,  Status");
  st.lastMenuAnswer = a;
  if (a == "B") {
    st.bulletinGroups = AskText(st, st.bulletinGroups, "Enter BULLETIN Group separated by commas");
  } else if (a == "M") {
    st.messageGroups = AskText(st, st.messageGroups, "Enter MSG groups separated by commas");
  } else if (a == "H") {
    ownHeading(st);
  } else if (a == "P") {
    ownPosition(st);
  } else if (a == "R") {
    radarRange(st);
  } else if (a == "S") {
    OwnStatusEntry(st);
  }
}

}  // namespace

void InputMenu(State& st) {
  const std::string a =
      AskKey(st, "INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos");
  st.lastMenuAnswer = a;
  if (a == "A") {
    AddObjectAtCursor(st);
  } else if (a == "D") {
    EnterDfReport(st);
  } else if (a == "P") {
    EnterPhg(st);
  } else if (a == "R") {
    SendResourceLine(st);
  } else if (a == "S" || a == "U") {
    PositionObject(st, a);
  } else if (a == "M") {
    myMenu(st);
  }
}

void OwnStatusEntry(State& st) {
  if (st.lockOption) return;
  ShowPrompt(st, " " + trimRight(st.statusLine[0].mid(statusCol::OwnText)), InfoColour);
  std::string typed;
  AskText(st, "", "Enter your STATUS text (or NONE)", false, &typed);
  if (trim(typed).empty()) return;
  refreshStamps(st);
  Record80& own = st.statusLine[0];
  own = padTo(call9(trimRight(st.stationLine[0].mid(col::Call, col::CallWidth))) + " " + st.localStamp, 17) + ">" +
        st.zuluStamp;
  own.setMid(statusCol::OwnText, typed);
  st.statusInterval = 8;
  st.statusNextDue = st.now();
  appendTraffic(st, own);
}

}  // namespace tarvo
