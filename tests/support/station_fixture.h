// A fresh headless station on simulated time, in its own program directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/state.h"
#include "platform/platform.h"

namespace tarvo::testing {

class TempHome {
 public:
  TempHome() {
    // Two random numbers in the name keep tests that run at the same time out of each other's
    // directories.
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("tarvo-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    for (const char* d : {"SYSTEM", "BAKS", "LOGS", "HSTS", "MAPS", "MAPLISTS", "POS", "README"})
      std::filesystem::create_directories(path_ / d);
  }
  ~TempHome() {
    // With an error code remove_all reports a failure instead of throwing, which out of a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::path p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps line ends exactly as the test wrote them.
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

struct Station {
  explicit Station(const DateTime& start = DateTime{2026, 1, 1, 12, 0, 0})
      : platform(makeTestPlatform(home.str(), start)), st(*platform) {
    st.stationLine[0] = "N0CALL";
  }
  // The casts are unchecked and hold only while makeTestPlatform supplies these very types.
  HeadlessDisplay& display() { return static_cast<HeadlessDisplay&>(*platform->display); }
  FakeClock& clock() { return static_cast<FakeClock&>(*platform->clock); }
  RecordingSpeaker& speaker() { return static_cast<RecordingSpeaker&>(*platform->speaker); }

  // The order counts: platform is built from the path of home, and st from platform. Destruction
  // runs the other way, so the directory goes last.
  TempHome home;
  std::unique_ptr<Platform> platform;
  State st;
};

}  // namespace tarvo::testing
