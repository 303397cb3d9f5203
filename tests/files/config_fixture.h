// A headless station with its error trap armed, for the configuration file
// and the set-up dialogs, and a way to type answers.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "core/error_trap.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {

struct ConfigStation : Station {
  ConfigStation() {
    platform->errors.target = &trap;
    LayOutScreenRows(st);
  }
  // Each answer of one character is one key; a longer one is typed.
  void type(std::initializer_list<std::string> answers) {
    for (const std::string& a : answers) {
      if (a.size() == 1)
        display().pushKey(a);
      else
        display().pushText(a);
    }
  }
  std::string file(const std::string& rel) const {
    std::ifstream in(std::filesystem::path(home.str()) / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool has(const std::string& rel) const {
    return std::filesystem::exists(std::filesystem::path(home.str()) / rel);
  }

  ErrorTrap trap{st};
};

}  // namespace tarvo::testing
