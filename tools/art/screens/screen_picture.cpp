// SPDX-License-Identifier: GPL-2.0-or-later
#include <stdexcept>
#include <string>

#include "art/screens.h"
#include "art/screens/pictures.h"

namespace art {

// Maps a screen number to its picture. Numbers 9 and 11 have no picture and, like any other
// unlisted number, throw std::invalid_argument with the number in the message. Screens 1 and 16
// share the title builder and differ only in the flag they pass it.
Picture ScreenPicture(int n) {
  switch (n) {
    case 1: return screens::TitlePicture(false);
    case 2: return screens::CreditsPicture();
    case 3: return screens::MainMenuPicture();
    case 4: return screens::BriefingMapPicture();
    case 5: return screens::PracticeMenuPicture();
    case 6: return screens::HallOfFamePicture();
    case 7: return screens::SettingsPicture();
    case 8: return screens::StoryPicture();
    case 10: return screens::ScudScenePicture();
    case 12: return screens::CombatScenePicture();
    case 13: return screens::VictoryPicture();
    case 14: return screens::PromoPicture();
    case 15: return screens::OrderPicture();
    case 16: return screens::TitlePicture(true);
    default: throw std::invalid_argument("no screen picture " + std::to_string(n));
  }
}

}  // namespace art
