// The two-character countdown code of a due time, as the top line shows it.
#pragma once

#include <string>

namespace tarvo {

// Seconds under a minute as "7 " or "45"; minutes as a band mark and the
// last digit of the minutes: "3m" (1-9 min), "'4" (10-19), "\"4" (20-29),
// CHR(240) (30-39), "f" (40-49), CHR(175) (50 and more); "--" when overdue.
std::string CountdownCode(double due, double now);

}  // namespace tarvo
