// The port modes: the port the TNC and GPS share through DTR, and the TNC
// terminal the operator types into directly.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/screen.h"
#include "platform/serial.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double GpsSideLimit = 2;  // seconds the GPS may hold the shared port
constexpr char ControlC = 3, ControlE = 5, Backspace = 8, Escape = 27;

// Empties both the port's waiting bytes and the partial text kept in tncInput, so a fragment from
// before a switch is not joined to what comes after it.
void discardTncInput(State& st) {
  SerialService& ser = st.io.serial;
  int n = ser.waiting(1);
  if (n > 0) ser.read(1, n);
  st.tncInput.clear();
}

// The terminal's exchange until Escape (or Alt-X, which leaves the TNC as
// it stands, or the idle limit); true when it ended by Alt-X.
bool terminalLoop(State& st, const std::string& kind) {
  SerialService& ser = st.io.serial;
  Screen& sc = st.io.screen;
  const double idleLimit = 240 + (st.hfBand ? 120 : 0);
  // Only a key restarts this timer. Output from the TNC does not, so a busy channel cannot keep an
  // unattended terminal open.
  double lastKey = st.now();
  std::string previous;
  const std::string altX = extendedKey(scan::altLetter('X'));
  for (;;) {
    int n = ser.waiting(1);
    if (n > 0) {
      // previous holds the last key typed, not the last character received, so after a Backspace
      // each "\" stays hidden until another key is pressed.
      for (char c : ser.read(1, n)) {
        // A TNC echoes a Backspace as "\" on some models: not shown.
        if (c == '\\' && previous == std::string(1, Backspace)) continue;
        sc.print(std::string(1, c), false);
      }
    }
    std::string key = st.io.display->inkey();
    if (key.empty()) {
      if (elapsed(st.now(), lastKey) > idleLimit) return false;
      st.io.clock->sleep(0.02);
      continue;
    }
    lastKey = st.now();
    if (key == altX) return true;
    if (key == std::string(1, Escape)) return false;
    // F8 can always bring the port back from the GPS, but hands it over only for kind "G" or when
    // a sharing mode is set.
    if (key == extendedKey(scan::F8)) {
      if (st.hspOnGps) SharedPortToTnc(st);
      else if (kind == "G" || st.hspMode != 0) SharedPortToGps(st);
      continue;
    }
    // Extended keys are longer than one character and are not sent to the TNC.
    if (key.size() == 1) {
      ser.write(1, key);
      if (key[0] == Backspace) sc.print("\x1D\x16\x1D", false);
    }
    previous = key;
  }
}

}  // namespace

void SharedPortToGps(State& st) {
  SerialService& ser = st.io.serial;
  if (st.hspMode == -2) {
    ser.write(1, std::string(1, ControlE));
  } else {
    // Clears bit 0 (DTR) and leaves the other control lines as they were: 3 becomes 2.
    ser.setModemControl(1, ser.modemControl(1) & ~1);
  }
  st.hspOnGps = -1;
  st.hspToGpsTime = st.now();
  ShowCountdownBox(st, "Toggling for NMEA...", GpsColour);
}

// Raises DTR and RTS together. The input is discarded only after the pause, so the tail of a GPS
// sentence is not taken for TNC text.
void SharedPortToTnc(State& st) {
  SerialService& ser = st.io.serial;
  ser.setModemControl(1, ser.modemControl(1) | 3);
  st.hspOnGps = 0;
  ShowCountdownBox(st, "HSP returned to TNC...", WarningColour);
  st.hspToTncTime = st.now();
  PacingDelay(st, 0.1);
  discardTncInput(st);
}

// Makes at most one switch per call, timed from the stamps the two switch functions set. With a
// screenRate of 15 the TNC keeps the port for just over 15 s, then the GPS for just over 2 s.
// hspMode is not tested here.
void HighSpeedPortStep(State& st) {
  if (!st.io.serial.isOpen(1)) return;
  if (!st.hspOnGps) {
    if (elapsed(st.now(), st.hspToTncTime) > st.screenRate) {
      // The VIEW page shows the TNC's lines: the port stays with the TNC.
      if (st.screenMode == "VIEW") st.hspToTncTime = st.now();
      else SharedPortToGps(st);
    }
  } else if (elapsed(st.now(), st.hspToGpsTime) > GpsSideLimit) {
    SharedPortToTnc(st);
    ShowCountdownBox(st, "HSP PORT TIME OUT...", QuestionColour);
  }
}

