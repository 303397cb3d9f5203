// NTS radiograms: a formal message of the National Traffic System passed as
// a row of ordinary messages, one per part of the ARRL form ("N#\" preamble,
// "NA\" address, "NP\" phone, "NT\" text lines, "NS\" signature), each
// retried and acknowledged like any message; the "NR\" receipt is kept as a
// line to LOG and never sent. Received parts are shown on the same form.
#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "features/features.h"
#include "platform/screen.h"
#include "transmit/messages.h"
#include "ui/list_pages.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"

namespace tarvo {

namespace {

constexpr int FormColour = 15;
constexpr int PreambleRow = 5, AddressRow = 7, PhoneRow = 11, FirstTextRow = 13;
constexpr int SignatureRow = 19, ReceiptRow = 21, FieldColumn = 9;
constexpr int TextLines = 7, CheckWidth = 5, CheckField = 4;
// Where the fields stand on the form.
constexpr int PreambleColumns[] = {2, 9, 20, 27, 38, 44, 66, 72};
constexpr int ReceiptColumns[] = {10, 27, 50, 65};
const char* const PreambleNames[] = {"Number", "Precedence",      "Hndlng", "Origin-Stn",
                                     "Check",  "Place-of-Origin", "Time",   "Date"};
const char* const FullNotice = " *** SEND/RCV buffer full!   ";

std::string rightAligned(const std::string& s, int width) {
  return s.size() >= static_cast<size_t>(width) ? right(s, width) : repeatChar(' ', width - static_cast<int>(s.size())) + s;
}

// The fields of a part's text after its tag: "NA\a\b\" gives a, b.
std::vector<std::string> fieldsOf(const std::string& text) {
  std::vector<std::string> out;
  std::string rest = mid(text, 4);
  for (int bs = instr(rest, "\\"); bs > 0; bs = instr(rest, "\\")) {
    out.push_back(left(rest, bs - 1));
    rest = mid(rest, bs + 1);
  }
  if (!rest.empty()) out.push_back(rest);
  return out;
}

bool isPartTag(const std::string& text) {
  const std::string tag = left(text, 3);
  return tag.size() == 3 && tag[0] == 'N' && tag[2] == '\\' && instr("#APTSR", tag.substr(1, 1)) > 0;
}

void frameRows(State& st, int firstRow, int lastRow) {
  const int h = st.cellHeight;
  FrameArea(st, 0, (firstRow - 1) * h, Screen::Width - 1, lastRow * h - 1, FormColour);
}

// The boxes round the field areas; drawn again once the fields are written,
// since printed text covers the pixels of their edges.
void frameFields(State& st) {
  frameRows(st, 4, PreambleRow);
  frameRows(st, AddressRow, PhoneRow);
  frameRows(st, FirstTextRow, SignatureRow);
  frameRows(st, ReceiptRow, ReceiptRow);
}

void drawForm(State& st) {
  Screen& sc = st.io.screen;
  st.screenMode = "NTS";
  st.textScreenMode = -1;
  UseTextPage(st);
  UseTextColour(st);
  sc.clear();
  WriteAt(st, 2, 4, " ARRL/APRS ");
  WriteAt(st, 2, 32, " R A D I O G R A M ");
  WriteAt(st, 2, 66, " ARRL/APRS ");
  WriteAt(st, 4, 2, "Number Precedence Hndlng Origin-Stn Check Place-of-Origin       Time  Date");
  WriteAt(st, AddressRow, 1, "Addr:");
  WriteAt(st, PhoneRow, 1, "Phone:");
  WriteAt(st, AddressRow, 44, "Time:  " + st.zuluStamp);
  for (int k = 0; k < 4; ++k) WriteAt(st, AddressRow + 1 + k, 44, st.ownAddress[static_cast<size_t>(k)]);
  WriteAt(st, FirstTextRow, 1, "BT");
  WriteAt(st, SignatureRow, 1, "Signature:");
  WriteAt(st, ReceiptRow, 1, "Recvd:");
  WriteAt(st, ReceiptRow, 44, "Sent:");
  frameFields(st);
}

// The prompt line stays usable on the form, where the notices of the map
// screen are not shown.
void formNotice(State& st, const std::string& text) {
  WriteArea(st, PromptRow(st), 1, Screen::Columns, text);
  FrameArea(st, 0, st.promptBoxY1, Screen::Width - 1, st.promptBoxY2, WarningColour);
}

// One answer for a part, asked again while the part would pass the length
// one message takes. A "\" would split the field, so it is typed as "/".
std::string askField(State& st, const std::string& prompt, const std::string& partSoFar,
                     const std::string& def = "") {
  for (;;) {
    std::string a = AskText(st, def, prompt);
    std::replace(a.begin(), a.end(), '\\', '/');
    const int length = static_cast<int>(partSoFar.size() + a.size()) + 1;
    if (length <= MessageTextLimit) return a;
    formNotice(st, " Too long: a part takes at most " + std::to_string(MessageTextLimit) +
                       " characters, this one " + std::to_string(length) + "...  ");
  }
}

// Queues one part as a numbered outgoing line; false (and said so) when the
// table has no free slot.
bool queuePart(State& st, const std::string& prefix, const std::string& part) {
  if (st.outgoingCount >= MessageRows) {
    st.io.speaker->beep();
    formNotice(st, FullNotice);
    return false;
  }
  st.outgoingCount += 1;
  AddOutgoingLine(st, prefix + part, true);
  return true;
}

// Words of a text line: one for the line, one more for every blank that a
// non-blank follows.
int wordsIn(const std::string& line) {
  int n = 1;
  for (size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i] == ' ' && line[i + 1] != ' ') ++n;
  return n;
}

// The received text of a part: an incoming line from column 11, cut before
// its message number; a bulletin from column 14.
std::string incomingPart(const std::string& line) {
  std::string text = mid(line, 11);
  const int from = std::max(1, static_cast<int>(text.size()) - 5);
  const int brace = instr(from, text, "{");
  return brace > 0 ? left(text, brace - 1) : text;
}

std::string bulletinSender(const std::string& record) {
  const int gt = instr(left(record, 12), ">");
  return gt > 0 ? left(record, gt - 1) : trimRight(left(record, 12));
}

}  // namespace

