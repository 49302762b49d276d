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
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/pc/code_page_437.h"
#include "platform/pc/dos_clock.h"
#include "platform/event_pump.h"
#include "platform/pc/frame_render.h"
#include "platform/sdl/held_stderr.h"
#include "platform/pc/key_mapping.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/mouse_driver.h"
#include "platform/sdl/pausable_clock.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/host/platform_options.h"
#include "platform/host/screenshot.h"
#include "platform/pc/shown_screen.h"
#include "platform/pc/video_state.h"
#include "platform/headless/wave_capture.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_manager.h"

namespace platform {
namespace {

constexpr int kMaxRefreshHz = 70;
// Blinking text and the text cursor change phase every 16 frames of 70 Hz.
constexpr int64_t kBlinkPhaseUs = 16 * 1'000'000 / 70;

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
    host.name = static_cast<KeyName>(static_cast<int>(KeyName::F1) + (key - SDLK_F1));
    return host;
  }
  return std::nullopt;
}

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

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const Options& options)
      : aspect_(options.aspect),
        scalerKind_(options.scaler),
        mouseMode_(options.mouse),
        mouseSpeed_(options.mouseSpeed),
        pauseInactive_(options.pauseInactive),
        screenshotFolder_(ScreenshotFolder(options.screenshotDir)),
        presentStatsPath_(options.presentStats) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours ask the game to close
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    // The window surface straight on the X server's shared memory: where the
    // renderer is software (no GPU) it costs a tenth of a present through
    // the renderer, and it loads no OpenGL stack.
    if (options.present != PresentPath::Renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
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
    windowedWidth_ = baseWidth * scale;
    windowedHeight_ = baseHeight * scale;
    SDL_SetWindowMinimumSize(window_, baseWidth, baseHeight);
    SetIcon();
    if (options.present != PresentPath::Renderer) {
      SDL_Surface* surface = SDL_GetWindowSurface(window_);
      useSurface_ = surface != nullptr && SurfaceFormatFits(surface->format->format);
      if (!useSurface_ && options.present == PresentPath::Surface) Fail("cannot draw into the window's surface");
    }
    if (!useSurface_) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (renderer_ == nullptr) Fail("cannot draw into the window");
    }

    int refresh = kMaxRefreshHz;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) {
      refresh = std::min(mode.refresh_rate, kMaxRefreshHz);
    }
    presentIntervalUs_ = 1'000'000 / refresh;
    OpenAudio(options.soundCard);
    instance_ = this;
    SetMousePositionListener(&SdlBackend::OnGameSetsPosition);
    if (mouseMode_ == MouseMode::Capture) SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    SDL_StartTextInput();
    hostStart_ = std::chrono::steady_clock::now();
    forceRedraw_ = true;
    UpdateTitle();
  }

  ~SdlBackend() override { Shutdown(); }

  int64_t ElapsedMicroseconds() const override { return clock_.Elapsed(HostMicroseconds()); }

  bool Pump() override {
    bool input = false;
    SDL_Event event;
    while (window_ != nullptr && SDL_PollEvent(&event)) input = HandleEvent(event) || input;
    // Unfocused or minimised: the game stands still here until the player
    // comes back (or closes the window).
    while (window_ != nullptr && clock_.paused() && !CloseRequested()) {
      if (forceRedraw_) Present();
      UpdateTitle();
      if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
    }
    PresentIfDue();
    UpdateTitle();
    return input;
  }

  void Idle() override { WaitUntil(NextTickElapsed()); }

  void Delay(uint16_t milliseconds) override {
    const int64_t target = ElapsedMicroseconds() + int64_t{milliseconds} * 1000;
    for (;;) {
      Pump();
      if (CloseRequested() || ElapsedMicroseconds() >= target) break;
      WaitUntil(target);
    }
  }

  void Shutdown() override {
    if (window_ == nullptr) return;
    WritePresentStats();
    SetMousePositionListener(nullptr);
    instance_ = nullptr;
    if (audioDevice_ != 0) {
      SDL_CloseAudioDevice(audioDevice_);
      audioDevice_ = 0;
    }
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
  }

 private:
  // One audio device for the whole run; the sound card's engine renders into
  // it from SDL's callback, which holds the device lock the engine needs.
  void OpenAudio(SoundCardChoice choice) {
    if (choice == SoundCardChoice::None) return;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms
    want.userdata = this;
    want.callback = [](void* self, Uint8* stream, int length) {
      static_cast<SdlBackend*>(self)->card_->Render(reinterpret_cast<int16_t*>(stream),
                                                     static_cast<size_t>(length) / 4);
    };
    SDL_AudioSpec have{};
    HeldStderr probe;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audioDevice_ == 0) {
      probe.Discard();
      std::fprintf(stderr, "vantorix: no sound device (%s): playing without sound\n", SDL_GetError());
      return;
    }
    probe.Show();
    const SDL_AudioDeviceID device = audioDevice_;
    auto card = std::make_unique<EngineSoundOutput>(ChooseSoundCard(choice, true), have.freq,
                                                    [device] { SDL_LockAudioDevice(device); },
                                                    [device] { SDL_UnlockAudioDevice(device); });
    card_ = card.get();  // the device is still paused: the callback has not run
    InstallSoundOutput(std::move(card));
    SDL_PauseAudioDevice(audioDevice_, 0);
  }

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
    if (!unseen || IsSet(std::getenv("SDL_VIDEODRIVER"))) {
      probe.Show();
      return;
    }
    probe.Discard();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    FailWithoutDisplay(nullptr);
  }

  static bool IsSet(const char* variable) { return variable != nullptr && *variable != '\0'; }

  // One line that names the display the window could not open on.
  [[noreturn]] static void FailWithoutDisplay(const char* reason) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string line = "vantorix: ";
    if (IsSet(x11)) line += std::string("cannot open a window on the display ") + x11;
    else if (IsSet(wayland)) line += std::string("cannot open a window on the Wayland display ") + wayland;
    else line += "no display to open the window on: DISPLAY is not set";
    if (reason != nullptr && *reason != '\0') line += std::string(" (") + reason + ")";
    line += "; --headless runs without a window\n";
    std::fputs(line.c_str(), stderr);
    std::exit(1);
  }

  // Our pixels are 0xAARRGGBB; a surface of that layout takes them as they are.
  static bool SurfaceFormatFits(Uint32 format) {
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  }

  void SetIcon() {
    const WindowIconImage icon = CurrentWindowIconImage();
    if (icon.argb == nullptr || icon.size <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.argb), icon.size, icon.size,
                                                              32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  int64_t HostMicroseconds() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - hostStart_)
        .count();
  }

  int BaseHeight() const { return aspect_ == Aspect::Square ? kScreenHeight : kScreenHeight * 6 / 5; }

  // Sleeps until the given elapsed time, a due frame or input.
  void WaitUntil(int64_t targetUs) {
    if (window_ == nullptr) return;
    int64_t wake = targetUs;
    if (pendingPresent_) wake = std::min(wake, lastPresentUs_ + presentIntervalUs_);
    if (Video().mode != kGraphicsMode) wake = std::min(wake, (ElapsedMicroseconds() / kBlinkPhaseUs + 1) * kBlinkPhaseUs);
    if (noticeUntilUs_ >= 0) wake = std::min(wake, noticeUntilUs_ - hostToElapsedOffset());
    const int64_t waitUs = wake - ElapsedMicroseconds();
    if (waitUs <= 0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>((waitUs + 999) / 1000));
  }

  int64_t hostToElapsedOffset() const { return HostMicroseconds() - ElapsedMicroseconds(); }

  bool BlinkOn() const { return (ElapsedMicroseconds() / kBlinkPhaseUs) % 2 == 0; }

  void PresentIfDue() {
    if (window_ == nullptr) return;
    const bool changed = forceRedraw_ || shown_.Changed(BlinkOn());
    if (!changed) {
      pendingPresent_ = false;
      return;
    }
    const int64_t now = ElapsedMicroseconds();
    if (now - lastPresentUs_ < presentIntervalUs_) {
      pendingPresent_ = true;
      return;
    }
    Present();
    lastPresentUs_ = now;
    pendingPresent_ = false;
  }

  // The drawing area's size in its own pixels (the window surface's or the
  // renderer's output).
  void OutputSize(int& width, int& height) const {
    width = height = 0;
    if (useSurface_) {
      SDL_GetWindowSize(window_, &width, &height);
    } else {
      SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
  }

  // The largest whole multiple of the 4:3 (or square) picture that fits,
  // black borders around; fitted when the window is smaller.
  SDL_Rect PictureRect(int width, int height) const {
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

  // The picture's place in window coordinates (the renderer's output may
  // have more pixels than the window on high-density screens).
  PictureArea WindowPictureArea() const {
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    OutputSize(outputWidth, outputHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    const SDL_Rect rect = PictureRect(outputWidth, outputHeight);
    return {rect.x * windowWidth / outputWidth, rect.y * windowHeight / outputHeight,
            rect.w * windowWidth / outputWidth, rect.h * windowHeight / outputHeight};
  }

  // Runs of source rows that differ from the frame shown before; nearby runs
  // are joined (one update of a few unchanged rows is cheaper than two).
  std::vector<std::pair<int, int>> ChangedRows(bool everything) const {
    std::vector<std::pair<int, int>> runs;
    if (everything || frame_.width != shownFrame_.width || frame_.height != shownFrame_.height) {
      runs.emplace_back(0, frame_.height);
      return runs;
    }
    const size_t rowBytes = static_cast<size_t>(frame_.width) * 4;
    for (int y = 0; y < frame_.height; ++y) {
      const size_t offset = static_cast<size_t>(y) * frame_.width;
      if (std::memcmp(frame_.pixels.data() + offset, shownFrame_.pixels.data() + offset, rowBytes) == 0) continue;
      if (!runs.empty() && y - runs.back().second <= 4) runs.back().second = y + 1;
      else runs.emplace_back(y, y + 1);
    }
    return runs;
  }

  void Present() {
    const auto started = std::chrono::steady_clock::now();
    shown_.Take(frame_, BlinkOn());
    int width = 0, height = 0;
    OutputSize(width, height);
    const SDL_Rect rect = PictureRect(width, height);
    bool everything = forceRedraw_ || width != shownOutputWidth_ || height != shownOutputHeight_;
    forceRedraw_ = false;
    if (rect.w <= 0 || rect.h <= 0) return;
    scaler_.Configure(frame_.width, frame_.height, rect.w, rect.h, scalerKind_);
    if (useSurface_) {
      SDL_Surface* surface = SDL_GetWindowSurface(window_);
      if (surface == nullptr || surface->w < rect.x + rect.w || surface->h < rect.y + rect.h) {
        forceRedraw_ = true;  // the window is changing size: draw at its next event
        return;
      }
      if (everything) SDL_FillRect(surface, nullptr, 0);
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(rect.y) * surface->pitch + rect.x * 4;
      std::vector<SDL_Rect> updates;
      for (const auto& [first, end] : ChangedRows(everything)) {
        int targetFirst = 0, targetEnd = 0;
        scaler_.TargetRowsFor(first, end, targetFirst, targetEnd);
        scaler_.Scale(frame_.pixels.data(), origin, surface->pitch, targetFirst, targetEnd);
        updates.push_back({rect.x, rect.y + targetFirst, rect.w, targetEnd - targetFirst});
      }
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      if (everything) SDL_UpdateWindowSurface(window_);
      else if (!updates.empty()) SDL_UpdateWindowSurfaceRects(window_, updates.data(), static_cast<int>(updates.size()));
    } else {
      PresentThroughRenderer(rect, everything);
    }
    shownOutputWidth_ = width;
    shownOutputHeight_ = height;
    std::swap(shownFrame_, frame_);
    RecordPresent(started);
  }

  // The scaled picture in a texture of its own size, copied one to one.
  void PresentThroughRenderer(const SDL_Rect& rect, bool everything) {
    if (texture_ == nullptr || textureWidth_ != rect.w || textureHeight_ != rect.h) {
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, rect.w, rect.h);
      textureWidth_ = rect.w;
      textureHeight_ = rect.h;
      scaled_.assign(static_cast<size_t>(rect.w) * rect.h, 0);
      everything = true;
      if (texture_ == nullptr) return;
    }
    auto* pixels = reinterpret_cast<uint8_t*>(scaled_.data());
    for (const auto& [first, end] : ChangedRows(everything)) {
      int targetFirst = 0, targetEnd = 0;
      scaler_.TargetRowsFor(first, end, targetFirst, targetEnd);
      scaler_.Scale(frame_.pixels.data(), pixels, rect.w * 4, targetFirst, targetEnd);
      const SDL_Rect rows{0, targetFirst, rect.w, targetEnd - targetFirst};
      SDL_UpdateTexture(texture_, &rows, pixels + static_cast<size_t>(targetFirst) * rect.w * 4, rect.w * 4);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &rect);
    SDL_RenderPresent(renderer_);
  }

  // For the benchmark (--present-stats): when each present came and what it cost.
  void RecordPresent(std::chrono::steady_clock::time_point started) {
    if (presentStatsPath_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    presentLog_.push_back({std::chrono::duration_cast<std::chrono::microseconds>(now - hostStart_).count(),
                           std::chrono::duration_cast<std::chrono::microseconds>(now - started).count()});
  }

  void WritePresentStats() const {
    if (presentStatsPath_.empty()) return;
    std::FILE* file = std::fopen(presentStatsPath_.c_str(), "w");
    if (file == nullptr) return;
    std::fprintf(file, "# microseconds since start, present cost in microseconds (%s)\n",
                 useSurface_ ? "window surface" : "renderer");
    for (const auto& [when, cost] : presentLog_) std::fprintf(file, "%lld %lld\n", static_cast<long long>(when), static_cast<long long>(cost));
    std::fclose(file);
  }

  // The window's title says what the player may need to know: how to free
  // the mouse, that the game is paused, that a screenshot was saved.
  void UpdateTitle() {
    std::string title = "Vantorix";
    if (noticeUntilUs_ >= 0 && HostMicroseconds() >= noticeUntilUs_) {
      noticeUntilUs_ = -1;
      notice_.clear();
    }
    if (!notice_.empty()) title += " - " + notice_;
    else if (clock_.paused()) title += " - paused";
    else if (mouseMode_ == MouseMode::Capture) {
      title += captured_ ? " - Ctrl+F10 releases the mouse" : " - click or Ctrl+F10 captures the mouse";
    }
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
  }

  void Notice(const std::string& text) {
    notice_ = text;
    noticeUntilUs_ = HostMicroseconds() + 3'000'000;
    UpdateTitle();
  }

  void SaveScreenshotNow() {
    std::string error;
    Frame shown = shownFrame_;
    if (shown.pixels.empty()) RenderFrame(shown, BlinkOn());
    const std::string path = SaveScreenshot(screenshotFolder_, shown, std::time(nullptr), error);
    if (path.empty()) {
      std::fprintf(stderr, "vantorix: screenshot not saved: %s\n", error.c_str());
      Notice("screenshot not saved");
      return;
    }
    const size_t slash = path.find_last_of('/');
    Notice("screenshot saved: " + (slash == std::string::npos ? path : path.substr(slash + 1)));
  }

  void PauseGame() {
    if (!pauseInactive_ || clock_.paused()) return;
    clock_.Pause(HostMicroseconds());
    if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 1);
    UpdateTitle();
  }

  void ResumeGame() {
    if (!clock_.paused()) return;
    clock_.Resume(HostMicroseconds());
    if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 0);
    forceRedraw_ = true;
    UpdateTitle();
  }

  // Seamless mouse: the host pointer's place over the picture is the game's
  // pointer; the system cursor shows only over the borders.
  void FollowHostPointer(int windowX, int windowY) {
    const PictureArea area = WindowPictureArea();
    const bool inside = InsidePicture(area, windowX, windowY);
    if (inside != cursorHidden_) {
      SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
      cursorHidden_ = inside;
    }
    const MousePoint point = WindowToMouse(area, windowX, windowY);
    MouseMoveTo(point.x, point.y);
  }

  // The game moved its pointer (function 4): the host pointer follows, as
  // long as it is over our window.
  static void OnGameSetsPosition(int x, int y) {
    SdlBackend* self = instance_;
    if (self == nullptr || self->mouseMode_ != MouseMode::Seamless || self->clock_.paused()) return;
    if (SDL_GetMouseFocus() != self->window_) return;
    const MousePoint point = MouseToWindow(self->WindowPictureArea(), x, y);
    self->warpedTo_ = point;
    self->warpPending_ = true;
    SDL_WarpMouseInWindow(self->window_, point.x, point.y);
  }

  void Capture() {
    captured_ = true;
    relative_ = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    if (!relative_) SDL_SetWindowGrab(window_, SDL_TRUE);  // no relative mode: keep the pointer inside
    UpdateTitle();
  }

  void Release() {
    if (!captured_) return;
    captured_ = false;
    if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
    else SDL_SetWindowGrab(window_, SDL_FALSE);
    relative_ = false;
    UpdateTitle();
  }

  // Fullscreen on the desktop and back to the window as it was: without a
  // window manager nobody else remembers its size, and nobody answers a
  // fullscreen request either (the window would stay as it was, drawn for
  // the display's size), so then a borderless window covers the display.
  void ToggleFullscreen() {
    const bool fullscreen = selfFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullscreen) {
      SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
      SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
      SDL_Rect display{0, 0, 0, 0};
      if (!WindowManagerRuns(window_) && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        selfFullscreen_ = true;
      } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
    } else {
      if (selfFullscreen_) {
        selfFullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
      } else {
        SDL_SetWindowFullscreen(window_, 0);
      }
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
      if (windowedX_ != kUnknownPosition) SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    forceRedraw_ = true;
  }

  static int ButtonIndex(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT: return 0;
      case SDL_BUTTON_RIGHT: return 1;
      case SDL_BUTTON_MIDDLE: return 2;
      default: return -1;
    }
  }

  bool HandleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        Release();
        for (int button = 0; button < 3; ++button) MouseButtonChange(button, false);
        PauseGame();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        PauseGame();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        ResumeGame();
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0) ResumeGame();
        break;
      case SDL_WINDOWEVENT_LEAVE:
        if (cursorHidden_ && mouseMode_ == MouseMode::Seamless) {
          SDL_ShowCursor(SDL_ENABLE);
          cursorHidden_ = false;
        }
        break;
      case SDL_WINDOWEVENT_CLOSE:
        RequestClose();
        break;
      default:
        break;
    }
    forceRedraw_ = true;
    return false;
  }

  // True when the event is input for the game.
  bool HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        RequestClose();
        return true;
      case SDL_WINDOWEVENT:
        return HandleWindowEvent(event.window);
      case SDL_MOUSEMOTION:
        if (clock_.paused()) return false;
        if (mouseMode_ == MouseMode::Seamless) {
          if (warpPending_ && event.motion.x == warpedTo_.x && event.motion.y == warpedTo_.y) {
            warpPending_ = false;  // our own move: the game's pointer is there already
            return false;
          }
          FollowHostPointer(event.motion.x, event.motion.y);
        } else if (captured_ && relative_) {
          // At 100 % one window pixel of travel moves the pointer one game pixel.
          speedRemainder_[0] += event.motion.xrel * 2 * mouseSpeed_;
          speedRemainder_[1] += event.motion.yrel * mouseSpeed_;
          const int dx = speedRemainder_[0] / 100, dy = speedRemainder_[1] / 100;
          speedRemainder_[0] -= dx * 100;
          speedRemainder_[1] -= dy * 100;
          MouseMoveBy(dx, dy);
        } else {
          const MousePoint point = WindowToMouse(WindowPictureArea(), event.motion.x, event.motion.y);
          MouseMoveTo(point.x, point.y);
        }
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (clock_.paused()) return false;
        const int button = ButtonIndex(event.button.button);
        if (button < 0) return false;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (mouseMode_ == MouseMode::Seamless) {
          // The click acts where it was made, at once.
          FollowHostPointer(event.button.x, event.button.y);
        } else if (down && !captured_) {
          // The click that captures the mouse is the player's way in, not a shot.
          Capture();
          swallowRelease_[button] = true;
          return false;
        }
        if (!down && swallowRelease_[button]) {
          swallowRelease_[button] = false;
          return false;
        }
        MouseButtonChange(button, down);
        return true;
      }
      case SDL_KEYDOWN:
        if (clock_.paused()) return false;
        return HandleKey(event.key.keysym);
      case SDL_TEXTINPUT: {
        if (clock_.paused()) return false;
        // Alt and Ctrl with a letter or digit were taken as keys already;
        // other characters (AltGr symbols) are typing.
        const bool combination = (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) != 0;
        bool any = false;
        for (char32_t c : DecodeUtf8(event.text.text)) {
          if (combination && c < 0x80 && std::isalnum(static_cast<int>(c))) continue;
          if (const auto code = UnicodeToCp437(c)) {
            HostKey host;
            host.character = *code;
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
    if (ctrl && keysym.sym == SDLK_F10 && mouseMode_ == MouseMode::Capture) {
      if (captured_) Release();
      else Capture();
      return false;
    }
    if (ctrl && keysym.sym == SDLK_F5) {
      SaveScreenshotNow();
      return false;
    }
    if (alt && (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER)) {
      ToggleFullscreen();
      return false;
    }
    std::optional<HostKey> host = NamedHostKey(keysym.sym, (keysym.mod & KMOD_NUM) != 0);
    if (!host && (alt || ctrl) && keysym.sym >= 0 && keysym.sym < 0x80 && std::isalnum(static_cast<int>(keysym.sym))) {
      HostKey combination;
      combination.character = static_cast<uint8_t>(keysym.sym);
      host = combination;
    }
    if (!host) return false;  // characters come as text input, with the layout's shift and case
    host->alt = alt;
    host->ctrl = ctrl;
    host->shift = shift;
    const auto bios = MapHostKey(*host);
    return bios && PushKey(*bios);
  }

  static constexpr int kUnknownPosition = -100000;
  static inline SdlBackend* instance_ = nullptr;

  Aspect aspect_;
  ScalerKind scalerKind_;
  MouseMode mouseMode_;
  int mouseSpeed_;
  bool pauseInactive_;
  std::string screenshotFolder_;
  std::string presentStatsPath_;

  SDL_Window* window_ = nullptr;
  bool useSurface_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::vector<uint32_t> scaled_;
  PictureScaler scaler_;
  int windowedWidth_ = 0, windowedHeight_ = 0;
  int windowedX_ = kUnknownPosition, windowedY_ = kUnknownPosition;
  bool selfFullscreen_ = false;  // covering the display without a window manager's help

  std::chrono::steady_clock::time_point hostStart_;
  PausableClock clock_;
  int64_t presentIntervalUs_ = 1'000'000 / kMaxRefreshHz;
  SDL_AudioDeviceID audioDevice_ = 0;
  EngineSoundOutput* card_ = nullptr;  // owned by the sound toolkit
  int64_t lastPresentUs_ = -1'000'000;
  bool pendingPresent_ = false;
  bool forceRedraw_ = true;
  std::vector<std::pair<int64_t, int64_t>> presentLog_;

  ShownScreen shown_;
  Frame frame_, shownFrame_;
  int shownOutputWidth_ = 0, shownOutputHeight_ = 0;

  std::string title_;
  std::string notice_;
  int64_t noticeUntilUs_ = -1;  // host time

  bool captured_ = false;
  bool relative_ = false;
  bool swallowRelease_[3] = {false, false, false};
  int speedRemainder_[2] = {0, 0};
  bool cursorHidden_ = false;
  bool warpPending_ = false;
  MousePoint warpedTo_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const Options& options) { return std::make_unique<SdlBackend>(options); }

}  // namespace platform
