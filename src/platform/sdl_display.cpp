// The SDL2 window (visible page scaled to 4:3, keyboard, mouse) and the SDL
// audio speaker (square-wave tones queued to the device). The SDL library is
// loaded at run time, when a window or the speaker is first opened: linked
// to the program it would load its fifty-odd libraries at every start, also
// of the runs that never open a window.
#include "platform/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>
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

// The SDL functions the window and the speaker call, found in the library
// when it is loaded.
#define TARVO_SDL_FUNCTIONS(X)                                                                 \
  X(InitSubSystem) X(QuitSubSystem) X(SetHint) X(GetCurrentVideoDriver) X(GetTicks)            \
  X(CreateWindow) X(DestroyWindow) X(GetWindowWMInfo) X(GetWindowSurface)                       \
  X(UpdateWindowSurface) X(UpdateWindowSurfaceRects) X(WarpMouseInWindow) X(StartTextInput)     \
  X(StopTextInput) X(PumpEvents) X(PeepEvents) X(WaitEventTimeout) X(GetMouseState)             \
  X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(QueueAudio)                      \
  X(GetQueuedAudioSize) X(AddTimer)

struct SdlApi {
#define TARVO_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  TARVO_SDL_FUNCTIONS(TARVO_SDL_MEMBER)
#undef TARVO_SDL_MEMBER
};

