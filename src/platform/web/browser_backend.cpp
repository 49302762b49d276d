// SPDX-License-Identifier: GPL-2.0-or-later
// The browser backend: the game's screen on the page's canvas, keyboard,
// pointer and touch from the page, sound through an audio worklet, the
// player's files in the page's storage. The game runs on the page's main
// thread; its waits (Idle and Delay) hand control back to the page with
// emscripten_sleep, so the page stays responsive between the game's polls.
//
// The page side (page_bridge.js) queues DOM events; Pump drains the queue.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/event_pump.h"
#include "platform/headless/wave_capture.h"
#include "platform/host/platform_options.h"
#include "platform/host/screenshot.h"
#include "platform/pc/code_page_437.h"
#include "platform/pc/dos_clock.h"
#include "platform/pc/dos_files.h"
#include "platform/pc/frame_render.h"
#include "platform/pc/key_mapping.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/shown_screen.h"
#include "platform/pc/video_state.h"
#include "platform/sdl/pausable_clock.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/window_geometry.h"
#include "platform/sound/engine_sound_output.h"

// The page side, from page_bridge.js.
extern "C" {
void vantorix_web_start(int captureMouse);
int vantorix_web_next_event(int* numbers, char* text, int textSize);
void vantorix_web_canvas_size(int* size);
int vantorix_web_frame_slot();
void vantorix_web_show(const uint8_t* rgba, int width, int height, int first, int end);
int vantorix_web_audio_rate();
int vantorix_web_audio_wanted();
void vantorix_web_audio_push(const int16_t* samples, int frames);
void vantorix_web_persist();
void vantorix_web_download(const char* path, const char* name, const char* type);
void vantorix_web_report(double gameMs, int paused, int presents);
}

namespace platform {
namespace {

// What page_bridge.js queues; the numbers are its event codes.
enum WebEvent : int {
  kNone = 0,
  kKeyName = 1,     // text: a key name as headless scripts spell it ("Esc", "Alt-x", "F1")
  kCharacter = 2,   // numbers[0]: a typed Unicode character
  kPointer = 3,     // numbers[0], [1]: canvas device pixels
  kRelative = 4,    // numbers[0], [1]: locked pointer travel in device pixels
  kButton = 5,      // numbers[0]: 0 left, 1 right, 2 middle; numbers[1]: down
  kHidden = 6,      // numbers[0]: the tab is hidden
  kScreenshot = 7,
  kResized = 8,
};

// Blinking text and the text cursor change phase every 16 frames of 70 Hz.
constexpr int64_t kBlinkPhaseUs = 16 * 1'000'000 / 70;
// The page shows at most one frame per animation frame; while one is
// queued the game wakes this often to hand over the next.
constexpr int64_t kFrameRetryUs = 8'000;
// The worklet's queue is topped up at least this often while sound plays.
constexpr int64_t kAudioRefillUs = 60'000;
constexpr int64_t kHiddenPollMs = 100;
constexpr const char* kScreenshotFolder = "/tmp/screenshots";

class BrowserBackend;
BrowserBackend* instance = nullptr;

class BrowserBackend final : public Backend {
 public:
  explicit BrowserBackend(const Options& options)
      : scalerKind_(options.scaler), mouseMode_(options.mouse), mouseSpeed_(options.mouseSpeed) {
    instance = this;
    vantorix_web_start(mouseMode_ == MouseMode::Capture ? 1 : 0);
    const int rate = vantorix_web_audio_rate();
    if (options.soundCard != SoundCardChoice::None && rate > 0) {
      auto card = std::make_unique<EngineSoundOutput>(ChooseSoundCard(options.soundCard, true), rate);
      card->SetOutputVolume(options.volume);
      card_ = card.get();
      InstallSoundOutput(std::move(card));
    }
    SetFileReplacedListener([](const std::string&) { vantorix_web_persist(); });
    SetPrintClosedListener(&BrowserBackend::HandOverPrint);
    start_ = emscripten_get_now();
  }

  ~BrowserBackend() override { Shutdown(); }

  int64_t ElapsedMicroseconds() const override { return clock_.Elapsed(HostMicroseconds()); }

  bool Pump() override {
    bool input = Drain();
    // A hidden tab: clock, input and sound stand still until it shows again.
    while (clock_.Paused() && !CloseRequested() && !leaving_) {
      Report();
      emscripten_sleep(kHiddenPollMs);
      input = Drain() || input;
    }
    FeedAudio();
    PresentIfDue();
    return input;
  }

  void Idle() override { WaitUntil(NextTickElapsed()); }

