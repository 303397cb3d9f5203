// The SDL2 window, keyboard, mouse and audio backends.
#pragma once

#include <memory>

#include "platform/display.h"
#include "platform/speaker.h"

namespace tarvo {

// A window showing the visible page scaled to 4:3 (resizable), with the
// keyboard in the PC's codes (extended keys as NUL + scan code) and the mouse
// in screen pixels; null when no display can be opened (no X or Wayland
// server; SDL's invisible fallback drivers count as none unless
// SDL_VIDEODRIVER names them).
std::unique_ptr<Display> makeSdlDisplay();
// Tones through SDL audio; null when no audio device opens.
std::unique_ptr<Speaker> makeSdlSpeaker();

}  // namespace tarvo
