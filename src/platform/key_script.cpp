/*
 * Plays a script as if it were the keyboard. Loading checks each line and queues it as text; the
 * key poll later takes lines from the front and parses them again, so both places must accept the
 * same forms. One poll may run several actions, and it returns when there is a key to give, a wait
 * has not ended or the queue is empty, which sets the quit flag. Time comes from the station
 * clock, so waits follow that clock.
 */
#include "platform/key_script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/clock.h"

namespace tarvo {

namespace {

// Carriage returns count as blanks, so scripts with CR LF line ends load too.
std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

std::string keyFromName(const std::string& name) {
  struct Named {
    const char* name;
    int scan;
  };
  static const Named extended[] = {
      {"Up", scan::Up},         {"Down", scan::Down},         {"Left", scan::Left},
      {"Right", scan::Right},   {"Home", scan::Home},         {"End", scan::End},
      {"PgUp", scan::PgUp},     {"PgDn", scan::PgDn},         {"Ctrl-PgUp", scan::CtrlPgUp},
      {"Ctrl-PgDn", scan::CtrlPgDn}, {"Ins", scan::Ins},      {"Del", scan::Del},
      {"F1", scan::F1},         {"F2", scan::F2},             {"F3", scan::F3},
      {"F4", scan::F4},         {"F5", scan::F5},             {"F6", scan::F6},
      {"F7", scan::F7},         {"F8", scan::F8},             {"F9", scan::F9},
      {"F10", scan::F10},
  };
  for (const Named& n : extended)
    if (name == n.name) return extendedKey(n.scan);
  if (name == "Enter") return "\r";
  if (name == "Esc") return "\x1b";
  if (name == "Tab") return "\t";
  if (name == "Space") return " ";
  if (name == "Backspace") return "\b";
  if (name.size() == 5 && name.starts_with("Alt-") && std::isalpha(static_cast<unsigned char>(name[4])))
    return extendedKey(scan::altLetter(name[4]));
  // The letter's place in the alphabet is the control code, in either case: Ctrl-C gives 'C' - 'A'
  // + 1 = 3.
  if (name.size() == 6 && name.starts_with("Ctrl-") && std::isalpha(static_cast<unsigned char>(name[5])))
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])) - 'A' + 1));
  if (name.size() == 1) return name;
  return "";
}

// Stops at the first bad line; the actions before it stay queued. Blank and comment lines still
// count towards the reported number.
std::string ScriptedDisplay::load(const std::string& text) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    bool ok = false;
    if (line[0] == '+') {
      char* end = nullptr;
      double secs = std::strtod(line.c_str() + 1, &end);
      // The whole rest of the line must be a number: "+5x" leaves *end at 'x' and is refused, and
      // so is a bare "+".
      ok = end && *end == '\0' && secs >= 0 && line.size() > 1;
    } else if (line[0] == '"') {
      // The length check keeps a lone quote from serving as both ends. Quoting is also the way to
      // type '+', '#' or '"' itself, as "+" does.
      ok = line.size() >= 2 && line.back() == '"';
    } else if (line.starts_with("snapshot ") || line.starts_with("screen ")) {
      ok = !trimmed(line.substr(line.find(' '))).empty();
    } else {
      ok = !keyFromName(line).empty();
    }
    if (!ok) return "Key script line " + std::to_string(number) + " not understood: " + line;
    actions_.push_back(line);
  }
  return "";
}

double ScriptedDisplay::epochNow() const { return localEpochSeconds(clock_.now()); }

double ScriptedDisplay::eventDue() const {
  if (!keys.empty() || waitUntil_ < 0) return 0;  // a key, an action or the end is next
  return std::max(0.0, waitUntil_ - epochNow());
}

std::string ScriptedDisplay::inkey() {
  // Characters left from a quoted text go first, or the next action would overtake them.
  if (!keys.empty()) return HeadlessDisplay::inkey();
  while (true) {
    if (waitUntil_ >= 0) {
      if (epochNow() < waitUntil_) return "";
      // Back to -1, meaning no wait, so the next action runs in this same call.
      waitUntil_ = -1;
    }
    if (actions_.empty()) {
      quit = true;
      return "";
    }
    std::string a = actions_.front();
    actions_.pop_front();
    if (a[0] == '+') {
      // The wait runs from when the action is reached, not from loading: "+2" reached at 100 ends
      // at 102.
      waitUntil_ = epochNow() + std::strtod(a.c_str() + 1, nullptr);
      continue;
    }
    if (a[0] == '"') {
      pushText(a.substr(1, a.size() - 2));
      if (keys.empty()) continue;
      return HeadlessDisplay::inkey();
    }
    if (a.starts_with("snapshot ")) {
      std::string path = trimmed(a.substr(9));
      if (screen_.writePng(path)) written_.push_back(path);
      continue;
    }
    if (a.starts_with("screen ")) {
      std::string path = trimmed(a.substr(7));
      if (writeScreenText(screen_, path)) written_.push_back(path);
      continue;
    }
    return keyFromName(a);
  }
}

bool writeScreenText(const Screen& screen, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out << screen.textDump(screen.visiblePage());
  return static_cast<bool>(out);
}

}  // namespace tarvo
