// KISS framing and AX.25 UI frames, the way a KISS TNC (Dire Wolf, or a
// hardware TNC in KISS mode) speaks: pure converters between the bytes on
// such a link and the monitor lines and converse lines of a text-mode TNC.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

namespace kiss {
constexpr char Fend = '\xC0';   // frame end
constexpr char Fesc = '\xDB';   // escape
constexpr char Tfend = '\xDC';  // escaped FEND
constexpr char Tfesc = '\xDD';  // escaped FESC
}  // namespace kiss

// The longest AX.25 frame taken (no FCS): ten addresses of 7 bytes, the
// control and PID bytes and 256 information bytes.
constexpr size_t Ax25FrameLimit = 10 * 7 + 2 + 256;

// One data frame of a KISS link: the radio port (0-15) and the AX.25 bytes.
struct KissFrame {
  int port = 0;
  std::string data;
};

// A data frame as sent on the link: FEND, the type byte (port, data), the
// frame with FEND and FESC escaped, FEND.
std::string KissEncode(std::string_view frame, int port = 0);

// Reassembles KISS frames from the bytes of a link in any pieces. Bytes
// before the first FEND are skipped; frames other than data frames (the
// parameter commands) are ignored; a frame longer than Ax25FrameLimit is
// dropped whole and counted.
class KissDecoder {
 public:
  // The data frames completed by these bytes, in order.
  std::vector<KissFrame> feed(std::string_view bytes);
  // Starts again as on a fresh link (the partial frame is dropped).
  void reset();
  int dropped() const { return dropped_; }

 private:
  bool inFrame_ = false;
  bool escape_ = false;
  bool overlong_ = false;
  std::string frame_;  // type byte and the unescaped frame so far
  int dropped_ = 0;
};

// What became of one AX.25 frame on the way to a monitor line.
enum class FrameFate { Line, NotUi, BadAddress, Short };

struct MonitorLine {
  FrameFate fate = FrameFate::Short;
  std::string line;  // "SRC>DEST,DIGI1,DIGI2*:info" when fate is Line
};

// The monitor line a text-mode TNC prints for a UI frame: SSIDs shown when
// not 0, a "*" after the last digipeater that has repeated it, the info
// bytes as they are up to the first CR or LF. Frames that are not UI frames
// and frames whose addresses hold anything but A-Z, 0-9 and trailing blanks
// give no line.
MonitorLine FrameToMonitorLine(std::string_view frame);

// The UI frame (PID F0, no layer 3) for a converse line: from source to
// destination via the digipeaters of path ("WIDE1-1,WIDE2-1" or ""), none
// repeated yet. Empty when a call is not 1-6 letters and digits with an
// SSID of 0-15, or there are more than 8 digipeaters.
std::optional<std::string> UiFrame(std::string_view source, std::string_view destination,
                                   std::string_view path, std::string_view info);

}  // namespace tarvo
