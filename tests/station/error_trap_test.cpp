/*
 * Raises errors in generalTrap, by calling it or through a file or serial service that reports to
 * platform->errors.target, and checks what the operator sees and how control comes back. The trap
 * either returns, with true asking for a retry and st.fileError set for the caller, or throws
 * ResumeMainLoop or QuitProgram past it. The last test runs the whole path, from a device that
 * throws to a main loop that goes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/error_trap.h"
#include "core/tables.h"
#include "core/text.h"
#include "station/station.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

// Installs the trap before StartUp so that errors raised there reach it too.
struct TrappedStation : testing::Station {
  TrappedStation() : trap(st) {
    InstallStationJobs(st);  // as the program does
    platform->errors.target = &trap;
    display().quit = true;  // nobody answers the new-user questions
    StartUp(st, "");
    display().quit = false;
    // Start-up in a bare directory reports the files it misses; start clean.
    Screen& sc = platform->screen;
    // print writes to the active page while topRight reads the visible one, so the two are made
    // the same before columns 61 to 80 are blanked.
    sc.setActivePage(sc.visiblePage());
    sc.locate(1, 61);
    sc.print(std::string(20, ' '), false);
  }
  std::string topRight() {
    const Screen& sc = platform->screen;
    return trimRight(mid(sc.textRow(sc.visiblePage(), 1), 61));
  }
  ErrorTrap trap;
};

TEST(ErrorTrap, MissingFileLetsTheCallerGoOn) {
  TrappedStation s;
  s.st.fileName = "NOFILE.TXT";
  s.st.fileError = 0;
  int before = s.st.errorCount;
  EXPECT_FALSE(s.platform->files.open(3, "NOFILE.TXT", FileService::Mode::Input));
  EXPECT_EQ(s.st.fileError, ErrFileNotFound);
  EXPECT_EQ(s.topRight(), "NOFILE.TXTNotFnd");
  EXPECT_EQ(s.st.errorCount, before + 1);
}

// On the map the message must fit 20 columns: VERYLONGNAME.TXT and NotFnd make 16 + 6 = 22, so the
// first two letters are lost. On a text screen it is printed at the cursor, path included.
TEST(ErrorTrap, AMissingFileIsNamedOnEveryScreen) {
  struct Case {
    const char* name;
    bool textScreen;
    std::string file, shown;
  };
  const Case cases[] = {
      {"map, short name", false, "NOFILE.TXT", "NOFILE.TXTNotFnd"},
      {"map, name cut to its file", false, "README\\GETSTART.TXT", "GETSTART.TXTNotFnd"},
      {"map, long file keeps its end", false, "README\\VERYLONGNAME.TXT", "RYLONGNAME.TXTNotFnd"},
      {"text screen, whole name", true, "README\\GETSTART.TXT", "README\\GETSTART.TXTNotFnd"},
  };
  for (const Case& c : cases) {
    TrappedStation s;
    s.st.textScreenMode = c.textScreen ? -1 : 0;
    Screen& sc = s.platform->screen;
    if (c.textScreen) {
      sc.clear();
      sc.locate(3, 1);
    }
    s.st.fileName = c.file;
    EXPECT_FALSE(s.platform->files.open(3, c.file, FileService::Mode::Input));
    if (c.textScreen) {
      EXPECT_EQ(trimRight(sc.textRow(sc.visiblePage(), 3)), c.shown) << c.name;
    } else {
      EXPECT_EQ(s.topRight(), c.shown) << c.name;
    }
  }
}

// These errors return to the caller with st.fileError set for it to test, even ErrPastEnd, which
// shows nothing. A new station per case keeps one word from being taken for the next.
TEST(ErrorTrap, ContinueErrorsShowTheirWords) {
  struct Case {
    int number;
    std::string word;
  };
  const Case cases[] = {
      {ErrDeviceTimeout, "*DEVICE FAULT*"},
      {ErrBadFileName, "X.YBadNme"},
      {ErrBadFileNumber, "X.Y-Bad #"},
      {ErrPathNotFound, "ERROR! Check your TARVO SUBDIRECTORIES"},
      {ErrPastEnd, ""},
      {ErrBufferOverflow, "Comm-buffer-overflow"},
  };
  for (const Case& c : cases) {
    TrappedStation s;
    s.st.fileName = "X.Y";
    EXPECT_NO_THROW(generalTrap(s.st, c.number));
    EXPECT_EQ(s.st.fileError, c.number);
    // Row 1 from column 61 holds the first 20 characters of the word.
    EXPECT_EQ(s.topRight(), left(c.word, 20)) << c.number;
  }
}

TEST(ErrorTrap, AVanishedPortIsMarkedOnTheStatusRowsAtOnce) {
  TrappedStation s;
  s.st.tncPort = 1;
  auto dev = std::make_unique<LoopbackDevice>();
  dev->gone = true;  // unplugged
  s.platform->serial.attach(1, std::move(dev), 1);
  s.platform->serial.waiting(1);  // the service notices, the trap reports
  EXPECT_EQ(s.st.fileError, ErrDeviceFault);
  const Screen& sc = s.platform->screen;
  EXPECT_EQ(left(sc.textRow(sc.visiblePage(), s.st.textRows - 2), 16), "*DEVICE FAULT*  ");
}

// The same error shows a word in ContinueErrorsShowTheirWords, but with a GPS as second device the
// corner stays blank; decodeStage is emptied.
TEST(ErrorTrap, BufferOverflowSaysNothingWithGps) {
  TrappedStation s;
  s.st.secondDevice = "GPS";
  s.st.decodeStage = "TNCcomms";
  generalTrap(s.st, ErrBufferOverflow);
  EXPECT_EQ(s.topRight(), "");
  EXPECT_EQ(s.st.decodeStage, "");
}

TEST(ErrorTrap, DeviceGlitchRetriesAFewTimes) {
  TrappedStation s;
  // True from the trap means try again: calls one to three give it, the fourth gives false and
  // ends the loop. The limit of 10 stops the test if the trap never gives up.
  int retries = 0;
  while (generalTrap(s.st, ErrDeviceIO) && retries < 10) ++retries;
  EXPECT_EQ(retries, 3);
}

TEST(ErrorTrap, ReportResumesOrQuits) {
  struct Case {
    std::string answer;
    bool quits;
  };
  const Case cases[] = {{"\r", false}, {"q\r", true}, {"Q\r", true}, {"x\r", false}};
  for (const Case& c : cases) {
    TrappedStation s;
    addStation(s.st, call9("W1AW"));
    s.st.decodeStage = "report";
    s.display().pushText(c.answer);
    bool quit = false, resumed = false;
    try {
      // A plain return would leave both flags false and fail the check on whichever one the case
      // expects.
      generalTrap(s.st, ErrIllegalFunction);
    } catch (const QuitProgram&) {
      quit = true;
    } catch (const ResumeMainLoop&) {
      resumed = true;
    }
    EXPECT_EQ(quit, c.quits) << c.answer;
    EXPECT_EQ(resumed, !c.quits) << c.answer;
    EXPECT_EQ(s.st.stationCount, 1);
    const Screen& sc = s.platform->screen;
    EXPECT_EQ(sc.pixel(sc.visiblePage(), 320, 11 * sc.cellHeight() + sc.cellHeight() / 2), 12);  // the red box
    std::string all = sc.textDump(sc.visiblePage());
    EXPECT_NE(all.find("ES$report"), std::string::npos);
    EXPECT_NE(all.find("ERROR 5 See TROUBLE.TXT."), std::string::npos);
    if (!c.quits) {
      EXPECT_EQ(s.st.fileError, 0);
    }
  }
}

// A device whose first poll fails as a C++ error would.
class FailingOnceDevice : public LoopbackDevice {
 public:
  explicit FailingOnceDevice(HeadlessDisplay& d) : display_(d) {}
  int waiting() override {
    if (++calls_ == 1) throw std::runtime_error("device driver failure");
    // Calls two and three report nothing waiting, which shows the loop polling again after the
    // error; the fourth closes the display so that RunMainLoop ends.
    if (calls_ > 3) display_.quit = true;
    return 0;
  }

 private:
  HeadlessDisplay& display_;
  int calls_ = 0;
};

TEST(ErrorTrap, MainLoopResumesWithTablesIntact) {
  TrappedStation s;
  addStation(s.st, call9("W1AW"));
  int before = s.st.errorCount;
  s.platform->serial.attach(1, std::make_unique<FailingOnceDevice>(s.display()), 1);
  s.display().pushText("\r");
  RunMainLoop(s.st);
  EXPECT_EQ(s.st.stationCount, 1);
  EXPECT_EQ(s.st.stationLine[1].mid(1, 4), "W1AW");
  EXPECT_EQ(s.st.errorCount, before + 1);
  // Still 0: the loop ended through the display, not through a quit answered to the report.
  EXPECT_EQ(s.st.quitRequested, 0);
}

}  // namespace
}  // namespace tarvo
