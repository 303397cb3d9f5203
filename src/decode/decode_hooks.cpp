// Decoding jobs that other subsystems call and that are not built yet
// (filled by their own work).
#include "core/hooks.h"
#include "core/state.h"

namespace tarvo {

void ShowTelemetry(State&, bool) {}

}  // namespace tarvo