  void Delay(uint16_t milliseconds) override {
    const int64_t target = ElapsedMicroseconds() + int64_t{milliseconds} * 1000;
    for (;;) {
      Pump();
      if (CloseRequested() || leaving_ || ElapsedMicroseconds() >= target) break;
      WaitUntil(target);
    }
  }

  void Shutdown() override {
    if (instance != this) return;
    SetFileReplacedListener(nullptr);
    SetPrintClosedListener(nullptr);
    instance = nullptr;
  }

  // The page goes away: from here on nothing sleeps, so the game's close
  // handler runs to its end inside the page's last event.
  void Leave() { leaving_ = true; }

 private:
  int64_t HostMicroseconds() const { return static_cast<int64_t>((emscripten_get_now() - start_) * 1000.0); }

  bool BlinkOn() const { return (ElapsedMicroseconds() / kBlinkPhaseUs) % 2 == 0; }

  // Sleeps until the given elapsed time, a due frame or the sound's next
  // refill; events that come meanwhile wait for the next Pump.
  void WaitUntil(int64_t targetUs) {
    if (leaving_) return;
    const int64_t now = ElapsedMicroseconds();
    int64_t wake = targetUs;
    if (pendingPresent_) wake = std::min(wake, now + kFrameRetryUs);
    if (Video().mode != kGraphicsMode) wake = std::min(wake, (now / kBlinkPhaseUs + 1) * kBlinkPhaseUs);
    if (soundRunning_) wake = std::min(wake, now + kAudioRefillUs);
    Report();
    const int64_t waitUs = wake - now;
    // Even a wait that is already over gives the page its turn.
    emscripten_sleep(waitUs <= 0 ? 0 : static_cast<unsigned>((waitUs + 999) / 1000));
  }

  void Report() const {
    vantorix_web_report(static_cast<double>(ElapsedMicroseconds()) / 1000.0, clock_.Paused() ? 1 : 0, presents_);
  }

  bool Drain() {
    bool input = false;
    std::array<int, 2> numbers{};
    std::array<char, 32> text{};
    for (;;) {
      const int type = vantorix_web_next_event(numbers.data(), text.data(), static_cast<int>(text.size()));
      if (type == kNone) break;
      input = Handle(type, numbers[0], numbers[1], text.data()) || input;
    }
    return input;
  }

  // True when the event is input for the game.
  bool Handle(int type, int a, int b, const char* text) {
    switch (type) {
      case kHidden:
        if (a != 0) {
          clock_.Pause(HostMicroseconds());
          for (int button = 0; button < 3; ++button) MouseButtonChange(button, false);
        } else {
          clock_.Resume(HostMicroseconds());
          forceRedraw_ = true;
        }
        return false;
      case kResized:
        forceRedraw_ = true;
        return false;
      case kScreenshot:
        SaveScreenshotNow();
        return false;
      default:
        break;
    }
    if (clock_.Paused()) return false;
    switch (type) {
      case kKeyName: {
        const auto host = HostKeyFromName(text);
        if (!host) return false;
        const auto bios = MapHostKey(*host);
        return bios && PushKey(*bios);
      }
      case kCharacter: {
        const auto code = Cp437FromUnicode(static_cast<char32_t>(a));
        if (!code) return false;
        HostKey host;
        host.character = *code;
        const auto bios = MapHostKey(host);
        return bios && PushKey(*bios);
      }
      case kPointer: {
        const auto point = WindowToMouse(CanvasArea(), a, b);
        if (!point) return false;
        MouseMoveTo(point->x, point->y);
        return true;
      }
      case kRelative: {
        // At 100 % one device pixel of travel moves the pointer one game pixel.
        speedRemainder_[0] += a * 2 * mouseSpeed_;
        speedRemainder_[1] += b * mouseSpeed_;
        const int dx = speedRemainder_[0] / 100, dy = speedRemainder_[1] / 100;
        speedRemainder_[0] -= dx * 100;
        speedRemainder_[1] -= dy * 100;
        MouseMoveBy(dx, dy);
        return true;
      }
      case kButton:
        if (a < 0 || a > 2) return false;
        MouseButtonChange(a, b != 0);
        return true;
      default:
        return false;
    }
  }

  // The canvas is the picture: it keeps 4:3 itself.
  PictureArea CanvasArea() const {
    std::array<int, 2> size{};
    vantorix_web_canvas_size(size.data());
    return {0, 0, size[0], size[1]};
  }

