#include "platform/signals.h"

#include <csignal>

namespace tarvo {

namespace {
// Set from the signal handler; the only state a handler may touch.
volatile std::sig_atomic_t quitFlag = 0;
void onSignal(int) { quitFlag = 1; }
}  // namespace

void installQuitSignals() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGPIPE, SIG_IGN);
}

bool quitSignalled() { return quitFlag != 0; }

}  // namespace tarvo
