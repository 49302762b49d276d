// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_keys.h"

#include "platform/pc/code_page_437.h"

namespace platform {

// Tries three lookups in turn: keys named whatever Num Lock says, then the keypad's second labels
// only with Num Lock off, then F1 to F10; any other key gives nullopt and is left to the caller.
std::optional<HostKey> NamedHostKey(SDL_Keycode key, bool numLock) {
  HostKey host;
  switch (key) {
    case SDLK_ESCAPE: host.name = KeyName::Esc; return host;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: host.name = KeyName::Enter; return host;
    case SDLK_BACKSPACE: host.name = KeyName::Backspace; return host;
    case SDLK_TAB: host.name = KeyName::Tab; return host;
    case SDLK_UP: host.name = KeyName::Up; return host;
    case SDLK_DOWN: host.name = KeyName::Down; return host;
    case SDLK_LEFT: host.name = KeyName::Left; return host;
    case SDLK_RIGHT: host.name = KeyName::Right; return host;
    case SDLK_HOME: host.name = KeyName::Home; return host;
    case SDLK_END: host.name = KeyName::End; return host;
    case SDLK_PAGEUP: host.name = KeyName::PageUp; return host;
    case SDLK_PAGEDOWN: host.name = KeyName::PageDown; return host;
    case SDLK_INSERT: host.name = KeyName::Insert; return host;
    case SDLK_DELETE: host.name = KeyName::Delete; return host;
    default: break;
  }
  // With Num Lock off the keypad digits and period act as the arrow block, so Num Lock on leaves
  // them unnamed here.
  if (!numLock) {  // the keypad's second labels
    switch (key) {
      case SDLK_KP_8: host.name = KeyName::Up; return host;
      case SDLK_KP_2: host.name = KeyName::Down; return host;
      case SDLK_KP_4: host.name = KeyName::Left; return host;
      case SDLK_KP_6: host.name = KeyName::Right; return host;
      case SDLK_KP_7: host.name = KeyName::Home; return host;
      case SDLK_KP_1: host.name = KeyName::End; return host;
      case SDLK_KP_9: host.name = KeyName::PageUp; return host;
      case SDLK_KP_3: host.name = KeyName::PageDown; return host;
      case SDLK_KP_0: host.name = KeyName::Insert; return host;
      case SDLK_KP_PERIOD: host.name = KeyName::Delete; return host;
      default: break;
    }
  }
  // Relies on SDLK_F1 to SDLK_F10 being consecutive codes and KeyName::F1 onward in the same
  // order: SDLK_F3 gives F1 + 2.
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    host.name = static_cast<KeyName>(static_cast<int>(KeyName::F1) + (key - SDLK_F1));
    return host;
  }
  return std::nullopt;
}

// The lead byte sets the length: 0xF0 and above takes three more bytes, 0xE0 two, 0xC0 one, any
// other byte stands alone.
std::vector<char32_t> DecodeUtf8(const char* text) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t c = *p;
    int extra = 0;
    // The lead byte keeps only its value bits: 0xC3 & 0x1F is 3.
    if (c >= 0xF0) { c &= 0x07; extra = 3; }
    else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
    else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
    ++p;
    // Each continuation byte (10xxxxxx) adds six bits. Any other byte, the terminating NUL
    // included, stops the loop without being consumed, so the shortened value is kept and that
    // byte begins the next character. C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
    out.push_back(c);
  }
  return out;
}

}  // namespace platform
