// When the own reports go out: the back-off that spaces every repetition,
// the status, position and object steps of the transmit pass, the manual
// sends of the XMT menu, and the check that the own packets are digipeated.
// The steps (SendOwnStatus, SendOwnPositions, SendOwnObjects), TransmitTiming,
// XmtChoice and RatesDialog are declared in transmit.h.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Elements of an unproto path (" VIA WIDE1-1,WIDE2-1" has 2): one plus the
// commas before its first "/".
int PathElements(const std::string& unprotoPath);

// The longest interval between repetitions: 450 s per path element with
// more than one, else 600 s, never above maxInterval (3 elements in ZipLan).
double IntervalCeiling(const State& st);

// The back-off: interval becomes 2 + interval x (factor - 0.25 + r / 2),
// r uniform in [0, 1), at most capFactor x the ceiling when capOn. Returns
// the next due time (now + the new interval).
double DecayInterval(State& st, double& interval, double factor, double capFactor, bool capOn);

// Whether the XMT key X forces every own line out now, whatever is due.
bool ForcedByKey(const State& st);

// One object's report on the air: the path drawn (alternates by share), its
// symbol drawn again on the map page, a wait of 0.4 s (0.8 s on HF), then
// the report. The schedule is left to the caller.
void SendObjectReport(State& st, int slot);

// The first status report 8 s and the first position 2 s from now (start-up,
// once the ports are open).
void StartTransmitSchedules(State& st);

}  // namespace tarvo
