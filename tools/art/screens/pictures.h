// SPDX-License-Identifier: GPL-2.0-or-later
// One recipe per picture of VTXS.DAT.
#pragma once

#include "art/art.h"

namespace art::screens {

Picture TitlePicture(bool complete);  // 1 (the scene) and 16 (with the action)
Picture CreditsPicture();             // 2
Picture MainMenuPicture();            // 3
Picture BriefingMapPicture();         // 4
Picture PracticeMenuPicture();        // 5
Picture HallOfFamePicture();          // 6
Picture SettingsPicture();            // 7
Picture StoryPicture();               // 8
Picture ScudScenePicture();           // 10
Picture CombatScenePicture();         // 12
Picture VictoryPicture();             // 13
Picture PromoPicture();               // 14
Picture OrderPicture();               // 15

}  // namespace art::screens
