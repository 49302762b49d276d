// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys and typed text as the host keys the BIOS keyboard maps.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pc/code_page_437.h"
#include "platform/pc/key_mapping.h"

namespace platform {

// A key that is not a character: Esc, Enter, the arrows and their block, F1
// to F10; with Num Lock off the keypad's second labels.
std::optional<HostKey> NamedHostKey(SDL_Keycode key, bool numLock);
// Text input's UTF-8 as characters; a cut-off sequence ends early.
std::vector<char32_t> DecodeUtf8(const char* text);

}  // namespace platform