void SendNtsTraffic(State& st) {
  st.messageNumber = 10;
  st.ntsCount += 1;
  PurgeOneOutgoing(st);
  if (st.incomingCount + st.outgoingCount > st.textRows - 9) {
    st.io.speaker->beep();
    ShowPrompt(st, FullNotice, WarningColour);
    return;
  }
  std::string to = trim(AskText(st, "", "Send NTS traffic to whom"));
  if (to.empty()) return;
  std::string selector = "To ";
  const int n = static_cast<int>(to.size());
  if (n >= 3 && to[static_cast<size_t>(n - 3)] == '/') {
    selector = right(to, 2) + " ";
    to = left(to, n - 3);
  }
  const std::string prefix = selector + padTo(left(to, 9), 9) + ":";
  drawForm(st);

  std::string part = "N#\\";
  int checkAt = 0;
  for (int k = 0; k < 8; ++k) {
    std::string a = askField(st, PreambleNames[k], part);
    if (k == CheckField) {
      a = rightAligned(a, CheckWidth);
      checkAt = static_cast<int>(prefix.size() + part.size()) + 1;
    }
    part += a + "\\";
    WriteAt(st, PreambleRow, PreambleColumns[k], a);
  }
  if (!queuePart(st, prefix, part)) return;
  const int preambleSlot = st.outgoingCount;

  part = "NA\\";
  for (int k = 1; k <= 4; ++k) {
    const std::string a = askField(st, "TO Address (line" + numText(k) + ")", part);
    part += a + "\\";
    WriteAt(st, AddressRow + k - 1, FieldColumn, a);
  }
  if (!queuePart(st, prefix, part)) return;

  const std::string phone = askField(st, "Phone", "NP\\");
  WriteAt(st, PhoneRow, FieldColumn, phone);
  if (!phone.empty() && !queuePart(st, prefix, "NP\\" + phone + "\\")) return;

  int words = 0;
  for (int k = 1; k <= TextLines; ++k) {
    const std::string line = askField(st, "Enter Text Lines", "NT\\");
    WriteAt(st, FirstTextRow - 1 + k, FieldColumn, line);
    if (!queuePart(st, prefix, "NT\\" + line + "\\")) return;
    if (line.empty()) break;  // the empty line ends the text, and is sent too
    words += wordsIn(line);
  }

  const std::string signature = askField(st, "Signature block:", "NS\\");
  WriteAt(st, SignatureRow, 13, signature);
  if (!queuePart(st, prefix, "NS\\" + signature + "\\")) return;

  // The receipt stays with the station: a line to LOG is never sent.
  const std::string from = AskText(st, "", "Received From:");
  WriteAt(st, ReceiptRow, 13, from);
  const std::string when = AskText(st, "", "Received Time and Date:");
  WriteAt(st, ReceiptRow, 27, when);
  if (!queuePart(st, "To LOG      :", "NR\\" + from + "\\" + when + "\\" + prefix + "\\" + st.zuluStamp))
    return;

  const std::string check = rightAligned(AskText(st, numTextTrim(words), "Confirm CHECKsum"), CheckWidth);
  std::string& preamble = st.outgoingLine[preambleSlot];
  if (left(preamble, static_cast<int>(prefix.size()) + 3) == prefix + "N#\\")
    setMid(preamble, checkAt, check, CheckWidth);
  WriteAt(st, PreambleRow, PreambleColumns[CheckField], check);
  frameFields(st);
}

