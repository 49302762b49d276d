// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/settings_menu.h"

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "screens/menu_frame.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "video/display.h"

namespace {

// The mouse is kept within x 10..300 and y 37..178.
constexpr uint8_t kSettingsPicture = 7;
constexpr int16_t kRangeLeft = 10, kRangeTop = 37, kRangeRight = 300, kRangeBottom = 178;
// Sixty seconds without input leaves the menu.
constexpr uint8_t kIdleSeconds = 60;
// done stays 255 while the menu is open and becomes 0 to leave it.
constexpr uint8_t kNotDone = 255, kDone = 0;
constexpr uint8_t kClickEffect = 4;

// Colours for lit and unlit indicator squares and volume segments.
constexpr uint8_t kLit = 40, kUnlit = 34;
// Dim changes only pixels in colour 50 to 35, so the ground inside a dimmed rectangle is kept.
constexpr uint8_t kLabelColour = 50, kDimmedColour = 35;

struct Rect {
  int16_t x1, y1, x2, y2;
  bool Contains(int16_t x, int16_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Indicator squares.
constexpr Rect kMusicOnSquare{20, 64, 26, 68};
constexpr Rect kMusicOffSquare{20, 75, 26, 79};
// Mode 2 is the top square at rows 61..65 and mode 0 the bottom one.
constexpr Rect kEffectsSquares[3] = {{107, 83, 113, 87}, {107, 72, 113, 76}, {107, 61, 113, 65}};  // by mode 0..2
constexpr Rect kDifficultySquares[4] = {{25, 132, 31, 136}, {25, 144, 31, 148}, {114, 132, 120, 136}, {114, 144, 120, 148}};

// Click areas. The music rows reach left to the mouse range's edge.
constexpr Rect kLeaveArea{121, 167, 193, 199};
// These start at x 0, but the mouse range stops clicks left of x 10.
constexpr Rect kMusicOnArea{0, 64, 75, 68};
constexpr Rect kMusicOffArea{0, 75, 75, 79};
// Each click area is one pixel wider than its square on every side.
constexpr Rect kDifficultyAreas[4] = {{24, 131, 32, 137}, {24, 143, 32, 149}, {113, 131, 121, 137}, {113, 143, 121, 149}};
// Tested in the order 2, 1, 0.
constexpr Rect kEffectsAreas[3] = {{106, 82, 114, 88}, {106, 71, 114, 77}, {106, 60, 114, 66}};  // by mode 0..2

// Volume bars: 16 segments, 0 at the bottom, each 3 rows, 4 apart.
constexpr int16_t kBarTop = 87, kBarBottom = 150;
constexpr int16_t kMusicBarX1 = 234, kMusicBarX2 = 240;
constexpr int16_t kEffectsBarX1 = 278, kEffectsBarX2 = 284;
// Both bar areas span rows 87..150, the whole height of the 16 segments.
constexpr Rect kMusicBarArea{kMusicBarX1, kBarTop, kMusicBarX2, kBarBottom};
constexpr Rect kEffectsBarArea{kEffectsBarX1, kBarTop, kEffectsBarX2, kBarBottom};

// Labels dimmed when the hardware cannot use them.
constexpr Rect kMusicDimmed{19, 51, 56, 80};
constexpr Rect kEffectsDimmed{94, 48, 189, 88};
constexpr Rect kVolumesDimmed{220, 51, 299, 155};

void FillTarget(const DrawTarget& target, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      // Columns outside 0..319 and rows above 0 are skipped; rows past the end fall to the size
      // check.
      if (x < 0 || x > 319 || y < 0) continue;
      const uint32_t offset = static_cast<uint32_t>(y) * platform::kScreenWidth + static_cast<uint32_t>(x);
      if (offset < target.size) target.pixels[offset] = colour;
    }
  }
}

void Dim(const Rect& r) {
  const DrawTarget screen = ScreenTarget();
  const DrawTarget buffer = BufferTarget();
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      const uint32_t offset = static_cast<uint32_t>(y) * platform::kScreenWidth + static_cast<uint32_t>(x);
      // Only screen pixels still in the label colour change, so dimming twice changes nothing
      // more.
      if (offset >= screen.size || screen.pixels[offset] != kLabelColour) continue;
      screen.pixels[offset] = kDimmedColour;
      // The buffer copy is dimmed too, or RestoreUnderPointer would bring the bright label back
      // under the pointer.
      if (offset < buffer.size) buffer.pixels[offset] = kDimmedColour;
    }
  }
}

// Squares are drawn on the screen and in the buffer, so restoring under the pointer keeps them.
void Square(const Rect& r, bool lit) { FillBoth(r.x1, r.y1, r.x2, r.y2, lit ? kLit : kUnlit); }

void DrawBar(int16_t x1, int16_t x2, uint8_t volume) {
  for (int k = 0; k < 16; ++k) {
    // Segment k covers rows 147-4k..149-4k: k=0 is 147..149 and k=15 is 87..89; segments 0 to
    // volume are lit, so volume 0 still lights one segment.
    FillBoth(x1, static_cast<int16_t>(147 - 4 * k), x2, static_cast<int16_t>(149 - 4 * k), k <= volume ? kLit : kUnlit);
  }
}

// For example, y=100 gives 15-(13/4)=12, which is segment 12 at rows 99..101; y=87 gives 15 and
// y=150 gives 0.
uint8_t VolumeAt(int16_t y) { return static_cast<uint8_t>(15 - (y - kBarTop) / 4); }

