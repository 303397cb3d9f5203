// One walk over the lines of the configuration file, reading or writing.
// Raw lines are whole lines; list lines are comma-separated fields (texts in
// double quotes, numbers in the standard number format). A reading walk
// takes the fields in order whatever line they sit on, and stops at the
// first field it cannot read: everything read before it stays.
#pragma once

#include <string>
#include <type_traits>

#include "core/text.h"

namespace tarvo {

struct State;

class ConfigWalk {
 public:
  enum class Direction { Read, Write };
  ConfigWalk(State& st, Direction direction, int channel);

  bool reading() const { return direction_ == Direction::Read; }
  // Layout line number where the reading stopped, 0 while all is well.
  int failedLine() const { return failedLine_; }
  bool failed() const { return failedLine_ > 0; }
  // What a writing walk produced.
  const std::string& result() const { return out_; }

  // A raw line; trimmed removes trailing blanks.
  void raw(int line, std::string& text, bool trimmed = false);
  template <int W>
  void raw(int line, FixedText<W>& record) {
    std::string t = record.str();
    raw(line, t, true);
    if (reading() && !failed()) record = t;
  }
  // Fields of a list line.
  void text(int line, std::string& value);
  void number(int line, double& value);
  template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
  void number(int line, T& value) {
    double v = static_cast<double>(value);
    number(line, v);
    if (reading() && !failed()) value = static_cast<T>(roundEven(v));
  }
  // A number added after the end of the older layout: a file that ends
  // before it leaves the value as it is and is not damaged.
  template <typename T>
  void laterNumber(int line, T& value) {
    if (reading() && !failed() && atFileEnd()) return;
    number(line, value);
  }
  // Ends a list line (writing).
  void endLine();

 private:
  bool atFileEnd();
  bool readField(int line, std::string& field);
  void fail(int line);
  void addField(const std::string& field);

  State& st_;
  Direction direction_;
  int channel_;
  int failedLine_ = 0;
  std::string out_;
  std::string pending_;  // the list line being written
  bool pendingFields_ = false;
};

// The configuration layout, line by line, walked in one direction.
void WalkConfigLayout(State& st, ConfigWalk& walk);

}  // namespace tarvo
