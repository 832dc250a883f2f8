#include "platform/ui/Screens.h"

namespace vorne {
namespace {

std::vector<Rect> DefaultScreens() { return {Rect{0, 0, 1080, 1920}}; }
std::vector<Rect>& Configured() {
  static std::vector<Rect> screens = DefaultScreens();
  return screens;
}

WindowDecoration& Decoration() {
  static WindowDecoration decoration;
  return decoration;
}

}  // namespace

std::vector<Rect> ScreenRects() { return Configured(); }
void SetScreenRects(std::vector<Rect> screens) { Configured() = std::move(screens); }
void ResetScreenRects() { Configured() = DefaultScreens(); }

WindowDecoration FloatingWindowDecoration() { return Decoration(); }
void SetFloatingWindowDecoration(WindowDecoration decoration) { Decoration() = decoration; }
void ResetFloatingWindowDecoration() { Decoration() = WindowDecoration{}; }

}  // namespace vorne
