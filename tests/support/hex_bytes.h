// Bytes written as hexadecimal pairs in a test ("c0 00 41 c0"); blanks and
// other separators between the pairs are only for reading.
#pragma once

#include <string>

namespace tarvo::testing {

inline std::string hex(const char* text) {
  std::string out;
  int hi = -1;
  for (const char* p = text; *p; ++p) {
    int v = (*p >= '0' && *p <= '9') ? *p - '0' : (*p >= 'a' && *p <= 'f') ? *p - 'a' + 10 : -1;
    if (v < 0) continue;
    if (hi < 0) {
      hi = v;
    } else {
      out += static_cast<char>(hi * 16 + v);
      hi = -1;
    }
  }
  return out;
}

}  // namespace tarvo::testing
