#include "core/text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace tarvo {

namespace {

// Clips the 1-based column range [first, last] to a string of size n and
// gives the 0-based offset and count; count 0 when nothing remains.
struct Span {
  size_t pos = 0;
  size_t count = 0;
};

Span clip(int64_t first, int64_t last, size_t n) {
  if (first < 1) first = 1;
  if (last > static_cast<int64_t>(n)) last = static_cast<int64_t>(n);
  if (last < first) return {};
  return {static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)};
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

size_t controlLanes(const char* block) {
  Block16 x;
  std::memcpy(&x, block, sizeof x);
  return firstLane((x < 32) | (x == 127));
}

std::string mid(std::string_view s, int start, int len) { return std::string(midView(s, start, len)); }


std::string left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string right(std::string_view s, int n) {
  if (n <= 0) return {};
  size_t k = static_cast<size_t>(n);
  if (k >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - k));
}

void setMid(std::string& s, int start, std::string_view text, int len) {
  if (len <= 0 || text.empty()) return;
  int64_t used = std::min<int64_t>(len, static_cast<int64_t>(text.size()));
  // Character i of text (1-based) lands on column start + i - 1.
  Span sp = clip(start, static_cast<int64_t>(start) + used - 1, s.size());
  if (sp.count == 0) return;
  size_t from = static_cast<size_t>(static_cast<int64_t>(sp.pos) + 1 - start);
  // As many characters in as out: copied over s in place (text may lie in s).
  std::memmove(s.data() + sp.pos, text.data() + from, sp.count);
}

int instr(int start, std::string_view s, std::string_view find) {
  if (start < 1 || static_cast<size_t>(start) > s.size() + 1) return 0;
  const size_t from = static_cast<size_t>(start - 1);
  if (find.size() > s.size() - from) return 0;
  if (find.empty()) return start;
  const char* p = s.data();
  if (find.size() == 1) {
    const void* hit = std::memchr(p + from, find[0], s.size() - from);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - p) + 1 : 0;
  }
  const char a = find[0], b = find[1];
  const size_t last = s.size() - find.size();
  auto matchesAt = [&](size_t i) {
    if (p[i + 1] != b) return false;
    size_t k = 2;
    while (k < find.size() && p[i + k] == find[k]) ++k;
    return k == find.size();
  };
  // Hops to each place the first character stands while those lie apart; a
  // text full of it (the blanks of a padded record) is walked instead.
  size_t i = from;
  for (size_t misses = 1;; ++misses) {
    const void* hit = std::memchr(p + i, a, last + 1 - i);
    if (!hit) return 0;
    i = static_cast<size_t>(static_cast<const char*>(hit) - p);
    if (matchesAt(i)) return static_cast<int>(i) + 1;
    if (++i > last) return 0;
    if (misses >= 4 && i - from < misses * 8) break;
  }
  for (; i <= last; ++i)
    if (p[i] == a && matchesAt(i)) return static_cast<int>(i) + 1;
  return 0;
}


