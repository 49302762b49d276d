// SPDX-License-Identifier: GPL-2.0-or-later
// The story told before eight of the campaign's missions: a few lines each,
// centred on the story picture. Missions without lines have no story screen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// y is the row StoryScreen draws the line on, centred on x 160.
struct StoryLine {
  int16_t y;
  std::string_view text;
};

namespace story {

// Rows step by 10 within a paragraph; the 20-row gap after the first line leaves a blank row.
inline constexpr StoryLine kMission1[] = {
    {40, "War has begun in the gulf!"},
    {60, "In these initial stages of the war,"},
    {70, "Opposing forces are testing the enemies'"},
    {80, "strengths and weaknesses.  This minor"},
    {90, "skirmish will reflect Iraq's ability"},
    {100, "to defend their newly acquired"},
    {110, "civilian holdings.  Good luck!"},
};
// Six lines from row 60, with no gaps.
inline constexpr StoryLine kMission3[] = {
    {60, "Early indications not boding well, Iraq"},
    {70, "now seeks to weaken coalition forces by"},
    {80, "directly attacking Israel.  Their hope is"},
    {90, "that some members of the coalition will"},
    {100, "withdraw if the conflict involves"},
    {110, "defending Israel!"},
};
// Starts at row 70, so the five lines sit lower on the picture.
inline constexpr StoryLine kMission4[] = {
    {70, "Frustrated by the inability to pull Israel"},
    {80, "into this conflict, terrorist factions"},
    {90, "have stepped up activities in the"},
    {100, "occupied territories.  Protect your squad"},
    {110, "as they press on to eliminate the problem."},
};
// The 20-row gap before the last line sets it apart from the first two.
inline constexpr StoryLine kMission5[] = {
    {70, "The waters having been tested,"},
    {80, "it's full-scale war now!"},
    {100, "Time to test your reflexes!"},
};
// Seven lines from row 60 to row 120.
inline constexpr StoryLine kMission8[] = {
    {60, "Not expecting naval forces to be targeted"},
    {70, "for scud missile attacks, the coast of"},
    {80, "Saudi Arabia is ill-defended from air"},
    {90, "missile attack.  The scuds picked up on"},
    {100, "radar are few in number but with limited"},
    {110, "resources, you can only launch one Patriot"},
    {120, "Missile at a time!  Use them wisely!"},
};
// The leading space on the row-80 line is drawn too, so centring shifts that line by half a
// character.
inline constexpr StoryLine kMission9[] = {
    {40, "Desperation time!"},
    {60, "The first volley of scud missiles aimed at"},
    {70, "Israel did not break the unity present among"},
    {80, " coalition members.  This time, you are still"},
    {90, "ill-equipped to defend the coastal country,"},
    {100, "and the attack is even more fervent."},
    {120, "They are determined to turn this into an"},
    {130, "Arab-Israeli conflict!"},
};
// Four lines from row 70.
inline constexpr StoryLine kMission11[] = {
    {70, "An elite force has been dispatched to"},
    {80, "Kuwait City amid reports that one of"},
    {90, "Dornak's top boys is in a bunker"},
    {100, "northwest of the city!"},
};
// The last story, at index 20 of kStories, running to row 130.
inline constexpr StoryLine kMission20[] = {
    {50, "The war's end is at hand!"},
    {70, "Having suffered humiliating defeats"},
    {80, "from every perspective, Iraq is now"},
    {90, "determined to turn over a destroyed"},
    {100, "Kuwait.  All remaining scud missiles are"},
    {110, "targeted towards downtown Kuwait,"},
    {120, "despite still having many"},
    {130, "ground forces there!"},
};

// Indexed by mission number; index 0 stands for no mission.
inline constexpr std::array<std::span<const StoryLine>, 21> kStories{{
    {}, kMission1, {}, kMission3, kMission4, kMission5, {}, {}, kMission8, kMission9, {},
    kMission11, {}, {}, {}, {}, {}, {}, {}, {}, kMission20,
}};

}  // namespace story

// The story's lines in drawing order; empty for a mission without a story
// and for any number outside the campaign.
constexpr std::span<const StoryLine> StoryLines(uint8_t mission) {
  // The size check comes first: kStories has 21 entries, so numbers 0 to 20 index it, and 0,
  // story-less missions and larger numbers all give the empty span.
  return mission < story::kStories.size() ? story::kStories[mission] : std::span<const StoryLine>{};
}
