#pragma once
// The bounds of the screens in global coordinates. Headless runs use a
// configured list (one 1920 x 1080 screen unless set otherwise).
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <vector>

namespace vorne {

std::vector<Rect> ScreenRects();
// Whether the screens are these, without copying them out: asked for every
// equation whose header places a window.
bool ScreenRectsAre(const std::vector<Rect>& screens);
void SetScreenRects(std::vector<Rect> screens);
void ResetScreenRects();

// What a window manager draws around a floating window's content: its title
// bar above, its borders at the sides and below, all around the content
// whose place and size a window has. Headless runs have none; the desktop
// back end assumes a common one until a framed window tells it the real one.
struct WindowDecoration {
  std::int16_t top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const WindowDecoration&) const = default;
};
WindowDecoration FloatingWindowDecoration();
// An assumed decoration, until a frame is seen.
void SetFloatingWindowDecoration(WindowDecoration decoration);
// A framed window's decoration: the first one seen replaces the assumption,
// later ones widen it side by side (a window with resize handles has a
// thicker bottom border than one of fixed size).
void NoteFloatingWindowFrame(WindowDecoration seen);
void ResetFloatingWindowDecoration();

}  // namespace vorne
