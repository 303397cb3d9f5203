// The 640-pixel, 16-colour screen: two pages of pixels, each with a text grid
// whose cells remember their character and colours, so the screen can be read
// back as text. All drawing happens on the active page; the display shows the
// visible page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <new>
#include <utility>
#include <vector>

namespace tarvo {

// Takes memory zeroed from the system and leaves value-initialised elements
// as they come: a large pixel page costs no memory until it is drawn on.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, size_t) { std::free(p); }
  template <class U>
  void construct(U*) {}  // the bytes are already zero
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const { return true; }
};

// One page of pixels, a colour number each.
using PixelPage = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

// An 8-pixel-wide bitmap font: height rows of one byte per glyph, indexed by
// CP437 code.
struct Font {
  int height = 0;
  std::array<std::vector<uint8_t>, 256> glyph;  // each has height bytes
  bool loaded() const { return height > 0; }
};

// Loads an 8-wide PSF (1 or 2, optionally gzip-compressed) console font and
// maps its glyphs to CP437 codes through its Unicode table. False on failure.
bool loadConsoleFont(const std::string& path, Font& out);
// Finds and loads the VGA console fonts of the given cell height (14 or 8)
// from the host's console font directory; false when none can be read.
bool loadVgaFont(int height, Font& out);
// The Unicode code point of a CP437 character.
char32_t cp437ToUnicode(uint8_t c);

// A captured block of pixels (for put by exclusive-or).
struct Block {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

// Pixels dx0..dx1 (inclusive) of row dy, of one colour, as offsets from a
// point.
struct PixelRun {
  int16_t dy = 0, dx0 = 0, dx1 = 0;
  uint8_t colour = 0;
};

struct TextCell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
};

// RGB of the standard 16 colours.
extern const std::array<uint32_t, 16> Palette;

class Screen {
 public:
  static constexpr int Width = 640;
  static constexpr int MaxLines = 350;
  static constexpr int Columns = 80;
  static constexpr int MaxRows = 43;
  static constexpr double NoAngle = std::numeric_limits<double>::quiet_NaN();

  Screen();

  // Mode: 350 or 200 pixel lines, 16 or 2 colours (any other line count gives
  // 350). Clears both pages, shows and draws page 0, sets 25 text rows with
  // the natural cell height (14 at 350 lines, 8 at 200), colours 7 on 0 and
  // the cursor to 1,1. In 2-colour mode every colour but 0 draws as 15.
  void setMode(int lines, int colours = 16);
  int lines() const { return lines_; }
  int colours() const { return colours_; }
  // Text rows: 25 or 43 with a cell height in pixels (rows × height must fit
  // the lines). Returns false (and changes nothing) when it does not fit.
  // Pixels and cells stay as they are; clear() gives a fresh page.
  bool setTextRows(int rows, int cellHeight);
  int textRows() const { return rows_; }
  int cellHeight() const { return cellH_; }

  void setActivePage(int page);  // 0 or 1
  void setVisiblePage(int page);
  int activePage() const { return active_; }
  int visiblePage() const { return visible_; }

  // Clears the active page to the text background colour; text cursor to 1,1.
  void clear();

  // Graphics on the active page; coordinates are rounded to the nearest pixel
  // (halves to even) and anything outside the screen is clipped, whatever the
  // values (NaN and infinities draw nothing). Colours are taken modulo 16.
  // Each call also moves the graphics position (the last point referenced)
  // to its end point; for circle and paint that is the given centre or seed.
  // A dash style is read from bit 15 down, one bit per pixel; 0 bits leave
  // the pixel as it was. An outline box carries the pattern round its edges.
  void pset(double x, double y, int colour);
  int point(int x, int y) const;  // colour at a pixel of the active page, -1 outside
  void line(double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF);
  void box(double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF);
  void fillBox(double x1, double y1, double x2, double y2, int colour);
  // Runs of pixels placed with their offsets from x,y, each cut to the
  // screen; for copying pictures kept as runs. The graphics position stays
  // where it was.
  void putRuns(int x, int y, const PixelRun* runs, size_t count);
  // Circle or ellipse arc. Angles in radians from 0 to 2π, counter-clockwise
  // from east; a negative angle also draws the radius to that end. aspect is
  // y-radius / x-radius (r is the x-radius when aspect <= 1, else the
  // y-radius); NaN gives the screen's own aspect (4/3 × lines / 640), so a
  // circle looks round on a 4:3 display. Arcs run counter-clockwise from
  // start to end; a NaN start is 0 and a NaN end 2π.
  void circle(double cx, double cy, double r, int colour, double start = NoAngle,
              double end = NoAngle, double aspect = NoAngle);
  // Flood fill from x,y with fill colour, up to pixels of the border colour:
  // the 4-connected region of non-border pixels around the seed. Nothing
  // happens when the seed is a border pixel or off the screen.
  void paint(double x, double y, int fill, int border);
  // The pixels of the rectangle with corners x1,y1 and x2,y2 (inclusive) on
  // the active page; pixels off the screen read as 0. A block larger than
  // the screen is cut to the screen.
  Block getBlock(int x1, int y1, int x2, int y2) const;
  // Exclusive-or of the block onto the active page with its top left at x,y.
  void putXor(int x, int y, const Block& b);
  double graphicsX() const { return gx_; }
  double graphicsY() const { return gy_; }
  void setGraphicsPos(double x, double y) {
    gx_ = x;
    gy_ = y;
  }

