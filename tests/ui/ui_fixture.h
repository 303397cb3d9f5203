// A headless station whose screen is set to a given row count and cell
// height, with the rows laid out for it.
#pragma once

#include <string>

#include "support/station_fixture.h"
#include "ui/screen_layout.h"

namespace tarvo::testing {

struct ScreenShape {
  int lines;  // 350 or 200 pixel lines
  int rows;   // 25 or 43 text rows
  int cell;   // character-cell height in pixels
};

// The shapes start-up and F7 can give: 43 rows of 8 and 25 of 14 on a
// 350-line screen, 25 rows of 8 on a 200-line one.
inline constexpr ScreenShape Shapes[] = {{350, 43, 8}, {350, 25, 14}, {200, 25, 8}};

inline void useShape(Station& s, const ScreenShape& shape) {
  Screen& sc = s.platform->screen;
  sc.setMode(shape.lines);
  sc.setTextRows(shape.rows, shape.cell);
  sc.clear();
  s.st.textRows = shape.rows;
  s.st.cellHeight = shape.cell;
  s.st.screenLines = shape.lines;
  LayOutScreenRows(s.st);
}

inline std::string row(Station& s, int r) { return s.platform->screen.textRow(0, r); }
inline int pixel(Station& s, int x, int y) { return s.platform->screen.pixel(0, x, y); }

// Remembers what a text row showed when the first key was asked for, so a
// test can see the question while it waits.
class PeekingDisplay : public HeadlessDisplay {
 public:
  PeekingDisplay(const Screen& screen, int row) : screen_(screen), row_(row) {}
  std::string inkey() override {
    if (!peeked_) {
      peeked_ = true;
      seen = screen_.textRow(0, row_);
    }
    return HeadlessDisplay::inkey();
  }
  std::string seen;

 private:
  const Screen& screen_;
  int row_;
  bool peeked_ = false;
};

inline PeekingDisplay& peekRow(Station& s, int r) {
  auto d = std::make_unique<PeekingDisplay>(s.platform->screen, r);
  PeekingDisplay& ref = *d;
  s.platform->display = std::move(d);
  return ref;
}

}  // namespace tarvo::testing