void ConnectNotice(State& st, const std::string& line, const std::string& kind) {
  TncTerminal(st, kind, line);
}

// Holds the program in terminalLoop until the operator leaves or the idle limit passes. The start
// of line decides whether the TNC is first set up for typing.
void TncTerminal(State& st, const std::string& kind, const std::string& line) {
  if (!st.tncPresent && !st.modemPresent) return;
  SerialService& ser = st.io.serial;
  Screen& sc = st.io.screen;
  if (kind == "G") SharedPortToGps(st);
  else if (st.hspOnGps) SharedPortToTnc(st);
  const bool connected = left(line, 8) == "*** CONN";
  if (connected && st.cwEnabled) SendMorse(st, "QRV");
  if (connected || left(line, 8) == "Entering") {
    // Control-C brings the TNC back to command mode; without it the lines below would go out as
    // text.
    ser.write(1, std::string(1, ControlC));
    PacingDelay(st, 0.1);
    st.textScreenMode = -1;
    UseTextPage(st);
    sc.clear();
    sc.print(line);
    sc.locate(3, 1);
    WriteTncLine(st, "FLOW on");
    WriteTncLine(st, "BK off");
    WriteTncLine(st, "Echo ON");
    // K comes last because it enters converse mode, where further commands would be sent to the
    // connected station.
    if (connected) {
      PacingDelay(st, 0.2);
      WriteTncLine(st, "K");
    }
    sc.print("***  TARVO is suspended.   Hit F8 to toggle HSP.   To restore   TARVO, hit ESC  ***");
  } else {
    st.textScreenMode = -1;
    UseTextPage(st);
  }
  PacingDelay(st, 0.01);
  discardTncInput(st);
  const bool leftAsIs = terminalLoop(st, kind);
  // After Alt-X these commands are skipped, so a connection stays up. Otherwise D disconnects, and
  // CONV comes last because the TNC takes later lines as text.
  if (!leftAsIs) {
    ser.write(1, std::string(1, ControlC));
    PacingDelay(st, 0.1);
    for (const char* command : {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}) WriteTncLine(st, command);
  }
  if (kind == "G" || st.hspOnGps) SharedPortToTnc(st);
  st.tncMaybeConnected = -1;
}

void DeviceTerminal(State& st) {
  SerialService& ser = st.io.serial;
  Screen& sc = st.io.screen;
  if (st.secondDevice.empty() || !ser.isOpen(2)) {
    ShowTopNotice(st, "COMM port not activated for that device...", InfoColour);
    return;
  }
  st.textScreenMode = -1;
  UseTextPage(st);
  const int bottom = st.textRows;
  sc.locate(bottom, 41);
  sc.print("[ ***  Hit ESC to return to TARVO *** ]", false);
  int echoColumn = 1;
  // Like the TNC terminal, an unattended terminal gives the station back.
  const double idleLimit = 240;
  double lastKey = st.now();
  for (;;) {
    int n = ser.waiting(2);
    if (n > 0) sc.print(ser.read(2, n), false);
    std::string key = st.io.display->inkey();
    if (key.empty()) {
      if (elapsed(st.now(), lastKey) > idleLimit) break;
      st.io.clock->sleep(0.02);
      continue;
    }
    lastKey = st.now();
    if (key == std::string(1, Escape)) break;
    // Extended keys are dropped here, but they have already restarted the idle timer.
    if (key.size() != 1) continue;
    ser.write(2, key == "\r" ? std::string("\r\n") : key);
    if (key == "\r") {
      echoColumn = 1;
      continue;
    }
    // Typed keys are echoed on the bottom row only; the 81st goes back to column 1 and overwrites.
    if (echoColumn > 80) echoColumn = 1;
    sc.locate(bottom, echoColumn);
    sc.print(key, false);
    echoColumn += 1;
  }
  sc.clear();
  sc.print("Enter next TARVO command...");
}

}  // namespace tarvo
