#pragma once
// Small builders for the window descriptions of the editor's own dialogs:
// each control at a row and a column, its message its pane number.
#include "platform/ui/DialogControls.h"
#include "platform/ui/PaneDescription.h"

#include <string>
#include <vector>

namespace vorne::dialogs::layout {

// Space around a dialog's contents, and the height of one row of controls.
inline constexpr short kMargin = 16;
inline constexpr short kRowHeight = 26;
// A control is a little lower than its row, so rows do not touch.
inline constexpr short kControlHeight = 22;

// The foot's push buttons: wide enough for "Set Default", a gap between them.
inline constexpr int kFootButtonWidth = 96;
inline constexpr int kFootButtonGap = 8;

inline short Row(int index) { return static_cast<short>(index * kRowHeight); }

inline ui::PaneDescription Control(ui::ClassIDT kind, ui::PaneIDT id, Rect frame, std::string text = {}) {
  ui::PaneDescription d;
  d.classId = kind;
  d.id = id;
  d.frame = frame;
  d.text = std::move(text);
  d.valueMessage = id;
  return d;
}

inline Rect At(short top, short left, short width, short height = kControlHeight) {
  return {top, left, static_cast<short>(top + height), static_cast<short>(left + width)};
}

inline ui::PaneDescription CheckBox(ui::PaneIDT id, short top, short left, short width, std::string text) {
  return Control(ui::kClassCheckBox, id, At(top, left, width), std::move(text));
}
inline ui::PaneDescription RadioButton(ui::PaneIDT id, short top, short left, short width, std::string text) {
  return Control(ui::kClassRadioButton, id, At(top, left, width), std::move(text));
}
inline ui::PaneDescription Button(ui::PaneIDT id, short top, short left, short width, std::string text) {
  return Control(ui::kClassPushButton, id, At(top, left, width, 26), std::move(text));
}
inline ui::PaneDescription Field(ui::PaneIDT id, short top, short left, short width) {
  return Control(ui::kClassEditText, id, At(top, left, width));
}
inline ui::PaneDescription Caption(short top, short left, short width, std::string text) {
  return Control(ui::kClassCaption, ui::kPaneIDNone, At(top, left, width), std::move(text));
}
inline ui::PaneDescription PopUp(ui::PaneIDT id, short top, short left, short width, std::vector<std::string> items) {
  ui::PaneDescription d = Control(ui::kClassPopupButton, id, At(top, left, width));
  d.minValue = 1;
  d.maxValue = static_cast<std::int32_t>(items.size());
  d.value = 1;
  d.items = std::move(items);
  return d;
}

// Cancel and OK at the right of a dialog's foot at `top`; returns the
// dialog's height below them.
inline int AddOkCancel(std::vector<ui::PaneDescription>& panes, int width, int top) {
  panes.push_back(ui::ControlPane(
      ui::kClassPushButton, ui::kMessageCancel,
      ui::FrameOf(width - 2 * kFootButtonWidth - kFootButtonGap - kMargin, top, kFootButtonWidth, kControlHeight),
      "Cancel"));
  panes.push_back(
      ui::ControlPane(ui::kClassPushButton, ui::kMessageOK,
                      ui::FrameOf(width - kFootButtonWidth - kMargin, top, kFootButtonWidth, kControlHeight), "OK"));
  return top + kControlHeight + kMargin;
}

// A modal dialog's window description, hidden until it is run.
inline ui::WindowDescription ModalDialog(ui::ResIDT id, ui::ClassIDT kind, std::string title, int width, int height,
                                         std::vector<ui::PaneDescription> panes) {
  ui::WindowDescription window;
  window.id = id;
  window.kind = ui::WindowKind::Modal;
  window.root.classId = kind;
  window.root.text = std::move(title);
  window.root.frame = ui::FrameOf(0, 0, width, height);
  window.root.visible = false;
  window.root.children = std::move(panes);
  return window;
}

}  // namespace vorne::dialogs::layout
