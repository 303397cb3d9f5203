// Outgoing messages: the composer, the numbering and storing of a line, the
// message pass on the transmit cycle and the acknowledgements.
#include "transmit/messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "platform/line_input.h"
#include "platform/screen.h"
#include "transmit/path_book.h"
#include "transmit/scheduler.h"
#include "transmit/tnc_writer.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr double NewLineInterval = 8;  // seconds: the first repeat comes soon
constexpr double MessageFactor = 1.6;
constexpr int ComposerLimit = 22;      // incoming + outgoing lines the composer allows
constexpr int ShortLine = 20;          // a line shorter than this gets four blanks


bool acknowledged(const std::string& line) { return upper(mid(line, 13, 6)) == "*ACK* "; }

std::string addresseeOf(const std::string& line) { return mid(line, 4, 9); }

// A "BLN" default proposes the next bulletin: BLN3 becomes BLN4, past "Z" "0".
std::string nextBulletin(std::string call) {
  if (left(call, 3) != "BLN") return call;
  call = padTo(call, 9);
  const char c = call[3];
  call[3] = c >= 'Z' ? '0' : static_cast<char>(c + 1);
  return call;
}

// The row of outgoing line slot in the message window.
int outgoingRow(const State& st, int slot) {
  const int lines = std::clamp(st.incomingCount, 0, MessageRows) + std::clamp(st.outgoingCount, 0, MessageRows);
  return std::max(1, st.textRows - 2 - lines) + slot - 1;
}

// Reads a line typed at row, column of the text screen.
LineInputResult readAt(State& st, int row, int column, const std::string& shown) {
  Screen& sc = st.io.screen;
  sc.locate(row, 1);
  sc.print(padTo(shown, Screen::Columns), false);
  sc.locate(row, column);
  return inputLine(st.io, "", 2 * Screen::Columns);
}

// The message text: refused, and asked again, while it is longer than a line
// takes. Empty when the operator gives up.
std::string readText(State& st, int row) {
  const std::string shown = padTo("Entr MsgText:", 24);
  std::string text = readAt(st, row, 14, shown).text;
  // A single digit copies the text of that (unacknowledged) line.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
    const int n = text[0] - '0';
    const std::string& from = st.outgoingLine[n];
    if (n < st.outgoingCount && !from.empty() && mid(from, 14, 3) != "ACK") {
      const std::string base = mid(from, 14, std::max(0, static_cast<int>(from.size()) - 17));
      text = base + readAt(st, row, 14 + static_cast<int>(base.size()), shown + base).text;
    }
  }
  while (static_cast<int>(text.size()) > MessageTextLimit) {
    ShowPrompt(st,
               " Message text too long: " + std::to_string(text.size()) + " characters, at most " +
                   std::to_string(MessageTextLimit) + "...  ",
               WarningColour);
    LineInputResult r = readAt(st, row, 14, shown);
    text = r.ended ? "" : r.text;
  }
  return text;
}

void reschedule(State& st, int slot, bool capped) {
  double interval = st.outgoingInterval[slot];
  st.outgoingNextDue[slot] = DecayInterval(st, interval, MessageFactor, 1, capped);
  st.outgoingInterval[slot] = interval;
}

}  // namespace

std::string TakeMessageNumber(State& st) {
  if (!(st.messageNumber >= 10 && st.messageNumber <= 99)) st.messageNumber = 10;
  const std::string n = numTextTrim(st.messageNumber);
  st.messageNumber += 1;
  if (st.messageNumber > 99) st.messageNumber = 10;
  return n;
}

void AddOutgoingLine(State& st, std::string line, bool numbered) {
  const int slot = st.outgoingCount;
  if (slot < 1 || slot > MessageRows) return;
  if (static_cast<int>(line.size()) < ShortLine) line += "    ";
  if (numbered) line += "{" + TakeMessageNumber(st) + "}";
  st.outgoingNextDue[slot] = st.now() - 1;
  st.outgoingInterval[slot] = NewLineInterval;
  st.outgoingLine[slot] = line;
  appendTraffic(st, ">" + addresseeOf(line) + st.localStamp + " " + mid(line, 13));
}

