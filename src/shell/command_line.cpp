// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/command_line.h"

#include <cctype>
#include <cstdint>

#include "shell/game_state.h"
#include "shell/memory.h"

namespace {

// Only the first 24 characters of each parameter are parsed.
constexpr size_t kParameterLength = 24;
constexpr int16_t kHighestFreeWarp = 15;

// Leading spaces skipped; any invalid text, trailing letters included, gives 0.
int16_t ToInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return 0;
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    value = value * 10 + (text[i] - '0');
    // The early cap keeps value within int32. For example, "40000" gives 0.
    if (value > 32767) return 0;  // out of the 16-bit range
  }
  return static_cast<int16_t>(value);
}

bool IsUnlockWord(std::string_view text, std::string_view unlockWord) {
  // The match ignores case and needs equal length. An empty unlock word never matches.
  if (unlockWord.empty() || text.size() != unlockWord.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(unlockWord[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& parameters, std::string_view unlockWord) {
  // The unlock lasts for the remaining parameters, so it must come before the warp that needs it.
  bool unlocked = false;
  for (const std::string& whole : parameters) {
    const std::string_view parameter = std::string_view(whole).substr(0, kParameterLength);
    if (parameter.size() >= 2 && parameter[0] == '/' && std::isdigit(static_cast<unsigned char>(parameter[1]))) {
      WarpMission = ToInteger(parameter.substr(1));
      // Missions above 15 only with the unlock word given first.
      if (WarpMission > kHighestFreeWarp && !unlocked) FatalError("Warping only allowed on levels 1-15!");
      // Out-of-range values mean no warp. For example, "/0", "/12x" (0 from ToInteger), or "/25"
      // after the unlock word all give 0.
      if (WarpMission < 1 || WarpMission > 20) WarpMission = 0;
    } else if (!parameter.empty() && parameter[0] == '/') {
      // A "/" not followed by a digit is only tested as the unlock word.
      if (IsUnlockWord(parameter.substr(1), unlockWord)) unlocked = true;
    } else if (!parameter.empty() && (parameter[0] == 'M' || parameter[0] == 'm')) {
      ShowMemoryReport = 1;
    }
  }
}
