// The SDL2 window, keyboard, mouse and audio backends. The SDL library is
// loaded when the first of them opens, not at the program's start.
#pragma once

#include <memory>
#include <string>
#include <vector>
#include <cstdint>

#include "platform/display.h"
#include "platform/speaker.h"

namespace tarvo {

inline constexpr const char* SdlLibrary = "libSDL2-2.0.so.0";

// A window showing the visible page scaled to 4:3 (resizable), with the
// keyboard in the PC's codes (extended keys as NUL + scan code) and the mouse
// in screen pixels; null when no display can be opened (no X or Wayland
// server; SDL's invisible fallback drivers count as none unless
// SDL_VIDEODRIVER names them; and when the library cannot be loaded, which
// it says on standard error).
std::unique_ptr<Display> makeSdlDisplay(const char* library = SdlLibrary);
// The picture an SDL window holds (what the display server was last sent),
// for checking the drawing; false for any other display.
bool sdlWindowPicture(const Display& display, std::vector<uint32_t>& pixels, int& w, int& h);
// Tones through SDL audio; null when no audio device opens.
std::unique_ptr<Speaker> makeSdlSpeaker(const char* library = SdlLibrary);
// Whether the library loads with every SDL function the backends call;
// when not, why (the loader's reason, or the first function missing).
bool sdlLibraryLoads(const char* library, std::string& why);

}  // namespace tarvo
