// SPDX-License-Identifier: GPL-2.0-or-later
// The place names of the mission table against the game font that shows them
// on the briefing: a character without glyph would show as a gap.
#include <gtest/gtest.h>

#include "game_font_fixture.h"
#include "missions/mission_table.h"

namespace {

using MissionNames = GameFontTest;

TEST_F(MissionNames, EveryCharacterHasAGlyph) {
  for (uint8_t m = 1; m <= kMissionCount; ++m) {
    for (const char c : Mission(m).location) {
      // The space may go without glyph: the pen then moves on by 5.
      if (c == ' ') continue;
      const auto code = static_cast<uint8_t>(c);
      const int glyph = GameFont[2 * code] | GameFont[2 * code + 1] << 8;
      EXPECT_NE(glyph, 0) << "mission " << int(m) << ": '" << c << "' in " << Mission(m).location;
    }
  }
  EXPECT_NE(Mission(8).location.find('`'), std::string_view::npos);
}

}  // namespace
