// Damaged copies of monitor lines for the robustness tests: cut,
// overwritten, stretched, repeated, with APRS punctuation put in.
#pragma once

#include <random>
#include <string>

namespace tarvo::testing {

// One damaged copy of a seed: a few random edits of several kinds.
inline std::string mutate(std::mt19937& rng, std::string s) {
  auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int edits = 1 + pick(4);
  for (int e = 0; e < edits; ++e) {
    int at = pick(static_cast<int>(s.size()) + 1);
    switch (pick(6)) {
      case 0: s = s.substr(0, static_cast<size_t>(at)); break;  // cut
      case 1:
        if (!s.empty()) s[static_cast<size_t>(pick(static_cast<int>(s.size())))] = static_cast<char>(pick(256));
        break;
      case 2: s.insert(static_cast<size_t>(at), static_cast<size_t>(1 + pick(200)), static_cast<char>(pick(256))); break;
      case 3: s.insert(static_cast<size_t>(at), s.substr(0, static_cast<size_t>(pick(static_cast<int>(s.size()) + 1)))); break;
      case 4: s.erase(static_cast<size_t>(at), static_cast<size_t>(pick(10))); break;
      default: s.insert(static_cast<size_t>(at), 1, "!:>,*/[]`'{}_@=;\x1c\x1d"[pick(18)]); break;
    }
  }
  return s;
}

}  // namespace tarvo::testing
