// The Scud mission: Patriots against scuds, bombs, choppers and jets.
#pragma once

#include <cstdint>

void ScudMission(uint8_t mission);