void ShowRadiogram(State& st, const std::string& source, int slot) {
  // The parts of the station that sent the given one, in table order.
  std::vector<std::string> parts;
  int lastSlot = slot;
  if (source == "B") {
    if (slot < 1 || slot > std::clamp(st.bulletinCount, 0, BulletinSlots - 1)) return;
    const std::string sender = bulletinSender(st.bulletinLine[slot].str());
    for (int i = 1; i <= std::clamp(st.bulletinCount, 0, BulletinSlots - 1); ++i) {
      const std::string rec = st.bulletinLine[i].str();
      if (bulletinSender(rec) != sender || !isPartTag(mid(rec, 14))) continue;
      parts.push_back(trimRight(mid(rec, 14)));
      lastSlot = i;
    }
  } else {
    const int count = std::clamp(st.incomingCount, 0, MessageRows);
    if (slot < 1 || slot > count) return;
    const std::string sender = left(st.incomingLine[slot], 9);
    for (int i = 1; i <= count; ++i) {
      const std::string& line = st.incomingLine[i];
      if (left(line, 9) != sender || mid(line, 10, 1) != ":" || !isPartTag(mid(line, 11))) continue;
      parts.push_back(incomingPart(line));
      lastSlot = i;
    }
  }
  st.ntsShownSlot = lastSlot;
  st.ntsShownBulletins = source == "B" ? -1 : 0;
  drawForm(st);
  int textRow = FirstTextRow;
  for (const std::string& text : parts) {
    const std::string tag = left(text, 3);
    const std::vector<std::string> f = fieldsOf(text);
    auto field = [&](size_t k) { return k < f.size() ? f[k] : std::string(); };
    if (tag == "N#\\") {
      for (size_t k = 0; k < 8; ++k) WriteAt(st, PreambleRow, PreambleColumns[k], field(k));
      textRow = FirstTextRow;  // a new radiogram of the same station starts its text again
    } else if (tag == "NA\\") {
      for (size_t k = 0; k < 4; ++k) WriteAt(st, AddressRow + static_cast<int>(k), FieldColumn, field(k));
    } else if (tag == "NP\\") {
      WriteAt(st, PhoneRow, FieldColumn, field(0));
    } else if (tag == "NT\\") {
      if (textRow <= SignatureRow) WriteAt(st, textRow++, FieldColumn, padTo(field(0), 76 - FieldColumn + 1));
    } else if (tag == "NS\\") {
      WriteAt(st, SignatureRow, 14, field(0));
    } else if (tag == "NR\\") {
      for (size_t k = 0; k < 4; ++k) WriteAt(st, ReceiptRow, ReceiptColumns[k], field(k));
    }
  }
  frameFields(st);
}

void ShowNtsTraffic(State& st) {
  // On the form itself N goes on through the list the form came from.
  const bool bulletins = st.screenMode == "BLTN" || (st.screenMode == "NTS" && st.ntsShownBulletins);
  const int count = bulletins ? std::clamp(st.bulletinCount, 0, BulletinSlots - 1) : std::clamp(st.incomingCount, 0, MessageRows);
  // The next station's traffic after the radiogram shown last, round the list.
  const int after = std::clamp(st.ntsShownSlot, 0, count);
  for (int k = 1; k <= count; ++k) {
    int i = after + k;
    while (i > count) i -= count;
    const std::string text = bulletins ? mid(st.bulletinLine[i].str(), 14) : mid(st.incomingLine[i], 11);
    if (!isPartTag(text)) continue;
    ShowRadiogram(st, bulletins ? "B" : "I", i);
    return;
  }
  ShowPrompt(st, " No NTS traffic on this page ", InfoColour);
}

}  // namespace tarvo
