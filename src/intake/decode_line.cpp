// The receive path of one monitor line SRC>DST,DIGI*,...:info — cleaning,
// the header split (unwrapping relayed "}" packets), the filters, acceptance,
// the duplicate test and the station lookup; the dispatch is in
// packet_dispatch.cpp. The fate of the line is left in traceWord.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"
#include "devices/devices.h"
#include "features/feature_receive.h"
#include "features/features.h"
#include "intake/intake.h"
#include "intake/packet_dispatch.h"
#include "platform/clock.h"
#include "transmit/tnc_writer.h"
#include "ui/prompt_line.h"

namespace tarvo {

using namespace std::literals;

namespace {

// Where a line that stops early goes on.
enum class Exit {
  HeaderRecord,  // write the header record, then the foot display
  Foot,          // the foot display
  End,           // only the weather-watch check
};

// What one pass over the line as split finds: the first "*", whether a
// control byte stands anywhere, and whether a first pair of "GATE", "BOX"
// or ",qA" stands anywhere (only then are those searched for).
struct LineLook {
  int star = 0;  // column of the first "*", 0 when none
  bool control = false;
  bool pairs = false;
};

struct LineWork {
  int r = 0;                 // length of the source in the header
  std::string_view source;   // the source as heard (in the line), before padding or cutting
  bool headerSplit = false;  // this line's own header was split
  bool sourceSet = false;    // rx.sourceCall holds this line's source
  bool destSet = false;      // rx.destCall holds this line's destination
  bool typeSet = false;      // rx.dataType holds this line's data type
  bool objectKill = false;
  // Where the first "Z " from column 46 and the first "-" from column 37
  // stood in the line as it came, for the cluster-spot tests; noted before
  // the line is first rewritten, else looked up when asked.
  bool spotKnown = false;
  int spotZ = 0;
  int spotDash = 0;
  int star = 0;              // the first "*" of the line as split
  LineLook look;             // of the line as split
  bool micE = false;         // the line was rewritten from Mic-E
};

// Sixteen bytes of the line at p, with the sixteen from p + 1 for the pairs.
void lookAtBlock(const char* p, Block16& control, Block16& pairs) {
  Block16 x, y;
  std::memcpy(&x, p, sizeof x);
  std::memcpy(&y, p + 1, sizeof y);
  control |= (Block16)((x < 32) | (x == 127));
  pairs |= (Block16)(((x == 'G') & (y == 'A')) | ((x == 'B') & (y == 'O')) | ((x == ',') & (y == 'q')));
}

// The byte after a string's last is its terminating NUL, which marks
// nothing: a block may end there.
LineLook lookAt(const std::string& s) {
  LineLook look;
  const char* p = s.data();
  const size_t n = s.size();
  if (const void* star = std::memchr(p, '*', n)) look.star = static_cast<int>(static_cast<const char*>(star) - p) + 1;
  Block16 control{}, pairs{};
  size_t i = 0;
  for (; i + 16 <= n; i += 16) lookAtBlock(p + i, control, pairs);
  if (i < n && n >= 16) {
    lookAtBlock(p + n - 16, control, pairs);  // overlapping the block before
  } else if (i < n) {
    char tail[17];
    std::memset(tail, ' ', sizeof tail);  // blanks mark nothing
    std::memcpy(tail, p, n);
    lookAtBlock(tail, control, pairs);
  }
  look.control = anyLane(control);
  look.pairs = anyLane(pairs);
  return look;
}

// The calls and the data type a line did not set are empty, as at the
// start of a line (they are kept from the last line only to be written over
// in place). Whatever is written to them from here on stays.
void forgetLineTexts(State& st, LineWork& w) {
  if (!w.sourceSet) st.rx.sourceCall.clear();
  if (!w.destSet) st.rx.destCall.clear();
  if (!w.typeSet) st.rx.dataType.clear();
  w.sourceSet = w.destSet = w.typeSet = true;
}

// A one-character text (how heard) set in place.
void setChar(std::string& s, char c) {
  if (s.size() == 1)
    s[0] = c;
  else
    s.assign(1, c);
}

// Notes the cluster-spot places while the line is still as it came.
void noteSpotMarks(const std::string& L, LineWork& w) {
  if (w.spotKnown) return;
  w.spotZ = instr(46, L, "Z ");
  w.spotDash = instr(37, L, "-");
  w.spotKnown = true;
}

// Whether the first "Z " from column 46 and the first "-" from column 37 of
// the line as it came stand 46 and 37 after the info start.
bool spotAfterInfo(const std::string& L, int infoStart, LineWork& w) {
  if (!w.spotKnown) {
    // The line is as it came but for control bytes made ".": both places
    // must hold their marks, which most lines settle at once.
    if (charAt(L, infoStart + 37) != '-' || !midIs(L, infoStart + 46, "Z ")) return false;
    noteSpotMarks(L, w);
  }
  return w.spotZ == infoStart + 46 && w.spotDash == infoStart + 37;
}

// A relayed packet may carry another inside; each unwrapping shortens the
// line, and this bounds the work on a hostile one.
constexpr int MaxUnwrap = 64;

constexpr std::string_view AprsDestinations1 = "AC,AI,AN,AP,BE,ID,CQ,DF,DR,DX,GP,JA,MA,MI,NE,NA";
constexpr std::string_view AprsDestinations2 = "PH,RA,QS,QT,SA,SI,SK,SP,SY,TC,TE,TR,WI,WX,ZI";

// Every two adjacent characters of either list, as bits: a destination's
// first two characters are found in a list (anywhere, as a search would
// find them) by one look.
constexpr std::array<uint64_t, 1024> DestinationPairs = [] {
  std::array<uint64_t, 1024> bits{};
  for (std::string_view list : {AprsDestinations1, AprsDestinations2}) {
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      const unsigned k = static_cast<unsigned char>(list[i]) << 8 | static_cast<unsigned char>(list[i + 1]);
      bits[k >> 6] |= uint64_t{1} << (k & 63);
    }
  }
  return bits;
}();

bool inAprsDestinations(std::string_view pair) {
  const unsigned k = static_cast<unsigned char>(pair[0]) << 8 | static_cast<unsigned char>(pair[1]);
  return (DestinationPairs[k >> 6] >> (k & 63)) & 1;
}

bool startsJunk(int c) {
  if (c == ' ' || c == '$' || c == '%' || c == '*' || c == '@') return false;
  if (c >= 'A' && c <= 'Z') return false;
  if (c >= '0' && c <= '9') return false;
  return true;
}

bool hasControlCharacter(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < ' ') return true;
  return false;
}

