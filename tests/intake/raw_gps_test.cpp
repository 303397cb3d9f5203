// Stations that send raw GPS sentences are placed where the sentence says,
// with the symbol of their SSID or destination and the course of a VTG line.
#include <gtest/gtest.h>

#include <string>

#include "core/record.h"
#include "core/tables.h"
#include "core/text.h"
#include "devices/devices.h"
#include "intake_fixture.h"
#include "map/commit_station.h"

namespace tarvo::testing {
namespace {

// Uses the real CommitStation as the commit job, so that a decoded sentence ends up in the station
// table where the tests look for it.
struct RawGpsStation : IntakeStation {
  RawGpsStation() {
    st.jobs.commitStation = CommitStation;
    refreshStamps(st);  // 1 January 12:00 UTC: day "01"
  }
  // The record of a call after the pending first line was given up on.
  std::string recordOf(const std::string& call) {
    // findStation reports through currentStation, so this call also changes the selected station.
    // A call that is not in the table gives an empty string.
    findStation(st, call9(call));
    return st.currentStation >= 0 ? std::string(st.stationLine[st.currentStation]) : "";
  }
  // A first line is held back in case a VTG line follows within 2 s. Moving the clock 2.4 s passes
  // that limit, and the commit then stores the fix as it stands. The waiting fields are reset
  // after the commit, with -1 for no station waiting.
  void giveUpWaiting() {
    clock().advance(2.4);
    CommitPendingNmea(st);
    st.continuationStation = -1;
    st.continuationTime = 0;
  }
};

// Columns count from 1. The stamp joins the day of the station's clock with the hours and minutes
// of the sentence, so 123519 heard on the 1st gives "/011235z"; the seconds are dropped.
struct SentenceCase {
  const char* name;
  const char* line;
  const char* call;
  const char* position;  // columns 19-36
  char symbol;           // column 37
  const char* extension; // columns 38-44
  const char* comment;   // from column 45, trailing blanks removed
  const char* stamp;     // columns 11-18
};

// Minutes are cut to two decimals, not rounded: 4807.038 becomes 4807.03. An altitude in metres is
// turned into feet, 100.0 M giving A=000328, while 512 F stays 000512. SSID 9 gives the symbol ">"
// and 14 gives "k"; a call without an SSID keeps "/". Without a course the extension names the
// sentence type, and a sentence without a time gets asterisks in the stamp.
TEST(RawGps, SentencesPlaceTheStation) {
  const SentenceCase cases[] = {
      {"GGA north east with 100 m altitude, car SSID",
       "KB1ABC-9>GPS,WIDE:$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,100.0,M,46.9,M,,*46",
       "KB1ABC-9", "4807.03N/01131.00E", '>', "GGA/NUL", "/NMEA*/good GGA FIX/A=000328",
       "/011235z"},
      {"GGA without a fix of quality 1 and feet altitude, truck SSID",
       "KB1ABC-14>GPS:$GPGGA,010203,3854.50,N,07701.25,W,2,05,1.5,512,F",
       "KB1ABC-14", "3854.50N/07701.25W", 'k', "GGA/NUL", "/NMEA*/Last gps fix/A=000512",
       "/010102z"},
      {"GGA that ends after the position",
       "W2OLD>GPS:$GPGGA,010203,3854.50,N,07701.25,W,1", "W2OLD", "3854.50N/07701.25W", '/',
       "GGA/NUL", "/NMEA*/PACCOMM  3.1", "/010102z"},
      {"GLL south east", "VK2XYZ>APRS:$GPGLL,3351.20,S,15112.50,E,093000,A", "VK2XYZ",
       "3351.20S/15112.50E", '/', "GLL/NUL", "/NMEA*/Last GLL fix", "/010930z"},
      {"LORAN GLL without a time", "W1LOR>APRS:$LCGLL,4000.00,N,07500.00,W,,A", "W1LOR",
       "4000.00N/07500.00W", '/', "GLL/NUL", "/NMEA*/Last LOR fix", "/******/"},
  };
  for (const SentenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RawGpsStation s;
    s.hear(c.line);
    s.giveUpWaiting();
    std::string rec = s.recordOf(c.call);
    // Stops here when the record is missing, because the checks below index into it.
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(mid(rec, col::Lat, col::PositionWidth), c.position);
    // The col constants count from 1 and the string index from 0, hence the minus 1.
    EXPECT_EQ(rec[col::Symbol - 1], c.symbol);
    EXPECT_EQ(mid(rec, col::Extension, col::ExtensionWidth), c.extension);
    EXPECT_EQ(trimRight(mid(rec, col::Comment)), c.comment);
    EXPECT_EQ(mid(rec, col::Type, 8), c.stamp);
  }
}

// An RMC sentence brings its own course and speed, so nothing is held back for a second line. Both
// are cut to whole numbers: 084.4 and 022.4 give "084/022", and a speed of 000.5 gives 000. The
// day in the stamp still comes from the clock, not from the date in the sentence.
TEST(RawGps, RmcIsPlacedAtOnceEvenWhenOld) {
  // The extension is filled as a pair: a course of 1000.0 does not fit three digits and turns the
  // good speed into NUL as well. An exponent is read as a number, so 8.4e1 becomes 084, and fields
  // beyond the usual ones are ignored.
  const SentenceCase cases[] = {
      {"RMC with status A",
       "N0RMC>GPS:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", "N0RMC",
       "4807.03N/01131.00E", '/', "084/022", "/NMEA*/good RMC Fix", "/011235z"},
      {"RMC with status V still plotted",
       "N0OLD>GPS:$GPRMC,225446,V,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E", "N0OLD",
       "4916.45N/12311.12W", '/', "054/000", "/NMEA*/old RMC fix", "/012254z"},
      {"RMC with empty course and speed", "N0NUL>GPS:$GPRMC,225446,A,4916.45,N,12311.12,W,,,191194,,",
       "N0NUL", "4916.45N/12311.12W", '/', "NUL/NUL", "/NMEA*/good RMC Fix", "/012254z"},
      {"RMC with blanks around its fields",
       "N0BLK>GPS:$GPRMC, 123519 ,A, 4807.038 ,N,01131.000, E ,022.4, 084.4 ,230394,003.1,W", "N0BLK",
       "4807.03N/01131.00E", '/', "084/022", "/NMEA*/good RMC Fix", "/011235z"},
      {"RMC with a course past three digits", "N0BIG>GPS:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,1000.0,230394",
       "N0BIG", "4807.03N/01131.00E", '/', "NUL/NUL", "/NMEA*/good RMC Fix", "/011235z"},
      {"RMC with a course written with an exponent",
       "N0EXP>GPS:$GPRMC,123519,A,4807.038,N,01131.000,E,9,8.4e1,230394", "N0EXP", "4807.03N/01131.00E", '/',
       "084/009", "/NMEA*/good RMC Fix", "/011235z"},
      {"RMC with thirty fields", "N0MNY>GPS:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"
       ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19",
       "N0MNY", "4807.03N/01131.00E", '/', "084/022", "/NMEA*/good RMC Fix", "/011235z"},
  };
  for (const SentenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RawGpsStation s;
    // There is no giveUpWaiting here on purpose: the record has to be in the table straight after
    // the poll.
    s.hear(c.line);
    std::string rec = s.recordOf(c.call);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(mid(rec, col::Lat, col::PositionWidth), c.position);
    EXPECT_EQ(rec[col::Symbol - 1], c.symbol);
    EXPECT_EQ(mid(rec, col::Extension, col::ExtensionWidth), c.extension);
    EXPECT_EQ(trimRight(mid(rec, col::Comment)), c.comment);
    EXPECT_EQ(mid(rec, col::Type, 8), c.stamp);
  }
}

// The letter after GPS, SPC or SYM selects the symbol table and the offset for the character that
// follows. With L, A (65) + 32 gives "a"; with H, S (83) + 8 gives "[". The number forms add 32 to
// the two digits, so C29 gives 61, "=", and E45 gives 77, "M" in the alternate table. An overlay
// character takes the place of the table character, as in "5a".
TEST(RawGps, SymbolFromTheDestination) {
  struct Case {
    const char* name;
    const char* dest;
    const char* symbol;  // table + code
  } cases[] = {
      {"primary letter with offset 32", "GPSLA", "/a"},
      {"primary letter with offset 8", "GPSHS", "/["},
      {"alternate table", "GPSOB", "\\!"},
      {"number form", "GPSC29", "/="},
      {"overlay character", "SYMLA5", "5a"},
      {"alternate number form, which takes no overlay", "SPCE45X", "\\M"},
      {"a digit in the letter's place keeps the default", "GPS3A", "//"},
      {"plain GPS destination keeps the default", "GPS", "//"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawGpsStation s;
    // The call has no SSID, so the symbol can come only from the destination or the default.
    s.hear(std::string("N0SYM>") + c.dest + ":$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    std::string rec = s.recordOf("N0SYM");
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(std::string(1, rec[col::Table - 1]) + rec[col::Symbol - 1], c.symbol);
  }
}

// The VTG line names no sender, so it is credited to the station whose fix is still waiting. After
// 1 s its 054.7 degrees and 005.5 knots become "054/005"; after 2.5 s the fix keeps "GGA/NUL". The
// position comes from the GGA line in both cases.
TEST(RawGps, HeaderlessVtgLineCompletesTheFix) {
  struct Case {
    const char* name;
    double wait;          // seconds between the GGA and the VTG line
    const char* extension;
  } cases[] = {
      {"VTG within 2 s gives course and speed", 1.0, "054/005"},
      {"VTG too late is ignored", 2.5, "GGA/NUL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawGpsStation s;
    s.hear("KB1ABC-9>GPS:$GPGGA,123519,4807.038,N,01131.000,W,1,08,0.9,100.0,M,46.9,M,,");
    s.clock().advance(c.wait);
    s.hear("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");
    // If the VTG line did not settle the fix, it is still waiting and has to be committed before
    // the record can be read.
    if (s.st.continuationStation >= 0) s.giveUpWaiting();
    std::string rec = s.recordOf("KB1ABC-9");
    EXPECT_EQ(mid(rec, col::Lat, col::PositionWidth), "4807.03N/01131.00W");
    EXPECT_EQ(mid(rec, col::Extension, col::ExtensionWidth), c.extension);
  }
}

// The record is named for the waypoint in the sentence, not for the sender KB1ABC, and the name
// ends before the "*" of the checksum.
TEST(RawGps, WaypointIsAStationOfItsOwn) {
  RawGpsStation s;
  s.hear("KB1ABC>APRS:$GPWPL,4807.038,N,01131.000,W,WPTNME*5C");
  s.giveUpWaiting();
  std::string rec = s.recordOf("WPTNME");
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(mid(rec, col::Lat, col::PositionWidth), "4807.03N/01131.00W");
  EXPECT_EQ(trimRight(mid(rec, col::Comment)), "/NMEA*/good WPL");
}

// Covers empty fields, a letter among the digits, 91 degrees of latitude, a hemisphere X, a
// longitude that is too short, and a VTG line with no fix before it.
TEST(RawGps, BrokenSentencesMakeNoPosition) {
  const char* lines[] = {
      "N0BAD>GPS:$GPGGA,123519,,,,,0,00,,,,,,,",
      "N0BAD>GPS:$GPGGA,123519,48A7.038,N,01131.000,W,1",
      "N0BAD>GPS:$GPGGA,123519,9107.038,N,01131.000,W,1",
      "N0BAD>GPS:$GPGGA,123519,4807.038,X,01131.000,W,1",
      "N0BAD>GPS:$GPRMC,123519,V,,,,,,,230394,,",
      "N0BAD>GPS:$GPRMC",
      "N0BAD>GPS:$GPGLL,4807.038,N,0113.000,W",
      "N0BAD>GPS:$GPVTG,054.7,T,034.4,M,005.5,N",
      "N0BAD>GPS:$GPWPL,,,,,",
      "N0BAD>GPS:$",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    RawGpsStation s;
    s.hear(line);
    s.giveUpWaiting();
    findStation(s.st, call9("N0BAD"));
    // The sender may be missing from the table or be entered without a position; either outcome is
    // accepted.
    if (s.st.currentStation < 0) continue;
    std::string rec = s.st.stationLine[s.st.currentStation];
    // A sentence that was taken puts "/NMEA*" at the start of the comment, so its absence shows
    // that no fix was stored.
    EXPECT_NE(mid(rec, col::Comment, 6), "/NMEA*");
    EXPECT_EQ(rec.size(), 80u);
  }
}

}  // namespace
}  // namespace tarvo::testing
