// The software screen: two pages of 640 × 350 (or 200) palette pixels with a
// text grid per page, the drawing primitives, text output and PNG snapshots.
#include "platform/screen.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/text.h"

namespace tarvo {

const std::array<uint32_t, 16> Palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

constexpr double TwoPi = 6.283185307179586;
// Lines are clipped to the screen widened by this margin before they are
// rasterised, so a far-away end point costs nothing.
constexpr double LineMargin = 1024;

bool finite(double v) { return std::isfinite(v); }

// Nearest integer (halves to even) of a value already known to be in range.
// Adding and taking away 1.5 × 2^52 rounds as nearbyint does in the default
// rounding mode, without a call into the maths library.
int nearest(double v) {
  constexpr double Shift = 6755399441055744.0;
  if (std::fabs(v) < 1e15) return static_cast<int>((v + Shift) - Shift);
  return static_cast<int>(std::nearbyint(v));
}

// A coordinate rounded to a pixel and limited to lo..hi (both inclusive), for
// values that may lie anywhere.
int clampedPixel(double v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return nearest(v);
}

// The fonts every screen starts with, read once from the console font
// directory; read-only afterwards.
struct DefaultFonts {
  Font f14, f8;
  DefaultFonts() {
    loadVgaFont(14, f14);
    loadVgaFont(8, f8);
  }
};
const DefaultFonts& defaultFonts() {
  static const DefaultFonts fonts;
  return fonts;
}

}  // namespace

Screen::Screen() {
  for (auto& p : px_) p.resize(Width * MaxLines);  // zero, untouched until drawn
  for (auto& c : cells_) c.assign(Columns * MaxRows, TextCell{});
}

void Screen::setMode(int lines, int colours) {
  lines_ = lines == 200 ? 200 : 350;
  colours_ = colours == 2 ? 2 : 16;
  rows_ = 25;
  cellH_ = lines_ == 350 ? 14 : 8;
  active_ = visible_ = 0;
  fg_ = 7;
  bg_ = 0;
  row_ = col_ = 1;
  gx_ = gy_ = 0;
  for (auto& p : px_) std::fill(p.begin(), p.end(), 0);
  for (auto& c : cells_) std::fill(c.begin(), c.end(), TextCell{});
  ++changes_;
}

bool Screen::setTextRows(int rows, int cellHeight) {
  if (rows < 1 || rows > MaxRows || cellHeight < 1 || rows * cellHeight > lines_) return false;
  rows_ = rows;
  cellH_ = cellHeight;
  row_ = std::min(row_, rows_);
  ++changes_;
  return true;
}

void Screen::setActivePage(int page) { active_ = page == 1 ? 1 : 0; }

void Screen::setVisiblePage(int page) {
  visible_ = page == 1 ? 1 : 0;
  ++changes_;
}

void Screen::clear() {
  const uint8_t b = clampColour(bg_);
  std::fill(px_[active_].begin(), px_[active_].end(), b);
  std::fill(cells_[active_].begin(), cells_[active_].end(),
            TextCell{' ', uint8_t(fg_), uint8_t(bg_)});
  row_ = col_ = 1;
  ++changes_;
}

int Screen::clampColour(int c) const {
  c &= 15;
  if (colours_ == 2 && c != 0) c = 15;
  return c;
}

void Screen::putPixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= Width || y >= lines_) return;
  px_[active_][size_t(y) * Width + x] = uint8_t(colour);
}

// ---- Graphics ----

void Screen::pset(double x, double y, int colour) {
  ++changes_;
  gx_ = x;
  gy_ = y;
  // (False for NaN and the infinities too.)
  if (!(x >= -1 && y >= -1 && x <= Width && y <= lines_)) return;
  putPixel(nearest(x), nearest(y), clampColour(colour));
}

int Screen::point(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= lines_) return -1;
  return px_[active_][size_t(y) * Width + x];
}

