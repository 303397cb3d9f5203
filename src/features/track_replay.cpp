// Track replay: the positions of a track-history file, of a backup's station
// records or of the track memory drawn again one after another on the map.
#include <algorithm>
#include <string>
#include <vector>

#include "features/features.h"
#include "map/map_draw.h"
#include "ui/prompt_line.h"
#include "core/state.h"
#include "core/record.h"
#include "core/text.h"
#include "files/backup.h"
#include "map/geometry.h"
#include "map/map_view.h"
#include "map/plot_station.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr int ScratchSlot = 204;  // the replayed record is drawn from here
constexpr double StepDelay = 0.4;
constexpr int ReplayChannel = 6;

const char* const PauseNote = " PAUSE!  Hit (P) to continue ";

// The history-file chooser; false when nothing is to be replayed.
bool chooseFile(State& st, std::vector<std::string>& lines, bool& backup) {
  OpenPage(st, "OTHR", 1, 1);
  Screen& sc = st.io.screen;
  sc.locate(4, 1);
  sc.print("History files are saved on a FILES-SAVE cmd, or automatically after every 100");
  sc.print("posit's *IF*  CONTROLS-LOG is ON.   Filenames are  THddhhmm.hst.   Edit files");
  sc.print("together if needed.");
  sc.print("");
  PrintDirectory(st, "HSTS\\*.*");
  const std::string answer =
      trim(AskText(st, st.lastReplayFile, "Enter Track File above, or filename.BK from BAKS directory"));
  if (answer.empty()) return false;
  st.lastReplayFile = answer;
  backup = right(answer, 2) == "BK";
  const std::string name =
      backup ? completeName(answer, "BAKS", "BK") : completeName(answer, "HSTS", "HST");
  if (st.nmeaLogOn) {
    ShowPrompt(st, "Close NMEA LOG first.", WarningColour);
    return false;
  }
  if (!st.io.files.exists(name) || !st.io.files.readLines(name, lines)) {
    ShowPrompt(st, "FILE ERROR!", WarningColour);
    return false;
  }
  return true;
}

// The replay keys; false when the replay is to end.
bool replayKey(State& st, const std::string& key, double& delay) {
  if (key.empty()) return true;
  const std::string k = upper(key);
  if (k == "Q" || k == "\x1b") return false;
  if (k == " ") {
    DrawMap(st);
  } else if (k == "D") {
    st.dotMode = st.dotMode ? 0 : -1;
  } else if (k == "F") {
    delay /= 2;
  } else if (k == "S") {
    delay = std::min(delay * 2, 5.0);
  } else if (k == "P") {
    WriteAt(st, 1, 51, PauseNote);
    std::string next;
    while (!st.io.display->quitRequested()) {
      next = upper(st.io.display->inkey());
      if (next == "P" || next == "Q") break;
      st.io.pause(0.05);
    }
    WriteAt(st, 1, 51, repeatChar(' ', 29));
    return next != "Q";
  } else if (!ZoomKey(st, key)) {
    CursorKey(st, key);
  }
  return true;
}

}  // namespace

void ReplayTrack(State& st, int fromFile) {
  std::vector<std::string> records;
  bool backup = false;
  if (fromFile) {
    if (!chooseFile(st, records, backup)) return;
  } else {
    for (int i = 1; i < st.historyCount; ++i) records.push_back(st.historyLine[i].str());
  }
  // A backup replays its station records ("p," lines) and nothing else.
  if (backup) {
    std::vector<std::string> kept;
    bool started = false;
    for (const std::string& l : records) {
      const bool record = l.rfind("p,", 0) == 0;
      if (started && !record) break;
      if (record) {
        started = true;
        kept.push_back(l.substr(2));
      }
    }
    records.swap(kept);
  }
  const std::string track =
      upper(trim(AskText(st, "", "Enter one Call to TRACK, or hit ENTER to see all")));
  st.screenMode = " MP";
  st.textScreenMode = 0;
  DrawMap(st);
  const int savedDeadReckoning = st.deadReckoningOn;
  const int savedDotMode = st.dotMode;
  st.deadReckoningOn = 0;
  double delay = StepDelay;
  int trail = 0;
  for (std::string rec : records) {
    if (st.io.display->quitRequested()) break;
    if (mid(rec, 30, 1) == ".") rec = left(rec, 10) + mid(rec, 18);
    if (upper(left(rec, static_cast<int>(track.size()))) != track) continue;
    WriteAt(st, st.textRows, 1, padTo(rec, 79));
    st.stationLine[ScratchSlot] = rec;
    st.stationHeader[ScratchSlot] = " ";
    double lat = 0, lon = 0;
    parsePosition(rec, lat, lon);
    if (!track.empty()) {
      const double x = toScreenX(st, lon), y = toScreenY(st, lat);
      if (x < 0 || x >= Screen::Width || y < 0 || y >= st.screenLines) {
        st.mapCenterLat = lat;
        st.mapCenterLong = lon;
        DrawMap(st);
        trail = 0;
      }
    }
    int drawn = 0;
    PlotStation(st, trail, ScratchSlot, "", 0, 0, drawn);
    trail = track.empty() ? 0 : -1;
    const std::string key = st.io.display->inkey();
    if (!key.empty()) {
      st.cursorLat = lat;
      st.cursorLong = lon;
      if (!replayKey(st, key, delay)) break;
    }
    st.io.pause(delay);
  }
  st.stationLine[ScratchSlot].clear();
  CursorToCentre(st);
  st.deadReckoningOn = savedDeadReckoning;
  st.dotMode = savedDotMode;
}

}  // namespace tarvo