// (A record always holds all its columns.)
std::string_view ownCall9(const State& st) {
  return std::string_view(st.stationLine[0].str().data() + (col::Call - 1), col::CallWidth);
}

// The n-th information character, NUL past the end.
char infoChar(const State& st, int n) { return charAt(st.rx.line, st.rx.infoStart + n); }

// Steps 1-2: the port prefix "p1 " / "p2 " and junk in front of the call.
void cleanFront(State& st) {
  std::string& L = st.rx.line;
  setChar(st.rx.howHeard, ' ');
  if (L.size() >= 3 && L[0] == 'p' && (L[1] == '1' || L[1] == '2') && L[2] == ' ') {
    setChar(st.rx.howHeard, L[1]);
    L.erase(0, 3);
  }
  const int n = static_cast<int>(L.size());
  int k = 1;
  while (k < n && startsJunk(codeAt(L, k))) ++k;
  if (k > 1) L.erase(0, static_cast<size_t>(k - 1));
}

// Step 3: a master station puts ZipLan packets on the air as third-party
// packets "}SRC>DST,ZDIGI:info". Only a ZDIGI in the header counts, so the
// station's own relays heard back are not relayed again.
void relayZdigi(State& st) {
  if (st.masterMode != "ZDIGI"sv) return;
  const std::string& L = st.rx.line;
  int p = instr(8, L, ",ZDIGI");
  int a = instr(4, L, ">AIR:");
  std::string comma;
  if (a >= 1 && a <= 11) {
    p = a + 3;
    comma = ",";
  }
  if (p == 0) return;
  int headerEnd = instr(7, L, ":");
  if (headerEnd > 0 && p > headerEnd) return;
  int c = instr(p, L, ":");
  if (c == 0) return;
  WriteTncText(st, "}" + left(L, p) + comma + "ZDIGI" + mid(L, c), true);
}