namespace {

// Walks a line of count pixels from p as the Bresenham steps go (x-step sx,
// row step sy), setting the pixels its dash style selects. Every pixel lies
// on the page; the caller has checked the ends.
template <bool Dashed>
void walkLine(uint8_t* p, int adx, int ady, int sx, ptrdiff_t sy, int count, uint8_t c,
              uint16_t style, int phase) {
  int err = adx + ady;
  if (adx >= -ady) {
    // Mostly along x: every step moves x, and y when the error says so.
    for (int k = 0;;) {
      if (!Dashed || (style & (0x8000u >> phase))) *p = c;
      phase = (phase + 1) & 15;
      if (++k == count) return;
      const int e2 = 2 * err;
      err += ady;
      p += sx;
      if (e2 <= adx) {
        err += adx;
        p += sy;
      }
    }
  }
  // Mostly along y: every step moves y, and x when the error says so.
  for (int k = 0;;) {
    if (!Dashed || (style & (0x8000u >> phase))) *p = c;
    phase = (phase + 1) & 15;
    if (++k == count) return;
    const int e2 = 2 * err;
    if (e2 >= ady) {
      err += ady;
      p += sx;
    }
    err += adx;
    p += sy;
  }
}

}  // namespace

void Screen::drawLine(double x1, double y1, double x2, double y2, int colour, uint16_t style,
                      int& phase) {
  const double lo[2] = {-LineMargin, -LineMargin};
  const double hi[2] = {Width - 1 + LineMargin, lines_ - 1 + LineMargin};
  int ix, iy, ex, ey;
  if (x1 >= lo[0] && x1 <= hi[0] && x2 >= lo[0] && x2 <= hi[0] && y1 >= lo[1] && y1 <= hi[1] &&
      y2 >= lo[1] && y2 <= hi[1]) {
    // Both ends within the widened screen (so neither is NaN or infinite):
    // nothing to cut. The end is taken as the clip below takes it.
    ix = nearest(x1);
    iy = nearest(y1);
    ex = nearest(x1 + (x2 - x1));
    ey = nearest(y1 + (y2 - y1));
  } else {
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
    const double dx = x2 - x1, dy = y2 - y1;
    const double major = std::max(std::fabs(dx), std::fabs(dy));
    auto advance = [&](double steps) {
      if (finite(steps)) phase = (phase + int(std::fmod(std::nearbyint(steps), 16.0))) & 15;
    };
    // Liang-Barsky clip against the widened screen.
    double t0 = 0, t1 = 1;
    const double p0[2] = {x1, y1}, d[2] = {dx, dy};
    for (int a = 0; a < 2; ++a) {
      if (d[a] == 0) {
        if (p0[a] < lo[a] || p0[a] > hi[a]) {
          advance(major + 1);
          return;
        }
        continue;
      }
      double ta = (lo[a] - p0[a]) / d[a], tb = (hi[a] - p0[a]) / d[a];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
    }
    if (!(t0 <= t1)) {
      advance(major + 1);
      return;
    }
    // The dash pattern keeps its phase from the true start point.
    advance(t0 * major);
    // (Clamped again: with extreme inputs the clipped points lose precision.)
    auto at = [&](double t, int a) {
      return nearest(std::clamp(p0[a] + t * d[a], lo[a], hi[a]));
    };
    ix = at(t0, 0);
    iy = at(t0, 1);
    ex = at(t1, 0);
    ey = at(t1, 1);
  }
  const uint8_t c = uint8_t(clampColour(colour));
  const int adx = std::abs(ex - ix), ady = -std::abs(ey - iy);
  const int sx = ix < ex ? 1 : -1, sy = iy < ey ? 1 : -1;
  // The steps move along the longer axis every time: one pixel per step.
  const int count = std::max(adx, -ady) + 1;
  const int from = phase;
  phase = (phase + count) & 15;
  const int maxX = Width - 1, maxY = lines_ - 1;
  if ((ix < 0 && ex < 0) || (ix > maxX && ex > maxX) || (iy < 0 && ey < 0) ||
      (iy > maxY && ey > maxY))
    return;  // wholly beside the screen
  if (std::min(ix, ex) < 0 || std::max(ix, ex) > maxX || std::min(iy, ey) < 0 ||
      std::max(iy, ey) > maxY) {
    // Partly on the screen: each pixel is tested.
    int ph = from, err = adx + ady;
    for (;;) {
      if (style & (0x8000u >> ph)) putPixel(ix, iy, c);
      ph = (ph + 1) & 15;
      if (ix == ex && iy == ey) break;
      const int e2 = 2 * err;
      if (e2 >= ady) {
        err += ady;
        ix += sx;
      }
      if (e2 <= adx) {
        err += adx;
        iy += sy;
      }
    }
    return;
  }
  uint8_t* p = px_[active_].data() + size_t(iy) * Width + size_t(ix);
  if (style == 0xFFFF) {
    if (ady == 0) {  // a row: one run
      std::memset(sx > 0 ? p : p - adx, c, size_t(count));
      return;
    }
    if (adx == 0) {  // a column
      for (int k = 0;;) {
        *p = c;
        if (++k == count) return;
        p += sy * Width;
      }
    }
    walkLine<false>(p, adx, ady, sx, sy * ptrdiff_t(Width), count, c, style, from);
    return;
  }
  walkLine<true>(p, adx, ady, sx, sy * ptrdiff_t(Width), count, c, style, from);
}

