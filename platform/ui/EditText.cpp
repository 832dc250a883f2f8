#include "platform/ui/EditText.h"

#include "platform/ui/Beep.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace vorne::ui {

LEditText::LEditText(const PaneDescription& description) : LPane(description) {}

void LEditText::SetSelection(std::size_t start, std::size_t end) {
  NoteSelection(start, end);
  Changed();
}

void LEditText::NoteSelection(std::size_t start, std::size_t end) {
  m_SelEnd = std::min(end, GetText().size());
  m_SelStart = std::min(start, m_SelEnd);
}

bool LEditText::AcceptsUserText(const std::string& before, const std::string& after) const {
  return m_MaxChars <= 0 || after.size() <= before.size() || static_cast<int>(after.size()) <= m_MaxChars;
}

bool LEditText::UserEnteredText(const std::string& text) {
  if (text == GetText()) return true;
  if (!AcceptsUserText(GetText(), text)) {
    SysBeep();
    return false;
  }
  SetDescriptor(text);
  UserChangedText();
  return true;
}

void LEditText::ClickSelf(const PaneClick&) {
  if (IsTarget()) return;
  NoteSelection(0, 0);
  BecomeTarget();
}

bool LEditText::HandleKeyPress(const KeyPress&) { return false; }

void LEditText::BecomeTarget() {
  if (!GetSuperCommander()) SetSuperCommander(GetWindow());
  if (!IsTarget()) {
    LCommander* previous = GetTarget();
    SwitchTarget(this);
    if (auto* field = dynamic_cast<LEditText*>(previous)) field->DontBeTarget();
    BeTarget();
  }
  if (Peer()) CurrentUiBackEnd().FocusPane(*this);
}

void LEditText::FocusGained() {
  if (IsTarget()) return;
  if (!GetSuperCommander()) SetSuperCommander(GetWindow());
  LCommander* previous = GetTarget();
  SwitchTarget(this);
  if (auto* field = dynamic_cast<LEditText*>(previous)) field->DontBeTarget();
  BeTarget();
}

void LEditText::FocusLost() {
  // The target moves on with the next focus; a field that loses it to
  // nothing hands it to its window.
  if (!IsTarget()) return;
  SwitchTarget(GetSuperCommander());
  DontBeTarget();
}

}  // namespace vorne::ui
