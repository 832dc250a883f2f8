#include "platform/ui/IconControl.h"

namespace vorne::ui {

LIconControl::LIconControl(const PaneDescription& description)
    : LPane(description), m_ThemeIcon(description.items.empty() ? std::string() : description.items.front()) {}

void LIconControl::ClickSelf(const PaneClick&) {
  if (IsEnabled() && IsActive()) BroadcastMessage(GetValueMessage(), this);
}

}  // namespace vorne::ui
