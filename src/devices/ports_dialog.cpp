// The ports set-up: which COM port carries the TNC, a telephone modem or the
// second device (GPS, LORAN, NMEA output or weather station), at what speed.
// What each COM port is on this PC comes from the host port mapping.
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

// A conflict restarts the questions; after this many in a row the device
// port is dropped, so a keyboard that keeps answering the same never hangs.
constexpr int ConflictRounds = 20;

int askPort(State& st, int current, const std::string& prompt) {
  double p = current;
  AskNumber(st, p, prompt);
  int n = roundEven(p);
  return (n >= 0 && n <= 4) ? n : 0;
}

int askBaud(State& st, int current, const std::string& prompt) {
  double b = current;
  AskNumber(st, b, prompt);
  return b >= 50 && b <= 1000000 ? roundEven(b) : current;
}

std::string portName(int port) { return port > 0 ? "COM" + numTextTrim(port) + ":" : "NONE"; }

// COM1 and COM3 share one interrupt, and so do COM2 and COM4.
bool portsConflict(int tnc, int device) {
  if (device == 0) return false;
  return device == tnc || tnc * device == 3 || tnc * device == 8;
}

void forgetDevice(State& st) {
  st.secondPort = 0;
  st.devicePortName = "NONE";
  st.secondDevice = "";
  st.gpsAttached = 0;
  st.weatherStationType = 0;
}

void askTnc(State& st) {
  st.tncPort = askPort(st, st.tncPort, "Enter TNC COM port (1,2,3,4 or 0 for none)");
  if (st.tncPort == 0) return;
  st.tncPresent = -1;
  st.transmitEnabled = -1;
  st.tncBaud = askBaud(st, st.tncBaud, "TNC baudrate");
  if (AskKey(st, "Band HF or VHF [VHF]") == "H") {
    st.hfBand = -1;
    st.unprotoPath = "";
  } else {
    st.hfBand = 0;
  }
  std::string t = AskKey(st, "Type of TNC (AEA, Dual-Pico, KANTRONICS, PacComm, TH-D7 or OTHER");
  st.tncType = t == "A" ? -1 : t == "D" ? 9 : t == "K" ? 3 : t == "P" ? 8 : t == "T" ? 4 : 0;
  if (t == "D")
    WriteArea(st, StatusRow2(st), 1, Screen::Columns,
              " U Must use alt-S-GPS-MODES-ESP now to set up ^E SWITCH");
  std::string d = AskKey(st, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
  st.dualBandTnc = d == "K" ? 1 : d == "A" ? 2 : 0;
}

void askWeatherStation(State& st) {
  st.weatherStationType = -1;
  st.secondBaud = 2400;
  st.gpsPeriod = 15;
  st.screenRate = 15;  // the weather station is read every 15 s
  std::string g =
      trim(AskText(st, "0", "RainGuage in 100ths, 10ths, .2mm or none (100,10,.2 or 0)"));
  st.rainGaugeSetting = g == "100" ? 100 : g == "10" ? 10 : (g == ".2" || g == "0.2") ? 127 : 0;
  if (AskKey(st, "Davis or Ultimeter [U]") == "D")
    st.weatherStationType = AskKey(st, "With Barometer(Y/N) [N]") == "Y" ? -4 : -5;
}

// The device on the second port; false when there is none after all.
bool askDevice(State& st) {
  std::string k = AskKey(st, "Type of device on COM" + numTextTrim(st.secondPort) +
                                 ": (Gps, Loran, OutGGA, WX)");
  if (k == "G" || k == "L") {
    st.gpsAttached = -1;
    st.secondDevice = k == "G" ? "GPS" : "LORAN";
    st.gpsRate = 180;
    st.secondBaud = askBaud(st, st.secondBaud, "Device baudrate");
  } else if (k == "O") {
    st.nmeaOutGga = -1;
    st.secondDevice = "GGA";
    st.gpsRate = 20;
    st.secondBaud = askBaud(st, st.secondBaud, "Device baudrate");
  } else if (k == "W") {
    st.secondDevice = "WX";
    askWeatherStation(st);
  } else if (k == "D") {
    st.secondBaud = askBaud(st, st.secondBaud, "Device baudrate");
  } else {
    st.secondPort = 0;
    st.devicePortName = "NONE";
    return false;
  }
  return true;
}

}  // namespace

void PortsDialog(State& st) {
  for (int round = 1;; ++round) {
    if (st.modemCallUp > 0) HangUpModem(st);
    st.io.serial.closeAll();
    st.modemCallUp = 0;
    st.modemPresent = 0;
    st.tncPresent = 0;
    st.transmitEnabled = 0;
    st.nmeaOutGga = 0;

    std::string mode = AskKey(st, "Operating Dual-ports, Modem-remote, or Single-port [S]");
    if (mode == "M") {
      st.tncBaud = 9600;
      st.tncPort =
          askPort(st, st.tncPort, "Modem must be COM1/2 (or 3 with IRQ4 or 4 with IRQ3)");
      if (st.tncPort != 0) st.modemPresent = -1;
    } else {
      askTnc(st);
    }
    if (mode != "D") {
      forgetDevice(st);
      break;
    }
    int device = askPort(st, st.secondPort, "Which other COMM port will TARVO use? (1,2,3,4 or 0)");
    // Refused before the device questions: the answers would be thrown away.
    if (portsConflict(st.tncPort, device)) {
      ShowTopNotice(st, "*** PORT CONFLICT ***", WarningColour);
      st.io.speaker->beep();
      if (round < ConflictRounds) continue;
      forgetDevice(st);
      break;
    }
    forgetDevice(st);
    st.secondPort = device;
    if (device != 0) {
      st.devicePortName = portName(device);
      if (askDevice(st)) RatesDialog(st);
    }
    break;
  }
  // The GPS set up in GPS MODES to share the TNC's port (HSP, ESP) keeps
  // it; with a modem or without a TNC there is nothing to share.
  if (st.modemPresent || st.tncPort == 0) st.hspMode = 0;
  if (st.hspMode != 0 && st.secondDevice.empty()) st.secondDevice = "HSP";
  st.tncPortName = portName(st.tncPort);
}

}  // namespace tarvo
