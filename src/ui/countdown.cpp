/*
 * Squeezes the whole seconds left into two characters, testing ever longer bands in turn.
 */
#include "ui/countdown.h"

#include <cmath>

#include "core/text.h"

namespace tarvo {

std::string CountdownCode(double due, double now) {
  const double s = std::floor(due - now);
  if (!std::isfinite(s) || s < 0) return "--";
  // Starting at 2 skips the sign blank that numText puts first.
  if (s < 60) return mid(numText(s) + " ", 2, 2);
  const double m = std::floor(s / 60);
  const std::string d = right(numText(std::fmod(m, 10)), 1);
  if (s < 600) return d + "m";
  if (s < 1200) return "'" + d;
  if (s < 1800) return "\"" + d;
  if (s < 2400) return std::string(1, static_cast<char>(240)) + d;
  if (s < 3000) return "f" + d;
  // No upper bound here: 65 minutes reads the same as 55.
  return std::string(1, static_cast<char>(175)) + d;
}

}  // namespace tarvo
