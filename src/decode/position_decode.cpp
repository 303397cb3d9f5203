// Position reports: uncompressed, compressed, grid squares, weather.
#include "core/state.h"
#include "decode/decoders.h"

namespace tarvo {

void DecodePosition(State&) {}
void DecodeCompressed(State&, char, std::string&, int) {}
std::string DecodeGridSquare(State&, const std::string&, int, const std::string&) { return ""; }
bool PlaceInVicinity(State&, const std::string&, int) { return false; }
bool MovedTest(State&, const std::string&) { return true; }

}  // namespace tarvo
