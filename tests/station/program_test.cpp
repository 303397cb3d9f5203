// The real binary, headless, on simulated time, driven by key scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "support/station_fixture.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// A file that is missing or can't be opened reads as an empty string, with no error raised.
// Callers that must tell the two apart check for existence or size themselves.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunResult {
  // The raw wait status from std::system, not an exit code. Comparing it with 0 is sound, but any
  // other code has to go through exitCode first.
  int status;
  std::string output;
};

// The arguments pass through the shell, so a value holding a space needs its own quotes, as the
// --clock values have. Both output streams land in run.log inside dir, which must already exist,
// and each run there overwrites the log of the one before.
RunResult runTarvo(const std::string& args, const fs::path& dir) {
  std::string log = (dir / "run.log").string();
  std::string cmd = std::string(TARVO_BINARY) + " " + args + " >" + log + " 2>&1";
  int rc = std::system(cmd.c_str());
  return {rc, readFile(log)};
}

// Width and height from a PNG's header.
bool pngSize(const fs::path& p, int& w, int& h) {
  std::string b = readFile(p);
  // The 24 bytes are the 8-byte signature, the first chunk's length and type (8), then width and
  // height (4 each). The compare starts at 1 because the signature's first byte is not a letter.
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return false;
  // PNG integers are big-endian. Without the unsigned casts a byte of 0x80 or more could be
  // sign-extended and spoil the result: width 640 is stored as 00 00 02 80 and must give 2 * 256 +
  // 128.
  auto be = [&](int o) {
    return (static_cast<unsigned char>(b[o]) << 24) | (static_cast<unsigned char>(b[o + 1]) << 16) |
           (static_cast<unsigned char>(b[o + 2]) << 8) | static_cast<unsigned char>(b[o + 3]);
  };
  w = be(16);
  h = be(20);
  return true;
}

TEST(Program, HeadlessRunEndsWithItsKeyScript) {
  testing::TempHome home;
  fs::path dir = home.str();
  home.write("keys.txt", "+30\nsnapshot " + (dir / "a.png").string() + "\nscreen " +
                             (dir / "a.txt").string() + "\n+3600\n");
  RunResult r = runTarvo("--headless --home " + home.str() + " --clock \"2026-01-01 23:30:00\" --keys " +
                       (dir / "keys.txt").string() + " --snapshot " + (dir / "end.png").string(),
                   dir);
  ASSERT_EQ(r.status, 0) << r.output;
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize(dir / "a.png", w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 350);
  // Checked before the search for "ERROR" below, which a missing file would pass, since it reads
  // as empty.
  EXPECT_TRUE(fs::exists(dir / "a.txt"));
  EXPECT_TRUE(fs::exists(dir / "end.png"));
  EXPECT_EQ(readFile(dir / "a.txt").find("ERROR"), std::string::npos);
}

TEST(Program, RefusedHighModeRunsAt200Lines) {
  testing::TempHome home;
  fs::path dir = home.str();
  RunResult r = runTarvo("--headless --lines 200 --home " + home.str() +
                       " --clock \"2026-06-01 08:00:00\" --keys /dev/null --snapshot " +
                       (dir / "low.png").string(),
                   dir);
  ASSERT_EQ(r.status, 0) << r.output;
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize(dir / "low.png", w, h));
  EXPECT_EQ(h, 200);
}

TEST(Program, BadOptionsAreRefusedWithAMessage) {
  testing::TempHome home;
  fs::path dir = home.str();
  const std::string here = " --home " + home.str();
  // The first two cases get a usable home, so that the option under test is the only thing to
  // refuse.
  const std::string cases[] = {"--clock nonsense --headless" + here, "--bogus" + here,
                               "--home /no/such/dir"};
  for (const std::string& c : cases) {
    RunResult r = runTarvo(c, dir);
    EXPECT_NE(r.status, 0) << c;
    EXPECT_NE(r.output.find("tarvo:"), std::string::npos) << c;
  }
  home.write("bad.keys", "Enter\nFrobnicate\n");
  RunResult r = runTarvo("--headless --home " + home.str() + " --keys " + (dir / "bad.keys").string(), dir);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("line 2"), std::string::npos);
}

// Standard error of a station run for a moment in the environment given,
// then ended as Ctrl-C ends it.
std::string stderrOfAShortRun(const std::string& env, const fs::path& dir) {
  const std::string err = (dir / "err.log").string();
  // timeout sends the interrupt after one second and by default reports 124 when it had to, so the
  // status says nothing about the station and is dropped.
  const std::string cmd = "env " + env + " timeout -s INT 1 " + std::string(TARVO_BINARY) + " /N --home " +
                          dir.string() + " >/dev/null 2>" + err;
  (void)!std::system(cmd.c_str());
  return readFile(err);
}

TEST(Program, NoNoiseOnStderrWithoutSoundOrDisplay) {
  struct Case {
    const char* name;
    std::string env;
  };
  const Case cases[] = {
      {"no display at all", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
      {"a window on a machine that may lack sound", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempHome home;
    const std::string err = stderrOfAShortRun(c.env, home.str());
    // At most one line, and it is TARVO's own.
    std::istringstream lines(err);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
      ++n;
      EXPECT_EQ(line.rfind("tarvo: ", 0), 0u) << line;
    }
    EXPECT_LE(n, 1) << err;
  }
}

// On Linux an exit with 2 comes back from std::system as 512, which this turns into 2. Anything
// but a normal exit gives -1, which no real exit code can equal.
int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

TEST(Program, HelpListsEveryOptionAndVersionNamesIt) {
  testing::TempHome home;
  fs::path dir = home.str();
  RunResult help = runTarvo("--help", dir);
  EXPECT_EQ(exitCode(help.status), 0);
  for (const char* option : {"/XXX", "/N", "--home", "--headless", "--clock", "--keys", "--snapshot",
                             "--screen", "--lines", "--help", "--version", "--decode", "--call",
                             "--position", "--step", "--seed"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  RunResult version = runTarvo("--version", dir);
  EXPECT_EQ(exitCode(version.status), 0);
  // Searching backwards from position 0 can match only at the very start of the output.
  EXPECT_EQ(version.output.rfind("tarvo ", 0), 0u) << version.output;
  EXPECT_EQ(version.output.back(), '\n');
}

TEST(Program, AnUnknownOptionNamesItselfAndExitsWithTwo) {
  testing::TempHome home;
  fs::path dir = home.str();
  for (const std::string args : {"--frobnicate", "--decode --frobnicate"}) {
    // With standard input at its end, a run that wrongly went on to read it would finish instead
    // of hanging the test.
    RunResult r = runTarvo(args + " </dev/null", dir);
    EXPECT_EQ(exitCode(r.status), 2) << args;
    EXPECT_NE(r.output.find("unknown option --frobnicate"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace tarvo
