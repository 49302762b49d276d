// SPDX-License-Identifier: GPL-2.0-or-later
// The eighteen pages of the instructions: picture, lines and illustrations.
// Lines are quoted exactly, double spaces and trailing space included.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// How a page opens and closes: the two introduction pages, the map page, the
// pages of the two walk-throughs (which share one fade-in and one fade-out
// per group) and the closing page.
enum class HelpPageStyle : uint8_t { Intro, Map, GroupFirst, GroupPage, GroupLast, Closing };

// One line of help text. Slots left out of a page's initializer take the defaults x 160, y 0 and
// empty text, which marks them as unused.
struct HelpLine {
  int16_t x = 160;  // centred on x
  int16_t y = 0;
  // Views into string literals, which live for the whole program, so the table can be constexpr.
  std::string_view text;
};

// kind 1..4 draws illustration 1..4, 5 draws illustration 4 mirrored; 0 none.
struct HelpSprite {
  // The table uses kinds 2 to 5; kind 0 marks an unused slot.
  uint8_t kind = 0;
  int16_t x = 0;
  int16_t y = 0;
};

// Must match the number of pages written in HelpPages. Fewer initializers would leave the
// remaining pages value-initialized.
inline constexpr int kHelpPageCount = 18;
// Pages 3 and 18 use all thirteen lines.
inline constexpr int kMaxHelpLines = 13;
// Pages 5, 9, 13 and 15 use all three sprite slots.
inline constexpr int kMaxHelpSprites = 3;

struct HelpPage {
  // The table uses pictures 4, 8, 10 and 12.
  uint8_t picture;
  HelpPageStyle style;
  // Pages that list fewer lines get default lines with empty text in the remaining slots.
  std::array<HelpLine, kMaxHelpLines> lines;  // unused ones are empty
  // The empty-brace default gives kind 0 in every slot, so pages listing no sprites draw none.
  std::array<HelpSprite, kMaxHelpSprites> sprites{};
};

// The walk-through pages put three lines under the scene.
inline constexpr int16_t kSceneLine1 = 160, kSceneLine2 = 172, kSceneLine3 = 184;
// The map page centres its narrow column at x 268, beside the map. Its closing three lines go back
// to x 160.
inline constexpr int16_t kMapTextX = 268;

