#pragma once
// Builders of the panes of a dialog's window description.
#include "platform/ui/PaneDescription.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vorne::ui {

// The frame of a pane from its left edge, top, width and height.
inline Rect FrameOf(int left, int top, int width, int height) {
  return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(top + height),
          static_cast<std::int16_t>(left + width)};
}

// A dialog's control: its message is its pane number, and a check box or
// radio button is on at 1.
inline PaneDescription ControlPane(ClassIDT kind, PaneIDT id, Rect frame, std::string text = {}) {
  PaneDescription pane;
  pane.classId = kind;
  pane.id = id;
  pane.frame = frame;
  pane.text = std::move(text);
  pane.valueMessage = id;
  if (kind == kClassCheckBox || kind == kClassRadioButton) pane.maxValue = 1;
  return pane;
}

}  // namespace vorne::ui
