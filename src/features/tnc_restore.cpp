// The TNC handed back at quit: its beacon carries the station's position at
// a slow rate, a gateway path is removed, and the operator's own settings
// from SYSTEM\RESTORE.TNC are sent again.
#include <string>
#include <vector>

#include "features/features.h"
#include "ui/prompt_line.h"
#include "core/state.h"
#include "core/text.h"
#include "transmit/tnc_writer.h"
#include "ui/list_pages.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

const char* const RestoreFileName = "SYSTEM\\RESTORE.TNC";
constexpr double DefaultBeaconMinutes = 30;

void printLines(State& st, int row, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) WriteAt(st, row + static_cast<int>(i), 1, lines[i]);
}

}  // namespace

void RestoreTnc(State& st, const std::string& quitKey) {
  if (st.tncPort == 0) return;  // no TNC to hand back
  Screen& sc = st.io.screen;
  // 1. Command mode, and the plain text screen for what follows.
  st.io.serial.write(1, "\x03");
  PacingDelay(st, 0.1);
  UseTextPage(st);
  UseTextColour(st);
  sc.clear();
  st.textScreenMode = -1;
  // 2.
  printLines(st, 2,
             {" Current data is saved in  MAX-UP.BK  for re-Load using  FILE-LOAD.  To also",
              " save a Track History and Beacon log, you must give a name other than MAX-UP",
              " or do a FILE-SAVE before you Quit, so that unique BK, LOG and HST files are",
              " saved. "});
  // 3. The beacon period, asked only when quitting with Q.
  WriteAt(st, st.textRows - 5, 1,
          " TARVO will enable your TNC BText, with your position every 30 minutes (180)..");
  double minutes = DefaultBeaconMinutes;
  if (quitKey == "Q") {
    st.textScreenMode = 0;  // the question must be visible
    AskNumber(st, minutes, "To SILENCE your BText, enter 0.  Or enter a new value");
    st.textScreenMode = -1;
    if (!(minutes >= 0)) minutes = DefaultBeaconMinutes;
  }
  // 4. Kantronics TNCs count beacon periods in minutes, the others in tens
  // of seconds.
  const bool minutesTnc = st.tncType == 3 || st.dualBandTnc == 1;
  WriteTncLine(st, "B E" + numText(minutesTnc ? minutes : minutes * 6));
  // 5.
  if (!st.hfBand && instr(st.unprotoPath, "GATE") > 0) WriteTncLine(st, "UN APRS VIA RELAY");
  // 6. The operator's own settings; comment lines start with "*".
  WriteAt(st, st.textRows - 8, 1, "Wait while using RESTORE.TNC to restore TNC parameters...");
  std::vector<std::string> lines;
  if (st.io.files.exists(RestoreFileName) && st.io.files.readLines(RestoreFileName, lines)) {
    for (const std::string& l : lines) {
      if (trim(l).empty() || l[0] == '*') continue;
      WriteTncLine(st, l);
    }
  }
  // 7.
  WriteTncLine(st, st.tncType == -1 ? "ALFD ON" : "AUTOLF ON");
  // 8.
  const int row = st.textRows - 8;
  printLines(st, row,
             {" TARVO  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
              " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
              " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
              " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. "});
  sc.box(0, (row - 1) * st.cellHeight, Screen::Width - 1, (row + 3) * st.cellHeight, WarningColour);
  // 9. The serial ports were never re-addressed on this host: nothing to put
  // back. The backup-name question that may follow must be visible here.
  st.textScreenMode = 0;
}

}  // namespace tarvo
