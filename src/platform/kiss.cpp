// KISS framing and the AX.25 UI frame <-> monitor line converters.
#include "platform/kiss.h"

namespace tarvo {

namespace {

constexpr size_t AddressLength = 7;
constexpr int MaxDigipeaters = 8;
constexpr unsigned char UiControl = 0x03;
constexpr unsigned char PollFinal = 0x10;
constexpr unsigned char NoLayer3 = 0xF0;
constexpr unsigned char LastAddress = 0x01;  // extension bit of the SSID byte
constexpr unsigned char Repeated = 0x80;     // H bit of a digipeater, C bit otherwise
constexpr unsigned char Reserved = 0x60;     // the two reserved SSID bits, set

bool callCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "N0CALL-7" from the 7 bytes of an address; empty when a character is bad
// or a blank stands before a letter.
std::string addressText(std::string_view a) {
  std::string call;
  bool blank = false;
  for (size_t k = 0; k < 6; ++k) {
    unsigned char b = static_cast<unsigned char>(a[k]);
    if (b & 1) return "";  // the extension bit is only set in the SSID byte
    char c = static_cast<char>(b >> 1);
    if (c == ' ') {
      blank = true;
      continue;
    }
    if (blank || !callCharacter(c)) return "";
    call += c;
  }
  if (call.empty()) return "";
  int ssid = (static_cast<unsigned char>(a[6]) >> 1) & 0x0F;
  if (ssid != 0) call += "-" + std::to_string(ssid);
  return call;
}

// The 7 bytes of an address "CALL" or "CALL-SSID"; false when malformed.
bool appendAddress(std::string& out, std::string_view text, unsigned char flags) {
  std::string_view call = text;
  int ssid = 0;
  size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    call = text.substr(0, dash);
    std::string_view digits = text.substr(dash + 1);
    if (digits.empty() || digits.size() > 2) return false;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      ssid = ssid * 10 + (c - '0');
    }
    if (ssid > 15) return false;
  }
  if (call.empty() || call.size() > 6) return false;
  for (size_t k = 0; k < 6; ++k) {
    char c = k < call.size() ? call[k] : ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != ' ' && !callCharacter(c)) return false;
    out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  }
  out += static_cast<char>(Reserved | (ssid << 1) | flags);
  return true;
}

}  // namespace

std::string KissEncode(std::string_view frame, int port) {
  std::string out;
  out.reserve(frame.size() + 8);
  auto escaped = [&out](char c) {
    if (c == kiss::Fend) {
      out += kiss::Fesc;
      out += kiss::Tfend;
    } else if (c == kiss::Fesc) {
      out += kiss::Fesc;
      out += kiss::Tfesc;
    } else {
      out += c;
    }
  };
  out += kiss::Fend;
  // A data frame on that port; port 12's type byte is FEND itself.
  escaped(static_cast<char>((port & 0x0F) << 4));
  for (char c : frame) escaped(c);
  out += kiss::Fend;
  return out;
}

void KissDecoder::reset() {
  inFrame_ = false;
  escape_ = false;
  overlong_ = false;
  frame_.clear();
}

std::vector<KissFrame> KissDecoder::feed(std::string_view bytes) {
  std::vector<KissFrame> out;
  for (char c : bytes) {
    if (c == kiss::Fend) {
      if (inFrame_ && overlong_) {
        ++dropped_;
      } else if (inFrame_ && frame_.size() > 1) {
        unsigned char type = static_cast<unsigned char>(frame_[0]);
        if ((type & 0x0F) == 0) out.push_back(KissFrame{type >> 4, frame_.substr(1)});
      }
      // Every FEND may also open the next frame.
      inFrame_ = true;
      escape_ = false;
      overlong_ = false;
      frame_.clear();
      continue;
    }
    if (!inFrame_ || overlong_) continue;
    if (escape_) {
      escape_ = false;
      // Anything else after FESC is a protocol error: the byte is kept.
      if (c == kiss::Tfend) c = kiss::Fend;
      else if (c == kiss::Tfesc) c = kiss::Fesc;
    } else if (c == kiss::Fesc) {
      escape_ = true;
      continue;
    }
    if (frame_.size() >= Ax25FrameLimit + 1) {
      overlong_ = true;
      frame_.clear();
      continue;
    }
    frame_ += c;
  }
  return out;
}

MonitorLine FrameToMonitorLine(std::string_view frame) {
  MonitorLine result;
  // The addresses: destination, source, then up to 8 digipeaters; the last
  // has the extension bit set.
  std::vector<std::string_view> addresses;
  size_t at = 0;
  for (;;) {
    if (frame.size() < at + AddressLength) return result;  // Short
    std::string_view a = frame.substr(at, AddressLength);
    addresses.push_back(a);
    at += AddressLength;
    if (static_cast<unsigned char>(a[6]) & LastAddress) break;
    if (addresses.size() == 2 + MaxDigipeaters) {
      result.fate = FrameFate::BadAddress;
      return result;
    }
  }
  if (addresses.size() < 2) {
    result.fate = FrameFate::BadAddress;
    return result;
  }
  if (frame.size() < at + 1) return result;  // Short
  unsigned char control = static_cast<unsigned char>(frame[at]);
  if ((control & ~PollFinal) != UiControl) {
    result.fate = FrameFate::NotUi;
    return result;
  }
  if (frame.size() < at + 2) return result;  // Short: a UI frame has its PID
  std::string_view info = frame.substr(at + 2);

  std::vector<std::string> calls;
  for (std::string_view a : addresses) {
    calls.push_back(addressText(a));
    if (calls.back().empty()) {
      result.fate = FrameFate::BadAddress;
      return result;
    }
  }
  size_t lastRepeated = 0;  // index of the last digipeater with its H bit, 0 when none
  for (size_t k = 2; k < addresses.size(); ++k)
    if (static_cast<unsigned char>(addresses[k][6]) & Repeated) lastRepeated = k;

  std::string line = calls[1] + ">" + calls[0];
  for (size_t k = 2; k < calls.size(); ++k) {
    line += "," + calls[k];
    if (k == lastRepeated) line += "*";
  }
  line += ":";
  size_t end = info.find_first_of("\r\n");
  line += info.substr(0, end);
  result.fate = FrameFate::Line;
  result.line = std::move(line);
  return result;
}

std::optional<std::string> UiFrame(std::string_view source, std::string_view destination,
                                   std::string_view path, std::string_view info) {
  std::vector<std::string_view> digis;
  while (!path.empty()) {
    size_t comma = path.find(',');
    std::string_view d = path.substr(0, comma);
    if (!d.empty()) digis.push_back(d);
    path = comma == std::string_view::npos ? std::string_view{} : path.substr(comma + 1);
  }
  if (digis.size() > MaxDigipeaters) return std::nullopt;
  std::string out;
  // A command frame: C bit set in the destination, clear in the source.
  if (!appendAddress(out, destination, Repeated)) return std::nullopt;
  if (!appendAddress(out, source, digis.empty() ? LastAddress : 0)) return std::nullopt;
  for (size_t k = 0; k < digis.size(); ++k)
    if (!appendAddress(out, digis[k], k + 1 == digis.size() ? LastAddress : 0)) return std::nullopt;
  out += static_cast<char>(UiControl);
  out += static_cast<char>(NoLayer3);
  out.append(info);
  return out;
}

}  // namespace tarvo
