#include "core/state.h"

namespace tarvo {

State::State(Platform& platform) : io(platform) {
  stationHourly.fill(FixedText<23>());
  stationInterval.fill(8);
}

double State::randomFraction() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

}  // namespace tarvo
