// What the fuzz targets share: a scratch program directory, the abort that
// makes the fuzzer keep an input, and the split of an input into lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "core/text.h"
#include "station/decode_tool.h"

namespace tarvo::fuzz {

// A program directory of the target's own, with the folders a station
// writes into; nothing is read from it unless the target puts it there.
inline const std::string& scratchHome(const char* name) {
  static const std::string home = [name] {
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("tarvo-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    for (const char* d : {"SYSTEM", "BAKS", "LOGS", "HSTS", "MAPS", "MAPLISTS", "POS"})
      std::filesystem::create_directories(p / d);
    return p.string();
  }();
  return home;
}

[[noreturn]] inline void fail(const std::string& what, std::string_view input) {
  std::fprintf(stderr, "%s\nafter: %s\n", what.c_str(), EscapeControlBytes(std::string(input)).c_str());
  std::abort();
}

// The input as text, cut at line feeds (the last piece may be empty).
template <typename Each>
void forEachLine(const uint8_t* data, size_t size, Each each) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    each(input.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace tarvo::fuzz
