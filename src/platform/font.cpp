// Console fonts: PSF1 and PSF2 files (gzip-compressed or plain) read through
// zlib, their glyphs mapped to CP437 codes through the font's Unicode table.
#include <zlib.h>

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace tarvo {

namespace {

// Unicode of every CP437 code, the graphic glyphs of 1-31 and 127 included.
constexpr char32_t Cp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Second choices for codes whose glyph fonts often list under a related
// character (Greek letters against mathematical signs, and so on).
struct Alternate {
  uint8_t code;
  char32_t uni;
};
constexpr Alternate Alternates[] = {
    {0x00, 0x0020}, {0x07, 0x25CF}, {0x10, 0x25B6}, {0x11, 0x25C0}, {0x1C, 0x2319}, {0xE1, 0x03B2},
    {0xE4, 0x2211}, {0xE6, 0x03BC}, {0xEA, 0x2126}, {0xED, 0x03D5}, {0xED, 0x2205}, {0xED, 0x00F8},
    {0xEE, 0x2208}, {0xF9, 0x22C5}, {0xF9, 0x00B7}, {0xFA, 0x2219}, {0xFE, 0x25AA}, {0xFF, 0x0020},
};

constexpr size_t MaxFontFile = 1 << 22;

bool readWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  data.clear();
  uint8_t buf[8192];
  bool ok = true;
  for (;;) {
    int n = gzread(f, buf, sizeof buf);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    data.insert(data.end(), buf, buf + n);
    if (data.size() > MaxFontFile) {
      ok = false;
      break;
    }
  }
  gzclose(f);
  return ok;
}

uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
         uint32_t(d[at + 3]) << 24;
}

// A parsed font file: glyph bitmaps (one byte per row) and, per glyph, the
// Unicode characters it stands for.
struct PsfFile {
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;
  std::vector<std::vector<char32_t>> unicode;  // empty when the file has no table
};

bool parsePsf1(const std::vector<uint8_t>& d, PsfFile& f) {
  if (d.size() < 4) return false;
  const int mode = d[2];
  const int height = d[3];
  const size_t count = (mode & 0x01) ? 512 : 256;
  if (height < 1 || height > 32) return false;
  size_t at = 4;
  if (d.size() < at + count * height) return false;
  f.height = height;
  f.glyphs.assign(count, {});
  for (size_t g = 0; g < count; ++g, at += height)
    f.glyphs[g].assign(d.begin() + at, d.begin() + at + height);
  if (!(mode & 0x06)) return true;
  // Per glyph: 16-bit code points up to 0xFFFF; after 0xFFFE come combining
  // sequences, which a single cell cannot show.
  f.unicode.assign(count, {});
  for (size_t g = 0; g < count && at + 1 < d.size(); ++g) {
    bool inSequence = false;
    while (at + 1 < d.size()) {
      const char32_t u = d[at] | d[at + 1] << 8;
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) {
        inSequence = true;
        continue;
      }
      if (!inSequence) f.unicode[g].push_back(u);
    }
  }
  return true;
}

bool parsePsf2(const std::vector<uint8_t>& d, PsfFile& f) {
  if (d.size() < 32) return false;
  const uint32_t headerSize = le32(d, 8);
  const uint32_t flags = le32(d, 12);
  const uint32_t count = le32(d, 16);
  const uint32_t charSize = le32(d, 20);
  const uint32_t height = le32(d, 24);
  const uint32_t width = le32(d, 28);
  if (width < 1 || width > 8 || height < 1 || height > 32 || charSize != height) return false;
  if (count < 1 || count > 65536 || headerSize < 32 || headerSize > d.size()) return false;
  size_t at = headerSize;
  if ((d.size() - at) / charSize < count) return false;
  f.height = int(height);
  f.glyphs.assign(count, {});
  for (uint32_t g = 0; g < count; ++g, at += charSize)
    f.glyphs[g].assign(d.begin() + at, d.begin() + at + height);
  if (!(flags & 0x01)) return true;
  // Per glyph: UTF-8 characters up to 0xFF; 0xFE starts sequences.
  f.unicode.assign(count, {});
  for (uint32_t g = 0; g < count && at < d.size(); ++g) {
    bool inSequence = false;
    while (at < d.size()) {
      const uint8_t b = d[at];
      if (b == 0xFF) {
        ++at;
        break;
      }
      if (b == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
      ++at;
      if (extra < 0) continue;  // stray continuation byte
      char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
      bool good = true;
      for (int i = 0; i < extra; ++i) {
        if (at >= d.size() || (d[at] & 0xC0) != 0x80) {
          good = false;
          break;
        }
        u = u << 6 | (d[at++] & 0x3F);
      }
      if (good && !inSequence) f.unicode[g].push_back(u);
    }
  }
  return true;
}

bool readPsf(const std::string& path, PsfFile& f) {
  std::vector<uint8_t> d;
  if (!readWholeFile(path, d)) return false;
  if (d.size() >= 2 && d[0] == 0x36 && d[1] == 0x04) return parsePsf1(d, f);
  if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86)
    return parsePsf2(d, f);
  return false;
}

