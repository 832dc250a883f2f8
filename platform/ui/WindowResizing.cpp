#include "platform/ui/WindowResizing.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vorne::ui {

void ResizeWindow(LWindow& window, int width, int height) {
  auto* resizable = dynamic_cast<ResizableWindow*>(&window);
  if (!resizable) return;
  const Point least = resizable->LeastContentSize();
  Rect f = window.Frame();
  // The frame's edges are 16-bit coordinates: a size that would carry the
  // far edge past them is cut there.
  constexpr int kFarthest = std::numeric_limits<std::int16_t>::max();
  width = std::clamp(width, static_cast<int>(least.h), std::max<int>(least.h, kFarthest - f.left));
  height = std::clamp(height, static_cast<int>(least.v), std::max<int>(least.v, kFarthest - f.top));
  f.right = static_cast<std::int16_t>(f.left + width);
  f.bottom = static_cast<std::int16_t>(f.top + height);
  if (!(f == window.Frame())) window.SetFrame(f);
  resizable->FrameResized();
}

}  // namespace vorne::ui