void Screen::line(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  ++changes_;
  int phase = 0;
  drawLine(x1, y1, x2, y2, colour, style, phase);
  gx_ = x2;
  gy_ = y2;
}

void Screen::box(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  ++changes_;
  int phase = 0;
  drawLine(x1, y1, x2, y1, colour, style, phase);
  drawLine(x2, y1, x2, y2, colour, style, phase);
  drawLine(x2, y2, x1, y2, colour, style, phase);
  drawLine(x1, y2, x1, y1, colour, style, phase);
  gx_ = x2;
  gy_ = y2;
}

void Screen::fillBox(double x1, double y1, double x2, double y2, int colour) {
  ++changes_;
  gx_ = x2;
  gy_ = y2;
  if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < -0.5 || y2 < -0.5 || x1 > Width - 0.5 || y1 > lines_ - 0.5) return;
  const int xa = clampedPixel(x1, 0, Width - 1), xb = clampedPixel(x2, 0, Width - 1);
  const int ya = clampedPixel(y1, 0, lines_ - 1), yb = clampedPixel(y2, 0, lines_ - 1);
  const uint8_t c = clampColour(colour);
  for (int y = ya; y <= yb; ++y)
    std::fill(px_[active_].begin() + size_t(y) * Width + xa,
              px_[active_].begin() + size_t(y) * Width + xb + 1, c);
}

void Screen::putRuns(int x, int y, const PixelRun* runs, size_t count) {
  ++changes_;
  uint8_t* page = px_[active_].data();
  for (size_t k = 0; k < count; ++k) {
    const PixelRun& r = runs[k];
    const long long py = (long long)y + r.dy;
    if (py < 0 || py >= lines_) continue;
    const long long x1 = std::max((long long)x + r.dx0, 0LL);
    const long long x2 = std::min((long long)x + r.dx1, Width - 1LL);
    if (x1 > x2) continue;
    std::memset(page + size_t(py) * Width + size_t(x1), clampColour(r.colour), size_t(x2 - x1 + 1));
  }
}

