// The telephone modem on the TNC's channel: dial a remote service, log on,
// take the station data it sends (backup lines), hang up.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/serial.h"
#include "transmit/tnc_writer.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr const char* VersionCode = "X46";  // what the remote service knows us by
// The first entry of the telephone directory, dialled until another number
// has been.
constexpr const char* DefaultNumber = "555-0199";
constexpr int LogonColour = 15;

// Who we are and where we look: the four logon lines.
void sendLogon(State& st) {
  WriteTncLine(st, std::string("v,APR") + VersionCode + "," + numText(StationCapacity) + " , 50");
  WriteTncLine(st, "c," + numText(roundEven(st.cursorLat * 10)) + " ," +
                       numText(roundEven(st.cursorLong * 10)) + " ," + numText(st.mapRange));
  WriteTncLine(st, "p," + trimRight(st.stationLine[0].str()));
  WriteTncLine(st, "l," + trimRight(st.statusLine[0].str()));
}

bool startsWithOneOf(const std::string& line, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (line.rfind(word, 0) == 0) return true;
  return false;
}

// What a modem says when a call could not be made or has ended.
bool callEnded(const std::string& line) {
  return startsWithOneOf(line, {"NO CARRIER", "BUSY", "NO DIALTONE", "NO ANSWER"});
}

// The modem's own answers to its commands: not the remote's data.
bool modemAnswer(const std::string& line) {
  const std::string t = trimRight(line);
  return t.empty() || t == "OK" || t == "ERROR" || t == "RING" || startsWithOneOf(t, {"AT"});
}

std::string printable(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return out;
}

}  // namespace

void ModemDial(State& st) {
  if (!st.modemPresent) return;
  SerialService& ser = st.io.serial;
  ser.setModemControl(1, ser.modemControl(1) | 3);
  PacingDelay(st, 0.1);
  WriteTncLine(st, "ATV1");
  st.jobs.showSystemText(st, "TARVOtel.sys");
  st.textScreenMode = 0;  // the question and the notices must be seen over the directory
  const std::string def = st.dialNumber.empty() ? DefaultNumber : st.dialNumber;
  std::string typed;
  AskText(st, def, "Dial which Number", false, &typed);
  std::string number = trim(typed).empty() ? def : trim(typed);
  st.dialNumber = number;
  WriteTncLine(st, "ATDT" + number);
  ShowTopNotice(st, " Dialing..", QuestionColour);
  st.modemActivityTime = st.now();
  st.modemCallUp = 2;
  // The remote's lines are checked like a backup of another station: its
  // objects and messages do not become the operator's own.
  st.modemReading = BackupReading{};
  st.modemReading.mergeAllowed = true;
  st.modemReading.ownFile = false;
}

void ModemLine(State& st, const std::string& line) {
  st.modemActivityTime = st.now();
  WriteArea(st, st.textRows, 2, 78, printable(left(line, 78)));
  if (left(line, 7) == "CONNECT") {
    ShowTopNotice(st, " Logging on...", LogonColour);
    sendLogon(st);
    st.modemCallUp = 1;
    return;
  }
  if (st.modemCallUp <= 0) return;  // no call: nothing the modem says is data
  if (callEnded(line)) {
    st.modemCallUp = 1;
    HangUpModem(st);
    return;
  }
  if (modemAnswer(line)) return;
  if (st.jobs.applyModemLine(st, line) != 0) {
    st.modemCallUp = 1;
    HangUpModem(st);
    st.jobs.drawMessageWindow(st);
  }
}

void HangUpModem(State& st) {
  if (!st.modemPresent) return;
  SerialService& ser = st.io.serial;
  if (st.modemCallUp == 2) {
    // Dialled but no CONNECT seen: the call may be up all the same.
    sendLogon(st);
  } else {
    ShowCountdownBox(st, "Hanging up Modem", QuestionColour);
    PacingDelay(st, 1.1);
    WriteTncText(st, "+++");
    PacingDelay(st, 1.1);
    WriteTncLine(st, "ATH");
    PacingDelay(st, 0.1);
    ser.setModemControl(1, ser.modemControl(1) & ~1);
  }
  st.modemCallUp = std::max(0, st.modemCallUp - 1);
}

}  // namespace tarvo
