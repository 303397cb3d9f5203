// The lines of message traffic over the map.
#include <gtest/gtest.h>

#include "core/record.h"
#include "features/features.h"
#include "map/map_fixture.h"

namespace tarvo::testing {
namespace {

TEST(TrafficLines, LineBetweenKnownStationsCircleForALoneSender) {
  MapStation m(350, 35, 97, 16);
  m.add("AB1CD", std::string(9, ' ') + formatPosition(35, 97, "/"));
  m.add("EF2GH", std::string(9, ' ') + formatPosition(35, 96.95, "/"));
  m.add("NOPOS", std::string(30, ' '));
  m.st.eventLine[1] = "AB1CD>EF2GH:hello";
  m.st.eventLine[2] = "EF2GH>NOPOS:hi";
  m.st.eventLine[3] = "AB>NOPOS";  // a sender of 2 characters is no sender
  TrafficLines(m.st);
  EXPECT_EQ(m.px(340, 175), 13);  // on the line east of the centre
  // EF2GH is at 355,175: its addressee has no position, so a circle of 15.
  EXPECT_EQ(m.px(370, 175), 13);
  EXPECT_EQ(m.px(305, 175), 0);  // no circle round AB1CD for the short sender
}

}  // namespace
}  // namespace tarvo::testing