// Page i+1 sits at index i. Pages 1 and 2 are Intro on picture 8, and page 3 is the Map on picture
// 4. Pages 4 to 8 form the Combat group on picture 12, and pages 9 to 17 the Scud group on picture
// 10. Each group opens with GroupFirst and closes with GroupLast. Page 18, Closing, uses picture 8
// again. The triple braces open, in turn, the std::array, its built-in array and the first
// element.
inline constexpr std::array<HelpPage, kHelpPageCount> HelpPages{{
    // 1
    {8, HelpPageStyle::Intro,
     {{{160, 30, "Vantorix is an arcade-style"},
       {160, 40, "game that actually comprises 2 games in 1!"},
       {160, 60, "The 2 mission types are: Combat & Scuds."},
       {160, 70, "There are 20 missions comprising"},
       {160, 80, "of these 2 mission types."},
       {160, 100, "To better prepare you for each of the"},
       {160, 110, "mission types, try practicing each before"},
       {160, 120, "attempting a regular game."}}}},
    // 2
    {8, HelpPageStyle::Intro,
     {{{160, 30, "The next series of screens will walk"},
       {160, 40, "you through the 2 mission types."},
       {160, 60, "After reading or viewing each part,"},
       {160, 70, "either click the left mouse button or"},
       {160, 80, "hit any key to go back to the main menu."},
       {160, 100, "Hitting (ESC) or the right mouse button"},
       {160, 110, "will exit this help section."}}}},
    // 3: the briefing map with the flags of missions 1 to 15
    {4, HelpPageStyle::Map,
     {{{kMapTextX, 20, "Before each"},
       {kMapTextX, 30, "mission, you"},
       {kMapTextX, 40, "will see this"},
       {kMapTextX, 50, "map briefing"},
       {kMapTextX, 60, "screen."},
       {kMapTextX, 80, "The flags on"},
       {kMapTextX, 90, "the map"},
       {kMapTextX, 100, "denote"},
       {kMapTextX, 110, "completed"},
       {kMapTextX, 120, "missions."},
       {160, 166, "Pay close attention to the information"},
       {160, 176, "found in this section.  It will let you know"},
       {160, 186, "facts about the coming mission."}}}},
    // 4 to 8: a Combat battlefield
    {12, HelpPageStyle::GroupFirst,
     {{{160, kSceneLine1, "The combat missions put you in the middle"},
       {160, kSceneLine2, "of intense hand-to-hand combat.  Use the"},
       {160, kSceneLine3, "sight on your gun to take out the enemy."}}},
     {{{3, 168, 55}}}},
    {12, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "Your enemies will appear in windows,"},
       {160, kSceneLine2, "doorways and other places, such as the"},
       {160, kSceneLine3, "foxhole to the left.  Shoot them!"}}},
     {{{3, 85, 70}, {5, 191, 45}, {5, 188, 75}}}},
    {12, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "You must shoot the enemies before"},
       {160, kSceneLine2, "they wipe out your troops crossing"},
       {160, kSceneLine3, "the battlefield! "}}},
     {{{4, 74, 100}, {5, 194, 100}}}},
    {12, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "As the levels get harder, your weaponry"},
       {160, kSceneLine2, "will become more advanced!"}}},
     {{{4, 120, 140}}}},
    {12, HelpPageStyle::GroupLast,
     {{{160, kSceneLine1, "To advance beyond a combat mission,"},
       {160, kSceneLine2, "at least half of your troops must"},
       {160, kSceneLine3, "cross the battlefield safely."}}},
     {{{4, 242, 144}}}},
    // 9 to 17: a Scud scene
    {10, HelpPageStyle::GroupFirst,
     {{{160, kSceneLine1, "During scud missions your goal is to protect"},
       {160, kSceneLine2, "the settlements at the bottom of the screen"},
       {160, kSceneLine3, "from scud missiles and bombs."}}},
     {{{3, 95, 107}, {3, 182, 112}, {3, 241, 112}}}},
    {10, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "To protect the settlements, you will launch"},
       {160, kSceneLine2, "Patriot missiles at enemy scuds and bombs."}}}},
    {10, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "Scud missiles do the most damage to your"},
       {160, kSceneLine2, "settlements.  They sometimes come alone, other"},
       {160, kSceneLine3, "times in huge volleys.  Make these a priority!"}}},
     {{{2, 232, 34}}}},
    {10, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "Beware of enemy choppers!  They will"},
       {160, kSceneLine2, "periodically fly across the screen and"},
       {160, kSceneLine3, "drop bombs on your settlements."}}},
     {{{4, 123, 74}}}},
    {10, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "Got a spare moment?  These enemy jets"},
       {160, kSceneLine2, "are just passing over, but you help the"},
       {160, kSceneLine3, "cause that much more by taking them out."}}},
     {{{3, 133, 81}}}},
    {10, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "You can destroy all of the aforementioned"},
       {160, kSceneLine2, "targets by launching Patriot missiles from"},
       {160, kSceneLine3, "your Patriot missile launcher."}}},
     {{{3, 46, 112}, {4, 153, 97}, {5, 200, 81}}}},
    {10, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "To launch a Patriot, move the crosshairs"},
       {160, kSceneLine2, "to the desired location and click the"},
       {160, kSceneLine3, "left mouse button repeatedly."}}},
     {{{5, 221, 74}, {4, 240, 74}}}},
    {10, HelpPageStyle::GroupPage,
     {{{160, kSceneLine1, "To advance beyond a scud mission,"},
       {160, kSceneLine2, "the settlements must not be damaged"},
       {160, kSceneLine3, "beyond the 50% mark."}}}},
    {10, HelpPageStyle::GroupLast,
     {{{160, kSceneLine1, "Your status bar will show you the amount"},
       {160, kSceneLine2, "of damage taken so far.  Yellow means you"},
       {160, kSceneLine3, "are below 75% and red means real trouble!"}}},
     {{{2, 49, 16}}}},
    // 18
    {8, HelpPageStyle::Closing,
     {{{160, 10, "At the conclusion of the game, you may"},
       {160, 20, "have a new high score!  If so, enter"},
       {160, 30, "your name in the Hall of Fame."},
       {160, 50, "If you're good, real good, you might"},
       {160, 60, "even defeat all 20 missions.  Players who"},
       {160, 70, "achieve this feat will have a trophy next"},
       {160, 80, "to their name in the Hall of Fame."},
       {160, 100, "With saving and loading, you can always"},
       {160, 110, "hobble your way to at least the 15th mission."},
       {160, 130, "For this reason, players who have the"},
       {160, 140, "fortitude to finish without using the"},
       {160, 150, "load/save feature will also have a star"},
       {160, 160, "next to their names.  Good Luck!"}}}},
}};
