// libFuzzer target over the receive path: each input is one or more monitor
// lines (split at line feeds) fed to a fresh decode-tool station, as a TNC
// would deliver them. After every line the tables must be in shape and
// nothing written to the TNC may hold a control byte; otherwise it aborts,
// so the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/tables.h"
#include "core/text.h"
#include "station/decode_tool.h"

namespace {

// An empty program directory: the station reads no configuration.
const std::string& scratchHome() {
  static const std::string home = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "tarvo-fuzz-home";
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return home;
}

[[noreturn]] void fail(const std::string& what, const std::string& line) {
  std::fprintf(stderr, "%s\nafter the line: %s\n", what.c_str(), tarvo::EscapeControlBytes(line).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarvo::DecodeToolOptions o;
  o.home = scratchHome();
  o.position = "4903.50N/07201.75W";
  o.step = 3;  // close enough for the duplicate test to act now and then
  tarvo::DecodeSession session(o);
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    session.decode(line);
    const std::string fault = tarvo::TablesOutOfShape(*session.state());
    if (!fault.empty()) fail(fault, line);
    for (char c : session.written())
      if (c != '\r' && tarvo::isControlByte(c)) fail("a control byte went to the TNC", line);
    start = end + 1;
  }
  return 0;
}