namespace {

// The library stays loaded to the end of the process once it has loaded
// (SDL's own threads may run until then); only a library that lacked a
// function is let go again.
std::shared_ptr<const SdlApi> loadSdl(const char* file, std::string& why) {
  void* lib = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = ::dlerror();
    why = e ? e : std::string(file) + ": cannot be loaded";
    return nullptr;
  }
  auto api = std::make_shared<SdlApi>();
  const char* missing = nullptr;
#define TARVO_SDL_FIND(name)                                                          \
  if (!missing) {                                                                     \
    api->name = reinterpret_cast<decltype(api->name)>(::dlsym(lib, "SDL_" #name));    \
    if (!api->name) missing = "SDL_" #name;                                           \
  }
  TARVO_SDL_FUNCTIONS(TARVO_SDL_FIND)
#undef TARVO_SDL_FIND
  if (missing) {
    why = std::string(file) + " has no " + missing;
    ::dlclose(lib);
    return nullptr;
  }
  return api;
}

constexpr int LogicalW = 960, LogicalH = 720;
constexpr size_t KeyQueueLimit = 64;
constexpr Uint32 PumpInterval = 10;  // ms between trips to the display server

// CP437 code of a Latin-1 character, 0 when CP437 has none.
uint8_t latin1ToCp437(char32_t u) {
  for (int c = 128; c < 256; ++c)
    if (cp437ToUnicode(uint8_t(c)) == u) return uint8_t(c);
  return 0;
}

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(std::shared_ptr<const SdlApi> sdl) : sdl_(std::move(sdl)) {}
  ~SdlDisplay() override {
    if (win_) sdl_->DestroyWindow(win_);
    sdl_->StopTextInput();
    sdl_->QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open() {
    // On X11 the window's pixels go to the server as shared-memory images
    // of just the rectangles that changed; SDL would otherwise put them in
    // a GL texture and draw the whole window for every change.
    const char* driver = sdl_->GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
      sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    win_ = sdl_->CreateWindow("TARVO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, LogicalW,
                              LogicalH, SDL_WINDOW_RESIZABLE);
    if (!win_) return false;
    if (!takeSurface()) return false;
    sdl_->StartTextInput();
    eventHandle_ = connectionHandle();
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
    // Only the rows whose pixels differ from the picture shown last are
    // drawn and sent; a change that leaves every pixel as it was (the same
    // text written again) shows nothing new at all.
    const uint8_t* page = screen.pagePixels(screen.visiblePage());
    const size_t pageBytes = size_t(lines_) * Screen::Width;
    if (whole || shown_.size() != pageBytes) {
      shown_.assign(page, page + pageBytes);
      if (!takeSurface()) return;
      for (int y = 0; y < surface_->h; ++y)
        std::memset(static_cast<uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch, 0,
                    size_t(surface_->w) * 4);
      drawRows(page, 0, lines_, 0, Screen::Width - 1);
      sdl_->UpdateWindowSurface(win_);
      talkedSincePump_ = true;
      return;
    }
    std::vector<SDL_Rect> bands;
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
      // Within the band, only the columns from the first to the last pixel
      // that changed (a symbol plotted, a word of the foot line).
      int x0 = Screen::Width, x1 = -1;
      for (int r = y; r < end; ++r) {
        const uint8_t* now = page + size_t(r) * Screen::Width;
        const uint8_t* was = shown_.data() + size_t(r) * Screen::Width;
        int a = 0, b = Screen::Width - 1;
        while (a < x0 && now[a] == was[a]) ++a;
        while (b > x1 && now[b] == was[b]) --b;
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
      }
      std::memcpy(shown_.data() + size_t(y) * Screen::Width, page + size_t(y) * Screen::Width,
                  size_t(end - y) * Screen::Width);
      SDL_Rect band = drawRows(page, y, end, x0, x1);
      if (band.h > 0 && band.w > 0) bands.push_back(band);
      y = end;
    }
    if (!bands.empty()) {
      sdl_->UpdateWindowSurfaceRects(win_, bands.data(), int(bands.size()));
      talkedSincePump_ = true;
    }
  }

  // The window's picture as drawn so far, one 0xRRGGBB word a pixel.
  bool picture(std::vector<uint32_t>& out, int& w, int& h) const {
    if (!surface_) return false;
    w = surface_->w;
    h = surface_->h;
    out.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                          size_t(y) * surface_->pitch);
      for (int x = 0; x < w; ++x) out[size_t(y) * size_t(w) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    return true;
  }

  bool waitEvent(double s) override {
    int ms = static_cast<int>(s * 1000 + 0.999);
    sdl_->WaitEventTimeout(nullptr, ms);  // leaves the event in the queue for pump()
    return true;
  }

  // Every event the server has sent must be read off the connection (and
  // the last picture's requests sent) before a wait on it, so that it turns
  // readable again only with a new one. Only the pump reads it, and drawing
  // and moving the pointer (which wait for the server's answers); when
  // neither came after the last pump, what came since is still unread.
  bool takeEvents(int& handle) override {
    handle = eventHandle_;
    if (talkedSincePump_ || handle < 0) pump(true);
    const bool came = unseen_;
    unseen_ = false;
    return came || !keys_.empty() || dirty_ || quit_;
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
    const Uint32 b = sdl_->GetMouseState(&wx, &wy);
    m.x = std::clamp(int(int64_t(wx - pictureX_) * Screen::Width / std::max(pictureW_, 1)), 0,
                     Screen::Width - 1);
    m.y = std::clamp(int(int64_t(wy - pictureY_) * lines_ / std::max(pictureH_, 1)), 0, lines_ - 1);
    // A click shorter than a pump interval is still seen pressed once.
    m.left = (b & SDL_BUTTON_LMASK) || leftPressed_;
    m.right = (b & SDL_BUTTON_RMASK) || rightPressed_;
    leftPressed_ = rightPressed_ = false;
    return m;
  }

  void moveMouse(int x, int y) override {
    const int wx = pictureX_ + int((x + 0.5) * pictureW_ / Screen::Width);
    const int wy = pictureY_ + int((y + 0.5) * pictureH_ / lines_);
    sdl_->WarpMouseInWindow(win_, wx, wy);
    talkedSincePump_ = true;
  }

  bool headless() const override { return false; }

 private:
  // The window's pixels as they are now (a resize gives new ones), and the
  // place of the 4:3 picture in them with, for each of its columns and
  // rows, the screen pixel it starts in.
  bool takeSurface() {
    surface_ = sdl_->GetWindowSurface(win_);
    if (!surface_ || surface_->format->BytesPerPixel != 4) return false;
    const int w = surface_->w, h = surface_->h;
    pictureW_ = std::min(w, h * 4 / 3);
    pictureH_ = pictureW_ * 3 / 4;
    pictureX_ = (w - pictureW_) / 2;
    pictureY_ = (h - pictureH_) / 2;
    spans(cols_, pictureW_, Screen::Width);
    spans(rows_, pictureH_, lines_);
    const SDL_PixelFormat& f = *surface_->format;
    plainRgb_ = f.Rshift == 16 && f.Gshift == 8 && f.Bshift == 0;
    return true;
  }

  // Each window pixel of n along a line of `size` screen pixels covers a
  // stretch of the screen: it takes the colour of the pixel that stretch
  // starts in, blended with the next one by the share of the stretch that
  // lies in it. Text stays sharp at any size; only edges soften.
  struct Span {
    int first;
    int next;  // 0..256, the share of the next screen pixel
  };
  static void spans(std::vector<Span>& out, int n, int size) {
    out.resize(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
      const int64_t from = int64_t(i) * size, to = int64_t(i + 1) * size;  // in 1/n screen pixels
      const int first = int(from / n);
      const int64_t edge = int64_t(first + 1) * n;
      const int share = to > edge ? int((to - edge) * 256 / (to - from)) : 0;
      out[size_t(i)] = {std::min(first, size - 1), first + 1 < size ? share : 0};
    }
  }

  static uint32_t blend(uint32_t a, uint32_t b, int share) {
    if (share == 0 || a == b) return a;
    const uint32_t rb = ((a & 0xFF00FF) * uint32_t(256 - share) + (b & 0xFF00FF) * uint32_t(share)) >> 8;
    const uint32_t g = ((a & 0x00FF00) * uint32_t(256 - share) + (b & 0x00FF00) * uint32_t(share)) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
  }

  // Draws the window pixels that show screen rows first..end-1 and columns
  // x0..x1; the rectangle they fill.
  SDL_Rect drawRows(const uint8_t* page, int first, int end, int x0, int x1) {
    int top = 0;
    while (top < pictureH_ && rows_[size_t(top)].first + (rows_[size_t(top)].next ? 1 : 0) < first) ++top;
    int bottom = top;
    while (bottom < pictureH_ && rows_[size_t(bottom)].first < end) ++bottom;
    int left = 0;
    while (left < pictureW_ && cols_[size_t(left)].first + (cols_[size_t(left)].next ? 1 : 0) < x0) ++left;
    int right = left;
    while (right < pictureW_ && cols_[size_t(right)].first <= x1) ++right;
    const SDL_PixelFormat& f = *surface_->format;
    for (int oy = top; oy < bottom; ++oy) {
      const Span r = rows_[size_t(oy)];
      const uint8_t* upper = page + size_t(r.first) * Screen::Width;
      const uint8_t* lower = r.next ? upper + Screen::Width : upper;
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                              size_t(pictureY_ + oy) * surface_->pitch) +
                  pictureX_;
      for (int ox = left; ox < right; ++ox) {
        const Span c = cols_[size_t(ox)];
        const int beside = c.next ? c.first + 1 : c.first;
        const uint32_t above = blend(Palette[upper[c.first] & 15], Palette[upper[beside] & 15], c.next);
        const uint32_t below = blend(Palette[lower[c.first] & 15], Palette[lower[beside] & 15], c.next);
        const uint32_t rgb = blend(above, below, r.next);
        out[ox] = plainRgb_ ? (rgb | f.Amask)
                            : ((rgb >> 16 & 0xFF) << f.Rshift | (rgb >> 8 & 0xFF) << f.Gshift |
                               (rgb & 0xFF) << f.Bshift | f.Amask);
      }
    }
    return SDL_Rect{pictureX_ + left, pictureY_ + top, right - left, bottom - top};
  }

