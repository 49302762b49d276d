// The headless backend: no window, no audio device (sound, if asked for,
// goes to a WAVE file). Time is virtual and
// advances only through the game's delays and its empty polls, so a run is
// deterministic and far faster than real time; input comes from a script.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/pc/code_page_437.h"
#include "platform/pc/dos_clock.h"
#include "platform/event_pump.h"
#include "platform/pc/frame_render.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_script.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/lifecycle.h"
#include "platform/pc/mouse_driver.h"
#include "platform/host/png_writer.h"
#include "platform/sound/sound_trace.h"
#include "platform/pc/text_console.h"
#include "platform/pc/video_state.h"
#include "platform/headless/wave_capture.h"

namespace platform {
namespace {

// A script event placed on the backend's virtual clock, in microseconds since the PC started.
struct TimedEvent {
  int64_t atUs;
  ScriptEvent event;
};

class HeadlessBackend;
// The backend QueueScript feeds. MakeHeadlessBackend sets it, and the destructor clears it only if
// it still points at that backend.
HeadlessBackend* active = nullptr;

// Writes base.png from a rendered frame. In text modes it also writes base.txt, taking every
// second byte of text memory starting at 0, converting each from code page 437 to UTF-8 and
// cutting trailing spaces. The result is true only if every file written succeeded.
bool WriteShot(const std::string& base) {
  Frame frame;
  RenderFrame(frame, true);
  const std::vector<uint8_t> rgb = FrameRgb(frame);
  bool ok = WritePng(base + ".png", frame.width, frame.height, rgb.data());
  if (Video().mode != kGraphicsMode) {
    std::string text;
    for (int row = 0; row < kTextRows; ++row) {
      std::string line;
      for (int column = 0; column < kTextColumns; ++column) {
        AppendUtf8(line, Cp437ToUnicode(Video().text[static_cast<size_t>(row * kTextColumns + column) * 2]));
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + "\n";
    }
    std::ofstream out(base + ".txt", std::ios::binary | std::ios::trunc);
    out << text;
    ok = ok && static_cast<bool>(out.flush());
  }
  return ok;
}

// Dump layout: one mode byte, then the graphics or the text screen bytes according to the mode,
// then the whole DAC table. The result is true if the stream still flushes without error.
bool WriteDump(const std::string& path) {
  const VideoState& video = Video();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.put(static_cast<char>(video.mode));
  if (video.mode == kGraphicsMode) {
    out.write(reinterpret_cast<const char*>(video.graphics.data()), kScreenBytes);
  } else {
    out.write(reinterpret_cast<const char*>(video.text.data()), kTextScreenBytes);
  }
  out.write(reinterpret_cast<const char*>(video.dac.data()), static_cast<std::streamsize>(video.dac.size()));
  return static_cast<bool>(out.flush());
}

class HeadlessBackend final : public Backend {
 public:
  // A negative maxMs means no limit and is stored as -1; otherwise milliseconds are scaled to
  // microseconds, so 2000 becomes 2000000.
  explicit HeadlessBackend(const Options& options)
      : maxUs_(options.maxMs >= 0 ? options.maxMs * 1000 : -1) {
    // The capture file stands in for the audio device: with it, the game
    // finds a card and what it plays is rendered at the virtual clock's pace.
    if (!options.audioOut.empty() && !capture_.Open(options.audioOut)) {
      std::fprintf(stderr, "vantorix: cannot write %s\n", options.audioOut.c_str());
      std::exit(2);
    }
    const SoundCardKind kind = ChooseSoundCard(options.soundCard, capture_.IsOpen());
    // A card object is installed when a card is chosen or the capture is open, so a capture file
    // with a None choice still gets a card of kind None.
    if (kind != SoundCardKind::None || capture_.IsOpen()) {
      auto card = std::make_unique<EngineSoundOutput>(kind, WaveCapture::kRate);
      card_ = card.get();
      InstallSoundOutput(std::move(card));
    }
  }

  ~HeadlessBackend() override {
    if (active == this) active = nullptr;
  }

  int64_t ElapsedMicroseconds() const override { return nowUs_; }

  bool Pump() override { return DeliverDue(); }

  void Idle() override {
    int64_t next = NextTickElapsed();
    if (!queue_.empty()) next = std::min(next, queue_.front().atUs);
    // Taking the max never moves time backwards. Idle stops at the earlier of the next DOS tick
    // and the next queued event.
    AdvanceTo(std::max(next, nowUs_));
    DeliverDue();
  }

  // Delay delivers what is due now, then steps to each queued event before the target, so input
  // lands at its scripted time. Delay(100) at 0 with a key at 40 ms advances to 40000, delivers
  // the key, then advances to 100000.
  void Delay(uint16_t milliseconds) override {
    const int64_t target = nowUs_ + int64_t{milliseconds} * 1000;
    DeliverDue();
    // A quit (close request) ends the wait early, leaving time wherever it reached.
    while (nowUs_ < target && !CloseRequested()) {
      const int64_t next = queue_.empty() ? target : std::min(target, queue_.front().atUs);
      AdvanceTo(next);
      DeliverDue();
    }
  }

  void Shutdown() override {
    // The sound is rendered up to the final time before Close writes the header sizes.
    if (card_ != nullptr) capture_.RenderUntil(*card_, nowUs_);
    capture_.Close();
  }

  void Queue(const ParsedScript& script) {
    // A new script starts after both the end of the scripts already queued and now. A 300 ms
    // script queued at 50 ms ends at 350 ms, so a script queued at 100 ms starts at 350 ms.
    const int64_t base = std::max(scriptEndUs_, nowUs_);
    for (const ScriptEvent& event : script.events) queue_.push_back({base + event.atMs * 1000, event});
    // Events queued later never come before earlier ones of the same time.
    std::stable_sort(queue_.begin(), queue_.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.atUs < b.atUs; });
    scriptEndUs_ = base + script.lengthMs * 1000;
  }

 private:
  // Past the --max-ms limit, time stops at the limit and the program ends with the time-up code.
  // Otherwise the WAVE capture is rendered up to the new time, so the sound keeps pace with the
  // virtual clock.
  void AdvanceTo(int64_t us) {
    if (maxUs_ >= 0 && us > maxUs_) {
      nowUs_ = maxUs_;
      std::fprintf(stderr, "vantorix: stopped after %lld ms of virtual time (--max-ms)\n",
                   static_cast<long long>(maxUs_ / 1000));
      ExitProgram(124);
    }
    nowUs_ = us;
    if (card_ != nullptr) capture_.RenderUntil(*card_, nowUs_);
  }

  bool DeliverDue() {
    bool input = false;
    while (!queue_.empty() && queue_.front().atUs <= nowUs_) {
      const ScriptEvent event = queue_.front().event;
      queue_.pop_front();
      // Perform is called first, so every due event still runs once input is already true.
      input = Perform(event) || input;
    }
    return input;
  }

  static bool Perform(const ScriptEvent& event) {
    switch (event.action) {
      case ScriptAction::Key:
        PushKey(event.key);
        return true;
      case ScriptAction::Move:
        // Script X is in 320-pixel screen units and the mouse driver is given twice that, so a
        // script X of 160 becomes 320.
        MouseMoveTo(event.x * 2, event.y);
        return true;
      case ScriptAction::Press:
      case ScriptAction::Release:
        MouseButtonChange(event.button, event.action == ScriptAction::Press);
        return true;
      case ScriptAction::Shot:
        // Shot and dump failures are reported but do not stop the run, and they count as no input.
        if (!WriteShot(event.file)) std::fprintf(stderr, "vantorix: script line %d: cannot write shot %s\n", event.line, event.file.c_str());
        return false;
      case ScriptAction::Dump:
        if (!WriteDump(event.file)) std::fprintf(stderr, "vantorix: script line %d: cannot write dump %s\n", event.line, event.file.c_str());
        return false;
      case ScriptAction::Quit:
        // This only raises the close request; the close handler runs from the next
        // HandleCloseRequest, and Delay stops waiting at once.
        RequestClose();
        return true;
    }
    return false;
  }

  int64_t nowUs_ = 0;
  int64_t maxUs_;
  int64_t scriptEndUs_ = 0;
  std::deque<TimedEvent> queue_;
  WaveCapture capture_;
  EngineSoundOutput* card_ = nullptr;  // owned by the sound toolkit
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options) {
  auto backend = std::make_unique<HeadlessBackend>(options);
  active = backend.get();
  // Script file errors end the process before the game starts. A parsed script is queued from the
  // backend's current time, which is zero here.
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "vantorix: cannot read script %s\n", options.script.c_str());
      std::exit(2);
    }
    std::stringstream text;
    text << in.rdbuf();
    ParsedScript script;
    std::string error;
    if (!ParseScript(text.str(), script, error)) {
      std::fprintf(stderr, "vantorix: script %s: %s\n", options.script.c_str(), error.c_str());
      std::exit(2);
    }
    backend->Queue(script);
  }
  return backend;
}

void ResetForTest(const Options& options) {
  Options headless = options;
  // Headless is forced whatever the options say. The machine is reset before the new backend is
  // installed, and that backend also replaces active.
  headless.headless = true;
  ResetMachine(headless);
  InstallBackend(MakeHeadlessBackend(headless));
}

void QueueScript(std::string_view text) {
  if (active == nullptr) throw std::logic_error("QueueScript: the headless PC is not started");
  ParsedScript script;
  std::string error;
  if (!ParseScript(text, script, error)) throw std::invalid_argument("script " + error);
  active->Queue(script);
}

// Integer division drops the sub-millisecond part, so 1999 µs reads as 1 ms; with no backend
// installed the result is 0.
int64_t VirtualMs() { return BackendInstalled() ? CurrentBackend().ElapsedMicroseconds() / 1000 : 0; }

std::string ConsoleOutput() { return ConsoleEchoText(); }

std::vector<std::string> SoundTrace() { return SoundTraceLines(); }

}  // namespace platform
