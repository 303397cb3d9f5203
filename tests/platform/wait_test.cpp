// The idle wait of a station on the host clock: it ends when a serial
// descriptor turns readable, when a device's own timing is due, and, in a
// window on an X server, when the server sends an event.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/screen.h"
#ifdef TARVO_HAVE_SDL
#include "platform/sdl_display.h"
#endif

// The message-bus library that SDL loads for input methods keeps a buffer
// to the end of the process (SDL leaves its shutdown to the program).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }

namespace tarvo {
namespace {

// The read end of a pipe as a port: readable once the test writes to it.
class PipeDevice : public SerialDevice {
 public:
  PipeDevice() {
    if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PipeDevice() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int waiting() override { return 0; }
  std::string read(int) override { return ""; }
  void write(std::string_view) override {}
  int pollHandle() const override { return fds_[0]; }
  double dataDueIn() override { return dueIn; }
  void send() { (void)!::write(fds_[1], "x", 1); }

  double dueIn = -1;

 private:
  int fds_[2];
};

// Far longer than any of the waits below should take: a wait that ends only
// at its limit failed to see what should have ended it.
constexpr double Longest = 30;
constexpr double Prompt = 10;

double secondsOf(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<Platform> hostPlatform(std::unique_ptr<Display> display) {
  return std::make_unique<Platform>("/tmp", std::move(display), std::make_unique<SystemClock>(),
                                    std::make_unique<SilentSpeaker>());
}

TEST(IdleWait, EndsWhenThereIsWorkHeadless) {
  struct Case {
    const char* name;
    bool bytesBefore;
    bool bytesDuring;
    double dueIn;
  } cases[] = {
      {"bytes on the port before the wait", true, false, -1},
      {"bytes arriving during the wait", false, true, -1},
      {"the device's own timing due", false, false, 0.05},
  };
  for (const Case& c : cases) {
    auto pf = hostPlatform(std::make_unique<HeadlessDisplay>());
    auto dev = std::make_unique<PipeDevice>();
    PipeDevice* port = dev.get();
    port->dueIn = c.dueIn;
    pf->serial.attach(1, std::move(dev), 1);
    if (c.bytesBefore) port->send();
    std::thread sender;
    if (c.bytesDuring)
      sender = std::thread([port] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        port->send();
      });
    EXPECT_LT(secondsOf([&] { pf->idleWait(Longest); }), Prompt) << c.name;
    if (sender.joinable()) sender.join();
  }
}

// With nothing on any port, the wait still ends for what the display has
// planned: a queued key, a key script's next action or the end of its pause.
TEST(IdleWait, EndsForWhatTheDisplayHasPlanned) {
  struct Case {
    const char* name;
    const char* script;  // nullptr: a plain headless display with one key queued
  } cases[] = {
      {"a queued key", nullptr},
      {"a key next in the script", "A\n"},
      {"the end of the script's pause", "+0.05\nA\n"},
  };
  for (const Case& c : cases) {
    auto pf = hostPlatform(std::make_unique<HeadlessDisplay>());
    if (c.script) {
      auto script = std::make_unique<ScriptedDisplay>(*pf->clock, pf->screen);
      ASSERT_EQ(script->load(c.script), "") << c.name;
      pf->display = std::move(script);
      (void)pf->display->inkey();  // a pause starts when the script reaches it
    } else {
      static_cast<HeadlessDisplay&>(*pf->display).pushKey("A");
    }
    EXPECT_LT(secondsOf([&] { pf->idleWait(Longest); }), Prompt) << c.name;
  }
}

TEST(IdleWait, ScriptPauseIsTheDisplaysNextDueTime) {
  auto pf = hostPlatform(std::make_unique<HeadlessDisplay>());
  EXPECT_EQ(pf->display->eventDue(), -1);  // nothing queued: no plan
  ScriptedDisplay script(*pf->clock, pf->screen);
  ASSERT_EQ(script.load("+20\nA\n"), "");
  EXPECT_EQ(script.eventDue(), 0);  // the pause is the next action
  EXPECT_EQ(script.inkey(), "");
  EXPECT_GT(script.eventDue(), 15);
  EXPECT_LE(script.eventDue(), 20);
}

#ifdef TARVO_HAVE_SDL

TEST(SdlLibrary, LoadsOnlyWithEveryFunction) {
  std::string why;
  EXPECT_FALSE(sdlLibraryLoads("libtarvo-no-such-library.so.0", why));
  EXPECT_NE(why.find("libtarvo-no-such-library.so.0"), std::string::npos) << why;
  why.clear();
  EXPECT_FALSE(sdlLibraryLoads("libc.so.6", why));
  EXPECT_EQ(why, "libc.so.6 has no SDL_InitSubSystem");
  why.clear();
  EXPECT_TRUE(sdlLibraryLoads(SdlLibrary, why)) << why;
}

TEST(SdlLibrary, WithoutItThereIsNoWindowAndTheOperatorIsTold) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::testing::internal::CaptureStderr();
  auto display = makeSdlDisplay("libtarvo-no-such-library.so.0");
  const std::string said = ::testing::internal::GetCapturedStderr();
  ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(display, nullptr);
  EXPECT_EQ(said.rfind("tarvo: the window library cannot be loaded (", 0), 0u) << said;
}

// A private X server for one test, ended by its process id.
class XServer {
 public:
  XServer() {
    int out[2];
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(out[0]);
      const std::string fd = std::to_string(out[1]);
      ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
              "1024x768x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string number;
    pollfd p{out[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && ::poll(&p, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(out[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

  // Moves the pointer as a client of its own would (through Xlib, loaded
  // for it); false when Xlib is not there.
  bool movePointer(int x, int y) {
    void* lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    using Open = void* (*)(const char*);
    using Root = unsigned long (*)(void*);
    using Warp = int (*)(void*, unsigned long, unsigned long, int, int, unsigned, unsigned, int, int);
    using Close = int (*)(void*);
    auto open = reinterpret_cast<Open>(::dlsym(lib, "XOpenDisplay"));
    auto root = reinterpret_cast<Root>(::dlsym(lib, "XDefaultRootWindow"));
    auto warp = reinterpret_cast<Warp>(::dlsym(lib, "XWarpPointer"));
    auto close = reinterpret_cast<Close>(::dlsym(lib, "XCloseDisplay"));
    void* d = open && root && warp && close ? open(display_.c_str()) : nullptr;
    if (d) {
      warp(d, 0, root(d), 0, 0, 0, 0, x, y);
      close(d);  // sends the request
    }
    ::dlclose(lib);
    return d != nullptr;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A window of SDL's X11 driver on the given server.
std::unique_ptr<Display> x11Window(const XServer& x) {
  const char* own = std::getenv("DISPLAY");
  const std::string before = own ? own : "";
  ::setenv("DISPLAY", x.display().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  auto display = makeSdlDisplay();
  ::unsetenv("SDL_VIDEODRIVER");
  if (own)
    ::setenv("DISPLAY", before.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
  return display;
}

TEST(IdleWait, InAnX11WindowEndsOnTheServersEventsAndOnThePort) {
  XServer x;
  if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
  auto display = x11Window(x);
  ASSERT_NE(display, nullptr);
  auto pf = hostPlatform(std::move(display));
  auto dev = std::make_unique<PipeDevice>();
  PipeDevice* port = dev.get();
  pf->serial.attach(1, std::move(dev), 1);
  pf->present();
  // The first waits take in what the window's opening brought.
  for (int i = 0; i < 20; ++i) {
    int handle = -1;
    if (!pf->display->takeEvents(handle)) break;
  }
  int handle = -1;
  EXPECT_FALSE(pf->display->takeEvents(handle));
  EXPECT_GE(handle, 0) << "the X connection's descriptor";

  std::thread sender([port] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    port->send();
  });
  EXPECT_LT(secondsOf([&] { pf->idleWait(Longest); }), Prompt) << "bytes on the port";
  sender.join();
  char drop[8];
  (void)!::read(port->pollHandle(), drop, sizeof drop);

  // Another client moving the pointer over the window during the wait
  // makes the server send the window events.
  bool moved = false;
  std::thread mover([&x, &moved] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    moved = x.movePointer(400, 300) && x.movePointer(420, 320);
  });
  EXPECT_LT(secondsOf([&] { pf->idleWait(Longest); }), Prompt) << "the pointer moved";
  mover.join();
  EXPECT_TRUE(moved);

  // The pointer put on a screen pixel is read back on that pixel: the
  // picture's place in the window is the same both ways.
  struct Point {
    int x, y;
  } points[] = {{0, 0}, {639, 349}, {320, 175}, {1, 348}, {638, 1}};
  for (const Point& p : points) {
    pf->display->moveMouse(p.x, p.y);
    for (int i = 0; i < 100 && !pf->display->takeEvents(handle); ++i) pf->idleWait(0.01);
    const MouseState m = pf->display->mouse();
    EXPECT_EQ(m.x, p.x) << p.x << "," << p.y;
    EXPECT_EQ(m.y, p.y) << p.x << "," << p.y;
  }
  pf->display.reset();
}

// After each change only the changed part of the picture is drawn again; it
// must come out as a whole new drawing of the same page would (a window of
// 960 x 720 stretches the page by 1.5 and 720/350, so edges blend).
TEST(SdlWindow, ChangedPartsComeOutAsAWholeRedrawWould) {
  XServer x;
  if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
  auto display = x11Window(x);
  ASSERT_NE(display, nullptr);
  Screen page;
  page.setMode(350);
  for (int k = 0; k < 40; ++k) page.line(k * 16, 0, 639 - k * 9, 349, 1 + k % 15);
  display->present(page);
  struct Change {
    const char* name;
    std::function<void(Screen&)> apply;
  } changes[] = {
      {"the top left pixel", [](Screen& s) { s.pset(0, 0, 14); }},
      {"the bottom right pixel", [](Screen& s) { s.pset(639, 349, 12); }},
      {"two pixels far apart on one row", [](Screen& s) { s.pset(3, 100, 10); s.pset(600, 100, 10); }},
      {"a pixel on the left edge and one on the right, rows apart",
       [](Screen& s) { s.pset(0, 200, 9); s.pset(639, 240, 9); }},
      {"a small box in the middle", [](Screen& s) { s.fillBox(300, 150, 309, 157, 13); }},
      {"a pixel back to the colour it had", [](Screen& s) { s.pset(0, 0, s.point(1, 1)); }},
      {"a column down the page", [](Screen& s) { s.line(321, 0, 321, 349, 15); }},
  };
  std::vector<uint32_t> changed, whole;
  int w = 0, h = 0, w2 = 0, h2 = 0;
  for (const Change& c : changes) {
    c.apply(page);
    display->present(page);
    ASSERT_TRUE(sdlWindowPicture(*display, changed, w, h));
    Screen copy = page;  // another screen: drawn whole
    display->present(copy);
    ASSERT_TRUE(sdlWindowPicture(*display, whole, w2, h2));
    ASSERT_EQ(w, w2);
    ASSERT_EQ(h, h2);
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += changed[i] != whole[i];
    EXPECT_EQ(differ, 0u) << c.name;
    display->present(page);  // the page itself again, drawn whole
  }
}

#endif

}  // namespace
}  // namespace tarvo