std::string padTo(std::string_view s, int width) {
  if (width <= 0) return {};
  std::string out(s.substr(0, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

std::string trimRight(std::string_view s) { return std::string(trimRightView(s)); }

std::string_view trimRightView(std::string_view s) {
  // The blank tail of a record is passed over eight bytes at a step.
  constexpr uint64_t Blanks = 0x2020202020202020ull;
  const char* p = s.data();
  size_t n = s.size();
  for (; n >= 8; n -= 8) {
    uint64_t w;
    std::memcpy(&w, p + n - 8, sizeof w);
    if (w != Blanks) break;
  }
  while (n > 0 && p[n - 1] == ' ') --n;
  return n == 0 ? std::string_view() : s.substr(0, n);
}

std::string trimLeft(std::string_view s) {
  size_t begin = s.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(s.substr(begin));
}

std::string trim(std::string_view s) { return trimLeft(trimRight(s)); }

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string repeatChar(char c, int n) {
  if (n <= 0) return {};
  return std::string(static_cast<size_t>(n), c);
}

size_t firstControlByte(std::string_view s) {
  const char* p = s.data();
  const size_t n = s.size();
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const size_t k = controlLanes(p + i);
    if (k < 16) return i + k;
  }
  if (i == n) return n;
  if (n >= 16) {
    // The last block overlaps the one before, which held no control byte.
    const size_t k = controlLanes(p + n - 16);
    return k < 16 ? n - 16 + k : n;
  }
  // A short text, blank-padded to a whole block.
  char tail[16];
  std::memset(tail, ' ', sizeof tail);
  std::memcpy(tail, p, n);
  return std::min(controlLanes(tail), n);
}

void moveBytes(char* d, const char* s, size_t n) { std::memmove(d, s, n); }

bool hasControlByte(std::string_view s) { return firstControlByte(s) < s.size(); }

std::string printableText(std::string_view s) {
  std::string out(s);
  makePrintable(out);
  return out;
}

bool makePrintable(std::string& s) {
  size_t i = firstControlByte(s);
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (isControlByte(s[i])) s[i] = ControlPlaceholder;
  return true;
}

void assignNewLength(std::string& out, std::string_view s) {
  const auto at = reinterpret_cast<uintptr_t>(s.data()), from = reinterpret_cast<uintptr_t>(out.data());
  const bool inOut = !s.empty() && at >= from && at < from + out.size();
  if (inOut) {
    out.assign(s.data(), s.size());
  } else {
    out.clear();  // appending is the shorter way
    out.append(s.data(), s.size());
  }
}

void assignPaddedText(std::string& out, std::string_view s, int width) {
  if (width <= 0) {
    out.clear();
    return;
  }
  const size_t w = static_cast<size_t>(width);
  const size_t k = std::min(s.size(), w);
  if (w <= 32) {
    // A short key or field: put together on the stack (s may lie in out),
    // set in one step.
    char text[32];
    std::memset(text, ' ', sizeof text);
    if (k <= 16)
      copyShort(text, s.data(), k);
    else
      std::memcpy(text, s.data(), k);
    if (out.size() != w) {
      out.clear();
      out.append(text, w);
    } else if (w <= 16) {
      copyShort(out.data(), text, w);
    } else {
      std::memcpy(out.data(), text, w);
    }
    return;
  }
  if (s.size() >= w) {
    out.assign(s.data(), w);
  } else {
    out.assign(s.data(), s.size());
    out.append(w - s.size(), ' ');
  }
}

namespace {

// The significant digits of a number being read: the first ones in place,
// a rare longer run in a string.
class DigitRun {
 public:
  void push(char c) {
    if (n_ < sizeof small_) {
      small_[n_] = c;
    } else {
      if (big_.empty()) big_.assign(small_, n_);
      big_ += c;
    }
    ++n_;
  }
  bool empty() const { return n_ == 0; }
  size_t size() const { return n_; }
  std::string_view text() const { return n_ <= sizeof small_ ? std::string_view(small_, n_) : big_; }

 private:
  char small_[40];
  size_t n_ = 0;
  std::string big_;
};

// 0.digits x 10^exp10, correctly rounded. Up to 15 digits and a power of ten
// that is itself exact take one multiplication or division, which rounds
// once and so gives the same double as the full conversion.
constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double scaledDigits(std::string_view digits, int64_t exp10) {
  int64_t p = exp10 - static_cast<int64_t>(digits.size());
  if (digits.size() <= 15 && p >= -22 && p <= 22) {
    int64_t m = 0;
    for (char c : digits) m = m * 10 + (c - '0');
    double v = static_cast<double>(m);
    return p >= 0 ? v * Powers[p] : v / Powers[-p];
  }
  std::string text = "0." + std::string(digits) + "e" + std::to_string(exp10);
  double v = 0.0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc()) v = 0.0;  // only underflow is possible here
  return v;
}

}  // namespace

namespace {

// The common number: [blanks][sign]digits[.digits], then the end, blanks to
// the end, or a character that is no part of a number; at most 15
// significant digits. False when the text needs the full reading.
bool plainNumber(std::string_view s, double& out) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && isBlank(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  int64_t m = 0, exp10 = 0;
  int digits = 0;
  bool point = false, any = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      any = true;
      if (digits == 0 && c == '0') {
        if (point) --exp10;
        continue;
      }
      if (digits == 15) return false;
      m = m * 10 + (c - '0');
      ++digits;
      if (!point) ++exp10;
    } else if (c == '.' && !point) {
      point = true;
    } else if (isBlank(c)) {
      size_t j = i;
      while (j < n && isBlank(s[j])) ++j;
      if (j < n) return false;  // a blank inside the number is skipped
      i = n;
      break;
    } else {
      break;
    }
  }
  if (any && i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) return false;
  if (digits == 0) {
    out = 0.0;
    return true;
  }
  const int64_t p = exp10 - digits;
  if (p < -22 || p > 22) return false;
  const double v = static_cast<double>(m);
  out = p >= 0 ? v * Powers[p] : v / Powers[-p];
  if (negative) out = -out;
  return true;
}

}  // namespace

