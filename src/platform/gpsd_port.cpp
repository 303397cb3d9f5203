// The gpsd port kind: NMEA watch mode over a TCP connection.
#include "platform/gpsd_port.h"

#include <string>
#include <string_view>

namespace tarvo {

namespace {

constexpr size_t LongestLine = 4096;  // a line without an end is dropped here

class GpsdDevice : public SerialDevice {
 public:
  explicit GpsdDevice(std::unique_ptr<SerialDevice> connection) : conn_(std::move(connection)) {
    conn_->write("?WATCH={\"enable\":true,\"nmea\":true};\n");
  }
  int waiting() override {
    pull();
    return static_cast<int>(ready_.size());
  }
  std::string read(int n) override {
    pull();
    if (n <= 0) return "";
    std::string out = ready_.substr(0, static_cast<size_t>(n));
    ready_.erase(0, out.size());
    return out;
  }
  void write(std::string_view) override {}
  bool alive() const override { return conn_->alive(); }

 private:
  // Moves whole lines from the connection: sentences to the reader, gpsd's
  // JSON reports (lines beginning "{") away.
  void pull() {
    int n = conn_->waiting();
    if (n > 0) partial_ += conn_->read(n);
    size_t end;
    while ((end = partial_.find('\n')) != std::string::npos) {
      std::string line = partial_.substr(0, end);
      partial_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '{') ready_ += line + "\r\n";
    }
    if (partial_.size() > LongestLine) partial_.clear();
  }
  std::unique_ptr<SerialDevice> conn_;
  std::string partial_;
  std::string ready_;
};

}  // namespace

std::unique_ptr<SerialDevice> makeGpsdDevice(std::unique_ptr<SerialDevice> connection) {
  if (!connection) return nullptr;
  return std::make_unique<GpsdDevice>(std::move(connection));
}

}  // namespace tarvo