// Applies the first click area under (x, y), if any.
void ApplyClick(int16_t x, int16_t y, uint8_t& done) {
  // The leave area is tested first, and the first area that matches ends the search.
  if (kLeaveArea.Contains(x, y)) {
    done = kDone;
    return;
  }
  // Music can be turned on only with a card, but the off area below works without one.
  if (SoundCard > kNoCard && kMusicOnArea.Contains(x, y)) {
    // Already on: neither the song nor the volume changes.
    if (MusicOn == 0) {
      // The volume is set before the music starts.
      SetMusicVolume(MusicVolume, MusicVolume);
      MusicOn = 1;
      StartMusic();
    }
    return;
  }
  if (kMusicOffArea.Contains(x, y)) {
    if (MusicOn != 0) StopMusic();
    // MusicOn is cleared even when the music was already off.
    MusicOn = 0;
    return;
  }
  // Difficulty can be set whatever the sound card.
  for (uint8_t level = 0; level < 4; ++level) {
    if (kDifficultyAreas[level].Contains(x, y)) {
      Difficulty = level;
      return;
    }
  }
  // With a card at or below kAdlibCard, clicks on the effects squares and the volume bars are
  // ignored.
  if (SoundCard <= kAdlibCard) return;
  // The effects areas do not overlap, so this order picks the same mode as any other.
  for (int mode = 2; mode >= 0; --mode) {
    if (kEffectsAreas[mode].Contains(x, y)) {
      EffectsMode = static_cast<uint8_t>(mode);
      return;
    }
  }
  if (kMusicBarArea.Contains(x, y)) {
    MusicVolume = VolumeAt(y);
    SetMusicVolume(MusicVolume, MusicVolume);
    return;
  }
  if (kEffectsBarArea.Contains(x, y)) {
    EffectsVolume = VolumeAt(y);
    SetEffectsVolume(EffectsVolume, EffectsVolume);
  }
}

}  // namespace

void FillBoth(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  // The screen and the buffer get the same clipped rectangle.
  FillTarget(ScreenTarget(), x1, y1, x2, y2, colour);
  FillTarget(BufferTarget(), x1, y1, x2, y2, colour);
}

void DrawSettings() {
  if (SoundCard == kNoCard) Dim(kMusicDimmed);
  if (SoundCard < kSoundBlasterCard) Dim(kEffectsDimmed);
  if (SoundCard < kSoundBlasterCard) Dim(kVolumesDimmed);

  // Without a card, music shows as off even when MusicOn is set.
  const bool musicShown = MusicOn != 0 && SoundCard > kNoCard;
  Square(kMusicOnSquare, musicShown);
  Square(kMusicOffSquare, !musicShown);

  uint8_t effectsShown = 0;
  // Mode 0, any other value, or a card at or below kAdlibCard lights square 0.
  if (SoundCard > kAdlibCard && (EffectsMode == 1 || EffectsMode == 2)) effectsShown = EffectsMode;
  for (uint8_t mode = 0; mode < 3; ++mode) Square(kEffectsSquares[mode], mode == effectsShown);

  // A stored value outside 0..3 leaves the squares as the picture has them.
  if (Difficulty <= 3) {
    for (uint8_t level = 0; level < 4; ++level) Square(kDifficultySquares[level], level == Difficulty);
  }

  // Without a card above kAdlibCard the bars keep the picture's own drawing, apart from dimming.
  if (SoundCard > kAdlibCard) {
    DrawBar(kMusicBarX1, kMusicBarX2, MusicVolume);
    DrawBar(kEffectsBarX1, kEffectsBarX2, EffectsVolume);
  }
}

void PollSettings(uint8_t& done) {
  const MenuInput in = ReadMenuInput();
  const MenuMouse& mouse = in.mouse;
  if (in.key) {
    if (in.esc) done = kDone;
  } else if (mouse.buttons > kLeftButton) {
    done = kDone;
  } else if (mouse.buttons == kLeftButton) {
    // A click on the leave area sets done, and it is still sounded and redrawn before the menu
    // closes.
    ApplyClick(mouse.x, mouse.y, done);
    // Every left click sounds and redraws, even on a dimmed control.
    PlayEffect(kClickEffect);
    DrawSettings();
    // The squares may have painted over the pointer.
    RedrawPointer(mouse);
    // This busy-waits until every button is up, so one press applies once; the idle clock is not
    // ticked while it waits.
    while (ReadMenuMouse().buttons != 0) {
    }
  }
  // After a click the pointer is already at this spot, so this only moves it on other polls.
  MovePointer(mouse);
}

void SettingsMenu() {
  OpenMenuScreen(kSettingsPicture, kRangeLeft, kRangeTop, kRangeRight, kRangeBottom);
  // The indicators are drawn before the fade-in, so they appear together with the picture.
  DrawSettings();
  FadeIn(PicturePalette, 15, 10);
  uint8_t done = kNotDone;
  IdleLimit = kIdleSeconds;
  IdleStart();
  FlushKeys();
  MouseWaitRelease();
  do {
    PollSettings(done);
    IdleTick();
    // A timeout leaves the menu with the settings as they stand.
    if (IdleTimeout) done = kDone;
  } while (done != kDone);
  CloseMenuScreen();
}
