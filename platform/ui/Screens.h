#pragma once
// The bounds of the screens in global coordinates. Headless runs use a
// configured list (one 1920 x 1080 screen unless set otherwise).
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <vector>

namespace vorne {

std::vector<Rect> ScreenRects();
void SetScreenRects(std::vector<Rect> screens);
void ResetScreenRects();

// What a window manager draws around a floating window's content: its title
// bar above, its borders at the sides and below. A window's place is where
// this frame begins; its size is its content's. Headless runs have none; the
// desktop back end assumes a common one until a framed window tells it the
// real one.
struct WindowDecoration {
  std::int16_t top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const WindowDecoration&) const = default;
};
WindowDecoration FloatingWindowDecoration();
void SetFloatingWindowDecoration(WindowDecoration decoration);
void ResetFloatingWindowDecoration();

}  // namespace vorne
