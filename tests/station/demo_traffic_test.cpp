// The demo's traffic and station list in data/SYSTEM are what the generator
// writes today: a change to the dispatch or the decoders that the generator
// asks shows here, and the files are regenerated with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/station_fixture.h"

namespace tarvo::testing {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DemoTraffic, GeneratorWritesTheShippedFiles) {
  TempHome home;
  const fs::path trf = fs::path(home.str()) / "DEMO.TRF", txt = fs::path(home.str()) / "DEMO.TXT";
  const std::string cmd = "'" + std::string(TARVO_DEMOTRAFFIC) + "' '" + trf.string() + "' '" + txt.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const fs::path shipped = fs::path(TARVO_SOURCE_DIR) / "data" / "SYSTEM";
  EXPECT_TRUE(contents(trf) == contents(shipped / "DEMO.TRF"))
      << "regenerate: build/demotraffic data/SYSTEM/DEMO.TRF data/SYSTEM/DEMO.TXT";
  EXPECT_TRUE(contents(txt) == contents(shipped / "DEMO.TXT"));
}

}  // namespace
}  // namespace tarvo::testing
