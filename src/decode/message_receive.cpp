// Messages heard: whom they are for, the incoming list, acknowledgements,
// rejections and the automatic answer.
#include <algorithm>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr int IncomingKept = MessageRows - 1;  // rows the incoming list may use, less the outgoing
constexpr int LogPrinterMessages = 2;           // printMode bit of messages

bool endsWith(const std::string& s, const std::string& tail) {
  return right(s, static_cast<int>(tail.size())) == tail && s.size() >= tail.size();
}

// The text of a message line up to its "{" number (searched in its last 6
// characters), as the window shows it and the traffic log keeps it.
std::string beforeNumber(const std::string& line) {
  const int from = std::max(1, static_cast<int>(line.size()) - 5);
  const int brace = instr(from, line, "{");
  return brace > 0 ? left(line, brace - 1) : line;
}

// Incoming lines the window has room for beside the outgoing ones.
int incomingRoom(const State& st) { return IncomingKept - std::clamp(st.outgoingCount, 0, MessageRows); }

// An acknowledgement key as the sending half matches it: a number and "}".
std::string ackKey(const std::string& text) {
  std::string key = trimRight(text);
  if (mid(key, 3, 1) == "}") key = left(key, 3);
  if (right(key, 1) != "}") key += "}";
  return key;
}

// A call sign without its "-" SSID.
std::string_view baseCall(std::string_view call) { return call.substr(0, call.find('-')); }

// Whether a (in capitals) and b are the same once b's letters are capitals.
bool sameInCapitals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const char c = b[k] >= 'a' && b[k] <= 'z' ? static_cast<char>(b[k] - 'a' + 'A') : b[k];
    if (a[k] != c) return false;
  }
  return true;
}

}  // namespace

void StoreIncoming(State& st, const std::string& line, const std::string& messageLine,
                   std::string& ackText, const std::string& number, const std::string& replyAck,
                   const std::string& sender) {
  int dup = 0;
  st.incomingCount = std::clamp(st.incomingCount, 0, MessageRows);
  for (int i = 1; i <= st.incomingCount; ++i)
    if (st.incomingLine[i] == messageLine) dup = i;
  st.replyAckNumber = left(number, 2);
  st.replyAckCall = sender;
  if (!replyAck.empty()) {
    Acknowledge(st, sender, replyAck + "}", "ACK");
    ShowTopNotice(st, "REPLY ACK" + number, 10);
  }
  ackText = ":ack" + number;

  if (dup > 0) {
    const int count = ++st.incomingDupes[dup];
    st.traceWord = "DUPE[" + numTextTrim(count) + "] " + left(line, 70);
    if (count > 3 && !st.ackWarningOff) {
      ShowPrompt(st,
                 " Your ACKS to " + trimRight(sender) +
                     " may not be routed correctly.  Check your digipeater path",
                 12);
      SendMorse(st, "?");
    }
    return;
  }

  if (st.incomingCount + 1 > incomingRoom(st)) {
    ackText = ":rej" + number;  // no room: the sender is told so
  } else {
    st.incomingCount += 1;
    st.incomingLine[st.incomingCount] = messageLine;
    st.incomingDupes[st.incomingCount] = 0;
    const int colon = instr(messageLine, ":");
    const std::string text = colon > 0 ? mid(beforeNumber(messageLine), colon) : "";
    appendTraffic(st, padTo(left(sender, 9), 9) + " " + padTo(st.localStamp, 6) + " " + text);
    if (!st.textScreenMode) {
      if (mid(messageLine, 11, 3) == "NS\\") {
        // Formal traffic: a notice line, and the form shows the parts.
        if (st.incomingCount + 1 <= incomingRoom(st)) {
          st.incomingCount += 1;
          st.incomingLine[st.incomingCount] = padTo(left(sender, 9), 9) + ":NR\\" +
                                              st.trafficLine[st.trafficCount].mid(1, 9) + "\\" +
                                              st.zuluStamp;
          st.incomingDupes[st.incomingCount] = 0;
        }
        st.jobs.showRadiogram(st, "I", st.incomingCount);
      } else {
        DrawMessageWindow(st);
      }
    }
    CwReadout(st);
  }
  SendMorse(st, "K");
}

