// The SDL2 window (visible page scaled to 4:3, keyboard, mouse) and the SDL
// audio speaker (square-wave tones queued to the device).
#include "platform/sdl_display.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarvo {

namespace {

constexpr int LogicalW = 960, LogicalH = 720;
constexpr size_t KeyQueueLimit = 64;
constexpr Uint32 PumpInterval = 10;  // ms between trips to the display server
constexpr int MaxBlockScale = 8;  // most texture pixels per screen pixel, each way

// CP437 code of a Latin-1 character, 0 when CP437 has none.
uint8_t latin1ToCp437(char32_t u) {
  for (int c = 128; c < 256; ++c)
    if (cp437ToUnicode(uint8_t(c)) == u) return uint8_t(c);
  return 0;
}

class SdlDisplay : public Display {
 public:
  ~SdlDisplay() override {
    if (tex_) SDL_DestroyTexture(tex_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    win_ = SDL_CreateWindow("TARVO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, LogicalW,
                            LogicalH, SDL_WINDOW_RESIZABLE);
    if (!win_) return false;
    ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED);
    if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
    if (!ren_) return false;
    SDL_RenderSetLogicalSize(ren_, LogicalW, LogicalH);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(ren_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
      maxTexW_ = info.max_texture_width;
      maxTexH_ = info.max_texture_height;
    }
    SDL_StartTextInput();
    return true;
  }

  void present(const Screen& screen) override {
    pump();
    if (&screen == shownScreen_ && screen.changeCount() == shownCount_ && !dirty_) return;
    const bool sameScreen = &screen == shownScreen_;
    shownScreen_ = &screen;
    shownCount_ = screen.changeCount();
    bool whole = dirty_ || !sameScreen || lines_ != screen.lines() || screen.visiblePage() != shownPage_;
    dirty_ = false;
    lines_ = screen.lines();
    shownPage_ = screen.visiblePage();
    // Each screen pixel becomes a whole block of texture pixels, at least as
    // big as it is shown, so the smoothing on the way to the window only
    // softens block edges: sharp text at any window size.
    int kx = 1, ky = 1;
    blockScale(kx, ky);
    const int w = Screen::Width * kx, h = lines_ * ky;
    if (!tex_ || texW_ != w || texH_ != h) {
      if (tex_) SDL_DestroyTexture(tex_);
      tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      texW_ = w;
      texH_ = h;
      whole = true;
      if (!tex_) return;
    }
    // Only the rows whose pixels differ from the picture shown last are
    // converted and sent; a change that leaves every pixel as it was (the
    // same text written again) shows nothing new at all.
    const uint8_t* page = screen.pagePixels(screen.visiblePage());
    const size_t pageBytes = size_t(lines_) * Screen::Width;
    if (whole || shown_.size() != pageBytes) {
      shown_.assign(page, page + pageBytes);
      if (!sendRows(page, 0, lines_, kx, ky)) return;
    } else {
      bool any = false;
      for (int y = 0; y < lines_;) {
        auto differs = [&](int r) {
          return std::memcmp(page + size_t(r) * Screen::Width, shown_.data() + size_t(r) * Screen::Width,
                             Screen::Width) != 0;
        };
        if (!differs(y)) {
          ++y;
          continue;
        }
        int end = y + 1;
        while (end < lines_ && differs(end)) ++end;
        std::memcpy(shown_.data() + size_t(y) * Screen::Width, page + size_t(y) * Screen::Width,
                    size_t(end - y) * Screen::Width);
        if (!sendRows(page, y, end, kx, ky)) return;
        any = true;
        y = end;
      }
      if (!any) return;
    }
    SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
    SDL_RenderClear(ren_);
    SDL_RenderCopy(ren_, tex_, nullptr, nullptr);
    SDL_RenderPresent(ren_);
  }

  bool waitEvent(double s) override {
    int ms = static_cast<int>(s * 1000 + 0.999);
    SDL_WaitEventTimeout(nullptr, ms);  // leaves the event in the queue for pump()
    return true;
  }

  // The pass's present() has just taken in the host's events; what is
  // queued now came since.
  bool eventPending() override {
    return !keys_.empty() || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  }

  std::string inkey() override {
    pump();
    if (keys_.empty()) return "";
    std::string k = std::move(keys_.front());
    keys_.pop_front();
    return k;
  }

  bool quitRequested() const override { return quit_; }
  bool mouseReset() override { return true; }