bool OutgoingLineGoesOut(const std::string& line) {
  return !acknowledged(line) && line.size() >= 13 && instr("MSG,LOG,REP", mid(line, 4, 3)) == 0;
}

bool PurgeOneOutgoing(State& st) {
  for (int i = 1; i <= st.outgoingCount; ++i) {
    const std::string& line = st.outgoingLine[i];
    if (acknowledged(line) || mid(line, 4, 3) == "LOG") {
      removeOutgoing(st, i);
      return true;
    }
  }
  return false;
}

void SendMessages(State& st, const std::string& filter) {
  if (!st.transmitEnabled && !ForcedByKey(st)) return;
  const double now = st.now();
  st.nextMessageDue = now + st.maxInterval;
  st.trafficPending = 0;
  std::vector<std::string> served;
  const int count = std::clamp(st.outgoingCount, 0, MessageRows);
  for (int i = 1; i <= count; ++i) {
    const std::string& line = st.outgoingLine[i];
    if (!OutgoingLineGoesOut(line)) continue;
    const std::string to = addresseeOf(line);
    if (std::find(served.begin(), served.end(), to) != served.end()) continue;
    st.trafficPending = -1;
    const double wait = st.outgoingNextDue[i] - now;
    if (wait > 0 && st.outgoingNextDue[i] < st.nextMessageDue) st.nextMessageDue = st.outgoingNextDue[i];
    const bool bulletin = mid(line, 4, 3) == "BLN";
    bool send = st.outgoingNextDue[i] < now || ForcedByKey(st);
    if (!bulletin && filter == "B") send = false;
    if (bulletin && filter == "M") send = false;
    // Short-term (BLN0-BLN9) and group bulletins fade out; the rest settle at the ceiling.
    const bool capped = !(bulletin && mid(line, 7, 1) < "A");
    if (bulletin) {
      const std::string own = trimRight(st.stationLine[0].mid(col::Call, col::CallWidth));
      st.jobs.storeBulletin(st, ":" + mid(line, 4), 1, own, trimRight(to));
    }
    if (send) {
      // A line with a path-book name goes by that path; the rest by the
      // normal path or an alternate drawn by its share.
      if (left(line, 3) == "To ")
        ChoosePath(st, true);
      else
        UseNamedPath(st, line);
      std::string text = ":" + mid(line, 4);
      if (!st.replyAckCall.empty() && trimRight(to) == trimRight(st.replyAckCall))
        text += st.replyAckNumber;
      SendToTnc(st, 2, text);
      if (!ForcedByKey(st)) {
        reschedule(st, i, capped);
        st.nextMessageDue = st.outgoingNextDue[i];
      }
    }
    if (left(to, 4) != "NWS-") served.push_back(to);
  }
}

void Acknowledge(State& st, const std::string& sender, const std::string& key,
                 const std::string& kind) {
  if (key.empty()) return;
  const int count = std::clamp(st.outgoingCount, 0, MessageRows);
  const std::string to = padTo(upper(sender), 9);
  auto carriesKey = [&](const std::string& line) {
    if (acknowledged(line) || right(line, static_cast<int>(key.size())) != key) return false;
    // A key "23}" must meet the line's "{23}", not the end of "{123}".
    return key.size() >= line.size() || line[line.size() - key.size() - 1] == '{';
  };
  // A radiogram numbers its parts from 10 again, so one number can stand on
  // lines to several stations: the sender's own line is the one it answers.
  // Only when none is addressed to the sender does the first line with the
  // number take the acknowledgement.
  int first = 0;
  for (int i = 1; i <= count && first == 0; ++i)
    if (carriesKey(st.outgoingLine[i]) && addresseeOf(st.outgoingLine[i]) == to) first = i;
  for (int i = 1; i <= count && first == 0; ++i)
    if (carriesKey(st.outgoingLine[i])) first = i;
  if (first == 0) return;  // no line carries the number: nothing changes
  std::string& line = st.outgoingLine[first];
  if (line.size() < 18) line = padTo(line, 18);
  setMid(line, 13, "*" + kind + "* ", 6);
  if (right(st.screenMode, 4) == "READ" && !st.textScreenMode) st.jobs.drawMessageWindow(st);
  SendMorse(st, "R");
  // The next line to the same station goes out at once.
  for (int j = first + 1; j <= count; ++j) {
    if (addresseeOf(st.outgoingLine[j]) != to) continue;
    st.outgoingNextDue[j] = st.now() - 1;
    st.outgoingInterval[j] = NewLineInterval;
  }
  SendMessages(st);
}

