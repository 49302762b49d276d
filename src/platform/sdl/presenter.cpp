// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/presenter.h"

#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/pc/video_state.h"

namespace platform {
namespace {

// Our pixels are 0xAARRGGBB; a surface of that layout takes them as they are.
bool SurfaceFormatFits(Uint32 format) {
  // In both layouts red, green and blue sit in bits 16..23, 8..15 and 0..7 of a 32-bit pixel.
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Rect ToSdl(const PictureArea& area) { return {area.x, area.y, area.width, area.height}; }

}  // namespace

// Square keeps 200 rows; otherwise the picture is 240 tall (200 * 6 / 5), which is 4:3 for 320
// columns.
int PictureBaseHeight(Aspect aspect) { return aspect == Aspect::Square ? kScreenHeight : kScreenHeight * 6 / 5; }

// Returns half-open runs of rows that differ from the frame last shown; a size change or
// everything gives one run over all rows. A row within four of the last run's end joins it:
// changes at rows 10 and 13 give [10,14), while 10 and 16 give [10,11) and [16,17).
std::vector<std::pair<int, int>> ChangedRows(const Frame& frame, const Frame& shown, bool everything) {
  std::vector<std::pair<int, int>> runs;
  if (everything || frame.width != shown.width || frame.height != shown.height) {
    runs.emplace_back(0, frame.height);
    return runs;
  }
  const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
  for (int y = 0; y < frame.height; ++y) {
    const size_t offset = static_cast<size_t>(y) * frame.width;
    if (std::memcmp(frame.pixels.data() + offset, shown.pixels.data() + offset, rowBytes) == 0) continue;
    if (!runs.empty() && y - runs.back().second <= 4) runs.back().second = y + 1;
    else runs.emplace_back(y, y + 1);
  }
  return runs;
}

Presenter::Presenter(Aspect aspect, ScalerKind scaler, std::string statsPath,
                     const std::chrono::steady_clock::time_point& hostStart)
    : baseHeight_(PictureBaseHeight(aspect)),
      scalerKind_(scaler),
      statsPath_(std::move(statsPath)),
      hostStart_(hostStart) {}

Presenter::~Presenter() { Close(); }

// Unless the renderer is requested, the window surface is used when its pixel format fits. Only an
// explicit Surface request fails without it; otherwise it falls back to an accelerated renderer,
// then a software one. Returns an error message, or nullopt on success.
std::optional<std::string> Presenter::Open(SDL_Window* window, PresentPath path) {
  window_ = window;
  if (path != PresentPath::Renderer) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    useSurface_ = surface != nullptr && SurfaceFormatFits(surface->format->format);
    if (!useSurface_ && path == PresentPath::Surface) return "cannot draw into the window's surface";
  }
  if (!useSurface_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return "cannot draw into the window";
  }
  return std::nullopt;
}

// The texture is destroyed before its renderer; the window itself is only forgotten here, not
// destroyed.
void Presenter::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

// When a deferred present becomes allowed, or nothing if none is waiting, so a caller can wait
// until then.
std::optional<int64_t> Presenter::DueAt() const {
  if (!pendingPresent_) return std::nullopt;
  return lastPresentUs_ + presentIntervalUs_;
}

// Presents only when something changed and at least presentIntervalUs_ has passed since the last
// present. A change that comes too early sets pendingPresent_, which DueAt reports, and a later
// call picks it up.
void Presenter::PresentIfDue(int64_t nowUs, bool blinkOn) {
  if (window_ == nullptr) return;
  const bool changed = forceRedraw_ || shown_.Changed(blinkOn);
  if (!changed) {
    pendingPresent_ = false;
    return;
  }
  if (nowUs - lastPresentUs_ < presentIntervalUs_) {
    pendingPresent_ = true;
    return;
  }
  Present(blinkOn);
  lastPresentUs_ = nowUs;
  pendingPresent_ = false;
}

// The drawing area's size in its own pixels (the window surface's or the
// renderer's output).
void Presenter::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (useSurface_) {
    SDL_GetWindowSize(window_, &width, &height);
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
}

// The picture's rectangle in window coordinates, converted from output pixels; if the output is
// 2560 wide for a 1280-wide window, every horizontal value halves.
PictureArea Presenter::WindowPictureArea() const {
  int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
  OutputSize(outputWidth, outputHeight);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  const PictureArea rect = PictureRect(outputWidth, outputHeight, kScreenWidth, baseHeight_, scalerKind_);
  return {rect.x * windowWidth / outputWidth, rect.y * windowHeight / outputHeight,
          rect.width * windowWidth / outputWidth, rect.height * windowHeight / outputHeight};
}

void Presenter::Present(bool blinkOn) {
  const auto started = std::chrono::steady_clock::now();
  shown_.Take(frame_, blinkOn);
  int width = 0, height = 0;
  OutputSize(width, height);
  const PictureArea rect = PictureRect(width, height, kScreenWidth, baseHeight_, scalerKind_);
  // A new output size or a forced redraw repaints everything, including the borders around the
  // picture.
  bool everything = forceRedraw_ || width != shownOutputWidth_ || height != shownOutputHeight_;
  forceRedraw_ = false;
  if (rect.width <= 0 || rect.height <= 0) return;
  if (useSurface_) {
    scaler_.Configure(frame_.width, frame_.height, rect.width, rect.height, scalerKind_);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w < rect.x + rect.width || surface->h < rect.y + rect.height) {
      forceRedraw_ = true;  // the window is changing size: draw at its next event
      return;
    }
    // Black borders, since the picture may not fill the surface.
    if (everything) SDL_FillRect(surface, nullptr, 0);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Address of the picture's top-left pixel in the surface at 4 bytes a pixel; the scaler writes
    // its output row 0 there.
    auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(rect.y) * surface->pitch + rect.x * 4;
    std::vector<SDL_Rect> updates;
    // Each changed source run maps to the output rows that read it; only those are scaled and
    // listed for the partial window update.
    for (const auto& [first, end] : ChangedRows(frame_, shownFrame_, everything)) {
      int targetFirst = 0, targetEnd = 0;
      scaler_.TargetRowsFor(first, end, targetFirst, targetEnd);
      scaler_.Scale(frame_.pixels.data(), origin, surface->pitch, targetFirst, targetEnd);
      updates.push_back({rect.x, rect.y + targetFirst, rect.width, targetEnd - targetFirst});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (everything) SDL_UpdateWindowSurface(window_);
    else if (!updates.empty()) SDL_UpdateWindowSurfaceRects(window_, updates.data(), static_cast<int>(updates.size()));
  } else {
    PresentThroughRenderer(rect, everything);
  }
  shownOutputWidth_ = width;
  shownOutputHeight_ = height;
  // The frame just shown becomes the base for the next ChangedRows, and frame_ takes the older
  // buffer for the next Take to fill.
  std::swap(shownFrame_, frame_);
  RecordPresent(started);
}

// The picture in a streaming texture, only the changed rows sent. Sharp:
// scaled here to its place and copied one to one (the renderer's linear
// filter would do the last step for free on a GPU, but on software OpenGL it
// leaves the rasteriser's fast copy and a present took 35 ms instead of 7).
// Nearest: the game's own size, stretched by the renderer's nearest filter,
// which keeps that fast path (4 ms).
void Presenter::PresentThroughRenderer(const PictureArea& rect, bool everything) {
  const bool stretched = scalerKind_ == ScalerKind::Nearest;
  // Nearest keeps the texture at the game's size for the renderer to stretch; Sharp makes it the
  // final size.
  const int width = stretched ? frame_.width : rect.width, height = stretched ? frame_.height : rect.height;
  if (texture_ == nullptr || textureWidth_ != width || textureHeight_ != height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width;
    textureHeight_ = height;
    scaled_.assign(static_cast<size_t>(width) * height, 0);
    // A new texture holds no pixels yet, so every row must be sent.
    everything = true;
    if (texture_ == nullptr) return;
    // Nearest filtering either way: Sharp copies one to one, and Nearest relies on it for the
    // stretch.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  scaler_.Configure(frame_.width, frame_.height, width, height, scalerKind_);
  auto* pixels = reinterpret_cast<uint8_t*>(scaled_.data());
  for (const auto& [first, end] : ChangedRows(frame_, shownFrame_, everything)) {
    int targetFirst = 0, targetEnd = 0;
    scaler_.TargetRowsFor(first, end, targetFirst, targetEnd);
    scaler_.Scale(frame_.pixels.data(), pixels, width * 4, targetFirst, targetEnd);
    const SDL_Rect rows{0, targetFirst, width, targetEnd - targetFirst};
    // Sends only the changed output rows; scaled_ still holds the other rows from earlier
    // presents.
    SDL_UpdateTexture(texture_, &rows, pixels + static_cast<size_t>(targetFirst) * width * 4, width * 4);
  }
  const SDL_Rect target = ToSdl(rect);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clearing the whole target each time paints the borders black, while the texture keeps the
  // picture's unchanged rows.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

// Logs time since host start and the present's duration, both in microseconds, but only when a
// stats path was given.
void Presenter::RecordPresent(std::chrono::steady_clock::time_point started) {
  if (statsPath_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  presentLog_.push_back({std::chrono::duration_cast<std::chrono::microseconds>(now - hostStart_).count(),
                         std::chrono::duration_cast<std::chrono::microseconds>(now - started).count()});
}

// Overwrites the stats file with a header naming the drawing path, then one line per logged
// present; it returns quietly if the file cannot be opened.
void Presenter::WriteStats() const {
  if (statsPath_.empty()) return;
  std::FILE* file = std::fopen(statsPath_.c_str(), "w");
  if (file == nullptr) return;
  std::fprintf(file, "# microseconds since start, present cost in microseconds (%s)\n",
               useSurface_ ? "window surface" : "renderer");
  for (const auto& [when, cost] : presentLog_) {
    std::fprintf(file, "%lld %lld\n", static_cast<long long>(when), static_cast<long long>(cost));
  }
  std::fclose(file);
}

}  // namespace platform
