// Messages and bulletins heard: whom they are for, what is kept, what is
// acknowledged; fed as monitor lines through the receive path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "decode/decoders.h"
#include "intake/radio_fixture.h"

namespace tarvo::testing {
namespace {

// Bulletin slots count from 1; the padding at the end of the record is cut so that tests can
// compare plain text.
std::string bulletin(RadioStation& s, int slot) { return trimRight(s.st.bulletinLine[slot].str()); }

// An acknowledgement goes out when the addressee is exactly the own call and the text carries a
// number. It repeats the sender's call padded to nine characters, so K1ABC's number 12 is answered
// with ":K1ABC    :ack12".
TEST(Messages, WhatIsKeptAndWhatIsAcknowledged) {
  struct Case {
    const char* line;
    const char* kept;  // incoming line 1, "" when nothing is kept
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"K1ABC>APRS,WIDE*::W1AW     :Hello there{12", "K1ABC    :Hello there{12",
       {":K1ABC    :ack12"}},
      // Another SSID of the own call: kept, not acknowledged.
      {"K1ABC>APRS::W1AW-5   :Hello there{12", "K1ABC    :Hello there{12", {}},
      // No number: kept, but ":ack" alone is no acknowledgement.
      {"K1ABC>APRS::W1AW     :No number here", "K1ABC    :No number here", {}},
      // The older form is acknowledged in the older form.
      {"K1ABC>APRS:W1AW     :Older form{7", "K1ABC    :Older form{7", {"K1ABC    :ack7"}},
      // A reply-ack: the line ends at the "}", the ack carries both.
      {"K1ABC>APRS::W1AW     :Reply acks{12}AB", "K1ABC    :Reply acks{12}",
       {":K1ABC    :ack12}AB"}},
      // A group the station reads: kept, never acknowledged.
      {"K1ABC>APRS::CQ       :Anyone around?{3", "CQ:K1ABC    :Anyone around?{3", {}},
      // Acknowledgements and rejections are never kept as messages.
      {"K1ABC>APRS::W1AW     :ack12", "", {}},
      {"K1ABC>APRS::W1AW     :rej12", "", {}},
      // For another station: not kept here.
      {"K1ABC>APRS::K2DEF    :Hi there{5", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new station for each case keeps the counts and the transcript free of earlier lines.
    RadioStation s;
    s.hear(c.line);
    // An empty string, not a null pointer, marks a case that keeps nothing, so the first character
    // decides.
    if (*c.kept) {
      ASSERT_EQ(s.st.incomingCount, 1);
      EXPECT_EQ(s.st.incomingLine[1], c.kept);
    } else {
      EXPECT_EQ(s.st.incomingCount, 0);
    }
    EXPECT_EQ(s.sent(), c.sent);
  }
}

// A sender repeats its message until it hears the ack, so a repeat has to be answered again even
// though it is not stored again. Otherwise one lost ack would keep the sender repeating.
TEST(Messages, ADuplicateIsStoredOnceAndAcknowledgedAgain) {
  RadioStation s;
  const std::string line = "K1ABC>APRS,WIDE*::W1AW     :Are you there?{34";
  s.hear(line);
  s.wait(30);
  s.hear(line);
  EXPECT_EQ(s.st.incomingCount, 1);
  EXPECT_EQ(s.st.incomingDupes[1], 1);
  EXPECT_EQ(left(s.st.traceWord, 9), "DUPE[1] K");
  EXPECT_EQ(s.sent(), (std::vector<std::string>{":K1ABC    :ack34", ":K1ABC    :ack34"}));
  EXPECT_EQ(s.st.trafficCount, 1) << "logged once";
  // The traffic log holds the padded call, the day and time, and the text without "{34". The 30 s
  // wait stays within the minute, so the stamp would read 011200 for either hearing.
  EXPECT_EQ(trimRight(s.st.trafficLine[1].str()), "K1ABC     011200 :Are you there?");
  EXPECT_EQ(s.st.replyAckCall, "K1ABC    ");
  EXPECT_EQ(s.st.replyAckNumber, "34");
}

// Incoming and outgoing lines share the room in the window: 38 outgoing lines leave space for
// "First", and "Second" is refused. The refusal is transmitted as rej13, so the sender learns that
// its message was not taken.
TEST(Messages, AFullWindowRejects) {
  RadioStation s;
  s.st.outgoingCount = 38;  // leaves one row for incoming lines
  for (int i = 1; i <= 38; ++i) s.st.outgoingLine[i] = "To K2DEF    :waiting{10}";
  s.hear("K1ABC>APRS::W1AW     :First{12");
  s.hear("K1ABC>APRS::W1AW     :Second{13");
  EXPECT_EQ(s.st.incomingCount, 1);
  EXPECT_EQ(s.sent(), (std::vector<std::string>{":K1ABC    :ack12", ":K1ABC    :rej13"}));
}

// An outgoing line addressed to REPLY supplies the text of the automatic answer. The ack goes out
// first; then comes the text after "AA:", with its trailing blanks cut and "}34" added from the
// number heard.
TEST(Messages, AReplyLineFirstAnswersAutomatically) {
  RadioStation s;
  s.st.outgoingCount = 1;
  s.st.outgoingLine[1] = "To REPLY    :Gone fishing    ";
  s.hear("K1ABC>APRS::W1AW     :Are you there?{34");
  EXPECT_EQ(s.sent(), (std::vector<std::string>{":K1ABC    :ack34", ":K1ABC    :AA:Gone fishing}34"}));
}

// The stored line keeps "{12", while the screen drops it and puts "Fm " in front. The message is
// visible on row 40 as soon as it is heard, and opening the page leaves it there.
TEST(Messages, TheWindowShowsTheLineWithoutItsNumber) {
  RadioStation s;
  s.hear("K1ABC>APRS::W1AW     :Hello there{12");
  EXPECT_EQ(trimRight(row(s, 40)), "Fm K1ABC    :Hello there");
  // Before the page is opened just the end of the mode is compared; afterwards the mode must be
  // exactly READ.
  EXPECT_EQ(right(s.st.screenMode, 4), "READ");
  ShowMessagesPage(s.st);
  EXPECT_EQ(s.st.screenMode, "READ");
  EXPECT_EQ(trimRight(row(s, 2)), "   MESSAGES TO/FROM YOU and MSGgroups ALL, CQ, QST, DOS");
  EXPECT_EQ(trimRight(row(s, 12)), "Hit N to see NTS traffic and ALT-N to send NTS traffic.");
  EXPECT_EQ(trimRight(row(s, 40)), "Fm K1ABC    :Hello there");
}

// Sender and identifier fill 12 columns before the colon. "N0CALL>" and " BLN1" make 7 + 5, while
// the seven-character call KB1XYZW leaves no room for the blank. Records are kept sorted by this
// key, so K1ABC and KB1XYZW go in ahead of N0CALL, which moves to slot 3.
TEST(Bulletins, OneRecordPerSenderAndIdentifierInOrder) {
  RadioStation s;
  s.hear("N0CALL>APRS::BLN1     :Net tonight at 8{4");
  ASSERT_EQ(s.st.bulletinCount, 1);
  EXPECT_EQ(bulletin(s, 1), "N0CALL> BLN1:Net tonight at 8");
  EXPECT_TRUE(s.st.newBulletinFlag);
  EXPECT_EQ(trimRight(s.st.trafficLine[1].str()), "N0CALL> BLN1     :Net tonight at 8");

  // Cleared by hand, so that a set flag further down could come only from the repeat. The repeat
  // has number 5 instead of 4, which must not make it count as new text.
  s.st.newBulletinFlag = 0;
  s.hear("N0CALL>APRS::BLN1     :Net tonight at 8{5");
  EXPECT_EQ(s.st.bulletinCount, 1);
  EXPECT_FALSE(s.st.newBulletinFlag) << "a repeat changes nothing";
  EXPECT_EQ(s.st.trafficCount, 1);

  s.hear("N0CALL>APRS::BLN1     :Net moved to 9");
  EXPECT_EQ(s.st.bulletinCount, 1);
  EXPECT_EQ(bulletin(s, 1), "N0CALL> BLN1:Net moved to 9");

  s.hear("K1ABC>APRS::BLN1     :Swap meet Sunday");
  s.hear("KB1XYZW>APRS::BLN2     :A long call");
  ASSERT_EQ(s.st.bulletinCount, 3);
  EXPECT_EQ(bulletin(s, 1), "K1ABC> BLN1 :Swap meet Sunday");
  EXPECT_EQ(bulletin(s, 2), "KB1XYZW>BLN2:A long call");
  EXPECT_EQ(bulletin(s, 3), "N0CALL> BLN1:Net moved to 9");
}

// In BLN1WX the 1 is the bulletin's identifier and WX the group. The group is looked up in a
// comma-separated list, where a blank after the comma does no harm. The record drops "BLN" and
// keeps "1WX".
TEST(Bulletins, GroupBulletinsOnlyForListedGroups) {
  struct Case {
    const char* groups;
    bool kept;
  };
  for (const Case& c : {Case{"NTS", false}, Case{"WX,NTS", true}, Case{"ARES, WX", true}}) {
    SCOPED_TRACE(c.groups);
    RadioStation s;
    s.st.bulletinGroups = c.groups;
    s.hear("N0CALL>APRS::BLN1WX   :Storm watch");
    EXPECT_EQ(s.st.bulletinCount, c.kept ? 1 : 0);
    if (c.kept) {
      EXPECT_EQ(bulletin(s, 1), "N0CALL>1WX  :Storm watch");
    }
  }
}

// Four senders with ten identifiers each fill the 40 slots. K1AB sorts after the ten K1AA records
// and so takes slot 11, which pushes K1DD's BLN9 off the end and leaves BLN8 last.
TEST(Bulletins, AFullTableLosesItsLastSortingRecord) {
  RadioStation s;
  const std::string ids = "0123456789";
  for (const char* sender : {"K1AA", "K1BB", "K1CC", "K1DD"})
    for (char id : ids) s.hear(std::string(sender) + ">APRS::BLN" + id + "     :text");
  ASSERT_EQ(s.st.bulletinCount, 40);
  EXPECT_EQ(bulletin(s, 40), "K1DD> BLN9  :text");
  s.hear("K1AB>APRS::BLN0     :text");
  EXPECT_EQ(s.st.bulletinCount, 40);
  EXPECT_EQ(bulletin(s, 11), "K1AB> BLN0  :text");
  EXPECT_EQ(bulletin(s, 40), "K1DD> BLN8  :text");
  // This newcomer sorts behind the last record, so it is the one that gets no slot.
  s.hear("K9ZZ>APRS::BLN0     :sorts last");
  EXPECT_EQ(bulletin(s, 40), "K1DD> BLN8  :text");
}

// One station hears the whole list three times, so later lines meet whatever the earlier ones left
// in the tables.
TEST(DamagedTraffic, NeverCrashesNorOverfillsATable) {
  const char* const lines[] = {
      "K1ABC>APRS::W1AW     :{",
      "K1ABC>APRS::W1AW     :}}}}",
      "K1ABC>APRS::W1AW:short",
      "K1ABC>APRS::         :blank addressee text",
      "K1ABC>APRS::BLN      :",
      "K1ABC>APRS::BLN1WX   :{{{{{{",
      "K1ABC>APRS::W1AW     :?APRSH",
      "K1ABC>APRS::W1AW     :?APRST{",
      "K1ABC>APRS::W1AW     :ack",
      "K1ABC>APRS::NWS-     :",
      "K1ABC>APRS:?APRS? 9999,,,-",
      "K1ABC>APRS:?APRS?xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
      "K1ABC>APRS:DX de",
      "K1ABC>APRS:;X*",
      "K1ABC>APRS:;LEADER   *",
      "K1ABC>APRS:)!",
      "K1ABC>APRS:xAPRSM>",
      "K1ABC>APRS:$ULT" ,
  };
  RadioStation s;
  s.st.outgoingCount = 45;  // out of range, as a damaged backup could leave it
  for (int round = 0; round < 3; ++round) {
    for (const char* line : lines) {
      SCOPED_TRACE(line);
      s.hear(line);
      s.wait(9);
      EXPECT_LE(s.st.incomingCount, MessageRows);
      EXPECT_LE(s.st.bulletinCount, BulletinSlots - 1);
      EXPECT_GE(s.st.eventIndex, 0);
      EXPECT_LE(s.st.eventIndex, MessageRows);
    }
  }
  s.st.outgoingCount = 0;
  // The 45 messages all carry number 1 and differ in their text alone, so they fill the table only
  // as long as the text counts when repeats are recognized.
  for (int i = 0; i < 45; ++i) s.hear("K1ABC>APRS::W1AW     :message " + std::to_string(i) + "{1");
  EXPECT_EQ(s.st.incomingCount, MessageRows - 1);
}

}  // namespace
}  // namespace tarvo::testing
