// The SDL2 backend: the game's screen in a window, keyboard and mouse from
// it, real time. Frames are shown when graphics memory, the DAC or the text
// screen changed, at most once per display refresh.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/code_page_437.h"
#include "platform/dos_clock.h"
#include "platform/event_pump.h"
#include "platform/frame_render.h"
#include "platform/held_stderr.h"
#include "platform/key_mapping.h"
#include "platform/keyboard_buffer.h"
#include "platform/mouse_driver.h"
#include "platform/platform_options.h"
#include "platform/video_state.h"
#include "platform/wave_capture.h"

namespace platform {
namespace {

// Caps how often frames are presented, even on faster displays. It is also the rate used when the
// display reports none.
constexpr int kMaxRefreshHz = 70;
// Blinking text and the text cursor change phase every 16 frames of 70 Hz.
constexpr int64_t kBlinkPhaseUs = 16 * 1'000'000 / 70;

// Maps SDL keycodes of non-character keys to KeyName. The keypad digits count as navigation keys
// only while Num Lock is off. Printable keys give nothing here, because they arrive as text input.
std::optional<HostKey> NamedHostKey(SDL_Keycode key, bool numLock) {
  HostKey host;
  switch (key) {
    case SDLK_ESCAPE: host.name = KeyName::Esc; return host;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: host.name = KeyName::Enter; return host;
    case SDLK_BACKSPACE: host.name = KeyName::Backspace; return host;
    case SDLK_TAB: host.name = KeyName::Tab; return host;
    case SDLK_UP: host.name = KeyName::Up; return host;
    case SDLK_DOWN: host.name = KeyName::Down; return host;
    case SDLK_LEFT: host.name = KeyName::Left; return host;
    case SDLK_RIGHT: host.name = KeyName::Right; return host;
    case SDLK_HOME: host.name = KeyName::Home; return host;
    case SDLK_END: host.name = KeyName::End; return host;
    case SDLK_PAGEUP: host.name = KeyName::PageUp; return host;
    case SDLK_PAGEDOWN: host.name = KeyName::PageDown; return host;
    case SDLK_INSERT: host.name = KeyName::Insert; return host;
    case SDLK_DELETE: host.name = KeyName::Delete; return host;
    default: break;
  }
  if (!numLock) {  // the keypad's second labels
    switch (key) {
      case SDLK_KP_8: host.name = KeyName::Up; return host;
      case SDLK_KP_2: host.name = KeyName::Down; return host;
      case SDLK_KP_4: host.name = KeyName::Left; return host;
      case SDLK_KP_6: host.name = KeyName::Right; return host;
      case SDLK_KP_7: host.name = KeyName::Home; return host;
      case SDLK_KP_1: host.name = KeyName::End; return host;
      case SDLK_KP_9: host.name = KeyName::PageUp; return host;
      case SDLK_KP_3: host.name = KeyName::PageDown; return host;
      case SDLK_KP_0: host.name = KeyName::Insert; return host;
      case SDLK_KP_PERIOD: host.name = KeyName::Delete; return host;
      default: break;
    }
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    // This counts on F1..F10 being consecutive both in SDL and in KeyName. For example, SDLK_F3
    // gives F1 + 2, while F11 and F12 give nothing.
    host.name = static_cast<KeyName>(static_cast<int>(KeyName::F1) + (key - SDLK_F1));
    return host;
  }
  return std::nullopt;
}

// A Unicode character typed as the code-page-437 byte that shows it.
std::optional<uint8_t> Cp437FromUnicode(char32_t c) {
  // Printable ASCII is its own byte. Other characters are looked up among codes 128..254, and the
  // first match wins. Control characters and anything without a glyph give nothing.
  if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
  for (int code = 128; code < 255; ++code) {
    if (Cp437ToUnicode(static_cast<uint8_t>(code)) == c) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

// The lead byte fixes the payload bits and the count of continuation bytes. For example, C3 A9
// gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. The inner loop stops at any byte that is not a
// continuation byte, the terminating NUL included, so that byte starts the next character.
std::vector<char32_t> DecodeUtf8(const char* text) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t c = *p;
    int extra = 0;
    if (c >= 0xF0) { c &= 0x07; extra = 3; }
    else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
    else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
    ++p;
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
    out.push_back(c);
  }
  return out;
}

// Implements Backend with one window, a renderer and two streaming textures. Pump turns SDL events
// into keys for the keyboard buffer and into mouse driver moves, then presents the screen only
// when it differs from the last shown copy, and no sooner than one refresh interval after the
// previous frame.
class SdlBackend final : public Backend {
 public:
  // Hints must be set before StartVideo initialises video. When no scale is given, it is chosen
  // from the usable display bounds. For example, 1280 x 960 usable with base 320 x 240 gives 1152
  // / 320 = 3 and 864 / 240 = 3, so the window is 960 x 720.
  explicit SdlBackend(const Options& options) : aspect_(options.aspect) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours ask the game to close
    // Scales the textures without smoothing, so each game pixel stays a sharp block.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Keeps relative motion in the device's own units instead of having the renderer scale it.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    StartVideo();
    const int baseWidth = kScreenWidth;
    const int baseHeight = BaseHeight();
    int scale = options.scale;
    if (scale <= 0) {
      SDL_Rect usable{0, 0, 1280, 960};
      SDL_GetDisplayUsableBounds(0, &usable);
      scale = std::max(1, std::min(usable.w * 9 / 10 / baseWidth, usable.h * 9 / 10 / baseHeight));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Vantorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, baseWidth * scale,
                               baseHeight * scale, flags);
    if (window_ == nullptr) Fail("cannot open a window");
    // The window cannot be made smaller than one base picture.
    SDL_SetWindowMinimumSize(window_, baseWidth, baseHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to the software renderer when no accelerated one can be created.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) Fail("cannot draw into the window");
    // Both textures keep their native size; Present stretches whichever one is current onto the
    // picture rectangle.
    graphicsTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         kScreenWidth, kScreenHeight);
    textTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     kTextPixelWidth, kTextPixelHeight);
    if (graphicsTexture_ == nullptr || textTexture_ == nullptr) Fail("cannot create the screen textures");

