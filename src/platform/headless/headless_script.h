// Headless input scripts: timed keys, mouse actions, screenshots and dumps.
// The format is described in docs/headless-scripts.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/key_mapping.h"

namespace platform {

enum class ScriptAction : uint8_t { Key, Move, Press, Release, Shot, Dump, Quit };

struct ScriptEvent {
  int64_t atMs = 0;  // after the script's start
  ScriptAction action = ScriptAction::Key;
  BiosKey key;       // Key
  int x = 0, y = 0;  // Move: screen pixels
  int button = 0;    // Press, Release: 0 left, 1 right, 2 middle
  std::string file;  // Shot, Dump
  int line = 0;
};

inline constexpr int kClickHoldMs = 100;
inline constexpr int kTypeGapMs = 50;

struct ParsedScript {
  std::vector<ScriptEvent> events;  // in time order
  int64_t lengthMs = 0;             // the time after the last wait
};

// False with "line N: ..." in error for the first malformed line.
bool ParseScript(std::string_view text, ParsedScript& script, std::string& error);

}  // namespace platform
