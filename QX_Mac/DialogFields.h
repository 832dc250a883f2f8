#pragma once
// Reading and setting the plug-in dialogs' fields by pane number; a pane the
// window lacks reads as off or empty and takes nothing.
#include "platform/ui/Window.h"

#include <cstdint>
#include <string>

namespace vorne::qxplugin {

inline bool IsOn(ui::LWindow& dialog, ui::PaneIDT widget) {
  const ui::LPane* pane = dialog.FindPaneByID(widget);
  return pane && pane->GetValue() != 0;
}

inline std::string TextOf(ui::LWindow& dialog, ui::PaneIDT widget) {
  const ui::LPane* pane = dialog.FindPaneByID(widget);
  return pane ? pane->GetDescriptor() : std::string();
}

inline void SetFlag(ui::LWindow& dialog, ui::PaneIDT widget, std::int32_t value) {
  if (ui::LPane* pane = dialog.FindPaneByID(widget)) pane->SetValue(value != 0 ? 1 : 0);
}

inline void SetText(ui::LWindow& dialog, ui::PaneIDT widget, const std::string& text) {
  if (ui::LPane* pane = dialog.FindPaneByID(widget)) pane->SetDescriptor(text);
}

}  // namespace vorne::qxplugin
