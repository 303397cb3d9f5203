// The turtle-graphics interpreter: reads a command string left to right and
// draws its moves with Screen::line from the screen's last point referenced.
#include "map/turtle.h"

#include <cmath>

#include "core/state.h"
#include "core/text.h"

namespace tarvo {

namespace {

constexpr double Pi = 3.141592653589793;
// Longer numbers than this are kept at this value; nothing useful is larger.
constexpr double NumberCap = 1e7;

// Cursor over a command string (columns from 1).
struct Reader {
  std::string_view s;
  int pos = 1;

  int peek() const {  // 0 at the end
    return pos >= 1 && size_t(pos) <= s.size() ? static_cast<unsigned char>(s[size_t(pos) - 1]) : 0;
  }
  bool atEnd() const { return pos > int(s.size()); }
  void skipBlanks() {
    while (!atEnd() && peek() == ' ') ++pos;
  }
  // An optional sign and decimal digits. found is false when no digit came
  // (the sign, if any, is still taken).
  double number(bool& found, bool* signed_ = nullptr) {
    skipBlanks();
    double sign = 1;
    if (signed_) *signed_ = false;
    if (peek() == '+' || peek() == '-') {
      if (peek() == '-') sign = -1;
      if (signed_) *signed_ = true;
      ++pos;
      skipBlanks();
    }
    found = false;
    double v = 0;
    while (peek() >= '0' && peek() <= '9') {
      found = true;
      if (v < NumberCap) v = v * 10 + (peek() - '0');
      ++pos;
    }
    if (v > NumberCap) v = NumberCap;
    return sign * v;
  }
};

// cos and sin of a whole-degree angle, exact at the quarter turns so the
// common angles keep positions on whole pixels.
void turnFactors(double degrees, double& c, double& s) {
  const double q = degrees / 90;
  if (q == std::floor(q)) {
    static const double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int k = ((int(q) % 4) + 4) % 4;
    c = cs[k][0];
    s = cs[k][1];
    return;
  }
  c = std::cos(degrees * Pi / 180);
  s = std::sin(degrees * Pi / 180);
}

}  // namespace

void TurtleStart(State& st, double x, double y, int colour) {
  st.io.screen.pset(x, y, colour);
  st.turtleColour = colour;
}

void TurtleDraw(State& st, std::string_view commands) {
  Screen& sc = st.io.screen;
  Reader in{commands};
  bool blank = false, back = false;  // b and n prefixes for the next move

  // One move by (dx, dy) on the screen, turned by the turn angle when relative.
  auto move = [&](double dx, double dy, bool relative) {
    const double x0 = sc.graphicsX(), y0 = sc.graphicsY();
    double nx = dx, ny = dy;
    if (relative) {
      double c = 1, s = 0;
      if (st.turtleAngle != 0) turnFactors(st.turtleAngle, c, s);
      nx = x0 + dx * c + dy * s;
      ny = y0 - dx * s + dy * c;
    }
    if (blank)
      sc.setGraphicsPos(nx, ny);
    else
      sc.line(x0, y0, nx, ny, st.turtleColour);
    if (back) sc.setGraphicsPos(x0, y0);
    blank = back = false;
  };

  while (!in.atEnd()) {
    int ch = in.peek();
    ++in.pos;
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    bool found = false;
    switch (ch) {
      case 'b':
        blank = true;
        break;
      case 'n':
        back = true;
        break;
      case 'u': case 'd': case 'l': case 'r': case 'e': case 'f': case 'g': case 'h': {
        double n = in.number(found);
        if (!found) n = 1;
        static const char dirs[] = "udlrefgh";
        static const int step[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0},
                                       {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        int k = 0;
        while (dirs[k] != ch) ++k;
        move(n * step[k][0], n * step[k][1], true);
        break;
      }
      case 'm': {
        bool relative = false;
        const double x = in.number(found, &relative);
        in.skipBlanks();
        if (in.peek() == ',') ++in.pos;
        const double y = in.number(found);
        move(x, y, relative);
        break;
      }
      case 'c': {
        const double n = in.number(found);
        if (found) st.turtleColour = int(n);
        break;
      }
      case 't': {
        in.skipBlanks();
        if (in.peek() != 'a' && in.peek() != 'A') break;
        ++in.pos;
        const double n = in.number(found);
        if (found && n >= -360 && n <= 360) st.turtleAngle = n;
        break;
      }
      default:
        break;  // blanks and anything unknown are passed over
    }
  }
}

}  // namespace tarvo