// Steps 4-5: the VIEW page's live line and the line at the foot of the map.
void showLine(State& st) {
  const std::string& L = st.rx.line;
  if (st.screenMode == "VIEW"sv) {
    std::string shown =
        st.viewDataForm ? left(L, 9) + mid(L, instr(7, L, ":"), 70) : left(L, 79);
    Screen& sc = st.io.screen;
    sc.locate(std::max(1, st.textRows - 1), 1);
    sc.print(padTo(shown, 79));  // nothing of a longer line before stays behind
  }
  if (L.size() <= 12) return;
  // With the GPS sharing the port, only lines from the TNC side are shown.
  if (st.hspMode != 0 && st.hspMode != -2 && st.io.serial.isOpen(1) &&
      (st.io.serial.modemControl(1) & 1) == 0)
    return;
  if (st.junkFilter && hasControlCharacter(L))
    ShowFootText(st, 6, "Embedded Ctrl-Chars.  Packet not displayed");
  else
    ShowFootText(st, 6, L);
}

void showServerComment(State& st) {
  if (st.screenMode != "VIEW"sv) return;
  Screen& sc = st.io.screen;
  sc.locate(std::max(1, st.textRows - 1), 1);
  sc.print(printableText(left(st.rx.line, 79)));
}

// Step 12: source, "*" and the unwrapping of relayed packets. False when the
// header has no ">" in its place.
bool splitHeader(State& st, LineWork& w) {
  std::string& L = st.rx.line;
  st.traceWord = "To?";
  for (int pass = 0;; ++pass) {
    // The first ">" from column 4 ends a source of 3 to 10 characters.
    w.r = -1;
    if (L.size() >= 11) {
      // Columns 4 to 11 in one word: the lowest byte that was ">" is found
      // exactly (a borrow only runs upward).
      uint64_t v;
      std::memcpy(&v, L.data() + 3, sizeof v);
      v ^= 0x3e3e3e3e3e3e3e3eull;
      const uint64_t hit = (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
      if (hit != 0) w.r = 3 + __builtin_ctzll(hit) / 8;
    } else {
      for (int k = 4; k <= static_cast<int>(L.size()); ++k) {
        if (L[static_cast<size_t>(k - 1)] == '>') {
          w.r = k - 1;
          break;
        }
      }
    }
    st.rx.infoStart = 0;
    if (L.size() >= 7) {
      if (const void* colon = std::memchr(L.data() + 6, ':', L.size() - 6))
        st.rx.infoStart = static_cast<int>(static_cast<const char*>(colon) - L.data()) + 1;
    }
    if (w.r < 3) {
      st.traceWord = "No>:";
      return false;
    }
    w.look = lookAt(L);
    w.star = w.look.star;
    int sourceLength = w.star == w.r ? w.r - 1 : w.r;
    if (w.star <= w.r) setChar(st.rx.howHeard, '*');
    assignPadded(st.rx.sourceCall, midView(L, 1, sourceLength), 9);
    w.sourceSet = true;
    if (pass >= MaxUnwrap || st.rx.infoStart == 0 || infoChar(st, 1) != '}') break;
    int b = instr(st.rx.infoStart + 9, L, ":");
    if (b == 0) break;
    noteSpotMarks(L, w);
    // inner header + "," + ">" outer destination and path ":" + inner info
    L = mid(L, st.rx.infoStart + 2, b - 1 - (st.rx.infoStart + 1)) + "," +
        mid(L, w.r + 1, st.rx.infoStart - w.r) + mid(L, b + 1);
  }
  st.rx.sourceEnd = w.r;
  // The source as heard, without a "*" right after it; the view is read
  // before the line changes again.
  w.source = midView(L, 1, w.star == w.r ? w.r - 1 : w.r);
  w.headerSplit = true;
  return true;
}

// Letters and digits (as isalnum in the C locale).
constexpr std::array<bool, 256> CallCharacters = [] {
  std::array<bool, 256> call{};
  for (int c = 0; c < 256; ++c) call[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return call;
}();

// Whether a source can name a station: letters and digits, then at most one
// "-" with an SSID from 0 to 15. Longer bases (internet-style calls) pass.
// The source lies at the start of the line: readable bytes may be read from
// it, past its end.
bool stationCallShape(std::string_view source, size_t readable) {
  // The base: every character up to the first "-".
  size_t dash = 0;
  if (readable >= 16 && source.size() <= 16) {
    Block16 x;
    std::memcpy(&x, source.data(), sizeof x);
    const Lanes16 alnum = ((Block16)(x - '0') < 10) | ((Block16)((x | 0x20) - 'a') < 26);
    dash = std::min(firstLane(~alnum), source.size());
  } else {
    while (dash < source.size() && CallCharacters[static_cast<unsigned char>(source[dash])]) ++dash;
  }
  if (dash < source.size() && source[dash] != '-') return false;
  if (dash == 0) return false;
  if (dash == source.size()) return true;
  const std::string_view ssid = source.substr(dash + 1);
  if (ssid.empty() || ssid.size() > 2) return false;
  int number = 0;
  for (char c : ssid) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number <= 15;
}

// Step 20: the destination without its SSID, up to 6 characters, padded
// to 9 in dest.
void destinationOf(std::string& dest, const std::string& L, int r, int infoStart) {
  int u = std::min(r + 8, infoStart);
  int end = u;
  for (int k = r + 4; k <= u - 1; ++k) {
    if (static_cast<unsigned char>(L[static_cast<size_t>(k - 1)]) < '0') {  // k < infoStart
      end = k;
      break;
    }
  }
  assignPadded(dest, midView(L, r + 2, std::min(end - (r + 2), 6)), 9);
}

// Step 21: whether the packet is one this station takes.
bool acceptPacket(State& st, int r) {
  const std::string& L = st.rx.line;
  const std::string_view d2 = midView(st.rx.destCall, 1, 2);
  bool accept = false;
  if (sameText(st.rx.destCall, "DGPS     ")) {
    ShowCountdownBox(st, "DGPS ACTIVE ON FREQ", 11);
    if (st.dgpsOn && st.secondDevice == "GPS"sv && st.io.serial.isOpen(2))
      st.io.serial.write(2, midView(L, st.rx.infoStart + 1), true);
    if (infoChar(st, 20) == '.') accept = true;
  }
  if (d2.size() == 2 && inAprsDestinations(d2)) accept = true;
  if (!st.altNetAddress.empty() || st.specialMode) {
    accept = true;
    bool onAltNet = !st.altNetAddress.empty() && midIs(L, r + 2, st.altNetAddress);
    if (!onAltNet && d2 != "SP" && instr(st.rx.infoStart, L, ownCall9(st)) == 0 &&
        instr(st.rx.infoStart + 10, upper(L), ":ACK") == 0)
      accept = false;
  }
  const char first = infoChar(st, 1);
  if ((first == 'D' && infoChar(st, 2) == 'X') || first == ']') accept = true;
  if (!st.aprsOnlyFilter) accept = true;
  return accept;
}

// Step 22: a Mic-E packet is rewritten into an ordinary position line.
bool micE(State& st, int r, LineWork& w) {
  // Only these four data types can start a Mic-E form.
  const int type = codeAt(st.rx.line, st.rx.infoStart + 1);
  if (type != 28 && type != 29 && type != 39 && type != 96) return false;
  const std::string_view form = MicEFormView(st.rx.line, st.rx.infoStart);
  if (form.empty()) return false;
  noteSpotMarks(st.rx.line, w);  // the line is rewritten
  w.micE = true;
  MicEResult result = DecodeMicE(st, midView(st.rx.line, r + 2, 6), form);
  if (result.emergency) st.rx.emergencyReported = -1;
  return true;
}

}  // namespace

// The radio forms ">" (TH-D7) and "]" (D-700) at info 10 only name the form
// of a Mic-E data type; a text with ">" there is not Mic-E.
std::string MicEForm(const std::string& line, int infoStart) { return std::string(MicEFormView(line, infoStart)); }

std::string_view MicEFormView(std::string_view line, int infoStart) {
  if (static_cast<int>(line.size()) - infoStart < 8) return "";
  std::string_view form;
  switch (codeAt(line, infoStart + 1)) {
    case 29: form = "Mic-b"; break;
    case 96: form = "Mic-E"; break;
    case 28: form = "Old-b"; break;
    case 39: form = "Old-E"; break;
    default: return "";
  }
  const char tenth = charAt(line, infoStart + 10);
  if (tenth == '>') form = "TH-D7";
  if (tenth == ']') form = "D-700";
  return form;
}

namespace {

// Sixteen bytes of s copied to d with every control byte made
// ControlPlaceholder.
void copyPrintableBlock(char* d, const char* s) {
  Block16 x;
  std::memcpy(&x, s, sizeof x);
  const Block16 control = (Block16)((x < 32) | (x == 127));
  x = (x & ~control) | (control & (Block16)(ControlPlaceholder - Block16{}));
  std::memcpy(d, &x, sizeof x);
}

// The header record: how heard, then the header as text, blank to the end.
// The record is put together whole, sixteen bytes a step.
void writeHeaderRecord(FixedText<50>& record, char howHeard, std::string_view header) {
  char text[50];
  std::memset(text, ' ', sizeof text);
  text[0] = howHeard;
  header = header.substr(0, sizeof text - 1);
  const char* p = header.data();
  const size_t n = header.size();
  size_t i = 0;
  for (; i + 16 <= n; i += 16) copyPrintableBlock(text + 1 + i, p + i);
  if (i < n && n >= 16) {
    copyPrintableBlock(text + 1 + n - 16, p + n - 16);  // overlapping the block before
  } else {
    for (; i < n; ++i) text[1 + i] = isControlByte(p[i]) ? ControlPlaceholder : p[i];
  }
  record.setWhole(text);
}

// Steps 6 to 27.
Exit decodeSteps(State& st, LineWork& w) {
  std::string& L = st.rx.line;
  // 6. Connect notices go to the TNC terminal.
  if (charAt(L, 1) == '*' && midIs(L, 1, "*** CON") && !st.textScreenMode) {
    forgetLineTexts(st, w);
    ConnectNotice(st, L, "T");
    return Exit::End;
  }
  // 7.
  if (static_cast<int>(L.size()) > LongestDecodedLine) {
    st.traceWord = "Long";
    return Exit::Foot;
  }
  // 8. The own GPS or weather station on the TNC port (no header).
  bool handled = false;
  if (st.hspMode != 0 && !st.gpsOff && st.continuationStation == -1 && charAt(L, 1) == '$' &&
      charAt(L, 7) == ',') {
    forgetLineTexts(st, w);
    st.currentStation = 0;
    st.rx.infoStart = 0;
    DecodeNmea(st, L, 1, std::string(ownCall9(st)));
    handled = true;
  } else if (st.wxViaTnc && midIs(L, 1, "!!")) {
    forgetLineTexts(st, w);
    st.currentStation = 0;
    st.rx.infoStart = 0;
    DecodeRawWeather(st, 0);
    handled = true;
  }
  // 9. The second line of a raw GPS packet.
  if (!handled && st.continuationStation != -1 && midIs(L, 4, "VTG,")) {
    st.traceWord = "LN2:";
    forgetLineTexts(st, w);
    int slot = st.continuationStation;
    if (slot >= 0 && slot <= st.stationCount) {
      st.currentStation = slot;
      st.rx.infoStart = 0;
      DecodeNmea(st, L, 1, st.stationLine[slot].mid(col::Call, col::CallWidth));
    }
    handled = true;
  }
  // 10.
  if (handled || charAt(L, 1) == '$') return Exit::HeaderRecord;
  // 11. A cluster spot has no header: it is put under the last source.
  if (charAt(L, 37) == '-' && charAt(L, 46) == 'Z' && charAt(L, 47) == ' ') {
    w.spotZ = 46;
    w.spotDash = 37;
    w.spotKnown = true;
    L = st.lastSource + ">DXmail:" + L;
  }
  // 12-13.
  if (!splitHeader(st, w)) return Exit::Foot;
  int r = w.r;
  // A source that cannot be a call sign is junk: it never makes a station.
  if (!stationCallShape(w.source, L.size())) {
    st.traceWord = "Src?";
    return Exit::Foot;
  }
  // The source is a table key and goes back on the air in answers.
  if (w.look.control) makePrintable(st.rx.sourceCall);
  // 14. The own packet heard (back).
  if (sameText(st.rx.sourceCall, ownCall9(st))) {
    st.ownHeardTime = st.now();
    st.traceWord = "My:";
    if (!(infoChar(st, 1) == '$' && st.gpsMode == 99)) return Exit::Foot;
    st.traceWord = "MY$";
  }
  // 15.
  const int length = static_cast<int>(L.size());
  if (!(st.rx.infoStart >= 7 && st.rx.infoStart >= r + 3 && st.rx.infoStart <= length - 3)) {
    st.traceWord = "Hdr?";
    return Exit::Foot;
  }
  // 16. The used path is too long.
  // (The line is as it was split.)
  const int star = w.star;
  if (st.pathLimit != 0 && star > 0 && star < st.rx.infoStart && star > r + 8 + st.pathLimit) {
    st.traceWord = ">>>*";
    return Exit::HeaderRecord;
  }
  // 17. Gated packets, and packets from the internet APRS network (its
  // servers put a q construct such as ",qAR," in every header).
  if (w.look.pairs && instr(r, midView(L, 1, st.rx.infoStart), ",qA") > 0) setChar(st.rx.howHeard, 'g');
  if (w.look.pairs && instr(r, L, "GATE") > 0) {
    setChar(st.rx.howHeard, 'g');
    if (st.hfGateFilter) {
      st.traceWord = "GFL*";
      ShowViewMarker(st, 12);
      return Exit::HeaderRecord;
    }
  }
  // 18. The HF port of a dual-band KAM.
  if (charAt(L, st.rx.infoStart - 2) == '/' && charAt(L, st.rx.infoStart - 1) == 'H') setChar(st.rx.howHeard, 'h');
  // 19. AEA monitor style: digipeaters between ">" signs, destination last.
  if (st.tncType == -1) {
    for (;;) {
      int q = instr(r + 3, L, ">");
      if (q == 0 || q >= st.rx.infoStart) break;
      r = q - 1;
    }
  }
  // 20-21.
  destinationOf(st.rx.destCall, L, r, st.rx.infoStart);
  w.destSet = true;
  bool accept = acceptPacket(st, r);
  // 22.
  if (micE(st, r, w)) accept = true;
  st.rx.accepted = accept ? -1 : 0;
  // 23.
  if (!accept) return Exit::Foot;
  st.traceWord = "OK-";
  // Whatever is kept of the packet from here on (records, texts, messages)
  // holds no control byte: it is shown, and may be sent back, as text. The
  // Mic-E bytes were read above. (A clean line gives clean parts: the Mic-E
  // status text is cut from it, and the Mic-E line is the line itself as
  // rewritten.)
  const bool lineChanged = (w.look.control || w.micE) && makePrintable(L);
  if (w.look.control) makePrintable(st.rx.destCall);
  if (w.look.control && !st.rx.micEText.empty()) makePrintable(st.rx.micEText);
  if (lineChanged && !st.rx.micELine.empty()) makePrintable(st.rx.micELine);
  // 24. A weather-service bulletin in the cluster form.
  if (spotAfterInfo(L, st.rx.infoStart, w)) {
    StoreWarning(st, L, st.rx.infoStart, st.rx.sourceCall, "DXmail");
    return Exit::Foot;
  }
  // 25. Duplicates within 8 s. Messages, objects, items and blank types are
  // excepted: one station sends several different ones in a burst.
  // The type is the first information byte, -1 for none.
  const size_t typeAt = static_cast<size_t>(st.rx.infoStart);  // info 1, 0-based
  const int type = typeAt < L.size() ? static_cast<unsigned char>(L[typeAt]) : -1;
  if (type < 0)
    st.rx.dataType.clear();
  else
    setChar(st.rx.dataType, L[typeAt]);
  w.typeSet = true;
  // The last type is forgotten after 8 s; it is written over below unless
  // the line is a duplicate, which a forgotten type leaves only to a line
  // without one.
  const double now = st.now();
  const bool recent = !(elapsed(now, st.lastAcceptTime) > 8);
  if (!recent && type < 0) st.lastType = -1;
  const bool sameType = recent ? type == st.lastType : type < 0;
  if (sameType && sameText(st.rx.sourceCall, st.lastSource) && type != ':' && type != ';' && type != ')' &&
      type != ' ') {
    st.traceWord = "DUP:";
    return Exit::Foot;
  }
  st.lastType = type;
  assignText(st.lastSource, st.rx.sourceCall);
  st.lastAcceptTime = now;
  // 26. The station's slot.
  findStation(st, st.rx.sourceCall);
  const bool known = st.currentStation >= 0;
  if (type == '-' && !known) {
    st.traceWord = "Kll:";
    return Exit::HeaderRecord;
  }
  if (known) {
    // "BOX" asks for a place near the digipeater; a station's own position
    // is never traded for that guess.
    if ((w.look.pairs || w.micE) && instr(w.r, L, "BOX") > 0 &&
        !decode::hasPosition(st.stationLine[st.currentStation]))
      PlaceInVicinity(st, L, w.r);
  } else {
    addStation(st, st.rx.sourceCall);
    PlaceInVicinity(st, L, w.r);
  }
  if (st.rx.emergencyReported && st.currentStation >= 0) {
    st.alarmStation = st.currentStation;
    st.stationLine[st.currentStation].setAt(col::Flag, 'A');
  }
  // 27.
  w.objectKill = DispatchPacket(st, known);
  return Exit::HeaderRecord;
}

}  // namespace

void DecodeLine(State& st, const std::string& line) {
  st.decodeStage = "In DoRcvPkt";
  st.rx.resetForLine();
  if (&line != &st.rx.line) st.rx.line = line;  // else it already waits there
  st.currentStation = -1;
  // An APRS-IS server's comment line ("# " and text): for the VIEW page
  // only. (A "#" with no blank after it is junk in front of a call.)
  LineWork w;
  if (charAt(line, 1) == '#' && charAt(line, 2) == ' ') {
    forgetLineTexts(st, w);
    showServerComment(st);
    st.decodeStage = "Finished RcvPkt";
    return;
  }
  cleanFront(st);
  relayZdigi(st);
  showLine(st);
  Exit exit = decodeSteps(st, w);
  forgetLineTexts(st, w);
  const std::string& L = st.rx.line;
  // 28. The header record of the station heard.
  if (exit == Exit::HeaderRecord) {
    int cs = st.currentStation;
    if (w.headerSplit && !w.objectKill && cs >= 1 && cs <= st.stationCount && st.rx.infoStart > 0)
      writeHeaderRecord(st.stationHeader[cs], charAt(st.rx.howHeard, 1), midView(L, 1, st.rx.infoStart));
  }
  // 29.
  if (exit != Exit::End && L.size() > 12) ShowFootText(st, 2, st.traceWord);
  // 30.
  int cs = st.currentStation;
  if (st.weatherWatchStation >= 0 && st.weatherWatchStation == cs && cs <= st.stationCount) {
    if (WeatherAlarmTest(st, st.stationLine[cs], 0) == 12) {
      st.alarmStation = cs;
      st.stationLine[cs].setAt(col::Flag, 'A');
    }
  }
  st.decodeStage = "Finished RcvPkt";
}

}  // namespace tarvo