// Glyph index of a Unicode character, -1 when the font lacks it.
int findGlyph(const PsfFile& f, char32_t u) {
  if (f.unicode.empty()) return -1;
  for (size_t g = 0; g < f.unicode.size(); ++g)
    for (char32_t v : f.unicode[g])
      if (v == u) return int(g);
  return -1;
}

// Fills the CP437 codes not yet found from one font file. A file without a
// Unicode table is taken to be in CP437 order already.
void takeGlyphs(const PsfFile& f, Font& out, std::bitset<256>& found) {
  for (int c = 0; c < 256; ++c) {
    if (found[c]) continue;
    int g = -1;
    if (f.unicode.empty()) {
      g = c < int(f.glyphs.size()) ? c : -1;
    } else {
      g = findGlyph(f, Cp437[c]);
      for (const Alternate& a : Alternates)
        if (g < 0 && a.code == c) g = findGlyph(f, a.uni);
    }
    if (g < 0) continue;
    out.glyph[c] = f.glyphs[g];
    found[c] = true;
  }
}

// Codes that no font had get the font's replacement glyph, or a blank.
void fillGaps(const PsfFile& f, Font& out, const std::bitset<256>& found) {
  int g = findGlyph(f, 0xFFFD);
  std::vector<uint8_t> blank(out.height, 0);
  for (int c = 0; c < 256; ++c)
    if (!found[c]) out.glyph[c] = g >= 0 ? f.glyphs[g] : blank;
}

// Console font files preferred for each height, widest CP437 coverage first.
// The Fixed font of the Uni2 set fills the few signs its VGA font lacks (the
// other VGA sets would give a wrong glyph for the superscript n).
const char* const Preferred[] = {"Uni2-VGA", "Uni2-Fixed", "Uni1-VGA",  "Lat15-VGA",
                                 "Lat2-VGA", "Lat7-VGA",   "Lat38-VGA", "Greek-VGA"};

std::vector<std::string> candidateFiles(int height) {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("TARVO_FONT_DIR"); env && *env) dirs.push_back(env);
  dirs.push_back("/usr/share/consolefonts");
  const std::string h = std::to_string(height);
  std::vector<std::string> files;
  for (const std::string& dir : dirs) {
    for (const char* base : Preferred) {
      files.push_back(dir + "/" + base + h + ".psf.gz");
      files.push_back(dir + "/" + base + h + ".psf");
    }
    // Any other VGA font of this height in the directory, in name order.
    std::vector<std::string> others;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      for (const char* ext : {".psf.gz", ".psf"}) {
        const std::string tail = "VGA" + h + ext;
        if (name.size() > tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
          others.push_back(it->path().string());
      }
    }
    std::sort(others.begin(), others.end());
    for (const std::string& o : others)
      if (std::find(files.begin(), files.end(), o) == files.end()) files.push_back(o);
  }
  return files;
}

}  // namespace

char32_t cp437ToUnicode(uint8_t c) { return Cp437[c]; }

bool loadConsoleFont(const std::string& path, Font& out) {
  PsfFile f;
  if (!readPsf(path, f)) return false;
  Font font;
  font.height = f.height;
  std::bitset<256> found;
  takeGlyphs(f, font, found);
  fillGaps(f, font, found);
  out = std::move(font);
  return true;
}

bool loadVgaFont(int height, Font& out) {
  Font font;
  std::bitset<256> found;
  PsfFile first;
  for (const std::string& path : candidateFiles(height)) {
    PsfFile f;
    if (!readPsf(path, f) || f.height != height) continue;
    if (font.height == 0) {
      font.height = height;
      first = f;
    }
    takeGlyphs(f, font, found);
    if (found.all()) break;
  }
  if (font.height == 0) return false;
  fillGaps(first, font, found);
  out = std::move(font);
  return true;
}

}  // namespace tarvo
