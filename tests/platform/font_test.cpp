// Console fonts: PSF1/PSF2 reading through the Unicode table, bad files, the
// host's VGA fonts and the font directory override.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

void putUtf8(Bytes& b, char32_t u) {
  if (u < 0x80) {
    b.push_back(uint8_t(u));
  } else if (u < 0x800) {
    b.push_back(uint8_t(0xC0 | u >> 6));
    b.push_back(uint8_t(0x80 | (u & 0x3F)));
  } else {
    b.push_back(uint8_t(0xE0 | u >> 12));
    b.push_back(uint8_t(0x80 | (u >> 6 & 0x3F)));
    b.push_back(uint8_t(0x80 | (u & 0x3F)));
  }
}

// Glyph g of a test font: every row holds g + 1, so glyphs are told apart.
Bytes glyphRows(int g, int height) { return Bytes(height, uint8_t(g + 1)); }

// A PSF2 font of count glyphs; table[g] lists the characters of glyph g, and
// sequences[g] one combining sequence after them.
Bytes psf2(int height, int count, const std::vector<std::vector<char32_t>>& table,
           const std::vector<std::vector<char32_t>>& sequences = {}, int width = 8) {
  Bytes b = {0x72, 0xB5, 0x4A, 0x86};
  put32(b, 0);
  put32(b, 32);
  put32(b, table.empty() ? 0 : 1);
  put32(b, count);
  put32(b, height);
  put32(b, height);
  put32(b, width);
  for (int g = 0; g < count; ++g) {
    Bytes r = glyphRows(g, height);
    b.insert(b.end(), r.begin(), r.end());
  }
  for (size_t g = 0; g < table.size(); ++g) {
    for (char32_t u : table[g]) putUtf8(b, u);
    if (g < sequences.size() && !sequences[g].empty()) {
      b.push_back(0xFE);
      for (char32_t u : sequences[g]) putUtf8(b, u);
    }
    b.push_back(0xFF);
  }
  return b;
}

// A PSF1 font of 256 glyphs with a Unicode table.
Bytes psf1(int height, const std::vector<std::vector<uint16_t>>& table) {
  Bytes b = {0x36, 0x04, uint8_t(table.empty() ? 0x00 : 0x02), uint8_t(height)};
  for (int g = 0; g < 256; ++g) {
    Bytes r = glyphRows(g, height);
    b.insert(b.end(), r.begin(), r.end());
  }
  for (size_t g = 0; g < table.size() && !table.empty(); ++g) {
    for (uint16_t u : table[g]) {
      b.push_back(uint8_t(u));
      b.push_back(uint8_t(u >> 8));
    }
    b.push_back(0xFF);
    b.push_back(0xFF);
  }
  return b;
}

class FontTest : public ::testing::Test {
 protected:
  // A folder of its own, so runs from several checkouts at once do not clash.
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("fonts_" + std::to_string(std::random_device{}()) + "_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    unsetenv("TARVO_FONT_DIR");
    fs::remove_all(dir);
  }
  std::string write(const std::string& name, const Bytes& data, bool gzip) {
    const std::string path = (dir / name).string();
    if (gzip) {
      gzFile f = gzopen(path.c_str(), "wb");
      if (!data.empty()) gzwrite(f, data.data(), unsigned(data.size()));
      gzclose(f);
    } else {
      FILE* f = std::fopen(path.c_str(), "wb");
      if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
      std::fclose(f);
    }
    return path;
  }
  fs::path dir;
};

TEST_F(FontTest, Psf2GlyphsMapThroughTheUnicodeTable) {
  // Glyph 0: 'A'; 1: the double box corner (CP437 0xC9); 2: the replacement
  // character; 3: 'B' only inside a sequence; 4: 'a' and 'à' (CP437 0x85).
  const Bytes font =
      psf2(14, 5, {{'A'}, {0x2554}, {0xFFFD}, {}, {'a', 0xE0}}, {{}, {}, {}, {'B', 0x0301}});
  for (bool gzip : {true, false}) {
    SCOPED_TRACE(gzip ? "gzip" : "plain");
    Font f;
    ASSERT_TRUE(loadConsoleFont(write(gzip ? "t.psf.gz" : "t.psf", font, gzip), f));
    EXPECT_EQ(f.height, 14);
    EXPECT_EQ(f.glyph['A'], glyphRows(0, 14));
    EXPECT_EQ(f.glyph[0xC9], glyphRows(1, 14));
    EXPECT_EQ(f.glyph['a'], glyphRows(4, 14));
    EXPECT_EQ(f.glyph[0x85], glyphRows(4, 14));
    EXPECT_EQ(f.glyph['B'], glyphRows(2, 14));  // not a glyph of its own: replacement
    EXPECT_EQ(f.glyph['Z'], glyphRows(2, 14));
  }
}

TEST_F(FontTest, Psf1GlyphsMapThroughTheUnicodeTable) {
  std::vector<std::vector<uint16_t>> table(256);
  table[10] = {0x263A};       // the smiley, CP437 1
  table[11] = {'x', 0x00C9};  // 'x' and 'É' (CP437 0x90)
  table[12] = {0x03B2};       // beta serves CP437 0xE1 (sharp s) when there is no ß
  Font f;
  ASSERT_TRUE(loadConsoleFont(write("t1.psf", psf1(8, table), false), f));
  EXPECT_EQ(f.height, 8);
  EXPECT_EQ(f.glyph[1], glyphRows(10, 8));
  EXPECT_EQ(f.glyph['x'], glyphRows(11, 8));
  EXPECT_EQ(f.glyph[0x90], glyphRows(11, 8));
  EXPECT_EQ(f.glyph[0xE1], glyphRows(12, 8));
  EXPECT_EQ(f.glyph['q'], Bytes(8, 0));  // no replacement glyph: blank

  // Without a table the glyphs are taken to be in CP437 order.
  ASSERT_TRUE(loadConsoleFont(write("t2.psf", psf1(8, {}), false), f));
  EXPECT_EQ(f.glyph[0xC9], glyphRows(0xC9, 8));
}

