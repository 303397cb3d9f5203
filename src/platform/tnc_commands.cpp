// The text-mode TNC's command interpreter: command and converse modes, the
// abbreviated command names, the unproto path and the port escapes.
#include "platform/tnc_commands.h"

#include <utility>

#include "core/text.h"
#include "platform/serial.h"

namespace tarvo {

namespace {

constexpr size_t InputLimit = 256;  // a TNC's line buffer (PACLEN)


struct CommandName {
  const char* name;
  int shortest;  // the shortest abbreviation the TNC takes
};
// In the order abbreviations are tried.
const CommandName Commands[] = {
    {"MYCALL", 2},  {"MYALIAS", 3}, {"UNPROTO", 2}, {"BTEXT", 2},    {"BEACON", 1},
    {"CONVERSE", 4}, {"K", 1},      {"DISCONNECT", 1}, {"ECHO", 1},  {"FLOW", 1},
    {"HBAUD", 2},   {"MONITOR", 1}, {"MAXFRAME", 3}, {"MCON", 2},    {"BKONDEL", 2},
};

// Table order and minimum lengths settle the shared prefixes: "MY" gives MYCALL, "MYA" MYALIAS,
// and "M" passes over both to MONITOR. An unknown or empty word comes back unchanged.
std::string fullCommandName(const std::string& word) {
  for (const CommandName& c : Commands) {
    std::string name = c.name;
    if (static_cast<int>(word.size()) >= c.shortest && left(name, static_cast<int>(word.size())) == word)
      return name;
  }
  return word;
}

std::string firstWord(const std::string& s) {
  std::string t = trimLeft(s);
  int blank = instr(t, " ");
  return blank > 0 ? left(t, blank - 1) : t;
}

std::string afterFirstWord(const std::string& s) {
  std::string t = trimLeft(s);
  int blank = instr(t, " ");
  return blank > 0 ? trim(mid(t, blank + 1)) : "";
}

// "APZTRV VIA WIDE,WIDE" or "APZTRV V WIDE WIDE": the destination and the
// digipeaters joined by commas.
void parseUnproto(const std::string& arg, std::string& destination, std::string& path) {
  destination = upper(firstWord(arg));
  std::string rest = afterFirstWord(arg);
  std::string via = upper(firstWord(rest));
  // Cleared before the VIA test, so a destination given alone removes the earlier path.
  path.clear();
  if (via != "VIA" && via != "V") return;
  std::string digis = upper(afterFirstWord(rest));
  std::string word;
  // The added comma flushes the last word. Empty words are skipped, so "WIDE, WIDE" gives
  // "WIDE,WIDE".
  for (char c : digis + ",") {
    if (c == ',' || c == ' ') {
      if (!word.empty()) path += (path.empty() ? "" : ",") + word;
      word.clear();
    } else {
      word += c;
    }
  }
}

}  // namespace

std::string TncCommandInterpreter::setting(const std::string& name) const {
  auto it = settings_.find(upper(name));
  return it == settings_.end() ? "" : it->second;
}

// The port stays selected for all later converse lines until another escape changes it.
bool TncCommandInterpreter::portEscape(const std::string& text) {
  if (text == "~a" || text == "|0") {
    port_ = "HF";
    return true;
  }
  if (text == "|A") {
    port_ = "VHF";
    return true;
  }
  return false;
}

// A line may arrive in pieces, since input_ lasts between calls. Ctrl-C drops the unfinished line
// and returns to command mode. Line feeds are ignored, so CR LF ends a line once.
void TncCommandInterpreter::write(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\x03') {
      commandMode_ = true;
      input_.clear();
      reply(std::string(CrLf) + "cmd:");
      continue;
    }
    if (c == '\n') continue;
    if (c == '\r') {
      lineEnded(std::move(input_));
      // A moved-from string has no specified content, so it is emptied before the next line builds
      // on it.
      input_.clear();
      continue;
    }
    if (c == '\b' || c == '\x7f') {
      if (!input_.empty()) input_.pop_back();
      continue;
    }
    // Looks at the first two characters when the third arrives: "|Ahello" selects VHF and leaves
    // "hello" as the text. In command mode commandLine tests the whole line instead.
    if (!commandMode_ && input_.size() == 2 && portEscape(input_)) input_.clear();
    if (input_.size() >= InputLimit) {
      // A full buffer goes out as it is, as a TNC sends a full frame.
      lineEnded(std::move(input_));
      input_.clear();
    }
    input_ += c;
  }
  // An escape at the end of the bytes has no following character to trigger the check in the loop.
  if (!commandMode_ && input_.size() == 2 && portEscape(input_)) input_.clear();
}

void TncCommandInterpreter::lineEnded(std::string line) {
  if (commandMode_)
    commandLine(line);
  else
    converseLine(line);
}

void TncCommandInterpreter::commandLine(const std::string& line) {
  // Reported before it is interpreted, so the log also gets empty and unknown lines.
  if (events_.command) events_.command(line);
  if (echo_) reply(line + CrLf);
  std::string answer;
  const std::string word = upper(firstWord(line));
  const std::string arg = afterFirstWord(line);
  if (portEscape(trim(line))) {
    reply("cmd:");
    return;
  }
  const std::string name = fullCommandName(word);
  if (name.empty()) {
    reply("cmd:");
    return;
  }
  if (name == "CONVERSE" || name == "K") {
    // Returns without "cmd:", as the prompt belongs to command mode; the next line is sent as
    // text.
    commandMode_ = false;
    return;
  }
  if (name == "MYCALL") {
    if (arg.empty())
      answer = "MYCALL " + mycall_;
    else
      mycall_ = upper(firstWord(arg));
  } else if (name == "UNPROTO") {
    if (arg.empty())
      answer = "UNPROTO " + destination_ + (path_.empty() ? "" : " VIA " + path_);
    else
      parseUnproto(arg, destination_, path_);
  } else if (name == "BTEXT" || name == "MYALIAS") {
    // These two have no field of their own: the answer comes from settings_, filled below when an
    // argument was given.
    if (arg.empty()) answer = name + " " + setting(name);
  } else if (name == "ECHO") {
    // Other words leave the echo as it was. "ECHO OFF" is itself still echoed, because the echo
    // came first.
    std::string v = upper(firstWord(arg));
    if (v == "ON") echo_ = true;
    if (v == "OFF") echo_ = false;
  }
  // Stored under the full name, so "MY N0CALL" is found as MYCALL. Unknown commands are kept too,
  // under the word as typed but in upper case.
  if (!arg.empty()) settings_[name] = arg;
  reply(answer.empty() ? "cmd:" : answer + CrLf + "cmd:");
}

void TncCommandInterpreter::converseLine(const std::string& line) {
  // An empty line puts no packet on the air. Others carry the call, path and port in force at this
  // moment.
  if (line.empty() || !events_.send) return;
  events_.send(TncSend{mycall_, destination_, path_, line, port_});
}

}  // namespace tarvo
