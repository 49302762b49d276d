// The SDL2 backend's event loop: the window and its audio device, real
// time that stands still while the window is away, keys and typed text,
// the title's notices, screenshots and fullscreen. The picture is the
// presenter's, the mouse the SdlMouse's.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/event_pump.h"
#include "platform/headless/wave_capture.h"
#include "platform/host/platform_options.h"
#include "platform/host/screenshot.h"
#include "platform/pc/dos_clock.h"
#include "platform/pc/frame_render.h"
#include "platform/pc/key_mapping.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/video_state.h"
#include "platform/sdl/held_stderr.h"
#include "platform/sdl/pausable_clock.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_mouse.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_manager.h"
#include "platform/sound/engine_sound_output.h"

namespace platform {
namespace {

// Blinking text and the text cursor change phase every 16 frames of 70 Hz.
constexpr int64_t kBlinkPhaseUs = 16 * 1'000'000 / 70;

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const Options& options)
      : pauseInactive_(options.pauseInactive),
        screenshotFolder_(ScreenshotFolder(options.screenshotDir)),
        presenter_(options.aspect, options.scaler, options.presentStats, hostStart_) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours ask the game to close
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    // The window surface straight on the X server's shared memory: where the
    // renderer is software (no GPU) it costs a tenth of a present through
    // the renderer, and it loads no OpenGL stack.
    if (options.present != PresentPath::Renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that focuses the window acts where it lands, as in any
    // desktop program; the pointer's place is taken from the click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    StartVideo();
    const int baseWidth = kScreenWidth;
    const int baseHeight = PictureBaseHeight(options.aspect);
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
    if (const auto failed = presenter_.Open(window_, options.present)) Fail(failed->c_str());

    int refresh = kMaxRefreshHz;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) {
      refresh = std::min(mode.refresh_rate, kMaxRefreshHz);
    }
    presenter_.SetRefreshRate(refresh);
    OpenAudio(options.soundCard);
    mouse_ = std::make_unique<SdlMouse>(window_, options.mouse, options.mouseSpeed, presenter_, clock_);
    SDL_StartTextInput();
    hostStart_ = std::chrono::steady_clock::now();
    presenter_.ForceRedraw();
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
      if (presenter_.RedrawForced()) presenter_.Present(BlinkOn());
      UpdateTitle();
      if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
    }
    if (window_ != nullptr) presenter_.PresentIfDue(ElapsedMicroseconds(), BlinkOn());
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
    presenter_.WriteStats();
    mouse_.reset();
    if (audioDevice_ != 0) {
      SDL_CloseAudioDevice(audioDevice_);
      audioDevice_ = 0;
    }
    presenter_.Close();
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

  // Sleeps until the given elapsed time, a due frame or input.
  void WaitUntil(int64_t targetUs) {
    if (window_ == nullptr) return;
    int64_t wake = targetUs;
    if (const auto due = presenter_.DueAt()) wake = std::min(wake, *due);
    if (Video().mode != kGraphicsMode) wake = std::min(wake, (ElapsedMicroseconds() / kBlinkPhaseUs + 1) * kBlinkPhaseUs);
    if (noticeUntilUs_ >= 0) wake = std::min(wake, noticeUntilUs_ - hostToElapsedOffset());
    const int64_t waitUs = wake - ElapsedMicroseconds();
    if (waitUs <= 0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>((waitUs + 999) / 1000));
  }

  int64_t hostToElapsedOffset() const { return HostMicroseconds() - ElapsedMicroseconds(); }

  bool BlinkOn() const { return (ElapsedMicroseconds() / kBlinkPhaseUs) % 2 == 0; }

  // The window's title says what the player may need to know: how to free
  // the mouse, that the game is paused, that a screenshot was saved.
  void UpdateTitle() {
    std::string title = "Vantorix";
    if (noticeUntilUs_ >= 0 && HostMicroseconds() >= noticeUntilUs_) {
      noticeUntilUs_ = -1;
      notice_.clear();
    }
    const char* mouseHint = mouse_ != nullptr ? mouse_->TitleHint() : "";
    if (!notice_.empty()) title += " - " + notice_;
    else if (clock_.paused()) title += " - paused";
    else if (*mouseHint != '\0') title += std::string(" - ") + mouseHint;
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
    Frame shown = presenter_.ShownFrame();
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
    presenter_.ForceRedraw();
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
    presenter_.ForceRedraw();
  }

  bool HandleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        mouse_->FocusLost();
        UpdateTitle();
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
        mouse_->Left();
        break;
      case SDL_WINDOWEVENT_CLOSE:
        RequestClose();
        break;
      default:
        break;
    }
    presenter_.ForceRedraw();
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
        return mouse_->Motion(event.motion);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (clock_.paused()) return false;
        const bool input = mouse_->Button(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        UpdateTitle();  // a click may have captured the mouse
        return input;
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
          if (const auto code = Cp437FromUnicode(c)) {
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
    if (ctrl && keysym.sym == SDLK_F10 && mouse_->ToggleCapture()) {
      UpdateTitle();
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

  bool pauseInactive_;
  std::string screenshotFolder_;
  std::chrono::steady_clock::time_point hostStart_;
  PausableClock clock_;
  Presenter presenter_;
  std::unique_ptr<SdlMouse> mouse_;

  SDL_Window* window_ = nullptr;
  int windowedWidth_ = 0, windowedHeight_ = 0;
  int windowedX_ = kUnknownPosition, windowedY_ = kUnknownPosition;
  bool selfFullscreen_ = false;  // covering the display without a window manager's help

  SDL_AudioDeviceID audioDevice_ = 0;
  EngineSoundOutput* card_ = nullptr;  // owned by the sound toolkit

  std::string title_;
  std::string notice_;
  int64_t noticeUntilUs_ = -1;  // host time
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const Options& options) { return std::make_unique<SdlBackend>(options); }

}  // namespace platform
