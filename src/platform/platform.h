// The machine services of one station, bundled: screen, display (keys and
// mouse), clock, serial channels, files, speaker and the command interpreter.
#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/serial.h"
#include "platform/speaker.h"

namespace tarvo {

// Forwards every raised error to whatever sink is installed; the station puts
// its error trap here once it is armed.
class ErrorRelay : public ErrorSink {
 public:
  bool raise(int number) override { return target ? target->raise(number) : false; }
  ErrorSink* target = nullptr;
};

struct Platform {
  Platform(std::string home, std::unique_ptr<Display> display, std::unique_ptr<Clock> clock,
           std::unique_ptr<Speaker> speaker);

  ErrorRelay errors;
  Screen screen;
  std::unique_ptr<Display> display;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Speaker> speaker;
  SerialService serial;
  FileService files;

  // Shows the screen and waits s seconds (a fake clock just advances).
  void pause(double s);
  // Shows the screen now.
  void present() { display->present(screen); }
  // The rest of a main-loop pass with nothing to do: waits until bytes
  // arrive on a serial channel, a host event comes, a device's own timing
  // is due or longest seconds have passed. On simulated time the clock
  // just advances a slice.
  void idleWait(double longest);
  // Runs the user's shell in the terminal TARVO was started from; false
  // (with nothing run) when headless or when no terminal is there.
  bool runShell();
};

// A headless station platform on simulated time, for tests.
std::unique_ptr<Platform> makeTestPlatform(const std::string& home, const DateTime& start);

}  // namespace tarvo
