// tarvo: the station program. The system's own switches ("/XXX", "/N") pass
// to start-up; the host options choose the program directory, the display
// and, for headless runs, simulated time and a key script.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "core/error_trap.h"
#include "core/state.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "station/decode_tool.h"
#include "station/station.h"
#ifdef TARVO_HAVE_SDL
#include "platform/sdl_display.h"
#endif

namespace {

// Filled by parse(). An empty string means the option was not given, and main() picks the clock,
// the display and the exit output by testing for that.
struct Options {
  std::string home;
  bool headless = false;
  std::string clock;
  std::string keys;
  std::string snapshot;
  std::string screen;
  int lines = 350;
  std::string tail;  // the system's own switches
};

void usage(std::FILE* to) {
  std::fputs(
      "usage: tarvo [/XXX] [/N] [--home DIR] [--headless] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
      "             [--keys FILE] [--snapshot FILE.png] [--screen FILE.txt] [--lines 200]\n"
      "  /XXX       use the configuration file CFIG843.XXX (default APR)\n"
      "  /N         start without reloading the automatic backup\n"
      "  --home     program directory (default: data/)\n"
      "  --headless no window\n"
      "  --clock    run on simulated time from that moment of station time\n"
      "  --keys     key script (see README); TARVO quits when it ends\n"
      "  --snapshot, --screen  write the visible page at exit as PNG or text\n"
      "  --lines 200  headless display without the 350-line mode\n"
      "  --help     this text\n"
      "  --version  the version of TARVO\n",
      to);
  std::fputs(tarvo::DecodeToolUsage(), to);
}

// Stops at the first bad option, having already printed the reason, so main() only has to exit
// with status 2. Options parsed before it stay set in o.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it again
    // as an option. Whatever stands there is taken: "--home --headless" makes "--headless" the
    // directory.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::cerr << "tarvo: " << a << " needs a value\n";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--home") {
      if (!value(o.home)) return false;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--clock") {
      if (!value(o.clock)) return false;
    } else if (a == "--keys") {
      if (!value(o.keys)) return false;
    } else if (a == "--snapshot") {
      if (!value(o.snapshot)) return false;
    } else if (a == "--screen") {
      if (!value(o.screen)) return false;
    } else if (a == "--lines") {
      std::string v;
      if (!value(v)) return false;
      o.lines = (v == "200") ? 200 : 350;
    } else if (!a.empty() && a[0] == '/') {
      // The switches keep their order and are joined by single blanks: "/XXX --headless /N" gives
      // the tail "/XXX /N", which StartUp receives as one string.
      o.tail += (o.tail.empty() ? "" : " ") + a;
    } else {
      std::cerr << "tarvo: unknown option " << a << " (tarvo --help lists them)\n";
      return false;
    }
  }
  return true;
}