  void push(std::string k) {
    if (keys_.size() < KeyQueueLimit) keys_.push_back(std::move(k));
  }
  void pushExtended(int code) { push(extendedKey(code)); }

  // Takes in the window's events, at most once every PumpInterval ms unless
  // now: the loop asks for keys, the mouse and the picture on every pass,
  // and each trip to the display server costs a few system calls. True
  // when any event came.
  bool pump(bool now = false) {
    const Uint32 ticks = sdl_->GetTicks();
    if (!now && pumped_ && ticks - lastPump_ < PumpInterval) return false;
    pumped_ = true;
    lastPump_ = ticks;
    sdl_->PumpEvents();
    talkedSincePump_ = false;
    bool came = false;
    SDL_Event ev;
    while (sdl_->PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      came = true;
      switch (ev.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT:
          dirty_ = true;  // exposed, resized, restored: draw again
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
    unseen_ = unseen_ || came;
    return came;
  }

  // The descriptor of the connection to an X server; -1 under other
  // drivers (Wayland's needs its own reading protocol around a wait).
  int connectionHandle() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdl_->GetWindowWMInfo(win_, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
      return -1;
    return ConnectionNumber(info.info.x11.display);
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

  std::shared_ptr<const SdlApi> sdl_;
  int eventHandle_ = -1;  // readable when the server has sent events
  SDL_Window* win_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's pixels, owned by SDL
  bool plainRgb_ = true;            // its pixels are 0x..RRGGBB
  int pictureX_ = 0, pictureY_ = 0, pictureW_ = 1, pictureH_ = 1;
  std::vector<Span> cols_, rows_;
  int lines_ = 350;
  const Screen* shownScreen_ = nullptr;
  uint64_t shownCount_ = 0;
  int shownPage_ = -1;
  std::vector<uint8_t> shown_;  // the page's pixels as last drawn
  bool dirty_ = true;
  bool quit_ = false;
  bool textAfterKey_ = false;  // drop the text event of the key just handled
  bool leftPressed_ = false, rightPressed_ = false;  // since the last mouse()
  bool pumped_ = false;
  bool talkedSincePump_ = true;  // the server was spoken to after the last pump
  bool unseen_ = false;          // events came that no idle wait has seen
  Uint32 lastPump_ = 0;
  std::deque<std::string> keys_;
};

// The sound device is open only while tones play: an open device keeps
// SDL's audio thread waking every buffer even in silence. A timer on SDL's
// timer thread (which sleeps while no timer is due) closes it once its queue
// has run dry; the next tone opens it again.
class SdlSpeaker : public Speaker {
 public:
  SdlSpeaker(std::shared_ptr<const SdlApi> sdl, const SDL_AudioSpec& format)
      : sdl_(sdl), core_(std::make_shared<Core>()) {
    core_->sdl = std::move(sdl);
    core_->format = format;
  }
  ~SdlSpeaker() override {
    {
      std::lock_guard<std::mutex> lock(core_->mutex);
      core_->ended = true;
      core_->close();
    }
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
  }
  void beep() override { tone(800, 4); }
  void tone(double freq, double ticks) override {
    if (!(ticks > 0) || !std::isfinite(ticks)) return;
    std::lock_guard<std::mutex> lock(core_->mutex);
    if (!core_->open()) return;
    const int rate = core_->format.freq;
    // No more than a minute waiting in the device queue.
    if (sdl_->GetQueuedAudioSize(core_->dev) > Uint32(rate) * 2 * 60) return;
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
    if (n) sdl_->QueueAudio(core_->dev, samples.data(), Uint32(n * sizeof(int16_t)));
    if (!core_->timerDue) {
      // The timer holds its own share of the core, so it may outlive the speaker.
      auto* share = new std::shared_ptr<Core>(core_);
      if (sdl_->AddTimer(core_->msToDry(), &SdlSpeaker::closeWhenDry, share) != 0)
        core_->timerDue = true;
      else
        delete share;
    }
  }

 private:
  struct Core {
    std::shared_ptr<const SdlApi> sdl;
    std::mutex mutex;
    SDL_AudioSpec format{};  // as the device gave it at start-up
    SDL_AudioDeviceID dev = 0;
    bool timerDue = false;
    bool ended = false;  // the speaker is gone

    bool open() {
      if (dev || ended) return dev != 0;
      SDL_AudioSpec have{};
      dev = sdl->OpenAudioDevice(nullptr, 0, &format, &have, 0);
      if (dev) sdl->PauseAudioDevice(dev, 0);
      return dev != 0;
    }
    void close() {
      if (dev) sdl->CloseAudioDevice(dev);
      dev = 0;
    }
    // Until the queue has played, and a little more for the device's buffer.
    Uint32 msToDry() const {
      const Uint32 queued = dev ? sdl->GetQueuedAudioSize(dev) : 0;
      return Uint32(uint64_t(queued) * 1000 / (uint64_t(format.freq) * 2)) + 300;
    }
  };

  static Uint32 closeWhenDry(Uint32, void* param) {
    auto* share = static_cast<std::shared_ptr<Core>*>(param);
    Core& core = **share;
    Uint32 again = 0;
    {
      std::lock_guard<std::mutex> lock(core.mutex);
      if (!core.ended && core.dev && core.sdl->GetQueuedAudioSize(core.dev) > 0) {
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
  std::shared_ptr<const SdlApi> sdl_;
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

bool sdlWindowPicture(const Display& display, std::vector<uint32_t>& pixels, int& w, int& h) {
  const auto* window = dynamic_cast<const SdlDisplay*>(&display);
  return window && window->picture(pixels, w, h);
}

std::unique_ptr<Display> makeSdlDisplay(const char* library) {
  // No display server named and no driver asked for: nothing to probe.
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) return nullptr;
  std::string why;
  auto sdl = loadSdl(library, why);
  if (!sdl) {
    std::fprintf(stderr, "tarvo: the window library cannot be loaded (%s)\n", why.c_str());
    return nullptr;
  }
  {
    QuietStderr quiet;
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  }
  // Without a display server SDL falls back to drivers that show nothing;
  // those count as no display unless asked for by name.
  const char* driver = sdl->GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && ::strcasecmp(asked, driver) == 0)) {
    sdl->QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto d = std::make_unique<SdlDisplay>(sdl);
  if (!d->open()) return nullptr;  // the destructor releases the subsystem
  return d;
}

std::unique_ptr<Speaker> makeSdlSpeaker(const char* library) {
  std::string why;
  auto sdl = loadSdl(library, why);
  if (!sdl) return nullptr;
  QuietStderr quiet;
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioDeviceID dev =
      sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev == 0) {
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // There is a device; it is opened again (at the rate it gave) for each run of tones.
  sdl->CloseAudioDevice(dev);
  if (have.freq > 0) want.freq = have.freq;
  return std::make_unique<SdlSpeaker>(sdl, want);
}

bool sdlLibraryLoads(const char* library, std::string& why) {
  return loadSdl(library, why) != nullptr;
}

}  // namespace tarvo
