/*
 * Runs radiogram entry and display against a scripted station. One group types a whole form in
 * advance, lets SendNtsTraffic turn it into numbered message parts and compares the outgoing
 * queue, once also following the parts through sending and acknowledgement. The other goes the
 * opposite way: stored messages or bulletins are given to ShowRadiogram or ShowNtsTraffic and the
 * form is read back from the screen rows. The typed answers are positional, so one too many or too
 * few shifts those that follow.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "features/features.h"
#include "transmit/transmit.h"
#include "transmit/transmit_fixture.h"

namespace tarvo::testing {
namespace {

// A station with the radiogram answers typed beforehand, one line each.
struct RadiogramStation : TransmitStation {
  // A last transmission a minute back and transmitting switched on let SendMessages put a part on
  // the air as soon as a test calls it.
  RadiogramStation() {
    st.lastTransmitTime = st.now() - 60;
    st.transmitEnabled = -1;
  }
  // The whole dialogue must be in the keyboard buffer before the call, because SendNtsTraffic
  // reads its answers while it runs. An empty string becomes a bare Enter; keys that are not read
  // stay in the buffer.
  void send(const std::vector<std::string>& answers) {
    std::string keys;
    for (const std::string& a : answers) keys += a + "\r";
    display().pushText(keys);
    SendNtsTraffic(st);
  }
  std::vector<std::string> outgoing() {
    std::vector<std::string> out;
    for (int i = 1; i <= st.outgoingCount; ++i) out.push_back(st.outgoingLine[i]);
    return out;
  }
};

// To whom, the 8 preamble fields, 4 address lines, phone, text lines
// (ending with an empty one), signature, receipt, check.
std::vector<std::string> radiogram(const std::string& to, const std::string& phone,
                                   const std::string& check) {
  // The fifth preamble answer, the check, is left blank so that the words are counted; the last
  // answer confirms that count when empty or replaces it. Counting from 0, the phone is entry 13
  // and the first text line entry 14, a place the test of an overlong part relies on.
  return {to,         "1",      "R",          "",   "N0CALL", "",      "OLNEY MD",    "1745Z",
          "DEC 31",   "JOHN DOE", "1 MAIN ST", "ROCKVILLE MD", "",    phone, "HAPPY HOLIDAYS",
          "ALL WELL", "",       "BOB",        "W3XYZ", "1700 DEC 31", check};
}

TEST(Radiogram, EveryPartIsQueuedInOrderWithTheReceiptKeptForLog) {
  RadiogramStation s;
  s.st.messageNumber = 42;  // a radiogram numbers its parts from 10
  s.send(radiogram("k1abc/t3", "", ""));
  // The addressee k1abc/t3 turns into T3 K1ABC, padded to the width of a call. The blank answer
  // that ends the text is queued too, as part 14 with a number of its own.
  const std::vector<std::string> expected = {
      "T3 K1ABC    :N#\\1\\R\\\\N0CALL\\    4\\OLNEY MD\\1745Z\\DEC 31\\{10}",
      "T3 K1ABC    :NA\\JOHN DOE\\1 MAIN ST\\ROCKVILLE MD\\\\{11}",
      "T3 K1ABC    :NT\\HAPPY HOLIDAYS\\{12}",
      "T3 K1ABC    :NT\\ALL WELL\\{13}",
      "T3 K1ABC    :NT\\\\    {14}",
      "T3 K1ABC    :NS\\BOB\\{15}",
      "To LOG      :NR\\W3XYZ\\1700 DEC 31\\T3 K1ABC    :\\311745z{16}",
  };
  EXPECT_EQ(s.outgoing(), expected) << "no phone: no NP part; two lines of two words: check 4";
  EXPECT_EQ(s.st.ntsCount, 1);
  EXPECT_EQ(s.st.screenMode, "NTS");
  EXPECT_EQ(mid(s.row(5), 38, 5), "    4");
  EXPECT_EQ(trimRight(mid(s.row(2), 1, 80)),
            "   " " ARRL/APRS " + std::string(17, ' ') + " R A D I O G R A M " + std::string(15, ' ') + " ARRL/APRS");
  EXPECT_EQ(trimRight(s.row(13)), "BT      HAPPY HOLIDAYS");
  EXPECT_EQ(trimRight(s.row(14)), "        ALL WELL");

  // Acknowledged one by one, each part goes in turn; the receipt never.
  std::string air;
  // Parts 10 to 15 are the six that go on the air; number 16 is the receipt, so it is not
  // acknowledged here.
  for (int n = 10; n <= 15; ++n) {
    SendMessages(s.st);
    air += s.sent();
    Acknowledge(s.st, "K1ABC", std::to_string(n) + "}", "ACK");
  }
  s.st.lastCommandKey = "X";
  SendMessages(s.st);
  air += s.sent();
  // On the air the T3 is gone and the call fills nine columns between the colons. instr gives 0
  // for text not found, otherwise a position counted from 1.
  for (const char* part : {"N#\\", "NA\\", "NT\\HAPPY", "NT\\ALL", "NS\\BOB"})
    EXPECT_NE(instr(air, std::string(":K1ABC    :") + part), 0) << part;
  EXPECT_EQ(instr(air, "NR\\"), 0) << air;
  EXPECT_EQ(instr(air, "LOG"), 0) << air;
}

TEST(Radiogram, AddresseeSelectorPhoneAndTheCheckTheOperatorGives) {
  struct Case {
    const char* name;
    std::string to, phone, check;
    std::string preamble, phonePart;  // "" when none is queued
  };
  const Case cases[] = {
      {"a plain call goes by the normal path", "W1AW", "", "",
       "To W1AW     :N#\\1\\R\\\\N0CALL\\    4\\OLNEY MD\\1745Z\\DEC 31\\{10}", ""},
      {"a phone number gives the NP part", "W1AW", "301-555-0100", "",
       "To W1AW     :N#\\1\\R\\\\N0CALL\\    4\\OLNEY MD\\1745Z\\DEC 31\\{10}",
       "To W1AW     :NP\\301-555-0100\\{12}"},
      {"the confirmed check replaces the counted one", "W1AW", "", "12",
       "To W1AW     :N#\\1\\R\\\\N0CALL\\   12\\OLNEY MD\\1745Z\\DEC 31\\{10}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadiogramStation s;
    s.send(radiogram(c.to, c.phone, c.check));
    // The address part takes slot 2, so slot 3 holds either the phone part or the first text line,
    // and both carry number 12. The count is checked first so that the slots compared were really
    // filled.
    ASSERT_GE(s.st.outgoingCount, 3);
    EXPECT_EQ(s.st.outgoingLine[1], c.preamble);
    EXPECT_EQ(s.st.outgoingLine[3], c.phonePart.empty() ? "To W1AW     :NT\\HAPPY HOLIDAYS\\{12}" : c.phonePart);
  }
}

TEST(Radiogram, RefusedBeforeAskingWhenTheMessageAreaIsFullAndEndsOnNoAddressee) {
  {
    RadiogramStation s;
    s.st.incomingCount = 20;
    s.st.outgoingCount = 15;  // 35 lines: more than the 43 rows less 9
    for (int i = 1; i <= 15; ++i) s.st.outgoingLine[i] = "To W1AW     :line " + std::to_string(i) + "{" + std::to_string(10 + i) + "}";
    s.send({"K1ABC"});
    EXPECT_EQ(s.st.outgoingCount, 15);
    EXPECT_EQ(s.st.outgoingLine[15], "To W1AW     :line 15{25}");
    EXPECT_EQ(s.promptLine(), padTo(" *** SEND/RCV buffer full!   ", 80));
    // The K is the first letter of the typed addressee: a question would have read it.
    EXPECT_EQ(s.display().inkey(), "K") << "nothing was asked";
  }
  {
    RadiogramStation s;
    s.send({""});
    EXPECT_EQ(s.st.outgoingCount, 0);
    EXPECT_EQ(s.st.screenMode, "OTHR") << "no form drawn";
  }
}

TEST(Radiogram, APartLongerThanAMessageIsAskedAgain) {
  RadiogramStation s;
  std::vector<std::string> keys = radiogram("W1AW", "", "");
  // The part is measured whole: NT and its backslash make 3, the text 70 and the closing backslash
  // 1, together 74 against a limit of 67. So at most 63 characters of text fit.
  keys.insert(keys.begin() + 14, std::string(70, 'X'));  // the first text line, asked again
  s.send(keys);
  ASSERT_GE(s.st.outgoingCount, 3);
  EXPECT_EQ(s.st.outgoingLine[3], "To W1AW     :NT\\HAPPY HOLIDAYS\\{12}");
  EXPECT_NE(instr(s.promptLine(), "at most 67 characters, this one 74"), 0) << s.promptLine();
}

// A text row built from fields at their columns.
std::string rowOf(std::initializer_list<std::pair<int, std::string>> fields) {
  // Columns count from 1. A field has to end by column 80, since replace would otherwise lengthen
  // the row.
  std::string r(80, ' ');
  for (const auto& [col, text] : fields) r.replace(static_cast<size_t>(col - 1), text.size(), text);
  return trimRight(r);
}

// The parts a station sent, stored as the receive side keeps them.
void receiveParts(State& st) {
  // The first nine columns name the sender. The W1AW line among the K1ABC parts must be passed
  // over, and the receipt at the end carries no message number.
  const char* lines[] = {
      "K1ABC    :N#\\7\\P\\HXG\\K1ABC\\    6\\BOSTON MA\\1200Z\\DEC 30\\{01}",
      "K1ABC    :NA\\N0CALL\\12 OAK LN\\OLNEY MD\\\\{02}",
      "W1AW     :just a message{77}",
      "K1ABC    :NT\\ARRIVED SAFE\\{03}",
      "K1ABC    :NT\\LOVE TO ALL\\{04}",
      "K1ABC    :NT\\\\    {05}",
      "K1ABC    :NS\\ANN\\{06}",
      "K1ABC    :NR\\K1ABC    \\311745z",
  };
  st.incomingCount = 0;
  for (const char* l : lines) st.incomingLine[++st.incomingCount] = l;
}

TEST(ShowRadiogram, ReceivedPartsFillTheForm) {
  RadiogramStation s;
  receiveParts(s.st);
  ShowRadiogram(s.st, "I", 8);
  EXPECT_EQ(trimRight(s.row(5)), rowOf({{2, "7"}, {9, "P"}, {20, "HXG"}, {27, "K1ABC"}, {38, "    6"},
                                        {44, "BOSTON MA"}, {66, "1200Z"}, {72, "DEC 30"}}));
  EXPECT_EQ(trimRight(s.row(7)), rowOf({{1, "Addr:"}, {9, "N0CALL"}, {44, "Time:  311745z"}}));
  EXPECT_EQ(trimRight(s.row(8)), "        12 OAK LN");
  EXPECT_EQ(trimRight(s.row(9)), "        OLNEY MD");
  EXPECT_EQ(trimRight(s.row(13)), "BT      ARRIVED SAFE");
  EXPECT_EQ(trimRight(s.row(14)), "        LOVE TO ALL");
  EXPECT_EQ(trimRight(s.row(15)), "");
  EXPECT_EQ(trimRight(s.row(19)), "Signature:   ANN");
  EXPECT_EQ(trimRight(s.row(21)), rowOf({{1, "Recvd:"}, {10, "K1ABC"}, {27, "311745z"}, {44, "Sent:"}}));
  EXPECT_EQ(instr(s.row(13) + s.row(14), "{"), 0) << "message numbers are not shown";
}

TEST(ShowRadiogram, FromTheBulletinListAndNSteppingThroughStations) {
  {
    RadiogramStation s;
    s.st.bulletinCount = 3;
    s.st.bulletinLine[1] = "K1ABC> BLN1 :NT\\STORM SHELTER OPEN\\";
    s.st.bulletinLine[2] = "K1ABC> BLN2 :NS\\EOC\\";
    s.st.bulletinLine[3] = "W1AW> BLN1  :NT\\OTHER STATION\\";
    ShowRadiogram(s.st, "B", 2);
    EXPECT_EQ(trimRight(s.row(13)), "BT      STORM SHELTER OPEN");
    EXPECT_EQ(trimRight(s.row(19)), "Signature:   EOC");
  }
  {
    RadiogramStation s;
    receiveParts(s.st);
    s.st.incomingLine[++s.st.incomingCount] = "W2XYZ    :NT\\SECOND STATION\\{31}";
    s.st.screenMode = "READ";
    // From the message page the first radiogram shown is that of K1ABC; W1AW has only a plain
    // message and is no stop on the round.
    ShowNtsTraffic(s.st);
    EXPECT_EQ(trimRight(s.row(13)), "BT      ARRIVED SAFE");
    ShowNtsTraffic(s.st);  // N again, on the form
    EXPECT_EQ(trimRight(s.row(13)), "BT      SECOND STATION");
    ShowNtsTraffic(s.st);
    EXPECT_EQ(trimRight(s.row(13)), "BT      ARRIVED SAFE") << "round the list again";
  }
}

}  // namespace
}  // namespace tarvo::testing