// The program directory: --home, else data/ here, else data/ beside the
// build directory of the executable.
std::string findHome(const Options& o, const char* argv0) {
  namespace fs = std::filesystem;
  // The directory named by --home is returned untested; main() checks that whatever this function
  // returns exists.
  if (!o.home.empty()) return o.home;
  if (fs::is_directory("data")) return "data";
  std::error_code ec;
  // With an error code canonical() does not throw. When argv[0] cannot be resolved, ec keeps the
  // loop below from running and the plain "data" is returned.
  fs::path exe = fs::canonical(fs::path(argv0), ec);
  // Climbs one directory at a time and stops before the root. For /a/build/tarvo it tries
  // /a/build/data/SYSTEM, then /a/data/SYSTEM.
  for (fs::path p = exe.parent_path(); !ec && !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::is_directory(p / "data" / "SYSTEM")) return (p / "data").string();
  return "data";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvo;
  // This pass comes before parse(), so --help and --version answer even when another argument is
  // invalid.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("tarvo %s\n", TARVO_VERSION);
      return 0;
    }
  }
  // The decode tool reads monitor lines on standard input; nothing else runs.
  if (WantsDecodeTool(argc, argv)) return DecodeToolMain(argc, argv);
  Options o;
  if (!parse(argc, argv, o)) return 2;
  std::string home = findHome(o, argv[0]);
  if (!std::filesystem::is_directory(home)) {
    std::cerr << "tarvo: program directory " << home << " not found\n";
    return 2;
  }

  // Simulated time needs a start that parses; a bad one ends the program before any display or
  // platform is made.
  std::unique_ptr<Clock> clock;
  if (!o.clock.empty()) {
    DateTime start;
    if (!parseDateTime(o.clock, start)) {
      std::cerr << "tarvo: --clock wants \"YYYY-MM-DD HH:MM:SS\"\n";
      return 2;
    }
    clock = std::make_unique<FakeClock>(start);
  } else {
    clock = std::make_unique<SystemClock>();
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<Speaker> speaker;
#ifdef TARVO_HAVE_SDL
  // A key script rules out the window even without --headless, because the keys come from the
  // scripted display made further down.
  if (!o.headless && o.keys.empty()) {
    display = makeSdlDisplay();
    if (display) {
      speaker = makeSdlSpeaker();
      if (!speaker) {
        std::cerr << "tarvo: no sound device; sound is off (beeps ring the terminal bell)\n";
        speaker = std::make_unique<BellSpeaker>();
      }
    }
    if (!display) std::cerr << "tarvo: no display here; running headless\n";
  }
#endif
  // Still null when headless, when a key script is given, when the window could not be opened, or
  // in a build without SDL.
  if (!speaker) speaker = std::make_unique<SilentSpeaker>();
  // The scripted display reads the screen and the clock of the platform it
  // belongs to, so it is made once they exist.
  auto pf = std::make_unique<Platform>(home, nullptr, std::move(clock), std::move(speaker));
  if (!display) {
    // The local clock was moved into the platform above and is null now, so the display must take
    // its reference from pf.
    auto sd = std::make_unique<ScriptedDisplay>(*pf->clock, pf->screen);
    sd->allow350 = (o.lines == 350);
    if (!o.keys.empty()) {
      // Binary mode hands the script to load() without any translation of line ends.
      std::ifstream in(o.keys, std::ios::binary);
      if (!in) {
        std::cerr << "tarvo: key script " << o.keys << " not found\n";
        return 2;
      }
      std::stringstream text;
      text << in.rdbuf();
      std::string err = sd->load(text.str());
      if (!err.empty()) {
        std::cerr << "tarvo: " << err << "\n";
        return 2;
      }
    } else {
      sd->load("+1e12");  // no script: run until stopped
    }
    display = std::move(sd);
  }
  // The platform was built with a null display. It gets its display here, before the state and the
  // jobs that use it are set up.
  pf->display = std::move(display);
  installQuitSignals();

  // Declared after pf and so destroyed before it, which keeps the platform alive for as long as
  // the state refers to it.
  State st(*pf);
  InstallStationJobs(st);
  ErrorTrap trap(st);
  // Set before StartUp, so that the trap is already in place for errors during start-up.
  pf->errors.target = &trap;
  try {
    StartUp(st, o.tail);
    RunMainLoop(st);
  } catch (const ResumeMainLoop&) {
    RunMainLoop(st);  // an error report during start-up resumes in the loop
  } catch (const QuitProgram&) {
  }
  // Reached after a normal return and after QuitProgram alike. The page is written from the
  // screen's memory, and a failed write is only reported: the exit status stays 0.
  if (!o.snapshot.empty() && !pf->screen.writePng(o.snapshot))
    std::cerr << "tarvo: cannot write " << o.snapshot << "\n";
  if (!o.screen.empty() && !writeScreenText(pf->screen, o.screen))
    std::cerr << "tarvo: cannot write " << o.screen << "\n";
  pf->serial.closeAll();
  pf->files.closeAll();
  return 0;
}
