// The one error trap: every failing machine service lands here.
#pragma once

#include "platform/errors.h"

namespace tarvo {

struct State;

// Thrown by the trap to abandon the work under way and resume at the top of
// the main loop, tables intact.
struct ResumeMainLoop {};
// Thrown when the operator answers "Q" at the error report.
struct QuitProgram {};

// The general trap. Returns for the errors after which the caller goes on
// (true asks the failing service to retry once more); shows the report box
// and throws ResumeMainLoop or QuitProgram for the others.
bool generalTrap(State& st, int number);

// The sink that start-up installs once the trap is armed.
class ErrorTrap : public ErrorSink {
 public:
  explicit ErrorTrap(State& st) : st_(st) {}
  bool raise(int number) override { return generalTrap(st_, number); }

 private:
  State& st_;
};

// Error number for a C++ exception caught by the main loop.
int errorNumberOfException();

}  // namespace tarvo
