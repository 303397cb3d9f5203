// The terminal bell as the speaker of last resort.
#include "platform/speaker.h"

#include <unistd.h>

namespace tarvo {

void BellSpeaker::beep() {
  // Only a terminal has a bell; a redirected output gets no stray byte.
  if (::isatty(1)) (void)!::write(1, "\a", 1);
}

}  // namespace tarvo
