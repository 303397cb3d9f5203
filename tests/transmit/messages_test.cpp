/*
 * Types messages into the composer, runs the sending pass and feeds in acknowledgements, comparing
 * the stored lines with what was written to the TNC. A composed line goes into outgoingLine, whose
 * slots count from 1 and share their index with outgoingNextDue and outgoingInterval. SendMessages
 * picks the lines that are due, and Acknowledge marks a line and lets the next one to that station
 * go. The command key in the state steers both composer and pass, so it has to be set before the
 * call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "transmit/messages.h"
#include "transmit/transmit.h"
#include "transmit_fixture.h"

namespace tarvo::testing {
namespace {

// A station whose composer reads the keys typed beforehand.
struct Composer : TransmitStation {
  // S pressed, then the answers to "To:" and "Entr MsgText:".
  void compose(const std::string& to, const std::string& text) {
    // The answers have to be waiting before MessageEntry runs, because it reads them during the
    // call. An empty string leaves just the Return, which is an empty answer.
    display().pushText(to + "\r" + text + "\r");
    st.lastCommandKey = "S";
    MessageEntry(st, "");
    // A key left standing would still be there for a later SendMessages, which looks at it too.
    st.lastCommandKey = "";
  }
  // One second back is enough to make the slot due at the next pass.
  void due(int slot) { st.outgoingNextDue[slot] = st.now() - 1; }
};

TEST(MessageNumber, TwoDigitsAndAfterNinetyNineComesTen) {
  struct Case {
    double counter;
    const char* taken;
    double next;
  };
  // The counter stays between 10 and 99, so the number always takes two columns in the line.
  const Case cases[] = {{10, "10", 11}, {42, "42", 43}, {98, "98", 99}, {99, "99", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    TransmitStation s;
    s.st.messageNumber = c.counter;
    EXPECT_EQ(TakeMessageNumber(s.st), c.taken);
    EXPECT_EQ(s.st.messageNumber, c.next);
  }
}

TEST(Compose, TheStoredLineAndWhatGoesOnTheAir) {
  struct Case {
    const char* name;
    std::string to, text;
    double number;
    std::string line, sent;
  };
  // An acknowledgement later overwrites six columns, the colon and five of the text. The four
  // blanks after a short text make room for that: even "x" then fills five columns and the number
  // behind it survives. On the air the "To " in front becomes a single colon.
  const Case cases[] = {
      {"six characters: four blanks before the number", "w1aw", "HELLO!", 10,
       "To W1AW     :HELLO!    {10}", ":W1AW     :HELLO!    {10}\r"},
      {"seven characters: no blanks", "W1AW", "HELLO!!", 10, "To W1AW     :HELLO!!{10}",
       ":W1AW     :HELLO!!{10}\r"},
      {"the number after 99", "K1ABC-7", "Meet at 5", 99, "To K1ABC-7  :Meet at 5{99}",
       ":K1ABC-7  :Meet at 5{99}\r"},
      {"a long call is cut to nine", "ABCDEFGHIJK", "x", 10, "To ABCDEFGHI:x    {10}",
       ":ABCDEFGHI:x    {10}\r"},
      {"the automatic answer has no number and is not sent", "REPLY", "away", 10,
       "To REPLY    :away    ", ""},
      {"to LOG: kept, not sent", "LOG", "note to self", 10, "To LOG      :note to self{10}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Composer s;
    s.st.messageNumber = c.number;
    s.compose(c.to, c.text);
    ASSERT_EQ(s.st.outgoingCount, 1);
    EXPECT_EQ(s.st.outgoingLine[1], c.line);
    EXPECT_EQ(s.sent(), c.sent);
  }
}

TEST(Compose, DefaultsPathSelectorAndCancelling) {
  {
    Composer s;  // an empty answer keeps the previous addressee; BLN3 proposes BLN4
    s.compose("BLN3", "first news");
    s.compose("", "more news");
    // The first bulletin took number 10, so this one carries 11.
    EXPECT_EQ(s.st.outgoingLine[2], "To BLN4     :more news{11}");
  }
  {
    Composer s;  // "/" names a path of the path book
    s.compose("W1AW/ab", "via the book");
    // The selector, in upper case, stands in the two columns that otherwise hold "To".
    EXPECT_EQ(s.st.outgoingLine[1], "AB W1AW     :via the book{10}");
  }
  {
    Composer s;  // an empty text gives the slot back and takes no number
    s.compose("W1AW", "");
    EXPECT_EQ(s.st.outgoingCount, 0);
    EXPECT_EQ(s.st.messageNumber, 10);
    EXPECT_EQ(s.sent(), "");
  }
  {
    Composer s;  // a single digit copies that line's text, and the typing is added
    s.compose("W1AW", "Net at 8");
    // Three answers are needed here, one more than compose() types, so the keys are queued by
    // hand: the addressee, the line to copy, and the addition.
    s.display().pushText("W1AW\r1\r tonight\r");
    s.st.lastCommandKey = "S";
    MessageEntry(s.st, "");
    EXPECT_EQ(s.st.outgoingLine[2], "To W1AW     :Net at 8 tonight{11}");
  }
  {
    Composer s;  // Send from a hooked station: no question for the addressee
    s.display().pushText("hello there\r");
    s.st.lastCommandKey = "D";
    MessageEntry(s.st, "N2XYZ-9");
    EXPECT_EQ(s.st.outgoingLine[1], "To N2XYZ-9  :hello there{10}");
  }
}

TEST(Compose, TooLongATextIsRefusedWithTheLimitNamed) {
  Composer s;
  // The refused text is asked for again, so a second answer has to be waiting in the queue.
  s.display().pushText("W1AW\r" + std::string(68, 'x') + "\rshort\r");
  s.st.lastCommandKey = "S";
  MessageEntry(s.st, "");
  EXPECT_NE(s.promptLine().find("at most 67"), std::string::npos) << s.promptLine();
  ASSERT_EQ(s.st.outgoingCount, 1);
  EXPECT_EQ(s.st.outgoingLine[1], "To W1AW     :short    {10}") << "the long text was not cut and kept";

  Composer t;  // 67 characters are taken whole
  t.compose("W1AW", std::string(67, 'y'));
  EXPECT_EQ(t.st.outgoingLine[1], "To W1AW     :" + std::string(67, 'y') + "{10}");
}

TEST(Compose, AFullWindowSaysSoAndKeepsEveryLine) {
  Composer s;
  // Twelve received and ten outgoing lines, none of them acknowledged, leave no place to free.
  s.st.incomingCount = 12;
  s.st.outgoingCount = 10;
  for (int i = 1; i <= 10; ++i) s.st.outgoingLine[i] = "To W1AW     :line " + numTextTrim(i) + "{1" + numTextTrim(i - 1) + "}";
  s.compose("K1ABC", "one more");
  EXPECT_EQ(s.promptLine().substr(0, 28), " *** MESSAGE buffer full!   ");
  ASSERT_EQ(s.st.outgoingCount, 10);
  EXPECT_EQ(s.st.outgoingLine[1], "To W1AW     :line 1{10}");
  EXPECT_EQ(s.st.outgoingLine[10], "To W1AW     :line 10{19}");

  // An acknowledged line makes room.
  s.st.outgoingLine[4] = "To W1AW     *ACK* 4{13}";
  // Answers left over from the refused call would otherwise be read by the next one.
  s.display().keys.clear();
  s.compose("K1ABC", "one more");
  ASSERT_EQ(s.st.outgoingCount, 10);
  EXPECT_EQ(s.st.outgoingLine[4], "To W1AW     :line 5{14}");
  EXPECT_EQ(s.st.outgoingLine[10], "To K1ABC    :one more{10}");
}

TEST(Compose, ANewMessageEndsTheAutomaticAnswer) {
  Composer s;
  s.compose("REPLY", "away");
  s.compose("W1AW", "hi");
  ASSERT_EQ(s.st.outgoingCount, 1);
  // The new message takes over slot 1, and it gets number 10 because the automatic answer had
  // none.
  EXPECT_EQ(s.st.outgoingLine[1], "To W1AW     :hi    {10}");
}

TEST(MessagePass, OneLinePerAddresseeAndTheNextAfterTheAck) {
  Composer s;
  s.st.outgoingCount = 3;
  s.st.outgoingLine[1] = "To W1AW     :first{10}";
  s.st.outgoingLine[2] = "To W1AW     :second{11}";
  s.st.outgoingLine[3] = "To K1ABC    :other{12}";
  for (int i = 1; i <= 3; ++i) {
    s.due(i);
    s.st.outgoingInterval[i] = 8;
  }
  // All three lines are due, but the second waits behind an unanswered line to the same station.
  SendMessages(s.st);
  EXPECT_EQ(s.sent(), ":W1AW     :first{10}\r:K1ABC    :other{12}\r");
  EXPECT_EQ(s.st.outgoingInterval[2], 8) << "the second line waits untouched";

  Acknowledge(s.st, "W1AW", "10}", "ACK");
  // The mark covers exactly ":first", six columns, and leaves the number in place.
  EXPECT_EQ(s.st.outgoingLine[1], "To W1AW     *ACK* {10}");
  // sent() returns just what was written since it was last read, so the first pass does not show
  // up again.
  EXPECT_EQ(s.sent(), ":W1AW     :second{11}\r") << "the next line to W1AW at once; K1ABC not due";
  // One sending stretches the interval of 8 to between 1.6 and 2.1 times its length. The growth is
  // not a fixed amount, hence the two limits.
  EXPECT_GE(s.st.outgoingInterval[2], 12.8);
  EXPECT_LE(s.st.outgoingInterval[2], 16.8);
}

TEST(MessagePass, WhatIsSentUnderEachFilterAndWhenForced) {
  struct Case {
    const char* name;
    std::string filter, key;
    bool transmit;
    std::string sent;
  };
  const std::string msg = ":W1AW     :hi    {10}\r", bln = ":BLNA     :club news{11}\r";
  const Case cases[] = {
      {"all", "", "", true, msg + bln},
      {"bulletins only", "B", "", true, bln},
      {"messages only", "M", "", true, msg},
      {"transmission off", "", "", false, ""},
      {"forced with transmission off", "", "X", false, msg + bln},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Composer s;
    s.st.transmitEnabled = c.transmit ? -1 : 0;
    s.st.outgoingCount = 3;
    s.st.outgoingLine[1] = "To W1AW     :hi    {10}";
    s.st.outgoingLine[2] = "To BLNA     :club news{11}";
    // The line to MSG appears in none of the expected results, not even when the pass is forced.
    s.st.outgoingLine[3] = "To MSG      :kept here{12}";
    for (int i = 1; i <= 3; ++i) {
      s.due(i);
      s.st.outgoingInterval[i] = 8;
    }
    s.st.lastCommandKey = c.key;
    SendMessages(s.st, c.filter);
    EXPECT_EQ(s.sent(), c.sent);
  }
  // A forced pass sends lines that are not due and leaves every schedule alone.
  Composer s;
  s.st.outgoingCount = 1;
  s.st.outgoingLine[1] = "To W1AW     :hi    {10}";
  const double later = s.st.now() + 300;
  // Five minutes ahead, so that nothing but the X key can send the line.
  s.st.outgoingNextDue[1] = later;
  s.st.outgoingInterval[1] = 200;
  s.st.lastCommandKey = "X";
  SendMessages(s.st);
  EXPECT_EQ(s.sent(), msg);
  EXPECT_EQ(s.st.outgoingNextDue[1], later);
  EXPECT_EQ(s.st.outgoingInterval[1], 200);
}

TEST(MessagePass, RetryCeilingsByPathAndBulletinKind) {
  struct Case {
    const char* name;
    std::string path, addressee;
    double maxInterval, settles;  // 0: keeps growing past maxInterval
  };
  // A path of one element or none settles at 600 and one of two at 900, unless maxInterval is
  // lower. A bulletin with a letter after BLN behaves like a message; with a digit there it goes
  // on growing past maxInterval.
  const Case cases[] = {
      {"one element", " VIA WIDE", "W1AW", 1800, 600},
      {"no path", "", "W1AW", 1800, 600},
      {"two elements", " VIA RELAY,WIDE", "W1AW", 1800, 900},
      {"two elements under a lower maxInterval", " VIA RELAY,WIDE", "W1AW", 500, 500},
      {"BLNA settles", " VIA WIDE", "BLNA", 1800, 600},
      {"BLN5 keeps growing", " VIA WIDE", "BLN5", 1800, 0},
      {"group bulletin BLN1WX keeps growing", " VIA WIDE", "BLN1WX", 1800, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Composer s;
    s.st.unprotoPath = c.path;
    s.st.maxInterval = c.maxInterval;
    s.st.outgoingCount = 1;
    // Three columns and the nine of the padded addressee put the colon in column 13, where the
    // pass expects it.
    s.st.outgoingLine[1] = "To " + padTo(c.addressee, 9) + ":text{10}";
    s.st.outgoingInterval[1] = 8;
    // At 1.6 times a pass, the least growth accepted above, 8 exceeds 1800 after twelve passes, so
    // twenty leave room to settle. Each sending moves the due time ahead, so the line is made due
    // again every time.
    for (int k = 0; k < 20; ++k) {
      s.due(1);
      SendMessages(s.st);
    }
    if (c.settles > 0)
      EXPECT_EQ(s.st.outgoingInterval[1], c.settles);
    else
      EXPECT_GT(s.st.outgoingInterval[1], c.maxInterval);
  }
}

TEST(Acknowledge, MarksOnlyTheFirstUnacknowledgedLineWithThatNumber) {
  Composer s;
  s.st.outgoingCount = 4;
  // This line has the number too but is already acknowledged, so the search has to go past it.
  s.st.outgoingLine[1] = "To W1AW     *ACK* {23}";
  s.st.outgoingLine[2] = "To W1AW     :again{23}";
  s.st.outgoingLine[3] = "To N2XYZ    :other{23}";
  // {123} also ends in 23}, so the opening brace has to be part of the match.
  s.st.outgoingLine[4] = "To K1ABC    :near{123}";
  // An acknowledgement starts sending at once; with 500 seconds still to go, no line is due to be
  // sent.
  s.st.outgoingNextDue[3] = s.st.now() + 500;
  s.st.outgoingNextDue[4] = s.st.now() + 500;
  s.st.outgoingNextDue[2] = s.st.now() + 500;

  Acknowledge(s.st, "W1AW", "45}", "ACK");  // no line carries 45
  EXPECT_EQ(s.st.outgoingLine[2], "To W1AW     :again{23}");
  EXPECT_EQ(s.st.outgoingLine[3], "To N2XYZ    :other{23}");

  Acknowledge(s.st, "W1AW", "23}", "ACK");
  EXPECT_EQ(s.st.outgoingLine[1], "To W1AW     *ACK* {23}");
  EXPECT_EQ(s.st.outgoingLine[2], "To W1AW     *ACK* {23}");
  EXPECT_EQ(s.st.outgoingLine[3], "To N2XYZ    :other{23}");
  EXPECT_EQ(s.st.outgoingLine[4], "To K1ABC    :near{123}");
}

TEST(Acknowledge, TheSendersOwnLineBeforeAnEarlierLineWithTheSameNumber) {
  struct Case {
    const char* name;
    const char* sender;
    int marked;  // the line acknowledged
  };
  const Case cases[] = {
      {"the sender's line, though another comes first", "K1ABC", 2},
      {"lower case names the same station", "k1abc", 2},
      {"no line to the sender: the first with the number", "W9ZZZ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Composer s;
    s.st.outgoingCount = 2;
    s.st.outgoingLine[1] = "To W1AW     :a message{10}";
    s.st.outgoingLine[2] = "To K1ABC    :N#\\1\\R{10}";  // a radiogram's first part
    // Number 10 stands in both lines, so the sender decides, and the order counts only if no line
    // is addressed to that station.
    Acknowledge(s.st, c.sender, "10}", "ACK");
    // Columns 13 to 18 hold the mark. Both lines are looked at, so marking the wrong one fails as
    // well as marking none.
    for (int i = 1; i <= 2; ++i)
      EXPECT_EQ(mid(s.st.outgoingLine[i], 13, 6) == "*ACK* ", i == c.marked) << "line " << i;
  }
}

}  // namespace
}  // namespace tarvo::testing
