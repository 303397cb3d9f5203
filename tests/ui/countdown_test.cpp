/*
 * Checks the two-character code that shows how long remains until a due time, from overdue through
 * seconds to minutes, with fractions cut off.
 */
#include "ui/countdown.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

// From ten minutes on, a mark gives the tens and a digit the units: 840 s is 14 minutes, so '4.
// Past the hour the mark stays at fifty while the digit runs on: 86000 s is 1433 minutes, so 3.
TEST(Countdown, EveryBandAndItsEdges) {
  const std::string thirty(1, static_cast<char>(240));
  const std::string fifty(1, static_cast<char>(175));
  struct Case {
    double ahead;  // seconds from now to the due time
    std::string code;
  } cases[] = {
      {-600, "--"},         {-1, "--"},          {-0.5, "--"},         {0, "0 "},
      {7, "7 "},            {7.9, "7 "},         {45, "45"},           {59.99, "59"},
      {60, "1m"},           {180, "3m"},         {599, "9m"},          {600, "'0"},
      {840, "'4"},          {1199, "'9"},        {1200, "\"0"},        {1799, "\"9"},
      {1800, thirty + "0"}, {2399, thirty + "9"}, {2400, "f0"},        {2999, "f9"},
      {3000, fifty + "0"},  {3660, fifty + "1"}, {86000, fifty + "3"},
  };
  const double now = 43200;
  for (const Case& c : cases)
    EXPECT_EQ(CountdownCode(now + c.ahead, now), c.code) << "due in " << c.ahead << " s";
}

TEST(Countdown, UnusableDueTimeReadsOverdue) {
  EXPECT_EQ(CountdownCode(std::nan(""), 100), "--");
  EXPECT_EQ(CountdownCode(INFINITY, 100), "--");
}

}  // namespace
}  // namespace tarvo
