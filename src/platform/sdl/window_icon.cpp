/*
 * Keeps the last icon handed in, as a pointer and size only; the caller's pixels must outlive its
 * use.
 */
#include "platform/sdl/window_icon.h"

namespace platform {
namespace {
WindowIconImage icon;
}  // namespace

void SetWindowIconImage(const uint32_t* argb, int size) { icon = {argb, size}; }

WindowIconImage CurrentWindowIconImage() { return icon; }

}  // namespace platform