    int refresh = kMaxRefreshHz;
    SDL_DisplayMode mode;
    // Uses the rate of the display the window is on, where 0 means unknown. For example, 60 Hz
    // gives 16666 µs between frames, and 144 Hz is capped to 70, which gives 14285 µs.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) {
      refresh = std::min(mode.refresh_rate, kMaxRefreshHz);
    }
    presentIntervalUs_ = 1'000'000 / refresh;
    OpenAudio(options.soundCard);
    SDL_ShowCursor(SDL_DISABLE);  // hidden over our window only; the game draws its own pointer
    // Enables SDL_TEXTINPUT events, which HandleEvent turns into typed characters.
    SDL_StartTextInput();
    // start_ is the zero point of ElapsedMicroseconds. forceRedraw_ makes the first Pump present
    // whatever the change check says.
    start_ = std::chrono::steady_clock::now();
    forceRedraw_ = true;
  }

  // Shutdown returns at once when window_ is already null, so an earlier explicit Shutdown makes
  // this call do nothing.
  ~SdlBackend() override { Shutdown(); }

  // steady_clock is monotonic, so changes to the wall clock do not shift elapsed time.
  int64_t ElapsedMicroseconds() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }

  // HandleEvent is written first in the || so it runs for every event, even after input is already
  // true. Every queued event is drained before a frame is considered.
  bool Pump() override {
    bool input = false;
    SDL_Event event;
    while (window_ != nullptr && SDL_PollEvent(&event)) input = HandleEvent(event) || input;
    PresentIfDue();
    return input;
  }

  // Sleeps until the next tick time, waking earlier for a due frame, a blink phase or any input.
  void Idle() override { WaitUntil(NextTickElapsed()); }

  // Pumps at least once. It loops because WaitUntil may return early for an event or a due frame,
  // and it stops early on a close request. The 64-bit product keeps 65535 ms, which is 65,535,000
  // µs, exact.
  void Delay(uint16_t milliseconds) override {
    const int64_t target = ElapsedMicroseconds() + int64_t{milliseconds} * 1000;
    for (;;) {
      Pump();
      if (CloseRequested() || ElapsedMicroseconds() >= target) break;
      WaitUntil(target);
    }
  }

  // The audio device is closed first so its callback stops. Textures and the renderer are
  // destroyed before the window they belong to.
  void Shutdown() override {
    if (window_ == nullptr) return;
    if (audioDevice_ != 0) {
      SDL_CloseAudioDevice(audioDevice_);
      audioDevice_ = 0;
    }
    SDL_DestroyTexture(graphicsTexture_);
    SDL_DestroyTexture(textTexture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
  }

 private:
  // One audio device for the whole run; the sound card's engine renders into
  // it from SDL's callback, which holds the device lock the engine needs.
  void OpenAudio(SoundCardChoice choice) {
    // With no card chosen, card_ stays null and no callback is ever installed.
    if (choice == SoundCardChoice::None) return;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms
    want.userdata = this;
    want.callback = [](void* self, Uint8* stream, int length) {
      // SDL passes the length in bytes. With no changes allowed, the stream keeps the requested
      // 16-bit stereo format, so 4 bytes make one frame, and 4096 bytes become 1024 frames.
      static_cast<SdlBackend*>(self)->card_->Render(reinterpret_cast<int16_t*>(stream),
                                                     static_cast<size_t>(length) / 4);
    };
    SDL_AudioSpec have{};
    HeldStderr probe;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // Without a device the run goes on silently after one line on stderr.
    if (audioDevice_ == 0) {
      probe.Discard();
      std::fprintf(stderr, "vantorix: no sound device (%s): playing without sound\n", SDL_GetError());
      return;
    }
    probe.Show();
    const SDL_AudioDeviceID device = audioDevice_;
    // The engine is given lock and unlock functions for this device, so its changes made outside
    // the callback cannot overlap a Render call.
    auto card = std::make_unique<EngineSoundOutput>(ChooseSoundCard(choice, true), have.freq,
                                                    [device] { SDL_LockAudioDevice(device); },
                                                    [device] { SDL_UnlockAudioDevice(device); });
    card_ = card.get();  // the device is still paused: the callback has not run
    InstallSoundOutput(std::move(card));
    // Unpausing comes last, so the callback first runs only once card_ is set.
    SDL_PauseAudioDevice(audioDevice_, 0);
  }


  // Prints one line with SDL's reason and exits with status 1.
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "vantorix: %s: %s; --headless runs without a window\n", what, SDL_GetError());
    std::exit(1);
  }

  // Without a display the video library falls back to drawing into memory
  // (its offscreen or dummy driver), and the game would run unseen until
  // killed. Those drivers serve only a user who asks for them.
  static void StartVideo() {
    HeldStderr probe;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      probe.Discard();
      FailWithoutDisplay(SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // An explicit SDL_VIDEODRIVER is honoured even when it names one of the unseen drivers.
    if (!unseen || IsSet(std::getenv("SDL_VIDEODRIVER"))) {
      probe.Show();
      return;
    }
    probe.Discard();
    // The subsystem is shut down before exiting, since the window can never be seen.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    FailWithoutDisplay(nullptr);
  }

  static bool IsSet(const char* variable) { return variable != nullptr && *variable != '\0'; }

  // One line that names the display the window could not open on.
  [[noreturn]] static void FailWithoutDisplay(const char* reason) {
    // DISPLAY takes precedence over WAYLAND_DISPLAY when both are set.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string line = "vantorix: ";
    if (IsSet(x11)) line += std::string("cannot open a window on the display ") + x11;
    else if (IsSet(wayland)) line += std::string("cannot open a window on the Wayland display ") + wayland;
    else line += "no display to open the window on: DISPLAY is not set";
    // The reason is appended in parentheses only when it is not empty.
    if (reason != nullptr && *reason != '\0') line += std::string(" (") + reason + ")";
    line += "; --headless runs without a window\n";
    std::fputs(line.c_str(), stderr);
    std::exit(1);
  }

  // Non-square pixels stretch the height by 6/5; for example, 200 lines become 240.
  int BaseHeight() const { return aspect_ == Aspect::Square ? kScreenHeight : kScreenHeight * 6 / 5; }

  // Sleeps until the given elapsed time, a due frame or input.
  void WaitUntil(int64_t targetUs) {
    // Wakes at the earliest of the target, the next allowed present when one is pending, and, in
    // text mode, the next blink boundary. For example, at 500000 µs elapsed the boundary is (2 +
    // 1) × 228571 = 685713 µs. Rounding up to whole milliseconds keeps it from waking before the
    // deadline, and any event ends the wait at once.
    if (window_ == nullptr) return;
    int64_t wake = targetUs;
    if (pendingPresent_) wake = std::min(wake, lastPresentUs_ + presentIntervalUs_);
    if (Video().mode != kGraphicsMode) wake = std::min(wake, (ElapsedMicroseconds() / kBlinkPhaseUs + 1) * kBlinkPhaseUs);
    const int64_t waitUs = wake - ElapsedMicroseconds();
    if (waitUs <= 0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>((waitUs + 999) / 1000));
  }

  // Even phases show blinking text and the cursor; odd phases hide them.
  bool BlinkOn() const { return (ElapsedMicroseconds() / kBlinkPhaseUs) % 2 == 0; }

  // Compares the live video state with the copy taken at the last Present. A change of mode or DAC
  // always counts. Graphics mode then compares only the pixel bytes, while text mode compares the
  // characters, the cursor and the blink phase.
  bool ScreenChanged() const {
    const VideoState& video = Video();
    if (video.mode != shownMode_ || video.dac != shownDac_) return true;
    if (video.mode == kGraphicsMode) {
      return std::memcmp(video.graphics.data(), shownGraphics_.data(), kScreenBytes) != 0;
    }
    return video.text != shownText_ || video.cursorColumn != shownCursorColumn_ ||
           video.cursorRow != shownCursorRow_ || BlinkOn() != shownBlink_;
  }

  void PresentIfDue() {
    if (window_ == nullptr) return;
    const bool changed = forceRedraw_ || ScreenChanged();
    if (!changed) {
      pendingPresent_ = false;
      return;
    }
    const int64_t now = ElapsedMicroseconds();
    // A change that comes too soon is only marked pending, so WaitUntil wakes in time to draw it.
    // If the screen returns to its shown state before then, the pending mark is cleared.
    if (now - lastPresentUs_ < presentIntervalUs_) {
      pendingPresent_ = true;
      return;
    }
    Present();
    lastPresentUs_ = now;
    pendingPresent_ = false;
    forceRedraw_ = false;
  }

  // Works in renderer output pixels, which can differ from window size on high-DPI displays. For
  // example, 1000 x 700 with base 320 x 240 gives min(3, 2) = 2, which is 640 x 480 at (180, 110).
  // A 300 x 200 output gives scale 0 and takes the height-limited branch: 266 x 200 at (17, 0).
  SDL_Rect PictureRect() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const int baseWidth = kScreenWidth, baseHeight = BaseHeight();
    SDL_Rect rect{0, 0, 0, 0};
    const int scale = std::min(width / baseWidth, height / baseHeight);
    if (scale >= 1) {
      rect.w = baseWidth * scale;
      rect.h = baseHeight * scale;
    } else if (width * baseHeight > height * baseWidth) {
      rect.h = height;
      rect.w = height * baseWidth / baseHeight;
    } else {
      rect.w = width;
      rect.h = width * baseHeight / baseWidth;
    }
    rect.x = (width - rect.w) / 2;
    rect.y = (height - rect.h) / 2;
    return rect;
  }

  void Present() {
    const VideoState& video = Video();
    SDL_Texture* texture = textTexture_;
    if (video.mode == kGraphicsMode) {
      texture = graphicsTexture_;
      // Each byte of graphics memory indexes this 256-entry table, which is built once per frame.
      const std::array<uint32_t, 256> lookup = DacLookup();
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < kScreenHeight; ++y) {
          // The pitch may be larger than the row width, so each row is reached through the pitch.
          auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
          const uint8_t* source = video.graphics.data() + y * kScreenWidth;
          for (int x = 0; x < kScreenWidth; ++x) row[x] = lookup[source[x]];
        }
        SDL_UnlockTexture(texture);
      }
      // Snapshot for the next ScreenChanged.
      std::memcpy(shownGraphics_.data(), video.graphics.data(), kScreenBytes);
    } else {
      // The blink phase is read once and used both for drawing and for the stored state, so the
      // next comparison matches what was drawn.
      shownBlink_ = BlinkOn();
      RenderFrame(textFrame_, shownBlink_);
      SDL_UpdateTexture(texture, nullptr, textFrame_.pixels.data(), kTextPixelWidth * 4);
      shownText_ = video.text;
      shownCursorColumn_ = video.cursorColumn;
      shownCursorRow_ = video.cursorRow;
    }
    shownMode_ = video.mode;
    shownDac_ = video.dac;
    const SDL_Rect rect = PictureRect();
    // Clearing to black before the copy fills the borders around the picture.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture, nullptr, &rect);
    SDL_RenderPresent(renderer_);
  }

  // Window coordinates to the driver's (x 0..639, y 0..199).
  void MoveToWindowPoint(int windowX, int windowY) {
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const SDL_Rect rect = PictureRect();
    if (rect.w <= 0 || rect.h <= 0) return;
    const int64_t px = int64_t{windowX} * outputWidth / std::max(windowWidth, 1) - rect.x;
    const int64_t py = int64_t{windowY} * outputHeight / std::max(windowHeight, 1) - rect.y;
    MouseMoveTo(static_cast<int>(std::clamp<int64_t>(px * 640 / rect.w, 0, kMouseMaxX)),
                static_cast<int>(std::clamp<int64_t>(py * 200 / rect.h, 0, kMouseMaxY)));
  }

  // Relative mode is preferred: it hides the pointer and reports unbounded deltas. relative_
  // records which of the two methods took effect, so Release undoes that same one.
  void Capture() {
    captured_ = true;
    relative_ = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    if (!relative_) SDL_SetWindowGrab(window_, SDL_TRUE);  // no relative mode: keep the pointer inside
  }

  void Release() {
    // Nothing is done when not captured, so losing focus without a capture leaves SDL alone.
    if (!captured_) return;
    captured_ = false;
    if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
    else SDL_SetWindowGrab(window_, SDL_FALSE);
    relative_ = false;
  }

  void ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The output size changes, so the picture must be redrawn at its new place.
    forceRedraw_ = true;
  }

  // Left, right and middle become driver buttons 0, 1 and 2. Other buttons give -1 and are
  // ignored.
  static int ButtonIndex(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT: return 0;
      case SDL_BUTTON_RIGHT: return 1;
      case SDL_BUTTON_MIDDLE: return 2;
      default: return -1;
    }
  }

  // True when the event is input for the game.
  bool HandleEvent(const SDL_Event& event) {
    // Window events never count as game input, but each one forces a redraw, since it may be a
    // resize or an exposure.
    switch (event.type) {
      case SDL_QUIT:
        RequestClose();
        return true;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Release();
          // Every button is reported up, so the game never keeps a button held after focus leaves.
          for (int button = 0; button < 3; ++button) MouseButtonChange(button, false);
        }
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) RequestClose();
        forceRedraw_ = true;
        return false;
      case SDL_MOUSEMOTION:
        // x is doubled because the driver's x runs on the 640-unit scale. For example, xrel 3
        // becomes 6 driver units, which is 3 game pixels.
        if (captured_ && relative_) {
          // One window pixel of travel moves the pointer one game pixel.
          MouseMoveBy(event.motion.xrel * 2, event.motion.yrel);
        } else {
          MoveToWindowPoint(event.motion.x, event.motion.y);
        }
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = ButtonIndex(event.button.button);
        if (button < 0) return false;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down && !captured_) {
          // The click that captures the mouse is the player's way in, not a shot.
          Capture();
          // The flag marks this button, so its matching release is hidden too and the game never
          // sees an up without a down.
          swallowRelease_[button] = true;
          return false;
        }
        if (!down && swallowRelease_[button]) {
          // Clearing the flag means only that single release is swallowed.
          swallowRelease_[button] = false;
          return false;
        }
        MouseButtonChange(button, down);
        return true;
      }
      case SDL_KEYDOWN:
        // Only key presses reach the game; SDL_KEYUP falls to the default branch.
        return HandleKey(event.key.keysym);
      case SDL_TEXTINPUT: {
        // Alt and Ctrl with a letter or digit were taken as keys already;
        // other characters (AltGr symbols) are typing.
        const bool combination = (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) != 0;
        bool any = false;
        for (char32_t c : DecodeUtf8(event.text.text)) {
          // HandleKey already pushed these as Alt or Ctrl combinations, so skipping them avoids
          // typing them twice.
          if (combination && c < 0x80 && std::isalnum(static_cast<int>(c))) continue;
          if (const auto code = Cp437FromUnicode(c)) {
            HostKey host;
            host.character = *code;
            // PushKey is written first in the ||, so every character is still pushed after one has
            // succeeded.
            if (const auto bios = MapHostKey(host)) any = PushKey(*bios) || any;
          }
        }
        return any;
      }
      default:
        return false;
    }
  }

  bool HandleKey(const SDL_Keysym& keysym) {
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    // Ctrl+F10 and Alt+Enter are kept by the backend, whatever other modifiers are held, and never
    // reach the game.
    if (ctrl && keysym.sym == SDLK_F10) {
      if (captured_) Release();
      else Capture();
      return false;
    }
    if (alt && (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER)) {
      ToggleFullscreen();
      return false;
    }
    std::optional<HostKey> host = NamedHostKey(keysym.sym, (keysym.mod & KMOD_NUM) != 0);
    // Below 0x80, SDL keycodes for letters and digits equal their lowercase ASCII, and the range
    // check keeps isalnum's argument valid.
    if (!host && (alt || ctrl) && keysym.sym >= 0 && keysym.sym < 0x80 && std::isalnum(static_cast<int>(keysym.sym))) {
      HostKey combination;
      combination.character = static_cast<uint8_t>(keysym.sym);
      host = combination;
    }
    if (!host) return false;  // characters come as text input, with the layout's shift and case
    // Modifiers are attached after the key is chosen, so MapHostKey sees Alt, Ctrl and Shift
    // together with it.
    host->alt = alt;
    host->ctrl = ctrl;
    host->shift = shift;
    const auto bios = MapHostKey(*host);
    // Gives false when the key has no BIOS mapping or PushKey does not take it.
    return bios && PushKey(*bios);
  }

  Aspect aspect_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* graphicsTexture_ = nullptr;
  SDL_Texture* textTexture_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  // Holds the 70 Hz interval of 14285 µs until the constructor measures the display.
  int64_t presentIntervalUs_ = 1'000'000 / kMaxRefreshHz;
  SDL_AudioDeviceID audioDevice_ = 0;
  EngineSoundOutput* card_ = nullptr;  // owned by the sound toolkit
  // Set one second before the start, so the first present is never held back.
  int64_t lastPresentUs_ = -1'000'000;
  bool pendingPresent_ = false;
  bool forceRedraw_ = true;

  // What the last Present drew; ScreenChanged compares the live state against these.
  uint8_t shownMode_ = 0xFF;
  std::array<uint8_t, 768> shownDac_{};
  std::array<uint8_t, kScreenBytes> shownGraphics_{};
  std::array<uint8_t, kTextScreenBytes> shownText_{};
  int shownCursorColumn_ = -1, shownCursorRow_ = -1;
  bool shownBlink_ = false;
  // Reused for every text frame; RenderFrame fills its pixels.
  Frame textFrame_;

  // Shared by Capture, Release, the motion handling and Ctrl+F10.
  bool captured_ = false;
  bool relative_ = false;
  // One flag per driver button index from ButtonIndex.
  bool swallowRelease_[3] = {false, false, false};
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const Options& options) { return std::make_unique<SdlBackend>(options); }

}  // namespace platform
