// The symbol picture cache: judging a picture on the scratch screen, and
// copying it onto the page.
#include "map/symbol_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "map/symbol_pen.h"

namespace tarvo {

namespace {

constexpr int W = Screen::Width;
// A kept picture lies within this many pixels of its centre.
constexpr int ReachX = 120, ReachY = 60;
// The second look at a picture, moved by whole pixels.
constexpr int ShiftX = 3, ShiftY = 5;
constexpr uint8_t Untouched = 0xFF;

bool quarterTurn(double degrees) {
  return std::isfinite(degrees) && std::fmod(degrees, 90) == 0;
}

// The centre's fraction is far enough from a half that moving it by whole
// pixels rounds every whole-pixel offset the same way.
bool clearOfHalf(double v) {
  return std::isfinite(v) && std::fabs(v) < 1e6 && std::fabs(v - std::nearbyint(v)) < 0.5 - 1e-6;
}

struct Drawn {
  SymbolDrawn report;
  int colour = 0, turtleColour = 0;
  double turtleAngle = 0, endX = 0, endY = 0;
};

struct Request {
  const std::string& symbol;
  double course, secondX, corridor;
  int colour;
  double entryTurn;
};

// Draws the picture centred at x,y on the scratch screen cleared to ground.
Drawn drawOnScratch(State& st, SymbolCache& cache, const Request& r, double x, double y,
                    int ground, FillWatch* watch = nullptr) {
  Screen& scratch = cache.scratch;
  scratch.fillBox(0, 0, W - 1, scratch.lines() - 1, ground);
  const int savedColour = st.turtleColour;
  const double savedAngle = st.turtleAngle;
  std::swap(st.io.screen, scratch);
  struct Restore {
    State& st;
    Screen& scratch;
    int colour;
    double angle;
    ~Restore() {
      std::swap(st.io.screen, scratch);
      st.turtleColour = colour;
      st.turtleAngle = angle;
    }
  } restore{st, scratch, savedColour, savedAngle};
  st.turtleAngle = r.entryTurn;
  Drawn d;
  d.colour = r.colour;
  d.report =
      DrawSymbolPicture(st, r.symbol, r.course, r.secondX, x, y, d.colour, r.corridor, watch);
  d.turtleColour = st.turtleColour;
  d.turtleAngle = st.turtleAngle;
  d.endX = st.io.screen.graphicsX() - x;
  d.endY = st.io.screen.graphicsY() - y;
  return d;
}

int groundNotIn(uint16_t colours, int other) {
  for (int c : {5, 13, 3, 11, 6, 2, 10, 1, 9, 4, 12, 14, 7, 8, 15, 0})
    if (!(colours >> c & 1) && c != other) return c;
  return -1;
}

// Draws the picture three times on the scratch screen (over two grounds, and
// moved) and keeps it when all three agree.
SymbolCache::Picture makePicture(State& st, SymbolCache& cache, const Request& r, double fx,
                                 double fy) {
  SymbolCache::Picture pic;
  const Screen& sc = st.io.screen;
  Screen& scratch = cache.scratch;
  if (scratch.lines() != sc.lines() || scratch.colours() != sc.colours())
    scratch.setMode(sc.lines(), sc.colours());
  scratch.setActivePage(0);
  scratch.color(sc.foreground(), sc.background());
  const int lines = scratch.lines();
  const int cx = W / 2, cy = lines / 2;
  const size_t n = size_t(W) * lines;
  const uint8_t* page = scratch.pagePixels(0);

  // A first look tells the fills' borders and colours; the ground of the
  // watched drawing is neither, so every ground pixel a fill takes shows.
  const SymbolDrawn probe = drawOnScratch(st, cache, r, cx + fx, cy + fy, 5).report;
  const int a = groundNotIn(probe.fillBorders | probe.fillColours, -1);
  const int b = groundNotIn(probe.fillBorders, a);
  if (a < 0 || b < 0) return pic;
  FillWatch& watch = cache.watch;
  watch.ground = a;
  watch.cx = cx;
  watch.cy = cy;
  watch.reachX = ReachX;
  watch.reachY = ReachY;
  watch.borders.assign(size_t(2 * ReachX + 1) * (2 * ReachY + 1), 0);
  const Drawn first = drawOnScratch(st, cache, r, cx + fx, cy + fy, a, &watch);
  cache.first.assign(page, page + n);
  drawOnScratch(st, cache, r, cx + fx, cy + fy, b);

  // Written pixels read the same over both grounds; the rest show the ground.
  std::vector<uint8_t>& shape = cache.first;
  pic.minDx = pic.minDy = 1 << 20;
  pic.maxDx = pic.maxDy = -(1 << 20);
  for (int y = 0; y < lines; ++y) {
    for (int x = 0; x < W; ++x) {
      const size_t i = size_t(y) * W + x;
      const uint8_t va = shape[i], vb = page[i];
      if (va == a && vb == b) {
        shape[i] = Untouched;
        continue;
      }
      if (va != vb) return pic;  // depends on what was under it
      const int dx = x - cx, dy = y - cy;
      if (std::abs(dx) > ReachX || std::abs(dy) > ReachY) return pic;
      pic.minDx = std::min(pic.minDx, dx);
      pic.maxDx = std::max(pic.maxDx, dx);
      pic.minDy = std::min(pic.minDy, dy);
      pic.maxDy = std::max(pic.maxDy, dy);
    }
  }

  // Moved by whole pixels it must move along with its centre.
  const Drawn moved = drawOnScratch(st, cache, r, cx + ShiftX + fx, cy + ShiftY + fy, a);
  for (int y = 0; y < lines; ++y) {
    for (int x = 0; x < W; ++x) {
      const int sx = x - ShiftX, sy = y - ShiftY;
      uint8_t want = uint8_t(a);
      if (sx >= 0 && sy >= 0 && sx < W && sy < lines && shape[size_t(sy) * W + sx] != Untouched)
        want = shape[size_t(sy) * W + sx];
      if (page[size_t(y) * W + x] != want) return pic;
    }
  }
  if (moved.colour != first.colour || moved.turtleColour != first.turtleColour ||
      moved.turtleAngle != first.turtleAngle)
    return pic;

  for (int dy = pic.minDy; dy <= pic.maxDy; ++dy) {
    const uint8_t* row = shape.data() + size_t(cy + dy) * W + cx;
    for (int dx = pic.minDx; dx <= pic.maxDx; ++dx) {
      if (row[dx] == Untouched) continue;
      const uint8_t c = row[dx];
      int end = dx;
      while (end < pic.maxDx && row[end + 1] == c) ++end;
      pic.runs.push_back({int16_t(dy), int16_t(dx), int16_t(end), c});
      dx = end;
    }
  }
  // The ground pixels the fills took: where a pixel of their border colour
  // under the picture would have stopped them.
  const int windowW = 2 * ReachX + 1;
  for (size_t i = 0; i < watch.borders.size(); ++i) {
    if (!watch.borders[i]) continue;
    const int dx = int(i % size_t(windowW)) - ReachX, dy = int(i / size_t(windowW)) - ReachY;
    pic.fillChecks.push_back({int16_t(dx), int16_t(dy), watch.borders[i]});
  }
  pic.usable = true;
  pic.byFraction = first.report.offGrid;
  pic.endDx = first.endX;
  pic.endDy = first.endY;
  pic.turtleColour = first.turtleColour;
  pic.turtleAngle = first.turtleAngle;
  pic.colour = first.colour;
  return pic;
}

const SymbolCache::Picture& pictureFor(State& st, SymbolCache& cache, SymbolCache::Key&& key,
                                       const Request& r, double fx, double fy) {
  auto it = cache.pictures.find(key);
  if (it != cache.pictures.end()) return it->second;
  if (cache.pictures.size() >= SymbolCache::MaxPictures) cache.pictures.clear();
  SymbolCache::Picture pic = makePicture(st, cache, r, fx, fy);
  return cache.pictures.emplace(std::move(key), std::move(pic)).first->second;
}

}  // namespace

void FillWatch::beforeFill(const Screen& sc) {
  const uint8_t* page = sc.pagePixels(sc.activePage());
  const int w = 2 * reachX + 1;
  before.resize(size_t(w) * (2 * reachY + 1));
  for (int dy = -reachY; dy <= reachY; ++dy)
    std::memcpy(before.data() + size_t(dy + reachY) * w,
                page + size_t(cy + dy) * W + size_t(cx - reachX), size_t(w));
}

void FillWatch::afterFill(const Screen& sc, int border) {
  const uint8_t* page = sc.pagePixels(sc.activePage());
  const int w = 2 * reachX + 1;
  for (int dy = -reachY; dy <= reachY; ++dy) {
    const uint8_t* now = page + size_t(cy + dy) * W + size_t(cx - reachX);
    const size_t row = size_t(dy + reachY) * w;
    for (int i = 0; i < w; ++i)
      if (before[row + i] == ground && now[i] != ground)
        borders[row + i] |= uint16_t(1u << (border & 15));
  }
}

namespace {

// A number's bits for the hash, 0 and -0 alike (the key finds them equal).
uint64_t hashBits(double v) {
  if (v == 0) return 0;
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace

size_t SymbolCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = std::hash<std::string_view>()(k.symbol);
  auto mix = [&h](uint64_t v) {
    h = (h ^ v) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  };
  mix(uint64_t(k.colour));
  mix(hashBits(k.courseTurn));
  mix(hashBits(k.entryTurn));
  mix(hashBits(k.mapRange));
  mix(hashBits(k.verticalScale));
  mix(uint64_t(k.lines * 16 + k.background));
  mix(hashBits(k.fx));
  mix(hashBits(k.fy));
  return size_t(h);
}

bool DrawSymbolFromCache(State& st, const std::string& symbol, double course, double secondX,
                         double x, double y, int& colour, double corridor) {
  Screen& sc = st.io.screen;
  // Two-colour screens, area objects (drawn from two corners) and turned
  // pictures are drawn directly.
  if (sc.colours() != 16 || corridor != 0) return false;
  if (symbol.size() >= 2 && symbol[0] == '\\' && symbol[1] == 'l') return false;
  if (!clearOfHalf(x) || !clearOfHalf(y)) return false;
  const double turn = courseTurnAngle(course);
  if (!quarterTurn(turn) || !quarterTurn(st.turtleAngle)) return false;

  if (!st.symbolCache) st.symbolCache = std::make_shared<SymbolCache>();
  SymbolCache& cache = *st.symbolCache;
  if (cache.glyphs != st.overlayGlyph) {
    cache.pictures.clear();
    cache.glyphs = st.overlayGlyph;
  }
  const double ix = std::nearbyint(x), iy = std::nearbyint(y);
  const double fx = x - ix, fy = y - iy;
  const Request r{symbol, course, secondX, corridor, colour, st.turtleAngle};
  SymbolCache::Key key{symbol,      colour,           turn, st.turtleAngle, st.mapRange,
                       st.verticalScale, sc.lines(), sc.background()};
  const SymbolCache::Picture* pic = &pictureFor(st, cache, SymbolCache::Key(key), r, fx, fy);
  if (pic->byFraction) {
    key.byFraction = true;
    key.fx = fx;
    key.fy = fy;
    pic = &pictureFor(st, cache, std::move(key), r, fx, fy);
  }
  if (!pic->usable) return false;

  // Wholly on the page, and no fill could have stopped at a pixel under it.
  const int px = int(ix), py = int(iy);
  if (px + pic->minDx < 0 || px + pic->maxDx >= W || py + pic->minDy < 0 ||
      py + pic->maxDy >= sc.lines())
    return false;
  const uint8_t* page = sc.pagePixels(sc.activePage());
  for (const SymbolCache::FillCheck& c : pic->fillChecks)
    if (c.borders >> (page[size_t(py + c.dy) * W + size_t(px + c.dx)] & 15) & 1) return false;
  sc.putRuns(px, py, pic->runs.data(), pic->runs.size());
  sc.setGraphicsPos(x + pic->endDx, y + pic->endDy);
  st.turtleColour = pic->turtleColour;
  st.turtleAngle = pic->turtleAngle;
  colour = pic->colour;
  return true;
}

}  // namespace tarvo
