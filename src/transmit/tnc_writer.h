// The one writer of lines to the TNC on channel 1, and the pacing wait that
// spaces consecutive writes.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

// A text as it may go to the TNC inside a line: without any control byte
// (below 32, or 127), so that nothing a station heard, repeated back, can
// break the TNC into command mode or end a line early. removed counts what
// was taken out. Every link kind uses the same rule.
std::string TncSafeText(std::string_view text, long& removed);

// Writes text to channel 1 through TncSafeText, then CR when asked; the
// bytes taken out are counted in st.tncBytesRemoved. Every line and line
// part for the TNC goes through here; only the deliberate break into
// command mode is written apart.
void WriteTncText(State& st, std::string_view text, bool carriageReturn = false);

// Control-C: the byte that puts the TNC into command mode, written apart
// from the text lines.
constexpr char TncBreakCharacter = '\x03';

// The longest line the TNC takes in one piece (its line buffer holds 256
// bytes with the CR). A longer line would go out cut, or as two packets.
constexpr int LongestTncLine = 255;

// Whether text fits the TNC's line; when it does not, the prompt line says
// so and nothing may be written.
bool FitsTncLine(State& st, const std::string& text);

// Writes text + CR to channel 1 (through WriteTncText), then waits
// PacingDelay(0.05). A line longer than LongestTncLine is refused
// (FitsTncLine), never written cut.
void WriteTncLine(State& st, const std::string& text);

// The wait a request of seconds stands for on this TNC: a request of 0.1 s
// or less is stretched by 8 at 1200 baud or less, by 4 at 2400 baud and by 2
// at other rates, and twice more for TNC type codes 8 and above.
double PacingSeconds(const State& st, double seconds);

// Waits PacingSeconds(seconds) on the clock. When the clock falls below the
// start (midnight), the count starts again from the new reading. No wait
// when channel 1's device answers at once (a KISS or APRS-IS link).
void PacingDelay(State& st, double seconds);

void SendToTnc(State& st, int kind, const std::string& text);

}  // namespace tarvo
