/*
 * Checks column-based text helpers, number conversions and two bounded text types by running
 * tables of inputs against wanted results. Columns count from 1, and columns outside the text,
 * negative lengths and empty texts are ordinary inputs with a defined result. Helpers that write
 * in place are mostly given a string that already holds something, so leftovers would show in the
 * comparison. Many rows sit around lengths of 8 and 16 bytes, or pass a view of the very string
 * being written. The tests share no state, so they can run in any order.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <cstring>
#include <sstream>
#include <string>

namespace tarvo {
namespace {

// The wanted text is the overlap of the columns asked for with the columns that exist. Start 0
// with length 3 covers columns 0, 1 and 2, so only "AB" remains; start -2 with length 4 covers -2
// to 1 and leaves "A". The INT_MAX rows need an end computed without int overflow, since start
// plus length does not fit.
TEST(TextColumns, MidLeftRight) {
  struct Case {
    const char* s;
    int start;
    int len;
    const char* want;
  } cases[] = {
      {"ABCDEF", 1, 3, "ABC"},     {"ABCDEF", 4, 99, "DEF"},  {"ABCDEF", 6, 1, "F"},
      {"ABCDEF", 7, 1, ""},        {"ABCDEF", 99, 5, ""},     {"ABCDEF", 0, 3, "AB"},
      {"ABCDEF", -2, 4, "A"},      {"ABCDEF", -5, 3, ""},     {"ABCDEF", 2, 0, ""},
      {"ABCDEF", 2, -1, ""},       {"", 1, 5, ""},            {"ABCDEF", INT_MIN, INT_MAX, ""},
      {"ABCDEF", INT_MAX, INT_MAX, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mid(c.s, c.start, c.len), c.want) << c.s << " " << c.start << "," << c.len;
  }
  EXPECT_EQ(mid("ABCDEF", 3), "CDEF");

  // Unlike mid, midIs does not clip: the text must fit whole at the start column. "DEFG" at column
  // 4 fails because G would be column 7, and "AB" at column 0 fails although part of it overlaps.
  // An empty text matches even at column 7, one past the end.
  struct Is {
    const char* s;
    int start;
    const char* text;
    bool want;
  } ises[] = {
      {"ABCDEF", 1, "ABC", true},  {"ABCDEF", 4, "DEF", true}, {"ABCDEF", 4, "DEFG", false},
      {"ABCDEF", 2, "ABC", false}, {"ABCDEF", 0, "AB", false}, {"ABCDEF", 7, "", true},
      {"", 1, "A", false},         {"ABCDEF", INT_MAX, "F", false},
  };
  for (const auto& c : ises) EXPECT_EQ(midIs(c.s, c.start, c.text), c.want) << c.s << " " << c.start;

  struct Side {
    const char* s;
    int n;
    const char* l;
    const char* r;
  } sides[] = {
      {"ABCDEF", 2, "AB", "EF"}, {"ABCDEF", 6, "ABCDEF", "ABCDEF"}, {"ABC", 10, "ABC", "ABC"},
      {"ABC", 0, "", ""},        {"ABC", -3, "", ""},                {"", 2, "", ""},
  };
  // Both helpers limit the count to the length of the text, so 10 of "ABC" is the whole text, and
  // treat a negative count as zero.
  for (const auto& c : sides) {
    EXPECT_EQ(left(c.s, c.n), c.l) << c.s << " " << c.n;
    EXPECT_EQ(right(c.s, c.n), c.r) << c.s << " " << c.n;
  }
}

// setMid overwrites columns and does not insert or extend. Characters that land outside the text
// are lost one by one: "xyz" at column 0 puts x on column 0, where nothing is written, and y and z
// on columns 1 and 2, which gives "yzCDEF". At column 6 only x still fits. A length of zero or
// less writes nothing.
TEST(TextColumns, SetMidKeepsLength) {
  struct Case {
    const char* s;
    int start;
    const char* text;
    int len;
    const char* want;
  } cases[] = {
      {"ABCDEF", 2, "xy", 99, "AxyDEF"},  {"ABCDEF", 5, "xyz", 99, "ABCDxy"},
      {"ABCDEF", 6, "xyz", 99, "ABCDEx"}, {"ABCDEF", 7, "xyz", 99, "ABCDEF"},
      {"ABCDEF", 1, "xyz", 2, "xyCDEF"},  {"ABCDEF", 1, "xyz", 0, "ABCDEF"},
      {"ABCDEF", 1, "xyz", -1, "ABCDEF"}, {"ABCDEF", 0, "xyz", 99, "yzCDEF"},
      {"ABCDEF", -5, "xyz", 99, "ABCDEF"}, {"ABCDEF", 3, "", 99, "ABCDEF"},
      {"", 1, "xyz", 99, ""},             {"ABCDEF", INT_MAX, "xyz", INT_MAX, "ABCDEF"},
      {"ABCDEF", INT_MIN, "xyz", INT_MAX, "ABCDEF"},
  };
  for (const auto& c : cases) {
    std::string s = c.s;
    setMid(s, c.start, c.text, c.len);
    EXPECT_EQ(s, c.want) << c.s << " " << c.start << " " << c.text << " " << c.len;
  }
}

// The result is a column counted from the start of the text, not from the search start, and 0
// means not found. A start below 1 finds nothing. An empty find matches at the start itself up to
// one past the end, so "ABC" gives 4 for start 4 but 0 for start 5.
TEST(TextColumns, Instr) {
  struct Case {
    int start;
    const char* s;
    const char* find;
    int want;
  } cases[] = {
      {1, "ABCABC", "BC", 2}, {3, "ABCABC", "BC", 5}, {6, "ABCABC", "BC", 0},
      {1, "ABCABC", "X", 0},  {0, "ABCABC", "A", 0},  {-1, "ABCABC", "A", 0},
      {7, "ABCABC", "A", 0},  {1, "AB", "ABC", 0},    {1, "", "A", 0},
      {3, "ABC", "", 3},      {4, "ABC", "", 4},      {5, "ABC", "", 0},
      {1, "", "", 1},         {INT_MAX, "ABC", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(instr(c.start, c.s, c.find), c.want) << c.start << " " << c.s << " " << c.find;
  }
  // Without a start column the search begins at column 1.
  EXPECT_EQ(instr("N0CALL>APRS", ">"), 7);

  // Longer finds: many near misses before the match, overlaps, the last
  // place a find fits, and blank-padded records.
  const Case longer[] = {
      {1, "a a a a a a a ab", "ab", 15},
      {1, "aaab", "aab", 2},
      {1, "xxxab", "ab", 4},
      {4, "xxxab", "ab", 4},
      {5, "xxxab", "ab", 0},
      {1, "xxxa", "ab", 0},
      {1, "N0CALL    >B      ", ">B", 11},
      {1, "W1AW      012345 just text      B", " B", 32},
      {1, "W1AW                            ", " B", 0},
      {20, "N0CALL>APRS:Hello GATE via GATE", "GATE", 28},
      {1, "abcabcabd", "abcabd", 4},
  };
  // After a near miss the search has to resume one column further, not behind the characters
  // already compared. In "aaab" the find "aab" fails at column 1 on its third character and
  // matches at column 2; skipping the compared part would miss it. "abcabd" in "abcabcabd" is the
  // same trap at column 4.
  for (const auto& c : longer) {
    EXPECT_EQ(instr(c.start, c.s, c.find), c.want) << c.start << " " << c.s << " " << c.find;
  }
}

TEST(TextColumns, CharAtAndViews) {
  struct At {
    const char* s;
    int col;
    char want;
  } ats[] = {
      {"ABC", 1, 'A'}, {"ABC", 3, 'C'}, {"ABC", 4, '\0'},     {"ABC", 0, '\0'},
      {"ABC", -1, '\0'}, {"", 1, '\0'}, {"ABC", INT_MAX, '\0'}, {"ABC", INT_MIN, '\0'},
  };
  // A column outside the text gives a NUL character, so callers can test one column without
  // checking the length first.
  for (const auto& c : ats) EXPECT_EQ(charAt(c.s, c.col), c.want) << c.s << " " << c.col;

  struct Padded {
    const char* s;
    int width;
    const char* want;
  } pads[] = {
      {"AB", 4, "AB  "}, {"ABCDEF", 3, "ABC"}, {"ABC", 3, "ABC"}, {"", 2, "  "},
      {"AB", 0, ""},     {"AB", -2, ""},
  };
  for (const auto& c : pads) {
    // The old content is longer than any wanted result, so a helper that wrote its text but did
    // not shorten the string would fail.
    std::string out = "old text";
    assignPadded(out, c.s, c.width);
    EXPECT_EQ(out, c.want) << c.s << " " << c.width;
  }
  // The text may be a view of the string written.
  std::string self = "N0CALL-15XYZ";
  // The view points into the buffer being written, so the helper must not clear or reallocate the
  // string before it has taken the six characters.
  assignPadded(self, std::string_view(self).substr(0, 6), 9);
  EXPECT_EQ(self, "N0CALL   ");
  self = "AB";
  // Here the string also grows, from two characters to five, while it is its own source.
  assignPadded(self, self, 5);
  EXPECT_EQ(self, "AB   ");
}

TEST(TextColumns, ControlBytes) {
  struct Case {
    const char* name;
    // A std::string rather than a pointer, because one row holds a NUL in the middle: its length
    // of 18 is given explicitly so that the NUL and the q behind it are kept.
    std::string s;
    size_t first;  // offset of the first control byte, s.size() when none
    std::string printable;
  } cases[] = {
      {"empty", "", 0, ""},
      {"plain", "N0CALL>APRS:!4903.50N/07201.75W-", 32, "N0CALL>APRS:!4903.50N/07201.75W-"},
      {"first byte", "\x01" "abc", 0, ".abc"},
      {"last of a word", "abcdefg\x1f", 7, "abcdefg."},
      {"first of the second word", "abcdefgh\x7f", 8, "abcdefgh."},
      {"in the tail", "abcdefghij\tk", 10, "abcdefghij.k"},
      {"a NUL", std::string("abcdefghijklmnop\0q", 18), 16, "abcdefghijklmnop.q"},
      {"blank, 126 and high bytes are text", " ~\x80\x9f\xa0\xff\x20\x7e", 8, " ~\x80\x9f\xa0\xff\x20\x7e"},
      {"after high bytes in one word", "\xff\xff\x80\x1b[2J", 3, "\xff\xff\x80.[2J"},
      {"several", "a\rb\nc\x7f" "d\x1f" "e", 1, "a.b.c.d.e"},
      // Sixteen bytes are looked at in one step: the edges of the steps.
      {"last of a short text", "abcdefghijklmn\x01", 14, "abcdefghijklmn."},
      {"last of the first block", "abcdefghijklmno\x01pq", 15, "abcdefghijklmno.pq"},
      {"first of the second block", "abcdefghijklmnop\x7fq", 16, "abcdefghijklmnop.q"},
      {"last byte after one block", "abcdefghijklmnopq\x1f", 17, "abcdefghijklmnopq."},
      {"early in a text with a tail", "ab\x01" "defghijklmnopqrst", 2, "ab.defghijklmnopqrst"},
      {"last byte after two blocks", "abcdefghijklmnopqrstuvwxyz012345\x1b", 32, "abcdefghijklmnopqrstuvwxyz012345."},
      {"two whole blocks, none", "abcdefghijklmnopqrstuvwxyz012345", 32, "abcdefghijklmnopqrstuvwxyz012345"},
  };
  // Control bytes are those below 32 and 127; blank, "~" and the bytes from 128 up are text. A
  // signed comparison would take the high bytes for negative numbers and so for control bytes. All
  // four helpers run on the same row, which keeps their ideas of a control byte alike.
  for (const Case& c : cases) {
    EXPECT_EQ(firstControlByte(c.s), c.first) << c.name;
    // The offset equals the size when nothing is found, so a smaller offset is the same statement
    // as having a control byte.
    EXPECT_EQ(hasControlByte(c.s), c.first < c.s.size()) << c.name;
    EXPECT_EQ(printableText(c.s), c.printable) << c.name;
    std::string inPlace = c.s;
    makePrintable(inPlace);
    EXPECT_EQ(inPlace, c.printable) << c.name;
  }
}

TEST(TextColumns, PadTrimUpperCodes) {
  EXPECT_EQ(padTo("AB", 4), "AB  ");
  EXPECT_EQ(padTo("ABCDEF", 3), "ABC");
  EXPECT_EQ(padTo("AB", 0), "");
  EXPECT_EQ(padTo("AB", -2), "");

  // One row holds the wanted result of all three trims. Only blanks are removed: a tab stays, and
  // so do blanks between two words.
  struct Trim {
    const char* s;
    const char* r;
    const char* l;
    const char* both;
  } trims[] = {
      {"  A B  ", "  A B", "A B  ", "A B"},
      {"    ", "", "", ""},
      {"", "", "", ""},
      {"\tA\t", "\tA\t", "\tA\t", "\tA\t"},  // blanks only
      // Blank tails around the eight-byte steps.
      {"A       ", "A", "A       ", "A"},
      {"AB       ", "AB", "AB       ", "AB"},
      {"ABCDEFGH        ", "ABCDEFGH", "ABCDEFGH        ", "ABCDEFGH"},
      {"ABCDEFG                 ", "ABCDEFG", "ABCDEFG                 ", "ABCDEFG"},
      {"                 ", "", "", ""},
      {"A        B       ", "A        B", "A        B       ", "A        B"},
      {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ"},
      {" .       ", " .", ".       ", "."},
  };
  for (const auto& c : trims) {
    EXPECT_EQ(trimRight(c.s), c.r) << '"' << c.s << '"';
    EXPECT_EQ(trimLeft(c.s), c.l) << '"' << c.s << '"';
    EXPECT_EQ(trim(c.s), c.both) << '"' << c.s << '"';
  }

  // Only a to z change. The "{" follows directly after "z" in ASCII, so a range check one too wide
  // would alter it.
  EXPECT_EQ(upper("n0call-9 {z}"), "N0CALL-9 {Z}");
  EXPECT_EQ(upper("\x82\xe1q"), "\x82\xe1Q");  // CP437 bytes stay as they are
  EXPECT_EQ(repeatChar('-', 3), "---");
  EXPECT_EQ(repeatChar('-', -1), "");

  std::string rec = "A\xf8";
  EXPECT_EQ(codeAt(rec, 1), 65);
  // The code is unsigned: the byte F8 must read as 248, where a plain conversion of a signed char
  // would give -8. Columns outside the text read as 0.
  EXPECT_EQ(codeAt(rec, 2), 248);
  EXPECT_EQ(codeAt(rec, 0), 0);
  EXPECT_EQ(codeAt(rec, 3), 0);
  EXPECT_EQ(codeAt("", 1), 0);
}

// Blanks are skipped anywhere in the number, so "1 2 3" is 123, and reading stops at the first
// character that cannot continue it. D works as an exponent letter like E, and an exponent without
// digits is ignored. Results are capped at 1e38 on either side, but a zero stays zero whatever its
// exponent, so "0E999" must not reach the cap. Exponents too long for an integer have to be
// limited while they are read.
TEST(TextNumbers, Val) {
  struct Case {
    const char* s;
    double want;
  } cases[] = {
      {"42", 42},
      {"  -12.5xyz", -12.5},
      {"+7", 7},
      {"1 2 3", 123},
      {"- 4 . 5", -4.5},
      {"\t3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1E3", 1000},
      {"1e3", 1000},
      {"2.5D-2", 0.025},
      {"1E+ 2", 100},
      {"1E", 1},
      {"1E-", 1},
      {"1EX", 1},
      {"007", 7},
      {"0.000125", 0.000125},
      {"4903.50N", 4903.5},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"E5", 0},
      {"+-5", 0},
      {"12-3", 12},
      {"1E99999999999999999999", 1e38},
      {"-1E400", -1e38},
      {"5E38", 1e38},
      {"1E-99999999999", 0},
      {"0E999", 0},
      {"00000000000000000000000000000001E-10", 1e-10},
  };
  for (const auto& c : cases) {
    // This comparison allows a few units in the last place; the exact value is checked by the next
    // test.
    EXPECT_DOUBLE_EQ(val(c.s), c.want) << '"' << c.s << '"';
  }
  // The comparison in the loop treats both zeros as equal, so the sign of zero needs a check of
  // its own.
  EXPECT_FALSE(std::signbit(val("-0")));
}

TEST(Val, GivesTheNearestDouble) {
  // Exactly the double nearest to the decimal, for short numbers and for
  // those too long or too large for a single multiplication alike.
  struct Case {
    const char* s;
    double want;
  } cases[] = {
      {"0.1", 0.1},
      {"0.3", 0.3},
      {"4.35", 4.35},
      {"77.123456", 77.123456},
      {"3.14159265358979", 3.14159265358979},
      {"123456789012345", 123456789012345.0},
      {"1234567890123456789", 1234567890123456789.0},
      {"9007199254740993", 9007199254740992.0},
      {"1E22", 1e22},
      {"1E23", 1e23},
      {".0000000000000000000001", 1e-22},
      {".00000000000000000000001", 1e-23},
      {"1E-23", 1e-23},
      {"1234567.89012345   ", 1234567.89012345},
      {"-999999999999999.", -999999999999999.0},
      {"10000000000000000000000", 1e22},
      {"100000000000000000000000", 1e23},
      {"2.2250738585072014E-30", 2.2250738585072014e-30},
  };
  // EXPECT_EQ on doubles allows no difference at all, so an error of one unit in the last place
  // fails. 9007199254740993 is 2^53 + 1, halfway between two doubles, and must go to the even one,
  // ...992. 1E22 is the largest power of ten a double holds exactly; 1E23 already needs correct
  // rounding.
  for (const Case& c : cases) EXPECT_EQ(val(c.s), c.want) << '"' << c.s << '"';
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond int stop at its
// limits and NaN gives 0. The value 0.49999999999999994 catches rounding by adding 0.5 and
// cutting: that sum becomes 1.0 in double arithmetic, while the right answer is 0.
TEST(TextNumbers, RoundEven) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    int want;
  } cases[] = {
      {2.5, 2},         {3.5, 4},         {-2.5, -2},      {-3.5, -4},   {0.5, 0},
      {1.5, 2},         {2.4999, 2},      {2.5001, 3},     {-0.4, 0},    {-1.6, -2},
      {7, 7},           {nan, 0},         {inf, INT_MAX},  {-inf, INT_MIN},
      {3e9, INT_MAX},   {-3e9, INT_MIN},  {2147483646.5, 2147483646},
      {0.49999999999999994, 0},           {-0.5, 0},       {1e-300, 0},  {-2147483647.5, -2147483648},
      {1073741824.5, 1073741824},         {1073741825.5, 1073741826},    {4.5000000000000009, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundEven(c.v), c.want) << c.v;
  }
}

// The first column is a blank or a minus sign, then come at most seven significant digits with no
// zero before the point. The plain form is kept while the digits fit: 0.01 is " .01", but 1/30
// would need more than seven places and becomes " 3.333333E-02". Rounding comes before the choice
// of form, so 9999999.6 turns into 10000000 and prints as " 1E+07". Large values stop at
// 3.402823E+38.
TEST(TextNumbers, NumText) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {-3, "-3"},
      {12, " 12"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {1.5, " 1.5"},
      {100, " 100"},
      {1.0 / 3, " .3333333"},
      {2.0 / 3, " .6666667"},
      {1.0 / 30, " 3.333333E-02"},
      {0.001, " .001"},
      {0.01, " .01"},
      {0.0000001, " .0000001"},
      {0.00000001, " 1E-08"},
      {0.000000123, " 1.23E-07"},
      {1e-10, " 1E-10"},
      {-2.5e-37, "-2.5E-37"},
      {1e-40, " 0"},
      {1234567, " 1234567"},
      {9999999, " 9999999"},
      {12345678, " 1.234568E+07"},
      {10000000, " 1E+07"},
      {9999999.6, " 1E+07"},
      {-12345678, "-1.234568E+07"},
      {123456.75, " 123456.8"},
      {3.14159265, " 3.141593"},
      {0.1 + 0.2, " .3"},
      {1e38, " 1E+38"},
      {1e300, " 3.402823E+38"},
      {std::numeric_limits<double>::infinity(), " 3.402823E+38"},
      {-std::numeric_limits<double>::infinity(), "-3.402823E+38"},
      {std::numeric_limits<double>::quiet_NaN(), " 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numText(c.v), c.want) << c.v;
  }
  // The trimmed form loses the sign column of a positive number but keeps a minus sign.
  EXPECT_EQ(numTextTrim(12), "12");
  EXPECT_EQ(numTextTrim(-12), "-12");
  EXPECT_EQ(numTextTrim(0.5), ".5");
}

// The steps are round to even, cap at 32000 either way, then keep the rightmost places, with a
// minus sign using one of them. So -40000 at width 5 is capped to -32000 and shows "-" and the
// last four digits, "-2000". 123456 at width 3 gives "000" from the cap, not "456".
TEST(TextNumbers, ZeroFill) {
  struct Case {
    double v;
    int width;
    const char* want;
  } cases[] = {
      {5, 3, "005"},      {-5, 3, "-05"},      {123456, 3, "000"},  {-40000, 5, "-2000"},
      {1234, 3, "234"},   {2.5, 3, "002"},     {3.5, 3, "004"},     {31999.6, 5, "32000"},
      {0, 2, "00"},       {7, 1, "7"},         {-7, 1, "-"},        {42, 6, "000042"},
      {5, 0, ""},         {5, -1, ""},         {std::nan(""), 3, "000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zeroFill(c.v, c.width), c.want) << c.v << " " << c.width;
  }
}

TEST(TextColumns, AssignedInPlace) {
  struct Case {
    const char* name;
    std::string before;  // what out held
    std::string text;
    int width;  // assignPadded's width
    std::string padded;
  } cases[] = {
      {"empty into empty", "", "", 9, "         "},
      {"key into a fresh string", "", "N0CALL", 9, "N0CALL   "},
      {"key over a key", "W1AW     ", "N0CALL-15", 9, "N0CALL-15"},
      {"cut to the width", "", "N0CALL-15X", 9, "N0CALL-15"},
      {"one character", "x", "y", 1, "y"},
      {"wider than the stack buffer", "", "abc", 40, "abc" + std::string(37, ' ')},
      {"a longer text over a shorter", "ab", "abcdefghijklmnopq", 17, "abcdefghijklmnopq"},
      {"a shorter text over a longer", "abcdefghijklmnopq", "ab", 2, "ab"},
      {"a long text over a longer", std::string(30, '-'), "abcdefghijklmnopqrst", 20, "abcdefghijklmnopqrst"},
      {"an empty text over a word", "STA:", "", 0, ""},
      {"a shorter key over a key of the width", "W1AW-12  ", "AB", 9, "AB       "},
      {"an empty key over a key of the width", "W1AW-12  ", "", 9, "         "},
      {"sixteen over sixteen", std::string(16, '-'), "abcdefghijklmnopqr", 16, "abcdefghijklmnop"},
  };
  for (const Case& c : cases) {
    std::string out = c.before;
    assignText(out, c.text);
    EXPECT_EQ(out, c.text) << c.name;
    // The old content is put back, so both helpers start from the same string instead of the
    // second one seeing the first one's result.
    out = c.before;
    assignPadded(out, c.text, c.width);
    EXPECT_EQ(out, c.padded) << c.name;
  }
  // Every length a short copy handles, over a text of the same length.
  for (size_t n = 1; n <= 20; ++n) {
    // The dashes make a byte that was not copied visible at each length from 1 to 20.
    std::string out(n, '-');
    const std::string text = std::string("abcdefghijklmnopqrst").substr(0, n);
    assignText(out, text);
    EXPECT_EQ(out, text) << n;
  }
  // The text may lie in out itself.
  std::string self = "N0CALL-15 rest";
  assignPadded(self, std::string_view(self).substr(0, 6), 9);
  EXPECT_EQ(self, "N0CALL   ");
  self = "N0CALL-15";
  // Source and target overlap here: "ALL-15" starts at offset 3 and moves to offset 0. The three
  // padding blanks land on offsets 6 to 8, where "-15" was read from, so padding before copying
  // would destroy the text.
  assignPadded(self, std::string_view(self).substr(3, 6), 9);
  EXPECT_EQ(self, "ALL-15   ");
  std::string same = "STA:";
  assignText(same, same);
  EXPECT_EQ(same, "STA:");
  std::string tail = "abcdefgh";
  assignText(tail, std::string_view(tail).substr(4));
  EXPECT_EQ(tail, "efgh");
  std::string longTail = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Thirty bytes move down by two places, so nearly all of the source is overwritten during the
  // copy; it has to behave like memmove.
  assignText(longTail, std::string_view(longTail).substr(2, 30));
  EXPECT_EQ(longTail, "23456789abcdefghijklmnopqrstuv");

  struct Same {
    const char* a;
    const char* b;
    bool same;
  } sames[] = {
      {"", "", true},          {"N0CALL   ", "N0CALL   ", true}, {"N0CALL   ", "N0CALL  X", false},
      {"X0CALL   ", "N0CALL   ", false}, {"N0CALL", "N0CALL   ", false}, {"abc", "abd", false},
      {"abcdefghijklmnopq", "abcdefghijklmnopq", true}, {"abcdefghijklmnopq", "abcdefghijklmnopr", false},
      {"abcdefgh12345678", "abcdefgh12345679", false},
  };
  // Length counts as well as content: a call without its padding is not the same text as the
  // padded one. The differing bytes sit first, last in a short text, and just before and after
  // sixteen bytes.
  for (const Same& c : sames) EXPECT_EQ(sameText(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(TextRecords, ShortTextHoldsUpToItsCapacity) {
  struct Case {
    const char* name;
    const char* first;   // set first
    const char* second;  // then set (another length, or cut)
    const char* want;
  } cases[] = {
      {"shorter over longer", "Finished", "In", "In"},
      {"longer over shorter", "To?", "Pos:", "Pos:"},
      {"cut at capacity", "", "ABCDEFGHIJ", "ABCDEFGH"},
      {"cleared by empty", "WX:", "", ""},
  };
  for (const Case& c : cases) {
    ShortText<8> t;
    t = c.first;
    // The second value arrives as a std::string and the first as a pointer, so both kinds of
    // assignment are covered, and nothing of the first may remain.
    t = std::string(c.second);
    EXPECT_EQ(std::string(t), c.want) << c.name;
    EXPECT_EQ(t.size(), std::strlen(c.want)) << c.name;
  }

  ShortText<8> t;
  // assign and append return the text itself, which allows the chain.
  t.assign("GPRMC").append(1, ':');
  EXPECT_TRUE(t == "GPRMC:");
  EXPECT_FALSE(t == "GPRMC");
  t.append("ABCDEF");  // cut at the capacity
  EXPECT_EQ(t.view(), "GPRMC:AB");
  // The text is already at its eight characters, so a further append changes nothing.
  t.append(3, '*');
  EXPECT_EQ(t.view(), "GPRMC:AB");
  t = t.view().substr(2);  // from itself
  EXPECT_EQ(t.view(), "RMC:AB");
  EXPECT_EQ("ES$" + std::string() + t, "ES$RMC:AB");
  std::ostringstream shown;
  shown << t;
  EXPECT_EQ(shown.str(), "RMC:AB");
  t.clear();
  EXPECT_TRUE(t.empty());
  EXPECT_EQ("A$:" + t, "A$:");
}

TEST(TextRecords, FixedTextPadsAndCuts) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"", "     "}, {"AB", "AB   "}, {"ABCDE", "ABCDE"}, {"ABCDEFGH", "ABCDE"},
  };
  for (const auto& c : cases) {
    FixedText<5> built(c.in);
    EXPECT_EQ(built.str(), c.want) << c.in;
    FixedText<5> assigned;
    assigned = std::string(c.in);
    EXPECT_EQ(assigned.str(), c.want) << c.in;
  }

  FixedText<5> f;
  EXPECT_EQ(f.str(), "     ");
  f = "AB";
  // X and Y take columns 4 and 5; Z would be column 6 and is dropped, because the width is fixed.
  f.setMid(4, "XYZ");
  EXPECT_EQ(f.str(), "AB XY");
  f.setAt(1, 'z');
  // Writes to columns 0 and 6 are ignored, so the checks below still see a record changed only in
  // column 1.
  f.setAt(0, 'q');
  f.setAt(6, 'q');
  EXPECT_EQ(f.str(), "zB XY");
  EXPECT_EQ(f.at(2), 'B');
  // A column outside the record reads as a blank, unlike charAt, which gives a NUL there.
  EXPECT_EQ(f.at(0), ' ');
  EXPECT_EQ(f.at(6), ' ');
  EXPECT_EQ(f.mid(4), "XY");
  const char* none = nullptr;
  // A null pointer counts as empty text and blanks the record.
  f = none;
  EXPECT_EQ(f.str(), "     ");

  // Records of other widths convert like text.
  FixedText<3> shortRec("ABC");
  FixedText<5> widened(shortRec);
  EXPECT_EQ(widened.str(), "ABC  ");
  FixedText<2> narrowed;
  narrowed = widened;
  EXPECT_EQ(narrowed.str(), "AB");
  EXPECT_EQ(mid(widened, 2, 2), "BC");

  // A record moved from is blank at its width, and takes text again.
  FixedText<5> from("ABCDE");
  FixedText<5> to(std::move(from));
  EXPECT_EQ(to.str(), "ABCDE");
  EXPECT_EQ(from.str(), "     ");
  from = "XY";
  EXPECT_EQ(from.str(), "XY   ");
  // std::swap moves through a temporary, so it works only if a record that was moved from still
  // accepts a new value.
  std::swap(from, to);
  EXPECT_EQ(from.str(), "ABCDE");
  EXPECT_EQ(to.str(), "XY   ");
  to.clear();
  EXPECT_EQ(to.str(), "     ");
  // Text from the record itself.
  FixedText<5> shifted("ABCDE");
  // The new text lies in the record's own storage, two columns to the right of where it goes, so
  // it must be moved before the rest is blanked.
  shifted = std::string_view(shifted.str()).substr(2);
  EXPECT_EQ(shifted.str(), "CDE  ");
}

}  // namespace
}  // namespace tarvo
