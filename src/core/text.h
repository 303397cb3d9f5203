// Text and number helpers for fixed-width records.
// Columns are 1-based. No helper throws or reads outside its string: a start
// before column 1 or past the end, or a negative length, simply yields less.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace tarvo {

// Characters start..start+len-1 (1-based), clipped to the string.
std::string mid(std::string_view s, int start, int len = 1 << 30);
// The same columns as a view into s, without building a string; it stays
// valid as long as s does.
inline std::string_view midView(std::string_view s, int start, int len = 1 << 30) {
  if (len <= 0) return {};
  int64_t first = start, last = static_cast<int64_t>(start) + len - 1;
  if (first < 1) first = 1;
  if (last > static_cast<int64_t>(s.size())) last = static_cast<int64_t>(s.size());
  if (last < first) return {};
  return s.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}
// The character at column col (1-based), or NUL when col lies outside s:
// charAt(s, k) == 'x' says what mid(s, k, 1) == "x" says, for any x but NUL.
inline char charAt(std::string_view s, int col) {
  return col >= 1 && static_cast<size_t>(col) <= s.size() ? s[static_cast<size_t>(col - 1)] : '\0';
}
// Whether the columns from start hold exactly text (as mid(s, start,
// text.size()) == text would say), without building a string: the key
// comparisons of the table lookups use it on every packet.
inline bool midIs(std::string_view s, int start, std::string_view text) {
  if (text.empty()) return true;
  return midView(s, start, static_cast<int>(std::min<size_t>(text.size(), 1 << 30))) == text;
}
// First n / last n characters, clipped.
std::string left(std::string_view s, int n);
std::string right(std::string_view s, int n);
// Overwrites s from column start with text, never changing the length of s
// (text running past the end is cut; len limits how much of text is used).
// Character i of text goes to column start + i - 1; those falling before
// column 1 are dropped.
void setMid(std::string& s, int start, std::string_view text, int len = 1 << 30);
// Column (1-based) of the first occurrence of find at or after start; 0 when
// absent or when start lies outside s. An empty find gives start when start
// lies within s (or one past its end).
int instr(int start, std::string_view s, std::string_view find);
inline int instr(std::string_view s, std::string_view find) { return instr(1, s, find); }
// Pads with blanks or cuts to exactly width characters.
std::string padTo(std::string_view s, int width);
std::string trimRight(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trim(std::string_view s);
// s without its trailing blanks, as a view into s.
std::string_view trimRightView(std::string_view s);
std::string upper(std::string_view s);
std::string repeatChar(char c, int n);
// Whether a byte is a control byte (below 32, or 127) that a terminal or a
// TNC would act on.
inline bool isControlByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}
// Whether s holds a control byte.
bool hasControlByte(std::string_view s);

// Sixteen bytes looked at in one step (the compiler's vector type): a
// comparison such as (block == '*') gives Lanes16, all ones in each lane
// where it holds.
typedef unsigned char Block16 __attribute__((vector_size(16)));
typedef signed char Lanes16 __attribute__((vector_size(16)));
// The first lane (0-15) that holds, 16 when none does.
inline size_t firstLane(Lanes16 m) {
  uint64_t half[2];
  std::memcpy(half, &m, sizeof half);
  if (half[0] != 0) return static_cast<size_t>(__builtin_ctzll(half[0])) / 8;
  if (half[1] != 0) return 8 + static_cast<size_t>(__builtin_ctzll(half[1])) / 8;
  return 16;
}
inline bool anyLane(Block16 m) {
  uint64_t half[2];
  std::memcpy(half, &m, sizeof half);
  return (half[0] | half[1]) != 0;
}
// The first control byte of the 16 bytes at block, 16 when none.
size_t controlLanes(const char* block);
// The offset (0-based) of the first control byte in s, s.size() when none.
// Sixteen bytes are looked at in one step.
size_t firstControlByte(std::string_view s);
// The text with every control byte replaced by ControlPlaceholder, so a
// received text can be stored and shown but never acts as a command.
constexpr char ControlPlaceholder = '.';
std::string printableText(std::string_view s);
// The same change made in place; a text without control bytes is not
// written at all. True when a byte was changed.
bool makePrintable(std::string& s);
// Copies n bytes (at most 16) from s to d, reading all before writing any.
inline void copyShort(char* d, const char* s, size_t n) {
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n > 0) {
    const char a = s[0], b = s[n / 2], c = s[n - 1];
    d[0] = a;
    d[n / 2] = b;
    d[n - 1] = c;
  }
}
// Sets out to s padded with blanks or cut to exactly width characters
// (padTo without a new string; out keeps its storage).
void assignPaddedText(std::string& out, std::string_view s, int width);
// The same; a key of up to 16 characters written over one of its own width
// (the calls of every line) is put together and copied without a call.
inline void assignPadded(std::string& out, std::string_view s, int width) {
  if (width > 0 && width <= 16 && out.size() == static_cast<size_t>(width)) {
    const size_t w = static_cast<size_t>(width);
    char text[16];
    std::memset(text, ' ', sizeof text);
    copyShort(text, s.data(), std::min(s.size(), w));  // s may lie in out
    copyShort(out.data(), text, w);
    return;
  }
  assignPaddedText(out, s, width);
}
// Copies n bytes that may overlap (memmove), out of line: a caller that
// inlines copyShort for its short texts keeps this copy as one call.
void moveBytes(char* d, const char* s, size_t n);
// Whether a and b hold the same text; keys and words of up to 16
// characters are compared without a call.
inline bool sameText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n > 16) return a == b;
  if (n >= 8) {
    uint64_t a1, a2, b1, b2;
    std::memcpy(&a1, a.data(), 8);
    std::memcpy(&a2, a.data() + n - 8, 8);
    std::memcpy(&b1, b.data(), 8);
    std::memcpy(&b2, b.data() + n - 8, 8);
    return a1 == b1 && a2 == b2;
  }
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
// Sets out to s, a text of another length than out's.
void assignNewLength(std::string& out, std::string_view s);
// Sets out to s; a text of out's own length is copied over it in place (s
// may lie in out), so the per-line words and keys cost no string call.
inline void assignText(std::string& out, std::string_view s) {
  if (out.size() != s.size())
    assignNewLength(out, s);
  else if (s.size() <= 16)
    copyShort(out.data(), s.data(), s.size());
  else
    std::memmove(out.data(), s.data(), s.size());
}
// Character code at column col (1-based), 0 when out of range.
inline int codeAt(std::string_view s, int col) {
  if (col < 1 || static_cast<size_t>(col) > s.size()) return 0;
  return static_cast<unsigned char>(s[static_cast<size_t>(col - 1)]);
}

