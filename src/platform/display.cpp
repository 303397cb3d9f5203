// The headless display's key queue and the scan codes of the letter keys.
#include "platform/display.h"

namespace tarvo {

namespace scan {

int altLetter(char letter) {
  // Scan codes of A-Z on the PC keyboard (the rows QWERTYUIOP, ASDFGHJKL,
  // ZXCVBNM).
  static constexpr unsigned char Codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return Codes[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return Codes[letter - 'A'];
  return 0;
}

}  // namespace scan

std::string HeadlessDisplay::inkey() {
  if (keys.empty()) return "";
  std::string k = std::move(keys.front());
  keys.pop_front();
  return k;
}

}  // namespace tarvo
