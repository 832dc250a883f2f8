/*
 * Keeps two process-wide settings, the screen rectangles and the borders around a floating window,
 * each with a default that its reset call restores.
 */
#include "platform/ui/Screens.h"

#include <algorithm>

namespace vorne {
namespace {

// The order is top, left, bottom, right: 1920 wide and 1080 high.
std::vector<Rect> DefaultScreens() { return {Rect{0, 0, 1080, 1920}}; }
std::vector<Rect>& Configured() {
  static std::vector<Rect> screens = DefaultScreens();
  return screens;
}

struct KnownDecoration {
  WindowDecoration decoration;
  bool seen = false;  // from a framed window, not assumed
};
KnownDecoration& Decoration() {
  static KnownDecoration known;
  return known;
}

}  // namespace

std::vector<Rect> ScreenRects() { return Configured(); }
bool ScreenRectsAre(const std::vector<Rect>& screens) { return Configured() == screens; }
void SetScreenRects(std::vector<Rect> screens) { Configured() = std::move(screens); }
void ResetScreenRects() { Configured() = DefaultScreens(); }

WindowDecoration FloatingWindowDecoration() { return Decoration().decoration; }
// Clears seen as well, so the next framed window replaces this value instead of widening it.
void SetFloatingWindowDecoration(WindowDecoration decoration) { Decoration() = {decoration, false}; }
void ResetFloatingWindowDecoration() { Decoration() = {}; }

void NoteFloatingWindowFrame(WindowDecoration seen) {
  KnownDecoration& known = Decoration();
  if (known.seen) {
    WindowDecoration& d = known.decoration;
    // Each side keeps the larger value: {28, 1, 1, 1} known and {24, 4, 4, 4} seen give {28, 4, 4,
    // 4}.
    seen = {std::max(d.top, seen.top), std::max(d.left, seen.left), std::max(d.bottom, seen.bottom),
            std::max(d.right, seen.right)};
  }
  known = {seen, true};
}

}  // namespace vorne
