// The title, credits and victory screens.
#pragma once

#include <cstdint>

void TitleScreen();
void CreditsScreen();
// form 1: the campaign's end; 0: the attract sequence's "What are you waiting for?".
void VictoryScreen(uint8_t form);