// Reads a number like BASIC VAL: skips blanks, reads an optional sign,
// digits, a decimal point and an exponent, stops at the first character that
// does not belong, and gives 0 when there is no number.
double val(std::string_view s);
// Rounds to the nearest integer, halves to even; clamps to the int range.
int roundEven(double v);
// The standard number format: " 12", "-3", " .5", " 1.234568E+07".
std::string numText(double v);
// numText without the leading blank of zero and positive values.
std::string numTextTrim(double v);
// Zero-fill format: magnitude capped at 32000, rounded, written in width
// places with leading zeros (rightmost digits kept); a negative value gets "-"
// in its first place.
std::string zeroFill(double v, int width);

// A record of fixed width: every assignment pads or cuts to W characters.
// A table may ask to be told of changes: every change then sets its flag
// (a copy of the record is not watched).
template <int W>
class FixedText {
  static_assert(W > 0, "a record has at least one column");

 public:
  static constexpr int width = W;
  FixedText() : s_(W, ' ') {}
  FixedText(std::string_view v) : s_(padTo(v, W)) {}  // NOLINT: records take text freely
  FixedText(const FixedText& o) : s_(o.s_) {}
  // A record moved from keeps its width, blank (and tells its table).
  FixedText(FixedText&& o) : s_(std::move(o.s_)) {
    o.s_.assign(W, ' ');
    o.changed();
  }
  // A record of another width is padded or cut like any text.
  template <int V>
  explicit FixedText(const FixedText<V>& o) : s_(padTo(o.str(), W)) {}
  FixedText& operator=(const FixedText& o) {
    s_ = o.s_;
    changed();
    return *this;
  }
  FixedText& operator=(FixedText&& o) noexcept {
    s_.swap(o.s_);
    changed();
    o.changed();
    return *this;
  }
  template <int V>
  FixedText& operator=(const FixedText<V>& o) {
    return *this = std::string_view(o.str());
  }
  // All W columns copied from w, which lies outside this record (a record
  // put together whole on the stack).
  void setWhole(const char* w) {
    std::memcpy(s_.data(), w, W);
    changed();
  }
  // Written over the record's own W characters: the record keeps its
  // storage (text from the record itself is fine).
  // (Every record holds W characters: each constructor and move keeps it.)
  FixedText& operator=(std::string_view v) {
    const size_t k = std::min(v.size(), static_cast<size_t>(W));
    if (k > 0) std::memmove(s_.data(), v.data(), k);
    std::memset(s_.data() + k, ' ', W - k);
    changed();
    return *this;
  }
  FixedText& operator=(const std::string& v) { return *this = std::string_view(v); }
  FixedText& operator=(const char* v) { return *this = std::string_view(v ? v : ""); }
  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }  // NOLINT: read like a string
  operator std::string_view() const { return s_; }    // NOLINT
  // Overwrites from column col, keeping the width.
  void setMid(int col, std::string_view text, int len = 1 << 30) {
    tarvo::setMid(s_, col, text, len);
    changed();
  }
  std::string mid(int col, int len = 1 << 30) const { return tarvo::mid(s_, col, len); }
  char at(int col) const { return (col >= 1 && col <= W) ? s_[col - 1] : ' '; }
  void setAt(int col, char c) {
    if (col >= 1 && col <= W) s_[col - 1] = c;
    changed();
  }
  void clear() {
    std::memset(s_.data(), ' ', W);
    changed();
  }
  bool operator==(const FixedText& o) const { return s_ == o.s_; }
  // Every later change sets *flag and *any to 1 (any is shared by several
  // records of a table, so a group with no change is told so by one byte).
  void tellChangesTo(uint8_t* flag, uint8_t* any) {
    changed_ = flag;
    any_ = any;
  }

 private:
  void changed() {
    if (changed_) {
      *changed_ = 1;
      *any_ = 1;
    }
  }
  std::string s_;
  uint8_t* changed_ = nullptr;
  uint8_t* any_ = nullptr;
};

