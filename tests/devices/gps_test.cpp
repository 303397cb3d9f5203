// The own GPS on the second channel: the poll takes a fix into the own
// record; a damaged sentence is dropped and counted; the clock locks to GPS
// time on request.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "core/record.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/serial.h"
#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {
namespace {

// A station at a known position with a loopback device as its GPS on port 2. Tests that expect a
// sentence to be refused rely on the position set here, 3854.50N/07701.25W, still standing
// afterwards.
struct GpsStation : Station {
  explicit GpsStation(const DateTime& start = DateTime{2026, 1, 1, 12, 0, 0}) : Station(start) {
    st.stationLine[0] = "N0CALL    =       3854.50N/07701.25W>";
    auto dev = std::make_unique<LoopbackDevice>();
    // The pointer is taken before ownership moves to the serial service. It is only borrowed from
    // then on, and is good as long as the service keeps the device.
    gps = dev.get();
    st.io.serial.attach(2, std::move(dev), 2);
    st.secondDevice = "GPS";
    st.gpsPeriod = 30;
    st.gpsPollDue = st.now() - 60;
    // The commit stores the record as it stands.
    st.jobs.commitStation = [](State& s) { s.stationLine[s.currentStation] = s.workLine; };
    refreshStamps(st);
    FindScreen(st);
    LayOutScreenRows(st);
  }
  // Feeds first and polls second, with the due time put back a minute so that the poll really
  // reads. A poll that is not yet due would throw the bytes away, as BytesBetweenPollsAreDropped
  // shows.
  void poll(const std::string& sentences) {
    gps->feed(sentences);
    st.gpsPollDue = st.now() - 60;
    PollGps(st);
  }
  std::string own() const { return st.stationLine[0]; }
  // Looks at the active page only, and within one row at a time, so a text broken over two rows is
  // not found. Rows count from 1 here.
  bool screenShows(const std::string& text) {
    Screen& sc = st.io.screen;
    for (int row = 1; row <= sc.textRows(); ++row)
      if (sc.textRow(sc.activePage(), row).find(text) != std::string::npos) return true;
    return false;
  }
  LoopbackDevice* gps;
};

const char* const GoodRmc =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

TEST(OwnGps, TheFixMovesTheOwnRecordUnlessItsChecksumIsWrong) {
  // The position is cut to hundredths of a minute, not rounded: 4807.038 becomes 4807.03. In the
  // refused case the expected position is the one from the fixture, and the bad count rises to 1.
  // A sentence without a checksum is taken and not counted.
  struct Case {
    const char* name;
    const char* sentence;
    const char* position;
    long badCount;
  } cases[] = {
      {"right checksum", GoodRmc, "4807.03N/01131.00E", 0},
      {"no checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\r\n",
       "4807.03N/01131.00E", 0},
      {"wrong checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n",
       "3854.50N/07701.25W", 1},
      {"lower-case checksum digits", "$GPRMC,123519,A,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*6e\r\n",
       "4807.03N/01131.00E", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsStation s;
    s.poll(c.sentence);
    EXPECT_EQ(mid(s.own(), col::Lat, col::PositionWidth), c.position);
    EXPECT_EQ(s.st.gpsBadChecksums, c.badCount);
  }
}

// A line end that reached a sentence is dropped from its field, whose
// blanks then go as well.
TEST(OwnGps, ALineEndInsideAFieldIsDropped) {
  GpsStation s;
  // DecodeNmea is called without a poll, so the test itself names the station and the start of the
  // text. The result is then read from the work line, not from the stored record.
  s.st.currentStation = 0;
  s.st.rx.infoStart = 0;
  DecodeNmea(s.st, "$GPRMC,123519,A,4807.038 \r,N,01131.000,E,022.4,084.4\n,230394", 1, "N0CALL   ");
  EXPECT_EQ(mid(s.st.workLine.str(), col::Lat, col::PositionWidth), "4807.03N/01131.00E");
  EXPECT_EQ(mid(s.st.workLine.str(), col::Extension, col::ExtensionWidth), "084/022");
}

TEST(OwnGps, RmcGivesCourseSpeedStampAndSource) {
  GpsStation s;
  s.poll(GoodRmc);
  // Hour and minute come from the sentence's 123519, but the day is the station clock's 01, not
  // the 23 of the sentence's date field 230394.
  EXPECT_EQ(mid(s.own(), col::Type, 8), "@011235z");
  EXPECT_EQ(s.own()[col::Symbol - 1], '>');
  EXPECT_EQ(mid(s.own(), col::Extension, col::ExtensionWidth), "084/022");
  EXPECT_EQ(trimRight(mid(s.own(), col::Comment)), "/APRS*/good RMC Fix");
  EXPECT_EQ(s.st.ownCourse, 84);
}

TEST(OwnGps, GgaWithItsVtgMakesOneRecord) {
  GpsStation s;
  // Position and altitude come from the GGA, course and speed from the VTG, so both must arrive
  // for the record to be complete. The altitude is turned into feet: 100.0 m is 328. Afterwards
  // continuationStation is back at -1, with no record left waiting for its second half.
  s.poll("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,100.0,M,46.9,M,,*46\r\n"
         "$GPVTG,084.4,T,081.3,M,022.4,N,041.5,K*48\r\n");
  EXPECT_EQ(mid(s.own(), col::Lat, col::PositionWidth), "4807.03N/01131.00E");
  EXPECT_EQ(mid(s.own(), col::Extension, col::ExtensionWidth), "084/022");
  EXPECT_EQ(trimRight(mid(s.own(), col::Comment)), "/APRS*/good GGA FIX/A=000328");
  EXPECT_EQ(s.st.continuationStation, -1);
}

TEST(OwnGps, SentenceChoiceLeavesTheOtherKindAlone) {
  // The two kinds of sentence carry different courses and speeds, so the extension tells which was
  // used last. With mode 7 the later RMC must not replace 084/022; with mode -7 only the RMC may
  // write, giving 270/010.
  struct Case {
    const char* name;
    int fixMode;
    const char* extension;  // what the own record carries after GGA, VTG and RMC
  } cases[] = {
      {"GGA only: the RMC is not used", 7, "084/022"},
      {"RMC only: GGA and VTG are not used", -7, "270/010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsStation s;
    s.st.gpsFixMode = c.fixMode;
    s.poll("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,100.0,M,46.9,M,,*46\r\n"
           "$GPVTG,084.4,T,081.3,M,022.4,N,041.5,K*48\r\n");
    s.poll("$GPRMC,120005,A,3854.500,N,07701.250,W,010.0,270.0,010126,,*00\r\n");
    EXPECT_EQ(mid(s.own(), col::Extension, col::ExtensionWidth), c.extension);
  }
}

TEST(OwnGps, BytesBetweenPollsAreDropped) {
  GpsStation s;
  s.gps->feed(GoodRmc);
  // A due time equal to the present does not count as due. The poll still empties the port, so old
  // bytes cannot pile up and be taken for a fresh fix later.
  s.st.gpsPollDue = s.st.now();  // not due yet
  PollGps(s.st);
  EXPECT_EQ(s.st.io.serial.waiting(2), 0);
  EXPECT_EQ(mid(s.own(), col::Lat, 8), "3854.50N");
}

TEST(OwnGps, TimeSyncSetsTheStationClockOnce) {
  // In the second case, taking only minutes and seconds from GPS would turn 12:59:58 into
  // 12:00:01, so the hour has to move as well. In the third, 12:01:10 plus 5:30 is 17:31:10;
  // copying the GPS minutes unchanged would give 17:01:10.
  struct Case {
    const char* name;
    DateTime pc;
    double zone;
    const char* sentence;
    const char* after;  // the station's time of day after the lock
  } cases[] = {
      {"minutes and seconds from GPS", {2026, 1, 1, 12, 0, 0}, 0,
       "$GPRMC,120005,A,3854.500,N,07701.250,W,010.0,270.0,010126,,*00\r\n", "12:00:05"},
      {"across the turn of the hour", {2026, 1, 1, 12, 59, 58}, 0,
       "$GPRMC,130001,A,3854.500,N,07701.250,W,010.0,270.0,010126,,*05\r\n", "13:00:01"},
      {"a half-hour zone keeps its own minutes", {2026, 1, 1, 17, 31, 0}, 5.5,
       "$GPRMC,120110,A,3854.500,N,07701.250,W,010.0,270.0,010126,,*05\r\n", "17:31:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsStation s(c.pc);
    s.st.zoneOffsetHours = c.zone;
    // A request of -1 asks for one lock, and the lock sets it back to 0. That is why the second
    // poll below must not touch the clock.
    s.st.timeSyncRequest = -1;
    s.poll(c.sentence);
    EXPECT_EQ(s.st.timeSyncRequest, 0);
    EXPECT_EQ(timeText(s.clock().now()), c.after);
    // The operator is told, and told that only the station's clock moved.
    EXPECT_TRUE(s.screenShows("* PC now locked to GPS mins *"));
    EXPECT_TRUE(s.screenShows(ClockSetNotice));
    // The next sentence leaves the clock alone.
    s.clock().advance(100);
    // The repeated sentence now carries a time behind the station's clock, so a second lock would
    // set the clock back. Hours and minutes are compared, not seconds.
    std::string before = timeText(s.clock().now());
    s.poll(c.sentence);
    EXPECT_EQ(timeText(s.clock().now()).substr(0, 5), before.substr(0, 5));
  }
}

TEST(OwnGps, AnyBytesOnThePortAreSafe) {
  // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
  std::mt19937 rng(2024);
  const std::string pieces[] = {"$GPGGA,", "$GPRMC,", "$GPVTG,", "$GPGLL,", "$PGRMZ,", "$GPHDM,",
                                ",", "*", "4807.038", "N", "W", "\r\n", "\r", "$", "$LCGLL,"};
  // One station serves all 300 rounds, so whatever a broken sentence leaves behind is carried into
  // the next round.
  GpsStation s;
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    int n = static_cast<int>(rng() % 40);
    for (int k = 0; k < n; ++k) {
      // About one item in three is a raw byte; the others are sentence pieces, which get further
      // into the decoder than pure noise would.
      if (rng() % 3 == 0) bytes += static_cast<char>(rng() % 256);
      else bytes += pieces[rng() % std::size(pieces)];
    }
    s.poll(bytes + "\r\n");
    // Whatever arrives, the own record must keep its fixed 80 characters and its call, since
    // fields are read from it by column.
    ASSERT_EQ(s.own().size(), 80u);
    ASSERT_EQ(left(s.own(), 6), "N0CALL");
  }
}

}  // namespace
}  // namespace tarvo::testing