void ReceiveMessage(State& st, const std::string& line, int infoStart, const std::string& sender) {
  assignText(st.traceWord, "Msg:");
  const int P = infoStart;
  const int length = static_cast<int>(line.size());

  // The addressee ends at a blank within its 9 characters.
  // (Only its columns P + 3 to P + 9 are looked at.)
  int a = P + 10;
  if (P + 3 >= 1) {
    const size_t blank = midView(line, P + 3, 7).find(' ');
    if (blank != std::string_view::npos) a = P + 3 + static_cast<int>(blank);
  }
  const std::string addressee = upper(midView(line, P + 1, a - P - 1));
  if (length <= 20) return;

  // Exact: the own call with its SSID. Base: the same call with another SSID
  // (or none); a call that merely begins with the same letters is another
  // station's.
  const std::string_view own = trimRightView(midView(st.stationLine[0].str(), col::Call, col::CallWidth));
  const bool exact = !own.empty() && addressee == own;
  const bool base = !own.empty() && sameInCapitals(baseCall(addressee), baseCall(own));

  if (exact || base) {
    const int brace = instr(std::max(1, length - 5), line, "{");
    const std::string number = brace > 0 ? mid(line, brace + 1) : "";
    // A reply-ack follows a "}" near the end; a bare "}" closes the number only.
    const int close = instr(std::max(1, length - 3), line, "}");
    const bool hasReplyAck = close > 0 && close < length;
    const std::string replyAck = hasReplyAck ? right(line, 2) : "";
    const int messageEnd = close > 0 ? close : length;
    const std::string k = upper(midView(line, P + 11, 3));
    if (k == "?AP") {
      AnswerQuery(st, line, P, sender, false);
    } else if (k == "ACK") {
      Acknowledge(st, sender, ackKey(mid(line, P + 14)), "ACK");
    } else if (k == "REJ") {
      SendMorse(st, "NAK");
    } else {
      if ((st.printMode & LogPrinterMessages) && exact && st.incomingCount + st.outgoingCount > 20) {
        if (endsWith(st.screenMode, "READ") && !st.lockOption && st.incomingCount > 0) {
          const int freedRow = st.textRows - 2 - st.incomingCount - st.outgoingCount;
          removeIncoming(st, 1);
          if (!st.textScreenMode && freedRow >= 1) {
            st.io.screen.locate(freedRow, 1);
            st.io.screen.print(repeatChar(' ', Screen::Columns), false);
          }
        }
        DrawMessageWindow(st);
      }
      const std::string messageLine = padTo(sender, 9) + mid(line, P + 10, messageEnd - (P + 10) + 1);
      std::string ackText;
      StoreIncoming(st, line, messageLine, ackText, number, replyAck, sender);
      const std::string prefix = mid(line, P - 1, 1) == ":" ? ":" : "";
      if (exact && ackText.size() >= 5) {
        SendToTnc(st, 3, prefix + padTo(sender, 9) + ackText);
        if (st.outgoingCount >= 1 && mid(st.outgoingLine[1], 4, 5) == "REPLY")
          SendToTnc(st, 3,
                    ":" + padTo(sender, 9) + ":AA:" + trimRight(mid(st.outgoingLine[1], 14)) + "}" +
                        st.replyAckNumber);
      }
    }
    return;
  }
  if (midIs(addressee, 1, "BLN")) {
    ReceiveBulletin(st, line, P, sender, addressee);
  } else if (!addressee.empty() && instr(st.messageGroups, addressee) > 0) {
    std::string ackText;  // a group message is never acknowledged
    StoreIncoming(st, line, addressee + ":" + padTo(sender, 9) + left(mid(line, P + 10), 64), ackText,
                  "LN", "", sender);
  } else {
    StoreWarning(st, line, P, sender, addressee);
  }
  ShowViewMarker(st, 5);
}

}  // namespace tarvo