  void FeedAudio() {
    if (card_ == nullptr) return;
    const int frames = vantorix_web_audio_wanted();
    soundRunning_ = frames >= 0;
    if (frames <= 0) return;
    audio_.resize(static_cast<size_t>(frames) * 2);
    card_->Render(audio_.data(), static_cast<size_t>(frames));
    vantorix_web_audio_push(audio_.data(), frames);
  }

  void PresentIfDue() {
    pendingPresent_ = forceRedraw_ || shown_.Changed(BlinkOn());
    if (!pendingPresent_ || !vantorix_web_frame_slot()) return;
    Present();
    pendingPresent_ = false;
  }

  void DrawSource() {
    shown_.Take(frame_, BlinkOn());
    // The canvas takes bytes R, G, B, A; our pixels are 0xAARRGGBB words.
    for (uint32_t& pixel : frame_.pixels) {
      pixel = 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
    }
  }

  // Source rows that differ from the frame shown before, as one span.
  void ChangedRows(bool everything, int& first, int& end) const {
    first = 0;
    end = frame_.height;
    if (everything || frame_.width != shownFrame_.width || frame_.height != shownFrame_.height) return;
    const size_t rowBytes = static_cast<size_t>(frame_.width) * 4;
    auto same = [&](int y) {
      const size_t offset = static_cast<size_t>(y) * frame_.width;
      return std::memcmp(frame_.pixels.data() + offset, shownFrame_.pixels.data() + offset, rowBytes) == 0;
    };
    while (first < end && same(first)) ++first;
    while (end > first && same(end - 1)) --end;
  }

  void Present() {
    DrawSource();
    const PictureArea area = CanvasArea();
    if (area.width <= 0 || area.height <= 0) return;
    const bool everything = forceRedraw_ || area.width != scaler_.TargetWidth() || area.height != scaler_.TargetHeight();
    forceRedraw_ = false;
    scaler_.Configure(frame_.width, frame_.height, area.width, area.height, scalerKind_);
    scaled_.resize(static_cast<size_t>(area.width) * area.height);
    int first = 0, end = 0;
    ChangedRows(everything, first, end);
    if (first < end) {
      int targetFirst = 0, targetEnd = 0;
      scaler_.TargetRowsFor(first, end, targetFirst, targetEnd);
      auto* pixels = reinterpret_cast<uint8_t*>(scaled_.data());
      scaler_.Scale(frame_.pixels.data(), pixels, area.width * 4, targetFirst, targetEnd);
      vantorix_web_show(pixels, area.width, area.height, targetFirst, targetEnd);
      ++presents_;
    }
    std::swap(shownFrame_, frame_);
  }

  // Ctrl+F5: the picture as shown, handed to the player as a PNG download.
  void SaveScreenshotNow() {
    Frame shown;
    RenderFrame(shown, BlinkOn());
    std::string error;
    const std::string path = SaveScreenshot(kScreenshotFolder, shown, std::time(nullptr), error);
    if (path.empty()) {
      std::fprintf(stderr, "vantorix: screenshot not saved: %s\n", error.c_str());
      return;
    }
    vantorix_web_download(path.c_str(), path.substr(path.find_last_of('/') + 1).c_str(), "image/png");
    std::remove(path.c_str());
  }

  // A finished print job leaves the page as a text file; the next starts afresh.
  static void HandOverPrint(const std::string& path) {
    vantorix_web_download(path.c_str(), "vantorix-order-form.txt", "text/plain");
    std::remove(path.c_str());
  }

  ScalerKind scalerKind_;
  MouseMode mouseMode_;
  int mouseSpeed_;
  double start_ = 0;
  PausableClock clock_;
  bool leaving_ = false;

  EngineSoundOutput* card_ = nullptr;  // owned by the sound toolkit
  std::vector<int16_t> audio_;
  bool soundRunning_ = false;

  bool pendingPresent_ = false;
  bool forceRedraw_ = true;
  int presents_ = 0;
  PictureScaler scaler_;
  std::vector<uint32_t> scaled_;
  ShownScreen shown_;
  Frame frame_, shownFrame_;
  int speedRemainder_[2] = {0, 0};
};

}  // namespace

std::unique_ptr<Backend> MakeBrowserBackend(const Options& options) { return std::make_unique<BrowserBackend>(options); }

}  // namespace platform

// The page is closing or reloading: what closing the window does (the
// game's close handler saves the settings), before the page is gone.
extern "C" EMSCRIPTEN_KEEPALIVE void vantorix_page_leaving() {
  if (platform::instance == nullptr) return;
  platform::instance->Leave();
  platform::RequestClose();
  platform::HandleCloseRequest();
}