void Screen::circle(double cx, double cy, double r, int colour, double start, double end,
                    double aspect) {
  ++changes_;
  gx_ = cx;
  gy_ = cy;
  if (!finite(cx) || !finite(cy) || !finite(r) || r < 0) return;
  if (std::isnan(aspect)) aspect = 4.0 / 3.0 * lines_ / Width;
  aspect = std::fabs(aspect);
  double rx = r, ry = r * aspect;
  if (aspect > 1) {
    ry = r;
    rx = r / aspect;
  }
  const int c = clampColour(colour);

  // The arc: angles counter-clockwise from east; a negative one also asks
  // for the radius to that end.
  const bool arc = !std::isnan(start) || !std::isnan(end);
  double s = std::isnan(start) ? 0 : start, e = std::isnan(end) ? TwoPi : end;
  const bool radiusS = s < 0, radiusE = e < 0;
  s = std::fabs(s);
  e = std::fabs(e);
  if (!finite(s)) s = 0;
  if (!finite(e)) e = TwoPi;
  if (s > TwoPi) s = std::fmod(s, TwoPi);
  if (e > TwoPi) e = std::fmod(e, TwoPi);
  constexpr double Slack = 1e-9;
  auto inArc = [&](double dx, double dy) {
    if (!arc) return true;
    double t = std::atan2(-dy * rx, dx * ry);
    if (t < 0) t += TwoPi;
    if (s <= e) return t >= s - Slack && t <= e + Slack;
    return t >= s - Slack || t <= e + Slack;
  };

  // Pixel offsets are taken from the rounded centre so the figure is
  // symmetric about it. Scanning by columns and by rows gives a closed outline
  // at any slope, and the work stays bounded by the screen size.
  const double icx = std::nearbyint(cx), icy = std::nearbyint(cy);
  auto plot = [&](double dx, double dy, bool always) {
    const double px = icx + dx, py = icy + dy;
    if (px < 0 || py < 0 || px >= Width || py >= lines_) return;
    if (always || inArc(dx, dy)) putPixel(int(px), int(py), c);
  };
  const double xFrom = std::max(0.0, std::ceil(icx - rx));
  const double xTo = std::min(double(Width - 1), std::floor(icx + rx));
  for (double px = xFrom; px <= xTo; ++px) {
    const double dx = px - icx;
    const double t = rx > 0 ? dx / rx : 0;
    if (std::fabs(t) > 1) continue;
    const double dy = std::floor(ry * std::sqrt(1 - t * t) + 0.5);
    plot(dx, dy, false);
    plot(dx, -dy, false);
  }
  const double yFrom = std::max(0.0, std::ceil(icy - ry));
  const double yTo = std::min(double(lines_ - 1), std::floor(icy + ry));
  for (double py = yFrom; py <= yTo; ++py) {
    const double dy = py - icy;
    const double t = ry > 0 ? dy / ry : 0;
    if (std::fabs(t) > 1) continue;
    const double dx = std::floor(rx * std::sqrt(1 - t * t) + 0.5);
    plot(dx, dy, false);
    plot(-dx, dy, false);
  }
  if (!arc) return;
  // The end points themselves, and the radii asked for.
  auto endPoint = [&](double a, bool radius) {
    const double dx = std::floor(rx * std::cos(a) + 0.5);
    const double dy = -std::floor(ry * std::sin(a) + 0.5);
    plot(dx, dy, true);
    if (radius) {
      int phase = 0;
      drawLine(icx, icy, icx + dx, icy + dy, colour, 0xFFFF, phase);
    }
  };
  endPoint(s, radiusS);
  endPoint(e, radiusE);
}

void Screen::paint(double x, double y, int fill, int border) {
  ++changes_;
  gx_ = x;
  gy_ = y;
  if (!finite(x) || !finite(y) || x < -1 || y < -1 || x > Width || y > lines_) return;
  const int sx = nearest(x), sy = nearest(y);
  if (sx < 0 || sy < 0 || sx >= Width || sy >= lines_) return;
  const uint8_t f = clampColour(fill), b = clampColour(border);
  PixelPage& page = px_[active_];
  const size_t n = size_t(Width) * lines_;
  if (fillMarks_.size() < n) fillMarks_.assign(n, 0);
  if (++fillNumber_ == 0) {  // the numbers came round: old marks must not count
    std::fill(fillMarks_.begin(), fillMarks_.end(), 0);
    fillNumber_ = 1;
  }
  const uint32_t mark = fillNumber_;
  uint8_t* const pixels = page.data();
  uint32_t* const marks = fillMarks_.data();
  // A pixel is open when this fill has not taken it and it is not the border.
  auto open = [&](size_t i) { return marks[i] != mark && pixels[i] != b; };
  if (!open(size_t(sy) * Width + size_t(sx))) return;
  // Span fill with an explicit stack: each pixel is filled once, so it ends
  // on any picture.
  std::vector<std::pair<int, int>>& stack = fillStack_;
  stack.clear();
  stack.emplace_back(sx, sy);
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    const size_t row = size_t(py) * Width;
    if (!open(row + size_t(px))) continue;
    int xl = px, xr = px;
    while (xl > 0 && open(row + size_t(xl - 1))) --xl;
    while (xr < Width - 1 && open(row + size_t(xr + 1))) ++xr;
    std::memset(pixels + row + size_t(xl), f, size_t(xr - xl + 1));
    std::fill(marks + row + size_t(xl), marks + row + size_t(xr) + 1, mark);
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= lines_) continue;
      const size_t next = size_t(ny) * Width;
      bool inRun = false;
      for (int i = xl; i <= xr; ++i) {
        const bool o = open(next + size_t(i));
        if (o && !inRun) stack.emplace_back(i, ny);
        inRun = o;
      }
    }
  }
}

