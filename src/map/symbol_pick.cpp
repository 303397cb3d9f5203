// Picking a symbol by name: first letter, then a numbered choice, then an
// overlay character for the symbols that carry one.
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "map/symbols.h"
#include "ui/prompt_line.h"

namespace tarvo {

namespace {

// Looks up a symbol in a name table whose entries hold a table character, a symbol character and
// then the name. The table is read from disk on first use and kept in State. One loop alternates
// between a first-letter search and a numbered list of matches, and an empty key at either prompt
// cancels with an empty string. The first two characters of the chosen entry form the result.
constexpr int NameEntries = 145;
constexpr int ChoicesShown = 9;  // one key selects, so nine at a time

// Reads system\Symbols.145 into entries 1, 2, ...; false when it is missing.
bool readSymbolNames(State& st) {
  ShowPrompt(st, " Loading SYM table...", 13);
  st.fileName = "Cant find new file SYSTEM\\SYMBOLS.145";
  std::vector<std::string> lines;
  if (!st.io.files.readLines("system\\Symbols.145", lines)) return false;
  for (auto& e : st.symbolNameTable) e.clear();
  for (size_t i = 0; i < lines.size() && int(i) < NameEntries; ++i)
    st.symbolNameTable[i + 1] = lines[i];
  // Set last, because PickSymbol takes this entry as proof that the table is loaded; after a
  // failed read the next pick tries the file again.
  st.symbolNameTable[0] = "//None";
  return true;
}

bool isLetterKey(const std::string& key) {
  return key.size() == 1 && codeAt(key, 1) >= 'A' && codeAt(key, 1) <= 'z';
}

}  // namespace

std::string PickSymbol(State& st) {
  if (st.symbolNameTable[0] != "//None" && !readSymbolNames(st)) return "";

  std::string key = "?";
  std::string letter;
  int page = 0;  // the same letter again shows the next nine names
  std::vector<int> shown;
  int chosen = 0;
  for (;;) {
    if (!isLetterKey(key)) {
      key = AskKey(st, "Enter first letter of Symbol name until found.  Then select choice");
      if (key.empty()) return "";
      if (!isLetterKey(key)) continue;
    }
    const std::string first = upper(key);
    std::vector<int> matches;
    for (int i = 1; i <= NameEntries; ++i)
      if (mid(st.symbolNameTable[i], 3, 1) == first) matches.push_back(i);
    // With 20 matches the page runs 0, 1, 2 and back to 0, since 3 * 9 is not below 20.
    if (first == letter && int(matches.size()) > ChoicesShown)
      page = (page + 1) * ChoicesShown < int(matches.size()) ? page + 1 : 0;
    else
      page = 0;
    letter = first;

    shown.clear();
    std::string list;
    for (int n = 1; n <= ChoicesShown && page * ChoicesShown + n <= int(matches.size()); ++n) {
      const int entry = matches[page * ChoicesShown + n - 1];
      shown.push_back(entry);
      list += numText(n) + "." + mid(st.symbolNameTable[entry], 3);
    }
    key = AskKey(st, (shown.size() > 7 ? "" : "Select:") + list);
    if (key.empty()) return "";
    const double v = val(key);
    // A digit outside the list leads back to the first prompt, while a letter starts a new search
    // at once.
    if (!isLetterKey(key) && v >= 1 && v <= int(shown.size()) && v == int(v)) {
      chosen = shown[int(v) - 1];
      break;
    }
  }

  std::string table = mid(st.symbolNameTable[chosen], 1, 1);
  const std::string symbol = mid(st.symbolNameTable[chosen], 2, 1);
  if (table == "\\" && symbol.size() == 1 && instr("#&0>A^acinsuv_W", symbol) > 0) {
    const std::string overlay = AskKey(st, "Enter AlphaNumeric overlay character");
    // An empty or refused key keeps the backslash; "3" turns "\#" into "3#".
    if (glyphIndex(overlay) != -1) table = overlay;
  }
  return table + symbol;
}

}  // namespace tarvo