TEST_F(FontTest, BadFilesAreRefused) {
  Bytes good = psf2(8, 4, {{'A'}, {'B'}, {'C'}, {'D'}});
  Bytes truncatedGlyphs(good.begin(), good.begin() + 40);
  Bytes hugeCount = good;
  hugeCount[16] = 0xFF, hugeCount[17] = 0xFF, hugeCount[18] = 0xFF, hugeCount[19] = 0x7F;
  Bytes badHeader = good;
  badHeader[8] = 0xFF, badHeader[11] = 0x7F;  // header size past the end
  Bytes psf1Short = {0x36, 0x04, 0x00, 14, 1, 2, 3};
  Bytes psf1ZeroHeight = {0x36, 0x04, 0x00, 0};
  struct Case {
    const char* name;
    Bytes data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"magic only", {0x72, 0xB5, 0x4A, 0x86}},
      {"truncated glyphs", truncatedGlyphs},
      {"huge glyph count", hugeCount},
      {"header size past end", badHeader},
      {"wider than 8", psf2(16, 2, {}, {}, 9)},
      {"psf1 truncated", psf1Short},
      {"psf1 zero height", psf1ZeroHeight},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Font f;
    EXPECT_FALSE(loadConsoleFont(write("bad.psf", c.data, false), f));
    EXPECT_FALSE(f.loaded());
  }
  Font f;
  EXPECT_FALSE(loadConsoleFont((dir / "missing.psf.gz").string(), f));

  // A Unicode table cut in the middle of a character still gives the glyphs.
  Bytes cut = psf2(8, 2, {{'A'}, {0x2554}});
  cut.resize(cut.size() - 2);
  ASSERT_TRUE(loadConsoleFont(write("cut.psf", cut, false), f));
  EXPECT_EQ(f.glyph['A'], glyphRows(0, 8));
}

bool nonEmpty(const Bytes& g) {
  for (uint8_t b : g)
    if (b) return true;
  return false;
}

TEST_F(FontTest, HostVgaFontsCoverTextAndBoxCharacters) {
  if (!fs::exists("/usr/share/consolefonts/Uni2-VGA14.psf.gz")) GTEST_SKIP() << "no console fonts";
  for (int height : {14, 8}) {
    SCOPED_TRACE(height);
    Font f;
    ASSERT_TRUE(loadVgaFont(height, f));
    EXPECT_EQ(f.height, height);
    for (int c : {int('A'), int('z'), int('0'), 0xC9, 0xB3, 0xDB, 0x01, 0x18, 0x1A, 0x7F, 0xF8})
      EXPECT_TRUE(nonEmpty(f.glyph[c])) << "code " << c;
    EXPECT_FALSE(nonEmpty(f.glyph[' ']));
    EXPECT_NE(f.glyph['A'], f.glyph['B']);
    EXPECT_NE(f.glyph[0xC9], f.glyph[0xBB]);  // the corners differ
  }
  Screen sc;
  EXPECT_TRUE(sc.fontsLoaded());
}

TEST_F(FontTest, FontDirectoryVariableComesFirst) {
  write("Test-VGA14.psf", psf2(14, 2, {{'A'}, {'B'}}), false);
  write("Other-VGA8.psf.gz", psf2(8, 1, {{'A'}}), true);
  setenv("TARVO_FONT_DIR", dir.c_str(), 1);
  Font f14, f8;
  ASSERT_TRUE(loadVgaFont(14, f14));
  ASSERT_TRUE(loadVgaFont(8, f8));
  EXPECT_EQ(f14.glyph['A'], glyphRows(0, 14));
  EXPECT_EQ(f14.glyph['B'], glyphRows(1, 14));
  EXPECT_EQ(f8.glyph['A'], glyphRows(0, 8));
  // Codes the directory's font lacks come from the host's fonts when present.
  if (fs::exists("/usr/share/consolefonts/Uni2-VGA14.psf.gz")) {
    EXPECT_TRUE(nonEmpty(f14.glyph[0xC9]));
  }

  Font none;
  EXPECT_FALSE(loadVgaFont(23, none));  // no font of that height anywhere
}

TEST(Cp437, GraphicCodesHaveTheirUnicode) {
  struct Case {
    int code;
    char32_t uni;
  };
  const Case cases[] = {{0x01, 0x263A}, {0x1B, 0x2190}, {0x41, 'A'},    {0x7F, 0x2302},
                        {0x80, 0x00C7}, {0xB3, 0x2502}, {0xC9, 0x2554}, {0xDB, 0x2588},
                        {0xE1, 0x00DF}, {0xF8, 0x00B0}, {0xFF, 0x00A0}};
  for (const Case& c : cases) EXPECT_EQ(cp437ToUnicode(uint8_t(c.code)), c.uni) << c.code;
}

}  // namespace
}  // namespace tarvo
