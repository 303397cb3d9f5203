// libFuzzer target over the configuration file: each input is a whole
// "CFIG843.APR", read by a fresh station. The tables must be in shape after
// the read, and what the station then saves must read back to the same
// file, so one damaged file cannot keep damaging the saves; otherwise it
// aborts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/state.h"
#include "core/tables.h"
#include "files/config_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "station/station.h"
#include "ui/screen_layout.h"

namespace {

std::string readSaved(const std::string& text) {
  const std::string& home = tarvo::fuzz::scratchHome("config");
  std::ofstream(std::filesystem::path(home) / "CFIG843.APR", std::ios::binary | std::ios::trunc) << text;
  auto platform = tarvo::makeTestPlatform(home, tarvo::DateTime{2026, 1, 1, 12, 0, 0});
  tarvo::State st(*platform);
  tarvo::InstallStationJobs(st);
  tarvo::LayOutScreenRows(st);
  tarvo::LoadConfigDefaults(st);
  tarvo::ReadConfig(st);
  const std::string fault = tarvo::TablesOutOfShape(st);
  if (!fault.empty()) tarvo::fuzz::fail(fault, text);
  return tarvo::ConfigText(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string saved = readSaved(text);
  const std::string again = readSaved(saved);
  if (again != saved) {
    // The first line where the two saves part.
    size_t at = 0;
    while (at < saved.size() && at < again.size() && saved[at] == again[at]) ++at;
    const size_t from = saved.rfind('\n', at) == std::string::npos ? 0 : saved.rfind('\n', at) + 1;
    tarvo::fuzz::fail("the saved file reads back to another; first saved as \"" +
                          tarvo::EscapeControlBytes(saved.substr(from, saved.find('\n', at) - from)) +
                          "\", then as \"" +
                          tarvo::EscapeControlBytes(again.substr(from, again.find('\n', at) - from)) + "\"",
                      text);
  }
  return 0;
}
