// The Morse sounder: alert words and the CW identifier played on the
// speaker. SendMorse is declared in transmit.h.
#pragma once

#include <string>

namespace tarvo {

// The elements of one character: "*" dot, "-" dash, blank a word-space
// element; "" for a character without a code (upper and lower case alike).
std::string MorsePattern(char c);

// Tone and silence frequencies of the sounder (Hz); silence is a tone above
// hearing, so its timing runs through the same speaker service.
constexpr double MorseToneHz = 800;
constexpr double MorseSilenceHz = 20000;

}  // namespace tarvo
