// Error numbers the machine services raise, and the sink they raise them to.
#pragma once

namespace tarvo {

enum ErrorNumber : int {
  ErrSyntax = 2,
  ErrIllegalFunction = 5,
  ErrOutOfMemory = 7,
  ErrDeviceTimeout = 24,
  ErrDeviceFault = 25,
  ErrOutOfPaper = 27,
  ErrBadFileNumber = 52,
  ErrFileNotFound = 53,
  ErrDeviceIO = 57,
  ErrPastEnd = 62,
  ErrBadFileName = 64,
  ErrBufferOverflow = 69,
  ErrPathNotFound = 76,
};

// Receives every error a service raises. For the errors that let the caller
// go on, raise returns and the service hands back an empty result; for the
// others it does not return (the station's trap unwinds to the main loop).
// A true result asks the service to retry the failing operation once more.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual bool raise(int number) = 0;
};

// A sink that only remembers the last number; used where no trap is armed.
class RecordingErrorSink : public ErrorSink {
 public:
  bool raise(int number) override {
    last = number;
    ++count;
    return false;
  }
  int last = 0;
  int count = 0;
};

}  // namespace tarvo
