#pragma once
// Small builders for the window descriptions of the editor's own dialogs:
// each control at a row and a column, its message its pane number.
#include "platform/ui/PaneDescription.h"

#include <string>
#include <vector>

namespace vorne::dialogs::layout {

// Space around a dialog's contents, and the height of one row of controls.
inline constexpr short kMargin = 16;
inline constexpr short kRowHeight = 26;
// A control is a little lower than its row, so rows do not touch.
inline constexpr short kControlHeight = 22;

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

}  // namespace vorne::dialogs::layout
