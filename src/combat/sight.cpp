#include "combat/sight.h"

#include <algorithm>

#include "combat/combat_state.h"
#include "combat/posts.h"
#include "input/clock.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "video/display.h"

namespace {

constexpr uint8_t kSightColour = 15;
// A cross 7 wide and 5 high with an open centre, from the mouse position.
struct Offset {
  int16_t dx, dy;
};
constexpr Offset kSightPixels[6] = {{3, 0}, {0, 2}, {1, 2}, {5, 2}, {6, 2}, {3, 4}};

uint32_t PixelIndex(int16_t x, int16_t y, bool& inside) {
  inside = x >= 0 && x < platform::kScreenWidth && y >= 0 && y < platform::kScreenHeight;
  return inside ? static_cast<uint32_t>(y) * platform::kScreenWidth + static_cast<uint32_t>(x) : 0;
}

// The battlefield under the old sight comes back from the picture, not the
// buffer: the buffer only holds the troop band up to date.
void EraseSight(int16_t x, int16_t y) {
  const DrawTarget screen = ScreenTarget();
  const DrawTarget picture = PictureTarget();
  for (const Offset& o : kSightPixels) {
    bool inside;
    const uint32_t i = PixelIndex(static_cast<int16_t>(x + o.dx), static_cast<int16_t>(y + o.dy), inside);
    if (inside && i < screen.size && i < picture.size) screen.pixels[i] = picture.pixels[i];
  }
}

void DrawSight(int16_t x, int16_t y) {
  const DrawTarget screen = ScreenTarget();
  for (const Offset& o : kSightPixels) {
    bool inside;
    const uint32_t i = PixelIndex(static_cast<int16_t>(x + o.dx), static_cast<int16_t>(y + o.dy), inside);
    if (inside && i < screen.size) screen.pixels[i] = kSightColour;
  }
}

// One shot of the burst at the sight's place.
void FireShot(CombatState& b) {
  const uint8_t weapon = std::min<uint8_t>(b.weapon, combat::kWeapons.size() - 1);
  PlayEffect(combat::kWeapons[weapon].shotEffect);
  if (b.burstLeft > 0) --b.burstLeft;
  ShotHitsPosts(b, b.sightX, b.sightY);
}

}  // namespace

// The sight is polled many times per clock step, so a burst disarms the
// trigger as it starts: otherwise the next poll of the same step, still seeing
// the button down, would start it again. Any poll without a button re-arms it,
// during a burst too, so a quick second click starts a full new burst at once.
void RunTrigger(CombatState& b, uint16_t buttons) {
  if (buttons == 0) b.triggerArmed = true;
  if (b.burstLeft > 0 && b.twentieths != b.lastTwentieths) {
    FireShot(b);
  } else if (buttons == kLeftButton && b.triggerArmed) {
    b.triggerArmed = false;
    b.burstLeft = b.burstLength;
    FireShot(b);
  }
}

// The poll reads the clock itself, right after the mouse: the next shot of a
// burst is due when the step it sees differs from the one the previous poll
// saw. A step the frame loop read earlier may be stale by now, and a burst
// begun on it would take the next real step for two (two shots at once) or
// lose one.
void PollSight(CombatState& b) {
  int16_t x = 0, y = 0;
  const uint16_t buttons = MouseStatus(x, y);
  b.twentieths = ClockTwentieths();
  b.sightX = x;
  b.sightY = y;
  RunTrigger(b, buttons);
  if (x != b.drawnX || y != b.drawnY) {
    EraseSight(b.drawnX, b.drawnY);
    b.drawnX = x;
    b.drawnY = y;
  }
  DrawSight(x, y);
  b.lastTwentieths = b.twentieths;
}
