#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "transmit/path_book.h"
#include "transmit/transmit.h"
#include "transmit_fixture.h"

namespace tarvo::testing {
namespace {

TEST(PathBook, TheTncHearsACommandOnlyWhenThePathChanges) {
  TransmitStation s;
  s.st.lastTransmitTime = s.st.now() - 60;
  ChoosePath(s.st, true);  // no alternates: the normal path, which the TNC holds
  EXPECT_EQ(s.sent(), "");

  const double before = s.st.now();
  s.st.lastTransmitTime = before - 1;
  EXPECT_TRUE(UseNamedPath(s.st, "RW"));
  EXPECT_EQ(s.sent(), "\x03UN APZTRV VIA RELAY,WIDE\rconv\r");
  EXPECT_EQ(s.st.tncPath, " VIA RELAY,WIDE");
  EXPECT_GT(s.st.now() - (before - 1), 5) << "the change waited past 5 s after the last packet";

  EXPECT_TRUE(UseNamedPath(s.st, "RW"));
  EXPECT_EQ(s.sent(), "") << "the same path twice: no command";

  EXPECT_FALSE(UseNamedPath(s.st, "ZZ"));
  EXPECT_EQ(s.sent(), "");
  EXPECT_EQ(s.st.tncPath, " VIA RELAY,WIDE") << "a name not in the book changes nothing";
}

TEST(PathBook, AMessageLineWithAPathNameGoesByThatPath) {
  TransmitStation s;
  s.st.lastTransmitTime = s.st.now() - 60;
  s.st.outgoingCount = 2;
  s.st.outgoingLine[1] = "T3 W1AW     :traced{10}";
  s.st.outgoingLine[2] = "To K1ABC    :normal{11}";
  for (int i = 1; i <= 2; ++i) {
    s.st.outgoingNextDue[i] = s.st.now() - 1;
    s.st.outgoingInterval[i] = 8;
  }
  SendMessages(s.st);
  EXPECT_EQ(s.sent(),
            "\x03UN APZTRV VIA TRACE3-3\rconv\r:W1AW     :traced{10}\r"
            "\x03UN APZTRV VIA WIDE\rconv\r:K1ABC    :normal{11}\r");
}

}  // namespace
}  // namespace tarvo::testing
