// DF bearings and the PHG / DFS extensions of the own record.
#pragma once

#include <string>
#include <vector>

namespace tarvo {

struct State;

// The true bearing of a typed DF answer: a final "R" is relative to the own
// course, a final "M" magnetic (the variation added); above 360 loses 360.
// zeroCourse is set when a relative bearing meets an own course of 0 (the
// bearing is then 0).
int DfBearing(const std::string& answer, double ownCourse, double variation, bool& zeroCourse);
// The PHG power digit: int(sqrt(watts)), at most 9.
int PhgPowerDigit(double watts);
// The height digit: log2(feet / 10) rounded, 0 to 9.
int PhgHeightDigit(double feet);
// The gain digit: 0 to 9, below 1 counts 0.
int PhgGainDigit(double db);
// The direction digit: degrees / 45 rounded (0 omni), below 1 counts 0.
int PhgDirectionDigit(double degrees);
// The DF bearing report (or, for bearing 0, the DFS report) entered into a
// record; true when a bearing was written.
bool EnterDfFields(State& st, std::string& record);
// The signal strengths a DFS plot pass draws, in order: level 0 only 0 (not
// heard), level 1 the heard ones 1-9, any other level 1-9 and then 0.
std::vector<int> DfsSignalOrder(int level);
// Every DFS report of the station table in the DF footprint mode, weakest
// first so that the stronger circles lie on top.
void DfsPlotPass(State& st, int level);

}  // namespace tarvo