Block Screen::getBlock(int x1, int y1, int x2, int y2) const {
  long long xa = std::min(x1, x2), xb = std::max(x1, x2);
  long long ya = std::min(y1, y2), yb = std::max(y1, y2);
  // A block larger than the screen is cut to it.
  if (xb - xa + 1 > Width) {
    xa = std::max(xa, 0LL);
    xb = std::min(xb, Width - 1LL);
  }
  if (yb - ya + 1 > lines_) {
    ya = std::max(ya, 0LL);
    yb = std::min(yb, lines_ - 1LL);
  }
  Block b;
  if (xb < xa || yb < ya) return b;
  b.w = int(xb - xa + 1);
  b.h = int(yb - ya + 1);
  b.px.assign(size_t(b.w) * b.h, 0);
  for (int j = 0; j < b.h; ++j)
    for (int i = 0; i < b.w; ++i) {
      const long long x = xa + i, y = ya + j;
      if (x >= 0 && y >= 0 && x < Width && y < lines_)
        b.px[size_t(j) * b.w + i] = px_[active_][size_t(y) * Width + size_t(x)];
    }
  return b;
}

void Screen::putXor(int x, int y, const Block& b) {
  ++changes_;
  if (b.w <= 0 || b.h <= 0 || b.px.size() != size_t(b.w) * b.h) return;
  for (int j = 0; j < b.h; ++j) {
    const long long py = (long long)y + j;
    if (py < 0 || py >= lines_) continue;
    for (int i = 0; i < b.w; ++i) {
      const long long px = (long long)x + i;
      if (px < 0 || px >= Width) continue;
      uint8_t& p = px_[active_][size_t(py) * Width + size_t(px)];
      p = uint8_t(p ^ clampColour(b.px[size_t(j) * b.w + i]));
    }
  }
}

// ---- Text ----

void Screen::locate(int row, int col) {
  if (row > 0) row_ = std::min(row, rows_);
  if (col > 0) col_ = std::min(col, int(Columns));
}

void Screen::color(int fg, int bg) {
  if (fg >= 0) fg_ = fg & 15;
  if (bg >= 0) bg_ = bg & 15;
}

const Font& Screen::fontForCell() const {
  // The host's fonts are read at the first text drawn (a screen that never
  // shows text, as the decode tool's, never reads them).
  const Font& f14 = ownFonts_ ? font14_ : defaultFonts().f14;
  const Font& f8 = ownFonts_ ? font8_ : defaultFonts().f8;
  const Font* best = nullptr;
  for (const Font* f : {&f14, &f8}) {
    if (!f->loaded()) continue;
    if (f->height == cellH_) return *f;
    if (!best || std::abs(f->height - cellH_) < std::abs(best->height - cellH_)) best = f;
  }
  return best ? *best : f14;
}

namespace {

// Each glyph row byte spread over the eight pixels it covers: 0xFF in the
// bytes of its set bits (bit 7 is the left pixel), so a row is written whole.
struct RowMasks {
  std::array<uint64_t, 256> mask{};
  RowMasks() {
    for (int b = 0; b < 256; ++b) {
      uint8_t bytes[8];
      for (int i = 0; i < 8; ++i) bytes[i] = (b & (0x80 >> i)) ? 0xFF : 0;
      std::memcpy(&mask[size_t(b)], bytes, 8);
    }
  }
};
const RowMasks rowMasks;

// A colour in all eight bytes.
uint64_t eightOf(uint8_t c) { return c * 0x0101010101010101ull; }

}  // namespace

void Screen::drawChar(const Font& font, int row, int col, uint8_t ch, bool over) {
  if (row < 1 || row > rows_ || col < 1 || col > Columns) return;
  cells_[active_][size_t(row - 1) * Columns + (col - 1)] = TextCell{ch, uint8_t(fg_), uint8_t(bg_)};
  const std::vector<uint8_t>& g = font.glyph[ch];
  const uint64_t f = eightOf(uint8_t(clampColour(fg_))), b = eightOf(uint8_t(clampColour(bg_)));
  const int x0 = (col - 1) * 8, y0 = (row - 1) * cellH_;
  // Glyphs shorter than the cell are padded below, taller ones cut.
  const int drawn = std::min({cellH_, font.height, int(g.size())});
  uint8_t* out = &px_[active_][size_t(y0) * Width + x0];
  if (over) {  // glyph pixels only: an empty glyph row leaves the picture as it is
    for (int r = 0; r < drawn; ++r, out += Width) {
      if (g[size_t(r)] == 0) continue;
      const uint64_t m = rowMasks.mask[g[size_t(r)]];
      uint64_t v;
      std::memcpy(&v, out, 8);
      v = (v & ~m) | (f & m);
      std::memcpy(out, &v, 8);
    }
    return;
  }
  for (int r = 0; r < cellH_; ++r, out += Width) {
    const uint64_t m = r < drawn ? rowMasks.mask[g[size_t(r)]] : 0;
    const uint64_t v = (f & m) | (b & ~m);
    std::memcpy(out, &v, 8);
  }
}