  MouseState mouse() override {
    pump();
    MouseState m;
    int wx = 0, wy = 0;
    const Uint32 b = SDL_GetMouseState(&wx, &wy);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(ren_, wx, wy, &lx, &ly);
    m.x = std::clamp(int(lx * Screen::Width / LogicalW), 0, Screen::Width - 1);
    m.y = std::clamp(int(ly * lines_ / LogicalH), 0, lines_ - 1);
    // A click shorter than a pump interval is still seen pressed once.
    m.left = (b & SDL_BUTTON_LMASK) || leftPressed_;
    m.right = (b & SDL_BUTTON_RMASK) || rightPressed_;
    leftPressed_ = rightPressed_ = false;
    return m;
  }

  void moveMouse(int x, int y) override {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(ren_, (x + 0.5f) * LogicalW / Screen::Width,
                              (y + 0.5f) * LogicalH / lines_, &wx, &wy);
    SDL_WarpMouseInWindow(win_, wx, wy);
  }

  bool headless() const override { return false; }

 private:
  // Converts the screen rows first..end-1 into their band of the texture.
  bool sendRows(const uint8_t* page, int first, int end, int kx, int ky) {
    const int w = Screen::Width * kx;
    SDL_Rect band{0, first * ky, w, (end - first) * ky};
    void* raw = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex_, &band, &raw, &pitch) != 0) return false;
    auto row = [&](int y) {
      return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(raw) + size_t(y) * pitch);
    };
    for (int y = first; y < end; ++y) {
      const uint8_t* in = page + size_t(y) * Screen::Width;
      const int top = (y - first) * ky;
      uint32_t* out = row(top);
      for (int x = 0; x < Screen::Width; ++x) {
        const uint32_t c = 0xFF000000u | Palette[in[x] & 15];
        for (int i = 0; i < kx; ++i) *out++ = c;
      }
      for (int r = 1; r < ky; ++r) std::memcpy(row(top + r), row(top), size_t(w) * 4);
    }
    SDL_UnlockTexture(tex_);
    return true;
  }

  // How many texture pixels one screen pixel becomes across and down:
  // enough to cover the size the picture has in the window.
  void blockScale(int& kx, int& ky) const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(ren_, &sx, &sy);
    auto times = [](double shown, int size, int limit) {
      const int most = std::clamp(limit / size, 1, MaxBlockScale);
      return std::clamp(int(std::ceil(shown / size - 0.01)), 1, most);
    };
    kx = times(LogicalW * double(sx), Screen::Width, maxTexW_);
    ky = times(LogicalH * double(sy), lines_, maxTexH_);
  }

  void push(std::string k) {
    if (keys_.size() < KeyQueueLimit) keys_.push_back(std::move(k));
  }
  void pushExtended(int code) { push(extendedKey(code)); }

  // Takes in the window's events, at most once every PumpInterval ms: the
  // loop asks for keys, the mouse and the picture on every pass, and each
  // trip to the display server costs a few system calls.
  void pump() {
    const Uint32 now = SDL_GetTicks();
    if (pumped_ && now - lastPump_ < PumpInterval) return;
    pumped_ = true;
    lastPump_ = now;
    SDL_PumpEvents();
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      switch (ev.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT:
          dirty_ = true;  // exposed, resized, restored: draw again
          break;
        case SDL_RENDER_DEVICE_RESET:  // textures lost: make them anew
          if (tex_) SDL_DestroyTexture(tex_);
          tex_ = nullptr;
          dirty_ = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.button == SDL_BUTTON_LEFT) leftPressed_ = true;
          if (ev.button.button == SDL_BUTTON_RIGHT) rightPressed_ = true;
          break;
        case SDL_KEYDOWN:
          onKey(ev.key.keysym);
          break;
        case SDL_TEXTINPUT:
          onText(ev.text.text);
          break;
        default:
          break;
      }
    }
  }

  // Keys that are not plain text: the PC's control characters and the
  // two-character extended codes.
  void onKey(const SDL_Keysym& k) {
    textAfterKey_ = false;
    const bool ctrl = k.mod & KMOD_CTRL;
    const bool alt = (k.mod & KMOD_LALT) && !(k.mod & KMOD_MODE);
    const bool shift = k.mod & KMOD_SHIFT;
    SDL_Keycode sym = k.sym;
    // The keypad without Num Lock is the cursor block.
    if (!(k.mod & KMOD_NUM)) {
      switch (sym) {
        case SDLK_KP_7:
          sym = SDLK_HOME;
          break;
        case SDLK_KP_8:
          sym = SDLK_UP;
          break;
        case SDLK_KP_9:
          sym = SDLK_PAGEUP;
          break;
        case SDLK_KP_4:
          sym = SDLK_LEFT;
          break;
        case SDLK_KP_6:
          sym = SDLK_RIGHT;
          break;
        case SDLK_KP_1:
          sym = SDLK_END;
          break;
        case SDLK_KP_2:
          sym = SDLK_DOWN;
          break;
        case SDLK_KP_3:
          sym = SDLK_PAGEDOWN;
          break;
        case SDLK_KP_0:
          sym = SDLK_INSERT;
          break;
        case SDLK_KP_PERIOD:
          sym = SDLK_DELETE;
          break;
        default:
          break;
      }
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
      const int n = int(sym - SDLK_F1);
      pushExtended(alt ? 104 + n : ctrl ? 94 + n : shift ? 84 + n : scan::F1 + n);
      return;
    }
    struct Nav {
      SDL_Keycode sym;
      int plain, withCtrl;
    };
    static constexpr Nav Navigation[] = {
        {SDLK_UP, scan::Up, 141},
        {SDLK_DOWN, scan::Down, 145},
        {SDLK_LEFT, scan::Left, 115},
        {SDLK_RIGHT, scan::Right, 116},
        {SDLK_HOME, scan::Home, 119},
        {SDLK_END, scan::End, 117},
        {SDLK_PAGEUP, scan::PgUp, scan::CtrlPgUp},
        {SDLK_PAGEDOWN, scan::PgDn, scan::CtrlPgDn},
        {SDLK_INSERT, scan::Ins, 146},
        {SDLK_DELETE, scan::Del, 147},
    };
    for (const Nav& n : Navigation)
      if (sym == n.sym) {
        pushExtended(ctrl ? n.withCtrl : n.plain);
        return;
      }
    switch (sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        push(ctrl ? "\n" : "\r");
        return;
      case SDLK_ESCAPE:
        push("\x1b");
        return;
      case SDLK_BACKSPACE:
        push("\b");
        return;
      case SDLK_TAB:
        if (shift)
          pushExtended(15);
        else
          push("\t");
        return;
      default:
        break;
    }
    if (sym >= SDLK_a && sym <= SDLK_z) {
      const char letter = char('a' + (sym - SDLK_a));
      if (alt || ctrl) {
        if (alt)
          pushExtended(scan::altLetter(letter));
        else
          push(std::string(1, char(1 + (sym - SDLK_a))));
        textAfterKey_ = true;  // a text event that may follow is not a key
        return;
      }
    }
    if (alt && sym >= SDLK_0 && sym <= SDLK_9) {
      pushExtended(sym == SDLK_0 ? 129 : 120 + int(sym - SDLK_1));
      textAfterKey_ = true;
      return;
    }
    // An ordinary key: its text event carries it.
  }

  // Printable characters: ASCII as it is, Latin-1 through CP437, the rest
  // dropped.
  void onText(const char* utf8) {
    if (textAfterKey_) {
      textAfterKey_ = false;
      return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
      char32_t u = *p++;
      int extra = u < 0x80 ? 0 : u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : -1;
      if (extra < 0) continue;
      if (extra == 1) u &= 0x1F;
      if (extra == 2) u &= 0x0F;
      if (extra == 3) u &= 0x07;
      for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) u = u << 6 | (*p++ & 0x3F);
      if (extra > 0) continue;
      if (u >= 32 && u < 127)
        push(std::string(1, char(u)));
      else if (u >= 0xA0 && u <= 0xFF)
        if (uint8_t c = latin1ToCp437(u)) push(std::string(1, char(c)));
    }
  }

  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  SDL_Texture* tex_ = nullptr;  // the visible page, each pixel a block
  int texW_ = 0, texH_ = 0;
  int maxTexW_ = 4096, maxTexH_ = 4096;
  int lines_ = 350;
  const Screen* shownScreen_ = nullptr;
  uint64_t shownCount_ = 0;
  int shownPage_ = -1;
  std::vector<uint8_t> shown_;  // the page's pixels as last sent to the texture
  bool dirty_ = true;
  bool quit_ = false;
  bool textAfterKey_ = false;  // drop the text event of the key just handled
  bool leftPressed_ = false, rightPressed_ = false;  // since the last mouse()
  bool pumped_ = false;
  Uint32 lastPump_ = 0;
  std::deque<std::string> keys_;
};

