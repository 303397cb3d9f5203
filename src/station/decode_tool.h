// tarvo --decode: monitor lines from a stream through the receive path of a
// headless station with no TNC, one result line out for every line in.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct State;

struct DecodeToolOptions {
  std::string call = "N0CALL";            // own call sign
  std::string position;                   // "DDMM.MMN/DDDMM.MMW"; "" = configuration's or none
  std::string clock = "2026-01-01 12:00:00";  // start time, UTC (zone offset 0)
  double step = 10;                       // seconds the clock moves before each line
  unsigned long seed = 12345;             // random source (vicinity placement)
  std::string home = "data";              // program directory holding the configuration
};

// A text as the tool writes it: every control byte (below 32, or 127) as
// \xNN in upper-case hexadecimal, so no output drives the reader's terminal.
std::string EscapeControlBytes(std::string_view text);
// The same, appended to out.
void AppendEscaped(std::string& out, std::string_view text);
// A record text as one output field, appended to out: without its trailing
// blanks, escaped as above (a tab would split the field).
void AppendField(std::string& out, std::string_view text);

// The decode tool's headless station: the receive path for one monitor line
// at a time, as the tool, the fuzz target and the tests drive it.
class DecodeSession {
 public:
  explicit DecodeSession(const DecodeToolOptions& options);
  ~DecodeSession();
  DecodeSession(const DecodeSession&) = delete;
  DecodeSession& operator=(const DecodeSession&) = delete;
  // Decodes one line; the tool's output line for it, without the line end.
  std::string decode(std::string_view line);
  // The same, appended to out.
  void decodeInto(std::string_view line, std::string& out);
  // The room an answer may take: its three fields with every byte escaped.
  static constexpr size_t AnswerRoom = 2048;
  // The same, written at to, which has AnswerRoom bytes of room; the number
  // of bytes written.
  size_t answerAt(std::string_view line, char* to);
  // The station; null when the options cannot be used (a bad clock).
  State* state();
  // What the station wrote to its TNC while it took the last line.
  const std::string& written() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Reads the options that follow "--decode"; false with a message in error.
bool ParseDecodeToolOptions(const std::vector<std::string>& args, DecodeToolOptions& options,
                            std::string& error);
// The tool's lines of "tarvo --help".
const char* DecodeToolUsage();
// Whether the command line asks for the decode tool.
bool WantsDecodeTool(int argc, char** argv);
// Decodes every line of in and writes, tab-separated: traceWord, the slot of
// the packet's station (-1 none), that slot's record and the station's status
// record from column 11 (both without trailing blanks, "" when none).
// Returns 0, or 2 when the options cannot be used.
int RunDecodeTool(const DecodeToolOptions& options, std::istream& in, std::ostream& out);
// The whole tool on the process's command line and standard streams.
int DecodeToolMain(int argc, char** argv);

}  // namespace tarvo