// A word or short text of at most N characters held in place: setting it
// copies the bytes and stores a length, never a string call (the per-line
// trace word and stage name). Longer texts are cut at N. It reads like a
// string: a view, a copy, comparisons and joining to a string.
template <size_t N>
class ShortText {
 public:
  ShortText() = default;
  ShortText(std::string_view v) { assign(v); }  // NOLINT: set from any text
  ShortText& assign(std::string_view v) {
    n_ = std::min(v.size(), N);
    // v may lie in this text: both ways read all before writing.
    if (n_ <= 16)
      copyShort(b_, v.data(), n_);
    else
      moveBytes(b_, v.data(), n_);
    return *this;
  }
  ShortText& operator=(std::string_view v) { return assign(v); }
  ShortText& operator=(const std::string& v) { return assign(v); }
  ShortText& operator=(const char* v) { return assign(v ? std::string_view(v) : std::string_view()); }
  ShortText& append(std::string_view v) {
    const size_t k = std::min(v.size(), N - n_);
    if (k > 0) std::memmove(b_ + n_, v.data(), k);
    n_ += k;
    return *this;
  }
  ShortText& append(size_t count, char c) {
    const size_t k = std::min(count, N - n_);
    std::memset(b_ + n_, c, k);
    n_ += k;
    return *this;
  }
  void clear() { n_ = 0; }
  bool empty() const { return n_ == 0; }
  size_t size() const { return n_; }
  // The characters, written in place as a string's are (the size stays).
  char* data() { return b_; }
  const char* data() const { return b_; }
  std::string_view view() const { return {b_, n_}; }
  operator std::string_view() const { return view(); }         // NOLINT: read like a string
  operator std::string() const { return std::string(view()); }  // NOLINT
  friend bool operator==(const ShortText& a, std::string_view b) { return sameText(a.view(), b); }
  friend bool operator==(const ShortText& a, const ShortText& b) { return sameText(a.view(), b.view()); }
  friend std::string operator+(const std::string& a, const ShortText& b) {
    std::string s;
    s.reserve(a.size() + b.n_);
    s.append(a).append(b.b_, b.n_);
    return s;
  }
  // Written to any stream as its text.
  template <class Os>
    requires requires(Os& os, std::string_view v) { os << v; }
  friend Os& operator<<(Os& os, const ShortText& t) {
    os << t.view();
    return os;
  }

 private:
  char b_[N];
  size_t n_ = 0;
};

// A short text set like any other word.
template <size_t N>
inline void assignText(ShortText<N>& out, std::string_view s) {
  out.assign(s);
}

// Texts built and changed in place, without a string per piece.

// s = left(s, first - 1) + text + mid(s, first + len), in place (len >= 0;
// text may come from s itself).
void replaceColumns(std::string& s, int first, int len, std::string_view text);

// Text put together from pieces in a buffer on the stack, for records and
// short texts built without a string per piece; what does not fit is cut.
template <size_t N>
class Pieces {
 public:
  Pieces& add(std::string_view v) {
    const size_t k = std::min(v.size(), N - n_);
    std::copy_n(v.data(), k, b_ + n_);
    n_ += k;
    return *this;
  }
  Pieces& add(char c) {
    if (n_ < N) b_[n_++] = c;
    return *this;
  }
  // v padded with blanks or cut to width, as padTo.
  Pieces& pad(std::string_view v, int width) {
    if (width <= 0) return *this;
    const size_t w = static_cast<size_t>(width);
    add(v.substr(0, w));
    for (size_t k = std::min(v.size(), w); k < w && n_ < N; ++k) b_[n_++] = ' ';
    return *this;
  }
  std::string_view view() const { return {b_, n_}; }
  operator std::string_view() const { return view(); }  // NOLINT: used as text
  size_t size() const { return n_; }

 private:
  char b_[N];
  size_t n_ = 0;
};

}  // namespace tarvo
