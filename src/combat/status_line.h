// The status line under the troop band: the weapon and the men across.
#pragma once

void DrawStatusLine();
// Redraws the count after a man crosses.
void ShowMenAcross();
