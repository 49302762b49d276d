// The eighteen pages of instructions.
#pragma once

void ShowInstructions();
