/*
 * Lets the user type a shortcut for the selected math clip. A key press finds the clip list in the
 * front floating window, then either clears the clip's key, stores a new one or refuses one that
 * is taken. Return, Enter and other keys without modifiers go to the base commander. After a new
 * key is stored, the keyboard goes back to the equation view.
 */
#include "app/widgets/CCaption.h"

#include "app/widgets/ButtonKeys.h"
#include "app/widgets/HotKeyListBoxes.h"
#include "editor/CEqEdit.h"
#include "foundation/UtilAlerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Window.h"

namespace vorne::widgets {

namespace {

// What CEqEdit::is_hotkey answers for a math clip's shortcut.
constexpr int kBoundToMathClip = 4;
constexpr int kFree = 0;

ui::LCommander* FrontEquationView() {
  ui::LWindow* front = ui::UDesktop::FetchTopRegular();
  return front ? dynamic_cast<ui::LCommander*>(front->FindPaneByID(kEquationViewPaneID)) : nullptr;
}

}  // namespace

MathClipList* CCaption::FrontClipList() {
  ui::LWindow* floating = ui::UDesktop::FrontWindow(ui::WindowKind::Floating);
  return floating ? dynamic_cast<MathClipList*>(floating->FindPaneByID(kMathClipListPane)) : nullptr;
}

void CCaption::ClickSelf(const ui::PaneClick&) {
  if (FrontEquationView()) BecomeTarget();
}

void CCaption::BackToEquation() {
  if (ui::LCommander* view = FrontEquationView()) SwitchTarget(view);
}

bool CCaption::HandleKeyPress(const ui::KeyPress& key) {
  // Without the math-clip window and its list the key is not the caption's.
  MathClipList* list = FrontClipList();
  // SelectedClip fills this in; the code below the test relies on it having returned true.
  long row = -1;
  if (!list || !list->SelectedClip(row) || key.keyCode == ui::kKeyCodeReturn || key.keyCode == ui::kKeyCodeEnter)
    return LCommander::HandleKeyPress(key);
  MacroHotKey& clips = list->Clips();
  const std::uint16_t modifiers = key.modifiers & kHotKeyModifierMask;
  if (modifiers == 0 && (key.keyCode == ui::kKeyCodeDelete || key.keyCode == ui::kKeyCodeForwardDelete)) {
    clips.SetKey(row, HOTKEY{});
    // The caption shows the clip's shortcut, which is none now.
    SetText({});
    list->RefreshClip(row);
    return true;
  }
  if (modifiers == 0) return LCommander::HandleKeyPress(key);
  const int character = ed_key_code_map().CharacterFor(static_cast<std::uint8_t>(key.keyCode));
  // The lookup above saw just the low byte, so larger key codes are dropped here, as are keys
  // without a character. Returning true keeps them from the base commander.
  if (character < 0 || key.keyCode > 0xFF) return true;
  const HOTKEY typed{modifiers, static_cast<std::uint8_t>(key.keyCode), static_cast<char>(character)};
  const int bound = CEqEdit::is_hotkey(&typed);
  // Typing the shortcut this clip already has is no conflict; nothing changes and no alert shows.
  if (bound == kBoundToMathClip && CEqEdit::m_EqMacroHotKey.Search(typed) == row) return true;
  const bool optionButton =
      modifiers == ui::kOptionKey && WhatIsTheButtonNumber(ButtonKeyOf(key.keyCode), {}) != kNoButton;
  // Option alone with a toolbar button's key is refused even when is_hotkey finds it free, so
  // Option+A (button 11) cannot be taken.
  if (bound != kFree || optionButton) {
    NoteAlertToUser(kHotKeyInUseList, kHotKeyInUseItem);
    return true;
  }
  clips.SetKey(row, typed);
  SetText(HotKeyText(typed));
  list->RefreshClip(row);
  BackToEquation();
  return true;
}

}  // namespace vorne::widgets
