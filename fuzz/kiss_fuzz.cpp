// libFuzzer target over the KISS link: each input is the bytes a KISS TNC
// sends, fed to the frame decoder in pieces (the first byte sets their size)
// and each data frame turned into its monitor line. It aborts when a frame
// is longer than the decoder takes, when pieces give other frames than the
// whole stream, when a frame does not come back the same through its own
// encoding, or when a monitor line holds a line end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/kiss.h"

namespace {

bool sameFrames(const std::vector<tarvo::KissFrame>& a, const std::vector<tarvo::KissFrame>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k].port != b[k].port || a[k].data != b[k].data) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] % 17 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  tarvo::KissDecoder whole;
  const std::vector<tarvo::KissFrame> frames = whole.feed(bytes);

  tarvo::KissDecoder pieces;
  std::vector<tarvo::KissFrame> again;
  for (size_t at = 0; at < bytes.size(); at += piece)
    for (tarvo::KissFrame& f : pieces.feed(bytes.substr(at, piece))) again.push_back(std::move(f));
  if (!sameFrames(frames, again)) tarvo::fuzz::fail("the stream in pieces gave other frames", bytes);
  if (whole.dropped() != pieces.dropped()) tarvo::fuzz::fail("the stream in pieces dropped other frames", bytes);

  for (const tarvo::KissFrame& f : frames) {
    if (f.data.size() > tarvo::Ax25FrameLimit) tarvo::fuzz::fail("a frame over the limit", f.data);
    if (f.port < 0 || f.port > 15) tarvo::fuzz::fail("a port outside 0-15", f.data);
    tarvo::KissDecoder back;
    if (!sameFrames(back.feed(tarvo::KissEncode(f.data, f.port)), {f}))
      tarvo::fuzz::fail("a frame changed through its own encoding", f.data);
    const tarvo::MonitorLine m = tarvo::FrameToMonitorLine(f.data);
    if (m.fate != tarvo::FrameFate::Line) {
      if (!m.line.empty()) tarvo::fuzz::fail("a dropped frame gave a line", f.data);
      continue;
    }
    if (m.line.find_first_of("\r\n") != std::string::npos) tarvo::fuzz::fail("a line end inside a monitor line", f.data);
    if (m.line.find('>') == std::string::npos || m.line.find(':') == std::string::npos)
      tarvo::fuzz::fail("a monitor line without its header", f.data);
  }
  return 0;
}
