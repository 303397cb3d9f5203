// What a reader of backup lines knows while it applies the lines of one file
// or of one modem call (the remote station sends the same lines).
#pragma once

#include <string>
#include <vector>

namespace tarvo {

struct BackupReading {
  bool mergeAllowed = true;  // the hourly, message and event lines are taken
  bool ownFile = false;      // the file is the station's own (messages taken)
  bool ended = false;        // an "e," line was read
  int lineNumber = 0;        // of the line being applied, from 1
  int firstBad = 0;          // the first line that was skipped as damaged, 0 none
  std::string firstBadText;
  int stationLines = 0;      // "p," lines of this file seen so far
  int messageLines = 0;      // message lines taken
  std::vector<std::string> headers;  // "d," lines waiting for their records
};

}  // namespace tarvo
