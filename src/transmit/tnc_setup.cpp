// TNC initialisation at its levels, the band change and reading the
// unproto path back from the TNC.
#include "transmit/tnc_setup.h"

#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "transmit/tnc_reader.h"
#include "transmit/tnc_writer.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {



// Sends the lines of an initialisation file; false when it cannot be read
// (the error trap has reported it).
bool sendInitFile(State& st, const std::string& name) {
  std::vector<std::string> lines;
  if (!st.io.files.readLines(name, lines)) return false;
  for (const std::string& line : lines) {
    if (left(line, 1) == "*") continue;
    ShowPrompt(st, line, 0);
    WriteTncLine(st, line);
  }
  return true;
}

}  // namespace

std::string TncTypeWord(int tncType) {
  switch (tncType) {
    case -1: return "AEA";
    case 3: return "KAN";
    case 4: return "THD7";
    case 8: return "PACC";
    case 9: return "PICO";
    default: return "TAPR";
  }
}

std::string InitFileName(int tncType) { return "SYSTEM\\INIT" + TncTypeWord(tncType) + ".TNC"; }

void SetUnprotoCommand(State& st) {
  if (!st.altNetAddress.empty())
    st.unprotoCommand = "UN " + st.altNetAddress;
  else if (st.specialMode)
    st.unprotoCommand = "UN SPCL";
  else
    st.unprotoCommand = "UN " + st.destinationCall;
}

void InitialiseTnc(State& st, int level) {
  if (st.modemPresent) {
    PacingDelay(st, 1);
    WriteTncLine(st, "ATV1");
    return;
  }
  if (st.zipLanMode) return;
  ShowPrompt(st, "* Initializing TNC *", 14);
  st.io.serial.write(1, std::string(3, TncBreakCharacter));
  PacingDelay(st, 1.1);
  // Level 1 is the start-up initialisation: the TNC gets the configured path.
  if (level == 1) st.tncPath = st.unprotoPath;
  if (level >= 1) {
    std::string name = InitFileName(st.tncType);
    if (level > 99) name = AskText(st, name, "Enter INIT file");
    if (!sendInitFile(st, name)) return;
  }
  WriteTncLine(st, "");
  WriteTncLine(st, st.unprotoCommand + st.tncPath);
  WriteTncLine(st, "MYCALL " + ownCallOf(st));
  const bool aea = st.tncType == -1;
  if (st.hfBand) {
    if (st.dualBandTnc == 1) {
      WriteTncLine(st, "~a");
    } else if (st.dualBandTnc == 2) {
      WriteTncLine(st, "|0");
    } else if (aea) {
      WriteTncLine(st, "HBAUD 300");
      WriteTncLine(st, "VHF off");
    }
    WriteTncLine(st, "MAX 1");
    WriteTncLine(st, "AX25 off");
  } else {
    if (st.dualBandTnc != 0) WriteTncLine(st, "|A");
    if (st.dualBandTnc != 2 && aea) {
      WriteTncLine(st, "HBAUD 1200");
      WriteTncLine(st, "VHF on");
    }
  }
  std::string alias = st.hfBand ? st.hfAlias : st.vhfAlias;
  if (st.dualBandTnc != 0) alias = st.hfAlias + "/" + st.vhfAlias;
  WriteTncLine(st, "MYA " + alias);
  WriteTncLine(st, "conv");
  ShowPrompt(st, "", 0);
  st.digipeatCheckTime = st.now() - 3.5;
}

void ChangeBand(State& st, const std::string& key) {
  const std::string k = upper(key);
  if (k == "2") {
    st.twoPortSwitch = st.twoPortSwitch ? 0 : -1;
    return;
  }
  if (k != "H" && k != "V") return;
  const std::string before = st.unprotoPath;
  if (k == "H") {
    st.hfBand = -1;
    if (mid(st.unprotoPath, 6, 5) == "RELAY") st.unprotoPath.clear();
  } else {
    st.hfBand = 0;
    if (st.unprotoPath.empty()) st.unprotoPath = " VIA RELAY";
  }
  const bool pathChanged = st.unprotoPath != before;
  // The TNC is told the new path with the re-initialisation.
  if (pathChanged) st.tncPath = st.unprotoPath;
  if (st.dualBandTnc != 0 || st.tncType == -1 || pathChanged) InitialiseTnc(st, 0);
}

void DiscardTncEcho(State& st) {
  if (!st.tncPresent) return;
  PacingDelay(st, 0.02);
  int n = st.io.serial.waiting(1);
  std::string got = n > 0 ? st.io.serial.read(1, n) : "";
  // A device that answers at once has its echo among lines it received
  // meanwhile (a busy network feed): those go on to the intake.
  int heard = 0;
  if (st.io.serial.answersAtOnce(1)) st.tncInput += HeardLinesOf(got, heard);
}

void ReadPathBack(State& st) {
  DiscardTncEcho(st);
  st.tncInput.clear();
  WriteTncLine(st, "UN ");
  std::string line = ReadTncLine(st, 1);
  if (line.size() < 8) line = ReadTncLine(st, 1);  // the first was the echo
  int p = instr(7, upper(line), "VIA") - 1;
  st.unprotoPath = (p >= 12 && p <= 20) ? mid(line, p) : "";
}

}  // namespace tarvo
