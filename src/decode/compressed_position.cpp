// Compressed (base-91) positions, rewritten into the uncompressed form.
#include <array>
#include <cmath>
#include <cstring>

#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/position_text.h"

namespace tarvo {

namespace {

constexpr const char* OriginNames = "/0000/BTxt/APRS/3333/KPC3/Pico/Trkr/Cngd/";
constexpr const char* SourceNames = "GLL fix8GGA fix6RMC fix";

// 1.08 to the power s, the base of the speed and range characters; the
// powers of the printable characters come from a table made once.
double speedPower(int s) {
  static const auto Powers = [] {
    std::array<double, 91> powers{};
    for (size_t k = 0; k < powers.size(); ++k) powers[k] = std::pow(1.08, static_cast<double>(k));
    return powers;
  }();
  return s >= 0 && s < static_cast<int>(Powers.size()) ? Powers[static_cast<size_t>(s)] : std::pow(1.08, s);
}

}  // namespace

// stampEnd is the line position of the last stamp character (info 8); the
// table character follows it, then 4 + 4 position characters, the symbol and
// the course/speed, range or altitude characters c, s and the type byte t.
void DecodeCompressed(State&, char table, std::string& line, int stampEnd) {
  const int base = stampEnd - 8;  // the colon before the information field
  // Mostly every character up to t is there: read in place.
  const bool whole = base >= 0 && line.size() >= static_cast<size_t>(base) + 21;
  auto value = [&](int n) {
    return static_cast<unsigned char>(whole ? line[static_cast<size_t>(base + n - 1)] : charAt(line, base + n)) - 33;
  };

  if (table >= 'a' && table <= 'j') table = static_cast<char>(table - 49);
  // All four characters of each: the fourth still moves the minutes'
  // hundredths (=/5L!!<*e7 is 72 45.00 W, not 45.01).
  double y = value(10) * 753571.0 + value(11) * 8281.0 + value(12) * 91.0 + value(13);
  double x = value(14) * 753571.0 + value(15) * 8281.0 + value(16) * 91.0 + value(17);
  char position[decode::PositionTextWidth];
  decode::writeLatLong(position, 90 - y / 380926, 180 - x / 190463, table);

  // The table, the 8 position characters, the symbol and c, s and t become
  // the position, the symbol, the extension and a "/".
  Pieces<64> report;
  report.add(std::string_view(position, sizeof position)).add(midView(line, base + 18, 1));
  int c = value(19), s = value(20), t = value(21);
  char digits[6];
  auto filled = [&](double v, int width) {
    decode::writeZeroFill(digits, v, width);
    return std::string_view(digits, static_cast<size_t>(width));
  };
  bool names = false;
  // A blank course character: the c, s and t characters carry nothing
  // (no course, speed, range or altitude) and the comment is the comment.
  if (c >= 0) {
    int origin = t & 7, source = t & 24;
    if (source == 16) {  // a GGA fix: c and s carry the altitude in feet, 1.002^cs
      decode::writeWholeFill(digits, std::pow(1.002, c * 91.0 + s), 6);
      report.add("/A=").add(std::string_view(digits, 6)).add(' ');
    } else if (c < 90) {
      report.add(filled(c * 4.0, 3)).add('/').add(filled(speedPower(s) - 1, 3));
    } else if (c == 92) {
      report.add("Rng").add(filled(2 * speedPower(s), 4));
    }
    report.add('/');
    if (origin > 3 && source > 0) {
      names = true;
      report.add(midView(OriginNames, origin * 5 + 1, 6)).add(t > 63 ? "Good " : "Last ");
      report.add(midView(SourceNames, source - 7, 7));
    }
  }
  // The comment from info 22 stays unless the names replace it.
  const std::string_view made = report.view();
  if (!names && whole && made.size() >= 13) {
    // The 13 characters from the table give way to the longer report: the
    // line grows at its end and the comment moves up.
    const size_t at = static_cast<size_t>(base) + 8, n = line.size();
    line.append(made.data(), made.size() - 13);
    char* text = line.data();
    std::memmove(text + at + made.size(), text + at + 13, n - at - 13);
    std::memcpy(text + at, made.data(), made.size());
  } else {
    replaceColumns(line, base + 9, names ? 1 << 30 : 13, made);
  }
}

}  // namespace tarvo
