// SPDX-License-Identifier: GPL-2.0-or-later
// The game's picture in the window: drawn into the window's own surface or
// through a renderer, scaled into the picture rectangle with borders around
// it, and only where the screen changed, at most once per display refresh.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/platform_options.h"
#include "platform/pc/frame_render.h"
#include "platform/pc/shown_screen.h"
#include "platform/platform.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/window_geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

// Frames are shown at most this often, and at the display's rate when slower.
inline constexpr int kMaxRefreshHz = 70;

// The picture's height in square window pixels per 320 across: 240 as a
// 4:3 monitor showed the 200 rows, or 200.
int PictureBaseHeight(Aspect aspect);

// The runs [first, end) of frame rows that differ from shown; runs with a
// few unchanged rows between are joined (one update of them is cheaper than
// two). Everything, or a frame of another size: one run of all rows.
std::vector<std::pair<int, int>> ChangedRows(const Frame& frame, const Frame& shown, bool everything);

class Presenter {
 public:
  // hostStart: the zero of the present statistics (--present-stats), the
  // caller's.
  Presenter(Aspect aspect, ScalerKind scaler, std::string statsPath,
            const std::chrono::steady_clock::time_point& hostStart);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Chooses how frames reach the window. On failure: what failed (the
  // video library's error says why).
  std::optional<std::string> Open(SDL_Window* window, PresentPath path);
  // Frees the renderer and its texture; the window stays the caller's.
  void Close();
  void SetRefreshRate(int hz) { presentIntervalUs_ = 1'000'000 / hz; }

  // At the game's running time now (microseconds): shows the screen when it
  // changed and a refresh has passed since the last present, else keeps it
  // due.
  void PresentIfDue(int64_t nowUs, bool blinkOn);
  // Shows the screen now.
  void Present(bool blinkOn);
  // When a held-back present falls due, in running time.
  std::optional<int64_t> DueAt() const;
  // The next present draws everything (the window changed or was uncovered).
  void ForceRedraw() { forceRedraw_ = true; }
  bool RedrawForced() const { return forceRedraw_; }

  // The picture's place in window coordinates (the renderer's output may
  // have more pixels than the window on high-density screens).
  PictureArea WindowPictureArea() const;
  // The frame on the screen (empty before the first present).
  const Frame& ShownFrame() const { return shownFrame_; }
  // --present-stats: when each present came and what it cost.
  void WriteStats() const;

 private:
  void OutputSize(int& width, int& height) const;
  void PresentThroughRenderer(const PictureArea& rect, bool everything);
  void RecordPresent(std::chrono::steady_clock::time_point started);

  int baseHeight_;
  ScalerKind scalerKind_;
  std::string statsPath_;
  const std::chrono::steady_clock::time_point& hostStart_;

  SDL_Window* window_ = nullptr;
  bool useSurface_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::vector<uint32_t> scaled_;
  PictureScaler scaler_;

  int64_t presentIntervalUs_ = 1'000'000 / kMaxRefreshHz;
  int64_t lastPresentUs_ = -1'000'000;
  bool pendingPresent_ = false;
  bool forceRedraw_ = true;
  std::vector<std::pair<int64_t, int64_t>> presentLog_;

  // What the window shows, to tell whether the screen changed.
  ShownScreen shown_;
  Frame frame_, shownFrame_;
  int shownOutputWidth_ = 0, shownOutputHeight_ = 0;
};

}  // namespace platform
