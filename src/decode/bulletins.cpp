// The bulletin table: one record per sender and bulletin identifier, kept
// in ascending order, repeats ignored.
#include <algorithm>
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
constexpr int KeyWidth = 12;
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

// The 12-character key: sender, ">" and the bulletin identifier part.
std::string bulletinKey(const std::string& sender, const std::string& addressee) {
  const std::string call = trimRight(sender);
  const int n = static_cast<int>(call.size());
  std::string id;
  if (addressee.size() > 4)
    id = mid(addressee, 4);
  else if (n > 6)
    id = "B" + right(addressee, 10 - n);
  else
    id = " " + right(addressee, 10 - n);
  return padTo(call + ">" + id, KeyWidth);
}

}  // namespace

void ReceiveBulletin(State& st, const std::string& line, int infoStart, const std::string& sender,
                     const std::string& addressee) {
  const int P = infoStart;
  const std::string to = trimRight(addressee);
  if (to.size() > 4 && !groupWanted(st.bulletinGroups, mid(to, 5))) return;

  const std::string key = bulletinKey(sender, to);
  const int brace = instr(P + 10, line, "{");
  const std::string text = brace > 0 ? mid(line, P + 10, brace - (P + 10)) : mid(line, P + 10);
  const FixedText<86> scratch(key + text);

  int insertAt = 1, replaceAt = 0;
  const int count = std::clamp(st.bulletinCount, 0, BulletinsKept);
  for (int i = 1; i <= count; ++i) {
    const FixedText<86>& rec = st.bulletinLine[i];
    const int order = rec.str().compare(scratch.str());
    if (order == 0) return;  // a repeat changes nothing
    if (midView(rec.str(), 1, KeyWidth) == key) {
      replaceAt = i;
      break;
    }
    if (order < 0) insertAt = i + 1;
  }

  st.newBulletinFlag = -1;
  appendTraffic(st, key + repeatChar(' ', 5) + scratch.mid(13));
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
    if (replaceAt == 0 && scratch.mid(14, 3) == "NS\\" && !st.textScreenMode)
      st.jobs.showRadiogram(st, "B", slot);
  }
  if (st.printMode & LogPrinterBulletins) {
    st.io.speaker->beep();
    ShowTopNotice(st, trimRight(scratch.str()), 13);
  }
}

}  // namespace tarvo