// The sound device is open only while tones play: an open device keeps
// SDL's audio thread waking every buffer even in silence. A timer on SDL's
// timer thread (which sleeps while no timer is due) closes it once its queue
// has run dry; the next tone opens it again.
class SdlSpeaker : public Speaker {
 public:
  explicit SdlSpeaker(const SDL_AudioSpec& format) : core_(std::make_shared<Core>()) {
    core_->format = format;
  }
  ~SdlSpeaker() override {
    {
      std::lock_guard<std::mutex> lock(core_->mutex);
      core_->ended = true;
      core_->close();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void beep() override { tone(800, 4); }
  void tone(double freq, double ticks) override {
    if (!(ticks > 0) || !std::isfinite(ticks)) return;
    std::lock_guard<std::mutex> lock(core_->mutex);
    if (!core_->open()) return;
    const int rate = core_->format.freq;
    // No more than a minute waiting in the device queue.
    if (SDL_GetQueuedAudioSize(core_->dev) > Uint32(rate) * 2 * 60) return;
    const double seconds = std::min(ticks / 18.2, 30.0);
    const size_t n = size_t(seconds * rate);
    std::vector<int16_t> samples(n, 0);
    // 20 kHz and above is beyond hearing (the Morse sounder's silences); a
    // square wave there would only alias into audible tones.
    const bool audible = std::isfinite(freq) && freq >= 20 && freq < std::min(rate / 2.0, 20000.0);
    if (audible) {
      const double step = freq / rate;
      for (size_t i = 0; i < n; ++i) {
        samples[i] = phase_ < 0.5 ? Amplitude : -Amplitude;
        phase_ += step;
        if (phase_ >= 1) phase_ -= std::floor(phase_);
      }
    }
    if (n) SDL_QueueAudio(core_->dev, samples.data(), Uint32(n * sizeof(int16_t)));
    if (!core_->timerDue) {
      // The timer holds its own share of the core, so it may outlive the speaker.
      auto* share = new std::shared_ptr<Core>(core_);
      if (SDL_AddTimer(core_->msToDry(), &SdlSpeaker::closeWhenDry, share) != 0)
        core_->timerDue = true;
      else
        delete share;
    }
  }

 private:
  struct Core {
    std::mutex mutex;
    SDL_AudioSpec format{};  // as the device gave it at start-up
    SDL_AudioDeviceID dev = 0;
    bool timerDue = false;
    bool ended = false;  // the speaker is gone

    bool open() {
      if (dev || ended) return dev != 0;
      SDL_AudioSpec have{};
      dev = SDL_OpenAudioDevice(nullptr, 0, &format, &have, 0);
      if (dev) SDL_PauseAudioDevice(dev, 0);
      return dev != 0;
    }
    void close() {
      if (dev) SDL_CloseAudioDevice(dev);
      dev = 0;
    }
    // Until the queue has played, and a little more for the device's buffer.
    Uint32 msToDry() const {
      const Uint32 queued = dev ? SDL_GetQueuedAudioSize(dev) : 0;
      return Uint32(uint64_t(queued) * 1000 / (uint64_t(format.freq) * 2)) + 300;
    }
  };

  static Uint32 closeWhenDry(Uint32, void* param) {
    auto* share = static_cast<std::shared_ptr<Core>*>(param);
    Core& core = **share;
    Uint32 again = 0;
    {
      std::lock_guard<std::mutex> lock(core.mutex);
      if (!core.ended && core.dev && SDL_GetQueuedAudioSize(core.dev) > 0) {
        again = core.msToDry();
      } else {
        core.close();
        core.timerDue = false;
      }
    }
    if (!again) delete share;
    return again;
  }

  static constexpr int16_t Amplitude = 5000;
  std::shared_ptr<Core> core_;
  double phase_ = 0;
};

// Standard error sent to /dev/null while SDL probes its drivers: the sound
// and display libraries under it print their own complaints there when a
// machine has no sound card or no display, and TARVO says it in one line.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, 2);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::unique_ptr<Display> makeSdlDisplay() {
  // No display server named and no driver asked for: nothing to probe.
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) return nullptr;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  }
  // Without a display server SDL falls back to drivers that show nothing;
  // those count as no display unless asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto d = std::make_unique<SdlDisplay>();
  if (!d->open()) return nullptr;  // the destructor releases the subsystem
  return d;
}

std::unique_ptr<Speaker> makeSdlSpeaker() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioDeviceID dev =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // There is a device; it is opened again (at the rate it gave) for each run of tones.
  SDL_CloseAudioDevice(dev);
  if (have.freq > 0) want.freq = have.freq;
  return std::make_unique<SdlSpeaker>(want);
}

}  // namespace tarvo
