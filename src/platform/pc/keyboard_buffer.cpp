#include "platform/pc/keyboard_buffer.h"

#include <deque>

#include "platform/event_pump.h"
#include "platform/platform.h"
#include "platform/session/session_recording.h"

namespace platform {
namespace {

std::deque<BiosKey> buffer;
// The scan code of an extended key whose 0 has been read.
int pendingScanCode = -1;

}  // namespace

bool PushKey(const BiosKey& key) {
  if (buffer.size() >= kTypeAheadKeys) return false;
  buffer.push_back(key);
  return true;
}

void ClearKeyboard() {
  buffer.clear();
  pendingScanCode = -1;
}

bool KeyPressed() {
  SessionCall();
  PollPoint();
  return SessionKeyTest(pendingScanCode >= 0 || !buffer.empty());
}

namespace {

uint8_t TakeKey() {
  if (pendingScanCode >= 0) {
    const auto scanCode = static_cast<uint8_t>(pendingScanCode);
    pendingScanCode = -1;
    return scanCode;
  }
  for (;;) {
    PollPoint();
    if (!buffer.empty()) break;
    WaitForSomething();
  }
  const BiosKey key = buffer.front();
  buffer.pop_front();
  if (key.character == 0) pendingScanCode = key.scanCode;
  return key.character;
}

}  // namespace

uint8_t ReadKey() {
  SessionCall();
  // A replay's keys come from the recording: nothing to wait for.
  if (SessionReplaying()) return SessionKeyRead(0);
  return SessionKeyRead(TakeKey());
}

}  // namespace platform