void MessageEntry(State& st, const std::string& toCall) {
  if (st.lockOption) return;
  const bool sKey = st.lastCommandKey == "S";
  if (st.incomingCount + st.outgoingCount >= ComposerLimit) {
    const bool purged = PurgeOneOutgoing(st);
    if (!purged || st.incomingCount + st.outgoingCount > ComposerLimit - 1) {
      ShowPrompt(st, " *** MESSAGE buffer full!   ", WarningColour);
      return;
    }
  }
  if (st.outgoingCount >= MessageRows) return;
  st.outgoingCount += 1;
  const int slot = st.outgoingCount;
  st.outgoingLine[slot].clear();
  st.jobs.drawMessageWindow(st);

  std::string selector = "To ", to;
  if (!toCall.empty()) {
    to = left(toCall, 9);
  } else if (st.hookedStation > 0 && st.hookedStation <= st.stationCount) {
    to = st.stationLine[st.hookedStation].mid(1, 9);
    st.hookedStation = -1;
  } else if (sKey && slot > 1 && !st.outgoingLine[slot - 1].empty()) {
    to = nextBulletin(addresseeOf(st.outgoingLine[slot - 1]));
    selector = padTo(left(st.outgoingLine[slot - 1], 3), 3);
  } else if (st.incomingCount > 0) {
    to = left(st.incomingLine[st.incomingCount], 9);
    if (instr(to, ":") > 0) to.clear();
    to = nextBulletin(to);
  }
  to = trimRight(to);

  const int row = outgoingRow(st, slot);
  std::string answer;
  if (sKey || to.empty()) answer = readAt(st, row, 4, "To:" + to + repeatChar(' ', 68)).text;
  if (left(answer, 1) == " ") answer = mid(answer, 2);
  const int slash = instr(answer, "/");
  if (slash > 0) {
    selector = padTo(upper(mid(answer, slash + 1, 2)), 2) + " ";
    answer = left(answer, slash - 1);
  }
  if (!answer.empty()) to = upper(answer);

  const std::string text = to.empty() ? "" : readText(st, row);
  if (text.empty()) {
    // The window gives back the row it grew by: blanked with its box edge,
    // so no copy of a line stays standing above the window drawn again.
    if (!st.textScreenMode) {
      const int top = outgoingRow(st, 1), h = st.cellHeight;
      WriteArea(st, top, 1, Screen::Columns, "");
      FrameArea(st, 0, (top - 1) * h, Screen::Width - 1, top * h - 1, 0);
    }
    st.outgoingLine[slot].clear();
    st.outgoingCount -= 1;
    st.jobs.drawMessageWindow(st);
    return;
  }
  const std::string addressee = padTo(left(to, 9), 9);
  AddOutgoingLine(st, selector + addressee + ":" + text, trimRight(addressee) != "REPLY");
  if (mid(addressee, 4, 1) == "-")
    st.jobs.storeWarning(st, ":" + mid(st.outgoingLine[slot], 4), 1, "MY-WX", trimRight(addressee));
  SendMessages(st);
  if (st.outgoingCount > 1 && mid(st.outgoingLine[1], 4, 5) == "REPLY") removeOutgoing(st, 1);
  st.jobs.drawMessageWindow(st);
}

}  // namespace tarvo
