#include "app/widgets/CEditText.h"

#include "app/widgets/WidgetMessages.h"
#include "platform/ui/KeyCodes.h"

namespace vorne::widgets {

namespace {

// The keypad's Enter key and its character.
constexpr std::uint16_t kKeyCodeEnter = 0x4C;
constexpr char kCharEnter = 3;

// Return, Tab and Enter by key code and character together; the modifiers
// do not count, so Shift+Tab is one of them.
bool LeavesField(const ui::KeyPress& key) {
  return (key.keyCode == ui::kKeyCodeReturn && key.character == '\r') ||
         (key.keyCode == ui::kKeyCodeTab && key.character == '\t') ||
         (key.keyCode == kKeyCodeEnter && key.character == kCharEnter);
}

}  // namespace

void CEditText::ClickSelf(const ui::PaneClick& click) {
  LEditText::ClickSelf(click);
  BroadcastMessage(kMsgEditFieldClicked, this);
}

bool CEditText::HandleKeyPress(const ui::KeyPress& key) {
  if (LeavesField(key)) BroadcastMessage(kMsgEditFieldLeaveKey, this);
  return LEditText::HandleKeyPress(key);
}

}  // namespace vorne::widgets
