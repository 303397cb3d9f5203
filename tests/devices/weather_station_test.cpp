// The own weather station on the second channel, with a pseudo-terminal
// standing in for the station: the test writes the byte streams each family
// sends and reads what the station is asked.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record.h"
#include "core/state.h"
#include "core/text.h"
#include "devices/devices.h"
#include "platform/serial.h"
#include "support/station_fixture.h"

namespace tarvo {
namespace {

using testing::Station;

// A station whose COM2 is a pseudo-terminal; fd is the weather station's end.
struct WxStation : Station {
  // The mapping "pty" makes open() create a pseudo-terminal, and its path is known only from the
  // notice, so it is cut out behind the prefix. Any other notice leaves fd at -1, which the last
  // check reports.
  explicit WxStation(int type) {
    st.weatherStationType = type;
    st.rainGaugeSetting = 100;
    st.screenRate = 15;
    // "-No WX data" is what weather() gives until a reading is stored, so tests of bad or absent
    // input look for it unchanged.
    st.stationLine[0] = padTo("N0CALL    @011200z4903.50N/07201.75W-No WX data", 80);
    st.io.serial.setMapping(2, "pty");
    EXPECT_TRUE(st.io.serial.open(2, 2, 2400)) << st.io.serial.lastNotice();
    const std::string prefix = "COM2 is the pseudo-terminal ";
    const std::string notice = st.io.serial.lastNotice();
    // rfind from position 0 tests for a prefix. O_NOCTTY keeps the pseudo-terminal from becoming
    // the test's controlling terminal.
    if (notice.rfind(prefix, 0) == 0) fd = ::open(notice.substr(prefix.size()).c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(fd, 0);
  }
  ~WxStation() {
    if (fd >= 0) ::close(fd);
  }
  // The station sends bytes; they are waiting on COM2 before the poll.
  void send(const std::string& bytes) {
    // A fatal failure here leaves only send(), not the test that called it.
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // Waits up to 400 times 5 ms, 2 s of real time, for the bytes to cross over. The station's own
    // clock doesn't move meanwhile, so refresh intervals are unaffected.
    for (int k = 0; k < 400 && st.io.serial.waiting(2) < static_cast<int>(bytes.size()); ++k) ::usleep(5000);
  }
  // What the station was asked.
  std::string asked(size_t n) {
    // Stops once n bytes are in or after 400 waits of 5 ms. It may return fewer than n, or more
    // when one read brings them, so callers compare the whole text.
    std::string out;
    char buf[64];
    for (int k = 0; k < 400 && out.size() < n; ++k) {
      pollfd p{fd, POLLIN, 0};
      // Polling first keeps read() from blocking when the station has been asked nothing.
      if (::poll(&p, 1, 5) > 0) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r <= 0) break;
        out.append(buf, static_cast<size_t>(r));
      }
    }
    return out;
  }
  std::string weather() { return trimRight(st.stationLine[0].mid(col::Symbol)); }
  std::string screen() { return st.io.screen.textDump(0); }
  int fd = -1;
};

// Davis loop answer: acknowledgement, start of block, the 15 bytes and a
// check word. -5.0 F outside, 10 mph from the north, 29.920 inHg, 100 %
// outside, rain counter 127.
const std::string DavisLoop = std::string("\x06\x01", 2) + std::string("\xBC\x02\xCE\xFF\x0A\x00\x00\xE0\x74\x28\x64\x7F\x00\x00\x00", 15) +
                              std::string("\x12\x34", 2);

// The first stream, traced: 00A0 is 160 tenths km/h, about 10 mph; direction 40 is 64 of 256, 90
// degrees; 028A is 650 tenths, 65 F; 2793 is 10131 tenths of a millibar; 01F4 is 500 tenths, 50 %.
TEST(OwnWeatherStation, SelfSendingFamilies) {
  struct Case {
    const char* name;
    std::string stream;
    const char* weather;
  };
  // The first reading: the averages move from 0 (speed 4, gust 1 for a
  // 10 mph wind), the rain history starts (r000 p000).
  const std::vector<Case> cases = {
      {"ultimeter 2000 data logger", "!!00A00040028A0012279302BC01F4" + std::string(20, '-') + "\r\n",
       "_090/004g001t065r000p000....h50b10131dU2k"},
      {"two records: the newer counts",
       "!!00A00040028A0012279302BC01F4" + std::string(20, '-') + "\r\n" + "!!00A00000028A0012279302BC01F4" +
           std::string(20, '-') + "\r\n",
       "_360/004g001t065r000p000....h50b10131dU2k"},
      {"ultimeter 2000 packet mode", "$ULTW00A00080FFCE00122793------------03E8--------00050050\r\n",
       "_180/004g001t-05r000p000....h00b10131dU2k"},
      {"ultimeter II", "*40A7900000012\r\n", "_090/004g001t065r000p000....dUII"},
  };
  for (const auto& c : cases) {
    WxStation s(-1);
    // Puts the next position far ahead, so finding it in the past after the poll shows that the
    // new weather moved it.
    s.st.positionNextDue = s.st.now() + 1000;
    s.send(c.stream);
    PollWeather(s.st);
    EXPECT_EQ(s.weather(), c.weather) << c.name;
    EXPECT_EQ(s.st.stationLine[0].mid(col::Stamp, col::StampWidth), s.st.zuluStamp) << c.name;
    EXPECT_LT(s.st.positionNextDue, s.st.now()) << c.name << ": sent at once";
  }
}

// In the first case the averaged speed still goes from 4 to 6.4, 0.4 of the way to 10 mph. That
// must not send by itself, or a steady wind would do so while the average settles.
TEST(OwnWeatherStation, OnlyNewWeatherOrStrongWindSendsAtOnce) {
  struct Case {
    const char* name;
    const char* second;  // the record 20 s after the first
    double windAlarm;
    bool sentAtOnce;
  };
  const std::string first = "!!00A00040028A0012279302BC01F4" + std::string(20, '-');
  const std::vector<Case> cases = {
      // Only the averaged wind moves: not news.
      {"same weather", "!!00A00040028A0012279302BC01F4", 99, false},
      {"one degree warmer", "!!00A0004002940012279302BC01F4", 99, true},
      {"wind above the alarm threshold", "!!00A00040028A0012279302BC01F4", 3, true},
  };
  for (const auto& c : cases) {
    WxStation s(-1);
    s.st.windAlarmThreshold = c.windAlarm;
    s.send(first + "\r\n");
    PollWeather(s.st);
    // Longer than the 15 s refresh rate, so the second record is read at the next poll.
    s.clock().advance(20);
    const double due = s.st.now() + 1000;
    // Set only after the first poll, because that first reading already sends at once and would
    // hide what the second one does.
    s.st.positionNextDue = due;
    s.send(c.second + std::string(20, '-') + "\r\n");
    PollWeather(s.st);
    EXPECT_EQ(s.st.positionNextDue < due, c.sentAtOnce) << c.name << ": " << s.weather();
  }
}

TEST(OwnWeatherStation, ReadAtTheRefreshRate) {
  WxStation s(-1);  // refresh rate 15 s
  s.send("!!00A00040028A0012279302BC01F4" + std::string(20, '-') + "\r\n");
  PollWeather(s.st);
  // This record waits on the port through the poll at 10 s, inside the 15 s interval, and is taken
  // at 20 s. 0294 is 660 tenths, 66 F.
  s.send("!!00A0004002940012279302BC01F4" + std::string(20, '-') + "\r\n");  // 66 F
  s.clock().advance(10);
  PollWeather(s.st);
  EXPECT_EQ(mid(s.weather(), 13, 4), "t065") << "10 s after the last reading";
  s.clock().advance(10);
  PollWeather(s.st);
  EXPECT_EQ(mid(s.weather(), 13, 4), "t066") << "20 s after the last reading";
}

// The cut record has its line end but too few fields, the half line has no end yet, and the flood
// is 300 bytes without one. None of them may replace the stored text.
TEST(OwnWeatherStation, BadInputChangesNothing) {
  struct Case {
    const char* name;
    std::string stream;
  };
  const std::vector<Case> cases = {
      {"garbage line", "hello world\r\n"},
      {"cut record", "!!00A00040028A0012\r\n"},
      {"half a line", "!!00A00040028A0012279302"},
      {"a flood", std::string(300, 'x')},
  };
  for (const auto& c : cases) {
    WxStation s(-1);
    s.send(c.stream);
    PollWeather(s.st);
    EXPECT_EQ(s.weather(), "-No WX data") << c.name;
  }
}

// The clock isn't advanced between the polls: the first piece has to be kept, and an unfinished
// line must not start the refresh interval, or the rest would not be read here.
TEST(OwnWeatherStation, HalfALineIsCompletedLater) {
  WxStation s(-1);
  s.send("!!00A00040028A0012279302");
  PollWeather(s.st);
  s.send(std::string("BC01F4") + std::string(20, '-') + "\r\n");
  PollWeather(s.st);
  EXPECT_EQ(s.weather(), "_090/004g001t065r000p000....h50b10131dU2k");
}

TEST(OwnWeatherStation, DavisIsPolled) {
  WxStation s(-4);
  s.st.rainGaugeSetting = 127;
  PollWeather(s.st);
  // A Davis station doesn't send by itself, so the first poll only asks and the answer is read by
  // a later one.
  EXPECT_EQ(s.asked(7), std::string("LOOP\xFF\xFF\r", 7));
  s.send(DavisLoop);
  s.clock().advance(1);
  PollWeather(s.st);
  // CE FF, low byte first, is FFCE, -50 tenths or -5 F. The counter stands at 127, yet rain is 000
  // because the first reading only starts the history.
  EXPECT_EQ(s.weather(), "_360/004g001t-05r000p000....h00b10129dDvs");
}

TEST(OwnWeatherStation, SilentDavisIsShown) {
  WxStation s(-5);
  // Each round asks, lets 20 s pass without an answer and polls again. Three rounds have to be
  // enough for the message to show, and the stored weather stays as it was.
  for (int k = 0; k < 3; ++k) {
    PollWeather(s.st);           // asks
    s.clock().advance(20);
    PollWeather(s.st);           // no answer came
  }
  EXPECT_EQ(s.weather(), "-No WX data");
  EXPECT_NE(s.screen().find("Davis WX station not answering"), std::string::npos);
}

// The notice shows the hour's rain, r012 as R00.12", and leaves out the day's p030. A report
// without a wind field counts as no weather, even though it has a temperature.
TEST(WeatherNotice, AStationsWeatherInTheCorner) {
  struct Case {
    const char* name;
    const char* weather;  // the record from column 37
    const char* notice;
  };
  const std::vector<Case> cases = {
      {"full report", "_220/004g005t077r012p030", "K1ABC    220:004g005mph 077\xF8" "F R00.12\""},
      {"no wind field", "_t077", "No WX reported"},
  };
  for (const auto& c : cases) {
    Station s;
    s.st.stationCount = 1;
    s.st.stationLine[1] = padTo(std::string("K1ABC     @011200z4903.50N/07201.75W") + c.weather, 80);
    ShowWeatherOf(s.st, 1);
    EXPECT_NE(s.st.io.screen.textDump(0).find(c.notice), std::string::npos) << c.name << "\n"
                                                                          << s.st.io.screen.textDump(0);
  }
}

}  // namespace
}  // namespace tarvo
