// The bulletin table: one record per sender and bulletin identifier, kept
// in ascending order, repeats ignored.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "platform/clock.h"
#include "transmit/transmit.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

constexpr int BulletinsKept = BulletinSlots - 1;  // slots 1..40; the last slot is scratch
constexpr size_t KeyWidth = 12;
constexpr size_t BulletinWidth = 86;  // a bulletin record
constexpr int LogPrinterBulletins = 1;             // printMode bit of bulletins

// Whether a group bulletin's group is one of bulletinGroups (items separated
// by ","; the group must begin with the item). An empty item names no group,
// so with no groups configured every group bulletin is passed by.
bool groupWanted(const std::string& groups, const std::string& group) {
  std::string rest = groups;
  for (;;) {
    const int comma = instr(rest, ",");
    const std::string item = trim(comma > 0 ? left(rest, comma - 1) : rest);
    if (!item.empty() && left(group, static_cast<int>(item.size())) == item) return true;
    if (comma == 0) return false;
    rest = mid(rest, comma + 1);
  }
}

// The 12-character key: sender, ">" and the bulletin identifier part,
// written at out (blank to its end).
void writeBulletinKey(char* out, std::string_view sender, std::string_view to) {
  const std::string_view call = trimRightView(sender);
  const int n = static_cast<int>(call.size());
  std::memset(out, ' ', KeyWidth);
  size_t at = 0;
  auto put = [&](std::string_view piece) {
    const size_t k = std::min(piece.size(), KeyWidth - at);
    if (k > 0) std::memcpy(out + at, piece.data(), k);
    at += k;
  };
  put(call);
  put(">");
  if (to.size() > 4) {
    put(to.substr(3));
  } else {
    put(n > 6 ? "B" : " ");
    // The last 10 - n characters of the addressee.
    if (n < 10) put(to.substr(to.size() - std::min(to.size(), static_cast<size_t>(10 - n))));
  }
}

}  // namespace

void ReceiveBulletin(State& st, const std::string& line, int infoStart, const std::string& sender,
                     const std::string& addressee) {
  const int P = infoStart;
  const std::string_view to = trimRightView(addressee);
  if (to.size() > 4 && !groupWanted(st.bulletinGroups, std::string(midView(to, 5)))) return;

  // The record: key and text, blank to its end; put together aside, made a
  // record only when it is kept.
  char scratchText[BulletinWidth];
  writeBulletinKey(scratchText, sender, to);
  const std::string_view key(scratchText, KeyWidth);
  const int brace = instr(P + 10, line, "{");
  const std::string_view text = brace > 0 ? midView(line, P + 10, brace - (P + 10)) : midView(line, P + 10);
  std::memset(scratchText + KeyWidth, ' ', sizeof scratchText - KeyWidth);
  if (!text.empty()) std::memcpy(scratchText + KeyWidth, text.data(), std::min(text.size(), sizeof scratchText - KeyWidth));
  const std::string_view scratch(scratchText, sizeof scratchText);

  int insertAt = 1, replaceAt = 0;
  const int count = std::clamp(st.bulletinCount, 0, BulletinsKept);
  for (int i = 1; i <= count; ++i) {
    const std::string_view rec = st.bulletinLine[i].str();
    const int order = rec.compare(scratch);
    if (order == 0) return;  // a repeat changes nothing
    if (midView(rec, 1, KeyWidth) == key) {
      replaceAt = i;
      break;
    }
    if (order < 0) insertAt = i + 1;
  }

  st.newBulletinFlag = -1;
  appendTraffic(st, std::string(key) + repeatChar(' ', 5) + std::string(scratch.substr(KeyWidth)));
  int slot = replaceAt;
  if (slot == 0) {
    st.bulletinCount = std::min(count + 1, BulletinsKept);
    // A full table loses its last-sorting record (the new one, if it sorts last).
    for (int i = st.bulletinCount; i > insertAt; --i) st.bulletinLine[i] = st.bulletinLine[i - 1];
    const double now = st.now();
    if (elapsed(now, st.lastQstTime) > 10) {
      SendMorse(st, "QST");
      st.lastQstTime = now;
    }
    slot = insertAt;
  }
  if (slot <= BulletinsKept) {
    st.bulletinLine[slot] = scratch;
    if (replaceAt == 0 && midView(scratch, 14, 3) == "NS\\" && !st.textScreenMode)
      st.jobs.showRadiogram(st, "B", slot);
  }
  if (st.printMode & LogPrinterBulletins) {
    st.io.speaker->beep();
    ShowTopNotice(st, trimRight(scratch), 13);
  }
}

}  // namespace tarvo
