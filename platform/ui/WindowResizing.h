#pragma once
// Windows whose panes follow the window's size. The back end lets the user
// resize only such windows, never below their least content size, and tells
// them once their frame has its new size.
#include "platform/core/GraphicsTypes.h"
#include "platform/ui/Window.h"

namespace vorne::ui {

class ResizableWindow {
 public:
  virtual ~ResizableWindow() = default;
  // The smallest content the window's panes still fit in (h: width, v: height).
  virtual Point LeastContentSize() const = 0;
  // The frame has a new size: the panes that follow it are laid out again.
  // Called again with an unchanged size, it changes nothing.
  virtual void FrameResized() = 0;
};

// Gives the window's content the size width × height (kept at or above its
// least size), its top-left where it is, and lets a resizable window lay out
// its panes. A window that is not resizable keeps its size.
void ResizeWindow(LWindow& window, int width, int height);

}  // namespace vorne::ui
