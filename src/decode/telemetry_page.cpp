// The telemetry page: the "T#" lines of the traffic log as a table, with
// the channel names, units, equations and bit senses stations announce in
// "PARM.", "UNIT.", "EQNS." and "BITS." messages.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "decode/decoders.h"
#include "decode/telemetry.h"
#include "ui/list_pages.h"

namespace tarvo {

namespace {

// Widths of the 5 analog and 8 bit columns.
constexpr std::array<int, 13> ColumnWidth = {7, 6, 5, 5, 4, 5, 4, 3, 3, 3, 2, 2, 2};
constexpr int FirstColumn = 17;

// The items of a comma-separated definition; a "{" message number near the
// end is not part of the last item. Missing items are empty.
std::vector<std::string> splitItems(std::string text, int count) {
  const int brace = instr(std::max(1, static_cast<int>(text.size()) - 5), text, "{");
  if (brace > 0) text = left(text, brace - 1);
  std::vector<std::string> items;
  size_t start = 0;
  while (static_cast<int>(items.size()) < count) {
    if (start > text.size()) {
      items.emplace_back();
      continue;
    }
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

// A column of the page: the text cut to the width, then a blank, so that long
// names never run into the next column.
std::string cell(const std::string& text, int width) { return padTo(left(text, width), width + 1); }

}  // namespace

TelemetryDefinitions FindTelemetryDefinitions(const State& st) {
  TelemetryDefinitions d;
  auto take = [&](const std::string& keyword, const std::string& text) {
    if (keyword == "PARM") d.names = text;
    else if (keyword == "UNIT") d.units = text;
    else if (keyword == "EQNS") d.equations = text;
    else if (keyword == "BITS") d.bits = text;
  };
  for (int i = 1; i <= MessageRows; ++i) {
    const Record80& line = st.eventLine[i];
    take(line.mid(13, 4), trimRight(line.mid(18)));
  }
  for (int i = 1; i <= st.outgoingCount && i <= MessageRows; ++i) {
    const std::string& line = st.outgoingLine[i];
    take(mid(line, 14, 4), trimRight(mid(line, 19)));
  }
  if (mid(d.bits, static_cast<int>(d.bits.size()) - 1, 1) == "{") d.bits = left(d.bits, d.bits.size() - 2);
  return d;
}

TelemetryScaling ReadTelemetryScaling(const TelemetryDefinitions& d) {
  TelemetryScaling s;
  s.names = splitItems(d.names, 13);
  s.units = splitItems(d.units, 13);
  std::vector<std::string> eq = splitItems(d.equations, 15);
  for (int k = 0; k < 15; ++k) s.coefficients[k] = val(eq[k]);
  s.senses = padTo(left(d.bits, 8), 8);
  s.title = mid(d.bits, 10);
  return s;
}

double TelemetryValue(const TelemetryScaling& s, int channel, double raw) {
  const double a = s.coefficients[3 * channel], b = s.coefficients[3 * channel + 1],
               c = s.coefficients[3 * channel + 2];
  return a * raw * raw + b * raw + c;
}

void ShowTelemetry(State& st, bool newPage) {
  const TelemetryScaling s = ReadTelemetryScaling(FindTelemetryDefinitions(st));
  if (newPage) OpenPage(st, "TLM", 2, 4);
  WriteAt(st, 2, 3, " APRS TELEMETRY FOR " + s.title);
  WriteAt(st, 4, 1, "CALL   SER TIME ");
  WriteAt(st, 6, 1, "------ --- ----");
  int column = FirstColumn;
  for (int k = 0; k < 13; ++k) {
    const int w = ColumnWidth[k];
    WriteAt(st, 4, column, cell(s.names[k], w));
    WriteAt(st, 5, column, cell(s.units[k], w));
    WriteAt(st, 6, column, repeatChar('-', w));
    column += w + 1;
  }

  int row = FirstListRow + 1;
  for (int i = st.trafficCount; i >= 1 && row < FirstListRow + 1 + st.pageRows; --i) {
    const Record80& line = st.trafficLine[i];
    if (line.mid(18, 2) != "T#" || line.mid(23, 1) != ",") continue;
    std::string text = line.mid(1, 6) + " " + line.mid(20, 3) + " " + line.mid(13, 4) + " ";
    for (int n = 1; n <= 5; ++n)
      text += cell(numText(TelemetryValue(s, n - 1, val(line.mid(4 * n + 20, 3)))), ColumnWidth[n - 1]);
    for (int n = 1; n <= 8; ++n) {
      const bool set = line.at(43 + n) == s.senses[n - 1];
      text += cell(set ? s.names[4 + n] : "...    ", ColumnWidth[4 + n]);
    }
    WriteAt(st, row, 1, text);
    ++row;
  }
}

}  // namespace tarvo