  // Text on the active page. Rows and columns from 1; 0 leaves one unchanged.
  void locate(int row, int col = 0);
  void color(int fg, int bg = -1);  // -1 keeps the background
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  // Writes at the cursor (CP437 bytes, each cell filled with the background
  // and the glyph in the foreground colour); newline moves to column 1 of the
  // next row, scrolling the text rows up past the last one. A '\n' in the text
  // is a newline; every other byte shows its CP437 glyph. After column 80 the
  // cursor column reads 81 until the next character wraps to the next row.
  void print(std::string_view text, bool newline = true);
  // Writes at the cursor like print (no newline), but sets only the glyphs'
  // own pixels: what was drawn under the text stays visible around the
  // letters. The cells record the characters as print does.
  void printOver(std::string_view text);
  void printNumber(double v, bool newline = false);  // standard number format + blank
  void tab(int col);  // advance to column col (next row when already past it)
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }

  // Reading back (any page).
  const TextCell& cell(int page, int row, int col) const;
  std::string textRow(int page, int row) const;  // 80 characters
  // Every text row, one line each ending in '\n', trailing blanks trimmed.
  std::string textDump(int page) const;
  uint8_t pixel(int page, int x, int y) const;  // 0 outside
  // The Width × lines() colour numbers of a page, row by row.
  const uint8_t* pagePixels(int page) const;
  // The visible page as an RGB PNG (640 × lines); false when it cannot be written.
  bool writePng(const std::string& path) const;
  // Counts changes, so a display shows a page only when something was drawn.
  uint64_t changeCount() const { return changes_; }

  // Every screen starts with the VGA console fonts of the host; a cell height
  // other than 14 or 8 uses the nearer font, cut or padded below.
  void setFonts(const Font& font14, const Font& font8);
  bool fontsLoaded() const;  // both fonts are there

 private:
  void putPixel(int x, int y, int colour);
  void drawLine(double x1, double y1, double x2, double y2, int colour, uint16_t style, int& phase);
  const Font& fontForCell() const;
  void write(std::string_view text, bool over);  // print's cells; over: glyph pixels only
  void drawChar(const Font& font, int row, int col, uint8_t ch, bool over = false);
  void scrollUp();
  void newLine();
  int clampColour(int c) const;

  int lines_ = 350;
  int colours_ = 16;
  int rows_ = 25;
  int cellH_ = 14;
  int active_ = 0;
  int visible_ = 0;
  int row_ = 1, col_ = 1;
  int fg_ = 7, bg_ = 0;
  double gx_ = 0, gy_ = 0;
  uint64_t changes_ = 0;
  std::array<PixelPage, 2> px_;  // Width × MaxLines each
  std::array<std::vector<TextCell>, 2> cells_;  // Columns × MaxRows each
  // Fonts given by setFonts; until then the host's, shared by every screen.
  Font font14_, font8_;
  bool ownFonts_ = false;
  // The flood fill's marks (a pixel is done when it holds the fill's number)
  // and its stack, kept between fills so that a fill allocates nothing.
  std::vector<uint32_t> fillMarks_;
  uint32_t fillNumber_ = 0;
  std::vector<std::pair<int, int>> fillStack_;
};

}  // namespace tarvo
