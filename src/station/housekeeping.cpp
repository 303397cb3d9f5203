// Housekeeping: every timer of the station other than the loop's own.
#include <cmath>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "features/features.h"
#include "features/view_page.h"
#include "files/backup.h"
#include "map/commit_station.h"
#include "map/map_draw.h"
#include "map/map_view.h"
#include "platform/clock.h"
#include "station/station.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/status_rows.h"

namespace tarvo {

namespace {

int currentLocalHour(State& st) { return st.io.clock->now().hour; }

void sharedBackup(State& st) {
  // Mode M only writes the shared file and mode S only reads it; with a value other than these two
  // nothing happens here.
  if (st.lanMode != "M" && st.lanMode != "S") return;
  if (elapsed(st.now(), st.lanBackupTime) <= st.lanPeriod) return;
  // The time is stamped before the file work, so an exception thrown by it does not bring the same
  // work back on the very next pass.
  st.lanBackupTime = st.now();
  st.fileName = st.lanDirectory + "\\MAX-UP.BK";
  if (st.lanMode == "M") {
    WriteBackup(st, st.fileName);
  } else {
    clearAll(st);
    LoadBackup(st, st.fileName);
    DrawMap(st);
  }
}

void netControlCycle(State& st) {
  if (st.netconSlot == 0 || elapsed(st.now(), st.netconTime) <= st.netconPeriod) return;
  // The search starts one past the last slot and wraps only here, not inside the loop. With 5
  // stations, slot 5 becomes 6 and then 1; if slot 3 is the first '*' record it is sent, and the
  // next period starts at 4. When no '*' lies between the start and the end, nothing is sent in
  // that period.
  st.netconSlot += 1;
  if (st.netconSlot > st.stationCount) st.netconSlot = 1;
  for (int i = st.netconSlot; i <= st.stationCount; ++i) {
    if (st.stationLine[i].at(col::Type) == '*') {
      st.netconSlot = i;
      // "X" forces this one object out; put back at once, so the transmit
      // pass of the same housekeeping does not force every own report too.
      const std::string key = st.lastCommandKey;
      st.lastCommandKey = "X";
      SendObjectOnce(st, i);
      st.lastCommandKey = key;
      break;
    }
  }
  st.netconTime = st.now();
}

// alarmStation is a slot number, where 0 is the own record and a negative value means no alarm.
// Forgetting the previous slot while there is none lets the same station centre the map again when
// it next raises the alarm.
void alarm(State& st) {
  if (st.alarmStation < 0) {
    st.previousAlarmStation = -1;
    return;
  }
  SoundAlarm(st);
  // The sound and the notice repeat on each housekeeping pass, but the map is centred and the
  // station hooked only when the alarm moves to another slot, so the operator can pan away
  // meanwhile.
  if (st.alarmStation != st.previousAlarmStation) {
    st.previousAlarmStation = st.alarmStation;
    st.currentStation = st.alarmStation;
    CentreMapOn(st, st.alarmStation);
    st.hookedStation = st.alarmStation;
  }
  ShowTopNotice(st, "HOOK or hit OPS-ALARMclear to silence ALARM", 12);
}

void delayedAck(State& st) {
  if (st.ackCountdown == 0) return;
  // The count steps by 5 per housekeeping pass, and its remainder tells the first sending from the
  // last. Starting at 1 it reaches 36 after seven passes, sends and restarts at 2; seven passes
  // later it is 37, sends again and stops at 0.
  st.ackCountdown += 5;
  if (st.ackCountdown > 32) {
    SelectPathSet(st, 1);
    SendToTnc(st, 1, st.ackText);
    st.ackCountdown = (st.ackCountdown == 36) ? 2 : 0;
  }
}

}  // namespace

void Housekeeping(State& st) {
  double now = st.now();
  // 1.
  st.housekeepingDue = now + st.randomFraction();
  refreshStamps(st);
  st.random.seed(static_cast<unsigned>(now * 1000));
  // 2. Net-minimize ends.
  if (st.netMinimizeTime != 0 && elapsed(now, st.netMinimizeTime) > 400 + st.currentStation) {
    // Zero marks the timer as off, so transmitting is switched on once. The wait is 400 seconds
    // plus the current slot number, for example 412 with slot 12.
    st.netMinimizeTime = 0;
    st.transmitEnabled = -1;
  }
  // 3.
  if (elapsed(now, st.lastHeard) > 9) st.channelBusy = 0;
  // 4. - 5.
  sharedBackup(st);
  netControlCycle(st);
  // 6. The hourly tick, when column 1 of the hour marks is not this hour.
  if (codeAt(st.stationHourly[0], 1) - 32 != currentLocalHour(st)) HourlyTick(st);
  // 7.
  alarm(st);
  // 8. Screen saver.
  if (st.screenSaverOn && elapsed(now, st.lastKeyTime) > 300 && !st.screenSaved) {
    st.io.screen.clear();
    st.io.screen.print("ScrnSaved...");
    st.screenSaved = -1;
  }
  // 9. Long idle.
  if (!st.textScreenMode && elapsed(now, st.lastKeyTime) > 9999 && st.io.clock->now().day != 1) {
    // Restarting the idle time makes the reorder wait another 9999 seconds instead of running on
    // every pass.
    st.lastKeyTime = now;
    if (st.stationCount > 16) OrderByTime(st);
    st.alarmStation = -1;
  }
  // 10. - 11.
  MidnightAndTransmissions(st);
  TransmitTiming(st);
  RefreshTopLine(st);
  RefreshStatusRows(st);
  // The TNC port's own news: a network link lost, or back.
  std::string linkNotice = st.io.serial.takeNotice(1);
  if (!linkNotice.empty()) ShowTopNotice(st, linkNotice, 12);
  // 12.
  st.bandFactor = st.hfBand ? 2 : 1;
  // 13.
  delayedAck(st);
  // 14.
  if (st.trafficWriteFlag) {
    st.trafficWriteFlag = false;
    WriteTrafficLog(st);
  }
  // 15.
  if (elapsed(now, st.lastLoadTime) >= 15) {
    st.lastLoadTime = now;
    ComputeChannelLoad(st);
  }
  // 16. Fading comes back two hours after a named backup was loaded.
  if (st.backupLoadedTime >= 0 && elapsed(now, st.backupLoadedTime) > 7200) {
    st.backupLoadedTime = -1;
    st.fadeTime = 120;
  }
  // 17.
  if (st.modemCallUp && elapsed(now, st.modemActivityTime) > 30) HangUpModem(st);
  // 18. Auto-answer brings the own status forward.
  if (st.autoAnswerOn && st.answerTriggerTime != 0 && elapsed(now, st.answerTriggerTime) < 9 &&
      now > 10) {
    st.answerTriggerTime = 0;
    st.statusInterval = 4;
    st.statusNextDue = now + 15 * st.randomFraction();
  }
}

void MidnightAndTransmissions(State& st) {
  double now = st.now();
  // The clock only runs backwards when the day rolls over or it is set back. A due time of 86395
  // would then lie almost a whole day ahead, so each one is replaced by its bare interval, counted
  // from midnight.
  if (now < st.midnightMark) {
    st.statusNextDue = st.statusInterval;
    st.positionNextDue = st.positionInterval;
    for (int i = 1; i <= st.outgoingCount; ++i) st.outgoingNextDue[i] = st.outgoingInterval[i];
    for (int i = 0; i <= st.stationCount && i < static_cast<int>(st.stationNextDue.size()); ++i)
      st.stationNextDue[i] = st.stationInterval[i];
    if (st.dailySaveOn) {
      // The clock has already rolled over, so the file name carries the new day: two digits each
      // for year, month and day.
      DateTime t = st.io.clock->now();
      std::string name = "BAKS\\MN" + zeroFill(t.year % 100, 2) + zeroFill(t.month, 2) +
                         zeroFill(t.day, 2) + ".BK";
      WriteBackup(st, name);
    }
  }
  st.midnightMark = now;
  // X gets one round of sending through even with the transmitter disabled. The key is cleared
  // right after, so the next pass is not forced as well.
  if (st.lastCommandKey == "X" || st.transmitEnabled) {
    SendOwnStatus(st);
    SendOwnPositions(st);
    SendOwnObjects(st);
    SendMessages(st);
  }
  st.lastCommandKey = "";
  if (st.redrawOn && elapsed(now, st.lastMapDraw) > st.redrawPeriod && st.screenMode != " MP")
    DrawMap(st);
}

void HourlyTick(State& st) {
  // 1. The path limit widens again.
  if (st.pathLimit > 27 && st.pathLimit < 52) st.pathLimit *= 1.04;
  // 2. Counts move one hour to the right.
  int hour = currentLocalHour(st);
  // The new mark goes in front and pushes the older ones right. Adding 32 keeps it printable: hour
  // 0 is a blank, hour 14 a '.'. The other rows get a blank in step, so columns stay aligned; a
  // gap of several hours still adds just one column.
  st.stationHourly[0] = std::string(1, static_cast<char>(hour + 32)) + st.stationHourly[0].str();
  for (int i = 1; i <= QuerySlot; ++i) st.stationHourly[i] = " " + st.stationHourly[i].str();
  // 3. A beam heading older than two hours is forgotten.
  if (st.beamHeadingTime >= 0 && elapsed(st.now(), st.beamHeadingTime) > 7200) {
    st.stationLine[0].setMid(col::Extension, padTo("Beam heading canceled after 2 hours", 43));
    st.beamHeadingTime = -1;
  }
  // 4. The tick line in the event ring; consecutive ticks share one line.
  if (st.eventIndex == 0) {
    st.eventIndex = 1;
  } else {
    int before = st.eventIndex > 1 ? st.eventIndex - 1 : MessageRows;
    // Column 6 holds the '*' of "TIME * TICK". When the newest two lines are both ticks the index
    // stays and the newest is overwritten, so a quiet run keeps its first and its latest tick.
    bool bothTicks = st.eventLine[st.eventIndex].at(6) == '*' && st.eventLine[before].at(6) == '*';
    if (!bothTicks) st.eventIndex += 1;
    if (st.eventIndex > MessageRows) st.eventIndex = 1;
  }
  DateTime t = st.io.clock->now();
  st.eventLine[st.eventIndex] = "TIME * TICK:" + dateText(t) + " " + timeText(t);
}

}  // namespace tarvo