double val(std::string_view s) {
  double plain;
  if (plainNumber(s, plain)) return plain;
  // Blanks and tabs are ignored anywhere, as BASIC does. The significant
  // digits are collected without leading zeros; the value is 0.digits x 10^e.
  constexpr int kExpCap = 100000;
  constexpr double kMax = 1e38;
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && isBlank(s[i])) ++i;
  };
  skip();
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  DigitRun digits;
  int64_t exp10 = 0;
  bool point = false;
  bool any = false;
  for (;; ++i) {
    skip();
    if (i >= s.size()) break;
    char c = s[i];
    if (c >= '0' && c <= '9') {
      any = true;
      if (digits.empty() && c == '0') {
        if (point) --exp10;
      } else {
        digits.push(c);
        if (!point) ++exp10;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (any && i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    skip();
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      expNegative = s[i] == '-';
      ++i;
    }
    int64_t e = 0;
    for (;; ++i) {
      skip();
      if (i >= s.size() || s[i] < '0' || s[i] > '9') break;
      e = std::min<int64_t>(e * 10 + (s[i] - '0'), kExpCap);
    }
    exp10 += expNegative ? -e : e;
  }
  if (digits.empty()) return 0.0;
  double v;
  if (exp10 > 39) {
    v = kMax;
  } else if (exp10 < -400) {
    return 0.0;
  } else {
    v = scaledDigits(digits.text(), exp10);
    if (v > kMax) v = kMax;
  }
  return negative ? -v : v;
}

int roundEven(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  // Adding and taking away 1.5 x 2^52 leaves no bits below the unit, so the
  // sum rounds to the nearest whole number, halves to even (the default
  // rounding of the processor), exactly for every value in int's range.
  constexpr double Shift = 6755399441055744.0;
  const double shifted = v + Shift;  // not folded: the sum is rounded
  return static_cast<int>(shifted - Shift);
}

// Standard number format, as single-precision BASIC prints a number: the
// value is rounded to 7 significant digits, trailing zeros dropped; outside
// the single-precision range it is capped at the largest single or printed
// as 0. Fixed notation is used when the rounded value is below 1E+07 and the
// fixed form needs at most 7 digits, counting the zeros between the point and
// the first significant digit (so .001 but 3.333333E-02); otherwise the
// mantissa is written with an exponent of sign and two digits.
std::string numText(double v) {
  if (std::isnan(v)) return " 0";
  double mag = std::min(std::fabs(v), static_cast<double>(FLT_MAX));
  if (mag < FLT_MIN) return " 0";
  std::string out = v < 0.0 ? "-" : " ";
  if (mag < 1e7 && mag == std::floor(mag)) {
    // A whole number of up to 7 digits is written as it is.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long>(mag)).ptr;
    out.append(digits, end);
    return out;
  }
  // "d.dddddde[+-]xx": exact decimal rounding, halves to even.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", mag);
  std::string_view t(buf);
  std::string digits;
  digits += t[0];
  digits += t.substr(2, 6);
  int exp10 = 0;
  std::from_chars(t.data() + 10, t.data() + t.size(), exp10);  // "e" at 8, sign at 9
  if (t[9] == '-') exp10 = -exp10;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int n = static_cast<int>(digits.size());

  if (exp10 >= 0 && exp10 < 7) {
    if (n <= exp10 + 1) {
      out += digits + std::string(static_cast<size_t>(exp10 + 1 - n), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exp10 + 1));
      out += '.';
      out += digits.substr(static_cast<size_t>(exp10 + 1));
    }
    return out;
  }
  if (exp10 < 0 && (-exp10 - 1) + n <= 7) {
    out += '.';
    out += std::string(static_cast<size_t>(-exp10 - 1), '0');
    out += digits;
    return out;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out += digits.substr(1);
  }
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
  out += e;
  return out;
}

std::string numTextTrim(double v) {
  std::string t = numText(v);
  if (!t.empty() && t[0] == ' ') t.erase(0, 1);
  return t;
}

std::string zeroFill(double v, int width) {
  if (width <= 0) return {};
  if (std::isnan(v)) v = 0.0;
  double mag = std::min(std::fabs(v), 32000.0);
  // At most 5 digits: the rightmost width of them, with leading zeros.
  int n = roundEven(mag);
  std::string out(static_cast<size_t>(width), '0');
  for (int k = width - 1; k >= 0 && n > 0; --k, n /= 10) out[static_cast<size_t>(k)] = static_cast<char>('0' + n % 10);
  if (v < 0.0) out[0] = '-';
  return out;
}

// Texts built and changed in place, without a string per piece.

void replaceColumns(std::string& s, int first, int len, std::string_view text) {
  const size_t n = s.size();
  const size_t head = first <= 1 ? 0 : std::min(static_cast<size_t>(first - 1), n);
  const int64_t end = static_cast<int64_t>(first) - 1 + std::max(len, 0);
  const size_t tail = end <= static_cast<int64_t>(head) ? head : std::min(static_cast<size_t>(end), n);
  s.replace(head, tail - head, text);
}

}  // namespace tarvo
