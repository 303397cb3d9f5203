// Text files inside the program directory, reached by the system's DOS-style
// names ("SYSTEM\CHARS.SYS", "system\Symbols.145", "\CFIG843.APR"): "\" is
// the separator and existing names match case-insensitively. Files are bytes:
// nothing is decoded as UTF-8. Open files live on numbered channels 1-9 as
// the system expects, so the error trap can close a channel by number.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace tarvo {

class FileService {
 public:
  static constexpr int Channels = 9;
  enum class Mode { Input, Output, Append };

  FileService(std::string home, ErrorSink& errors);
  ~FileService();
  FileService(const FileService&) = delete;
  FileService& operator=(const FileService&) = delete;

  const std::string& home() const { return home_; }
  // Host path for a DOS-style name. Directories and the file are matched
  // case-insensitively against what exists; a part that does not exist keeps
  // the spelling given. "" when the name is not acceptable (it would leave
  // the program directory, holds a NUL, or is empty).
  std::string resolve(std::string_view dosName) const;
  // A full host path typed by the operator ("/tmp/x.txt") is taken as it is;
  // anything else goes through resolve.
  std::string resolveOperatorPath(std::string_view name) const;
  bool exists(std::string_view dosName) const;

  // Opens a file on channel ch. Failures raise ErrFileNotFound (53),
  // ErrBadFileName (64), ErrPathNotFound (76) or ErrBadFileNumber (52, a bad
  // or busy channel) and return false.
  bool open(int ch, std::string_view dosName, Mode mode);
  void close(int ch);
  void closeAll();
  bool isOpen(int ch) const;
  bool eof(int ch);
  // A whole line without its CR/LF; past the end raises ErrPastEnd (62) and
  // gives "".
  std::string lineInput(int ch);
  // One comma-separated field: a quoted field runs to its closing quote; an
  // unquoted one ends at a comma or the end of the line; leading blanks are
  // skipped.
  std::string inputField(int ch);
  double inputNumber(int ch);
  void print(int ch, std::string_view text, bool newline = true);

  // Whole-file helpers.
  bool readLines(std::string_view dosName, std::vector<std::string>& lines);
  // Writes to a temporary file beside the target and renames it over the
  // target only when every byte is written.
  bool writeFileAtomic(std::string_view dosName, std::string_view content);
  // The same for a host path resolved already (resolve, resolveOperatorPath).
  bool readHostLines(const std::string& hostPath, std::vector<std::string>& lines);
  bool writeHostFileAtomic(const std::string& hostPath, std::string_view content);
  static bool hostFileExists(const std::string& hostPath);
  bool remove(std::string_view dosName);

  // Names of files matching a pattern like "BAKS\*.*" or "MAPS\*.TXT"
  // (DOS wildcards * and ?, case-insensitive), sorted.
  std::vector<std::string> list(std::string_view pattern) const;

 private:
  struct Channel {
    std::FILE* f = nullptr;
    Mode mode = Mode::Input;
    std::string pending;  // the rest of a line being read field by field
    bool inLine = false;
  };
  Channel* chan(int ch);
  ErrorSink& errors_;
  std::string home_;
  std::array<Channel, Channels + 1> ch_{};
};

}  // namespace tarvo
