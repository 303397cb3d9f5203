// DX-cluster spots heard, and the operator's own resource line in the same
// list.
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "transmit/tnc_setup.h"
#include "transmit/tnc_writer.h"
#include "ui/prompt_line.h"

namespace tarvo {

void ReceiveDxSpot(State& st) {
  st.dxIndex += 1;
  if (st.dxIndex > DxLines - 1 || st.dxIndex < 1) st.dxIndex = 1;  // slot 0 is the own line
  st.dxLine[st.dxIndex] = mid(st.rx.line, st.rx.infoStart + 7, 70);
}

void SendResourceLine(State& st) {
  const std::string name = AskText(st, "", "NAME (10)");
  const std::string first = AskText(st, "", "1st (10)");
  const std::string second = AskText(st, "", "2nd (10)");
  const std::string third = AskText(st, "", "3rd (10)");
  const std::string fourth = AskText(st, "", "4th (5)");
  std::string line = padTo(padTo(st.stationLine[0].mid(col::Call, col::CallWidth), 9) + ">", 70);
  setMid(line, 11, padTo(first, 10));
  setMid(line, 21, padTo(name, 10));
  setMid(line, 34, padTo(second, 10));
  setMid(line, 44, padTo(third, 10));
  setMid(line, 65, padTo(fourth, 5));

  // The resource goes out to the destination RESORC; the TNC gets its own
  // destination back afterwards.
  const std::string kept = st.unprotoCommand;
  st.unprotoCommand = "UN RESORC";
  InitialiseTnc(st, 0);
  PacingDelay(st, 1);
  SendToTnc(st, 1, "DX de " + line);
  PacingDelay(st, 4);
  st.unprotoCommand = kept;
  InitialiseTnc(st, 0);
  st.dxLine[0] = line;
}

}  // namespace tarvo