void Screen::scrollUp() {
  PixelPage& page = px_[active_];
  const size_t rowBytes = size_t(cellH_) * Width;
  const size_t textBytes = rowBytes * rows_;
  std::copy(page.begin() + rowBytes, page.begin() + textBytes, page.begin());
  std::fill(page.begin() + (textBytes - rowBytes), page.begin() + textBytes, clampColour(bg_));
  std::vector<TextCell>& cells = cells_[active_];
  const size_t rowCells = Columns;
  std::copy(cells.begin() + rowCells, cells.begin() + rowCells * rows_, cells.begin());
  std::fill(cells.begin() + rowCells * (rows_ - 1), cells.begin() + rowCells * rows_,
            TextCell{' ', uint8_t(fg_), uint8_t(bg_)});
}

void Screen::newLine() {
  col_ = 1;
  if (row_ < rows_)
    ++row_;
  else
    scrollUp();
}

void Screen::print(std::string_view text, bool newline) {
  write(text, false);
  if (newline) newLine();
}

void Screen::write(std::string_view text, bool over) {
  ++changes_;
  const Font& font = fontForCell();
  for (char c : text) {
    if (c == '\n') {
      newLine();
      continue;
    }
    if (col_ > Columns) newLine();
    drawChar(font, row_, col_, static_cast<uint8_t>(c), over);
    ++col_;
  }
}

void Screen::printOver(std::string_view text) { write(text, true); }

void Screen::printNumber(double v, bool newline) { print(numText(v) + " ", newline); }

void Screen::tab(int col) {
  ++changes_;
  col = std::clamp(col, 1, int(Columns));
  if (col_ > col) newLine();
  const Font& font = fontForCell();
  while (col_ < col) {
    drawChar(font, row_, col_, ' ');
    ++col_;
  }
}

// ---- Reading back ----

const TextCell& Screen::cell(int page, int row, int col) const {
  row = std::clamp(row, 1, int(MaxRows));
  col = std::clamp(col, 1, int(Columns));
  return cells_[page == 1 ? 1 : 0][size_t(row - 1) * Columns + (col - 1)];
}

std::string Screen::textRow(int page, int row) const {
  std::string s(Columns, ' ');
  if (row < 1 || row > MaxRows) return s;
  for (int c = 1; c <= Columns; ++c) s[c - 1] = static_cast<char>(cell(page, row, c).ch);
  return s;
}

std::string Screen::textDump(int page) const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    std::string s = textRow(page, r);
    s.erase(s.find_last_not_of(' ') + 1);
    out += s;
    out += '\n';
  }
  return out;
}

uint8_t Screen::pixel(int page, int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= lines_) return 0;
  return px_[page == 1 ? 1 : 0][size_t(y) * Width + x];
}

const uint8_t* Screen::pagePixels(int page) const { return px_[page == 1 ? 1 : 0].data(); }

bool Screen::writePng(const std::string& path) const {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  std::vector<uint8_t> row(Width * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, Width, lines_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const uint8_t* page = pagePixels(visible_);
  for (int y = 0; y < lines_; ++y) {
    for (int x = 0; x < Width; ++x) {
      const uint32_t rgb = Palette[page[size_t(y) * Width + x] & 15];
      row[x * 3] = uint8_t(rgb >> 16);
      row[x * 3 + 1] = uint8_t(rgb >> 8);
      row[x * 3 + 2] = uint8_t(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(fp) == 0;
}

void Screen::setFonts(const Font& font14, const Font& font8) {
  font14_ = font14;
  font8_ = font8;
  ownFonts_ = true;
}

bool Screen::fontsLoaded() const {
  if (ownFonts_) return font14_.loaded() && font8_.loaded();
  return defaultFonts().f14.loaded() && defaultFonts().f8.loaded();
}

}  // namespace tarvo
