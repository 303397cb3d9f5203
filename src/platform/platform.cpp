// The bundle of machine services, waiting with the window kept alive, and the
// command-interpreter escape.
#include "platform/platform.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/signals.h"

namespace tarvo {

namespace {
constexpr double PauseSlice = 0.05;  // the window is serviced at least this often
// The longest serial wait between looks at a window that gives no event
// descriptor.
constexpr double WindowSlice = 0.05;
}

Platform::Platform(std::string home, std::unique_ptr<Display> display_,
                   std::unique_ptr<Clock> clock_, std::unique_ptr<Speaker> speaker_)
    : display(std::move(display_)),
      clock(std::move(clock_)),
      speaker(std::move(speaker_)),
      serial(errors),
      files(std::move(home), errors) {}

void Platform::pause(double s) {
  present();
  double left = s;
  while (left > 0 && !display->quitRequested() && !quitSignalled()) {
    double step = std::min(left, PauseSlice);
    clock->sleep(step);
    left -= step;
    present();
  }
}

void Platform::idleWait(double longest) {
  if (clock->simulated()) {
    clock->yieldSlice();
    return;
  }
  std::vector<int> handles;
  double wait = longest;
  double due = serial.idleHandles(handles);
  if (due >= 0) wait = std::min(wait, due);
  if (!(wait > 0)) return;
  int events = -1;
  if (display->takeEvents(events)) return;
  const double planned = display->eventDue();
  if (planned >= 0) wait = std::min(wait, planned);
  if (!(wait > 0)) return;
  if (events >= 0) {
    handles.push_back(events);
  } else if (!display->headless()) {
    // A window whose events come by no descriptor: its own wait when no
    // serial line is open, else serial waits of at most WindowSlice with
    // the window looked at between them.
    if (handles.empty() && display->waitEvent(wait)) return;
    wait = std::min(wait, WindowSlice);
  }
  int ms = static_cast<int>(wait * 1000 + 0.999);
  if (handles.empty()) {
    clock->sleep(ms / 1000.0);
    return;
  }
  std::vector<pollfd> fds;
  for (int fd : handles) fds.push_back(pollfd{fd, POLLIN, 0});
  ::poll(fds.data(), fds.size(), ms);  // EINTR (a signal) ends the wait early, as it should
}

bool Platform::runShell() {
  if (display->headless() || !::isatty(STDIN_FILENO)) return false;
  const char* env = std::getenv("SHELL");
  std::string shell = env && *env ? env : "/bin/sh";
  std::fputs("To return to TARVO, be sure you are in TARVO directory and type EXIT...\n", stdout);
  std::fflush(stdout);
  std::fflush(stderr);

  // As system() does: the shell gets the terminal's signals, TARVO ignores
  // them while it waits.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool ran = pid > 0;
  if (ran) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  return ran;
}

std::unique_ptr<Platform> makeTestPlatform(const std::string& home, const DateTime& start) {
  return std::make_unique<Platform>(home, std::make_unique<HeadlessDisplay>(),
                                    std::make_unique<FakeClock>(start),
                                    std::make_unique<RecordingSpeaker>());
}

}  // namespace tarvo
