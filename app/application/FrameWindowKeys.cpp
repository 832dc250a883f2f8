// The document window's keys: the editing engine's hot keys first, then the
// nudge keys, the palette shortcuts and at last typing; afterwards the
// equation is shown again and the menus asked again.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/CurrentCharacterInfo.h"
#include "app/application/PaletteButtonRow.h"
#include "editor/CEqEdit.h"
#include "editor/TypedText.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

namespace vorne {

namespace {

bool KeyDown(std::uint16_t keyCode) {
  KeyMap keys{};
  GetKeys(keys);
  return (keys[keyCode / 8] >> (keyCode % 8)) & 1;
}

ui::EventRecord EventOf(const ui::KeyPress& key) {
  ui::EventRecord event =
      ui::MakeKeyEvent(static_cast<std::uint8_t>(key.keyCode), static_cast<std::uint8_t>(key.character), key.modifiers);
  if (key.autoRepeat) event.what = ui::kAutoKey;
  return event;
}

bool Held(std::uint16_t modifiers, std::uint16_t bits) { return (modifiers & bits) != 0; }

// A palette row's buttons: the pane itself or its first panel.
PaletteButtonRow* RowIn(ui::LPane* pane) {
  if (!pane) return nullptr;
  if (auto* row = dynamic_cast<PaletteButtonRow*>(pane)) return row;
  return pane->SubPanes().empty() ? nullptr : dynamic_cast<PaletteButtonRow*>(pane->SubPanes().front().get());
}

}  // namespace

CEqEdit* CEqFrameWnd::EditableEquation() { return View() ? View()->Edit() : nullptr; }

void CEqFrameWnd::updateCurrentCharacterInfo() {
  if (!View()) return;
  UpdateCurrentCharacterInfo(*this, EditableEquation());
}

bool CEqFrameWnd::HandleKeyPress(const ui::KeyPress& key) {
  CEqEdit* ed = EditableEquation();
  // Without an equation to edit the key only goes on up the chain.
  if (!ed) return LWindow::HandleKeyPress(key);
  ed->ed_hide_caret();
  ui::EventRecord event = EventOf(key);
  if (key.typed != 0 && !Held(key.modifiers, ui::kCmdKey)) {
    // A character the key's one byte cannot carry (±, ≤, é, a kana).
    ed_type_character(*ed, key.typed);
  } else if (ed->do_default_hotkey(&event) || ed->do_user_hotkey(&event) || ed->do_macro_hotkey(&event)) {
    ed->ed_set_current_index();
    ed->ed_set_current_style();
    ed->ed_set_caret_pos();
    ed->ed_set_ref_caret_pos();
  } else if (key.character == 0 && (key.keyCode & 0xFF) == (ui::kKeyCodeUnknown & 0xFF)) {
    // A key that typed nothing the program knows: never a NUL in the equation.
    SysBeep();
  } else if (!do_nudge_key(key) && !do_switch_panel_key(key)) {
    ed->ed_do_key(&event);
  }
  RefreshEquation();
  ed->ed_show_caret();
  if (EquationViewPane* view = View()) view->Refresh();
  if (CEqPref::sShowCurrentCharInfo) updateCurrentCharacterInfo();
  ui::LApplication::SetUpdateCommandStatus(true);
  return GetSuperCommander() ? GetSuperCommander()->HandleKeyPress(key) : false;
}

bool CEqFrameWnd::do_nudge_key(const ui::KeyPress& key) {
  const ui::CommandT command = NudgeCommandForKey(key);
  return command != 0 && ObeyCommand(command, nullptr);
}

PaletteButtonRow& CEqFrameWnd::RequirePaletteRow(ui::PaneIDT id) {
  PaletteButtonRow* row = RowIn(FindPaneByID(id));
  if (!row) ThrowFramework(kErrNilPointer);
  return *row;
}

bool CEqFrameWnd::do_switch_panel_key(const ui::KeyPress& key) {
  if (key.autoRepeat) return false;
  const std::uint16_t m = key.modifiers;
  const bool modeOn = CEqPref::sTolviShortcutKeyON != 0;
  if (modeOn && Held(m, ui::kControlKey) && Held(m, ui::kShiftKey) && key.keyCode != ui::kKeyCodeTab) {
    if (theApp)
      if (ui::LWindow* toolbar = theApp->UserToolbar()) toolbar->HandleKeyPress(key);
    return true;
  }
  if ((!Held(m, ui::kOptionKey) && !Held(m, ui::kControlKey)) || Held(m, ui::kCmdKey)) return false;
  PaletteButtonRow& first = RequirePaletteRow(kFirstPaletteRowID);
  PaletteButtonRow& second = RequirePaletteRow(kSecondPaletteRowID);
  if (!FindPaneByID(kPaletteTabsID)) ThrowFramework(kErrNilPointer);
  if (!modeOn || !Held(m, ui::kControlKey) || Held(m, ui::kOptionKey)) return false;
  const PaletteKeyStep step =
      StepPaletteKey(key, KeyDown(ui::kKeyCodeControl), first.GetButtonCount(), second.GetButtonCount(), m_PaletteKeys);
  if (step.kind == PaletteKeyStep::kNotMine) return false;
  if (step.kind == PaletteKeyStep::kBeep) {
    SysBeep();
    return true;
  }
  (step.row == 0 ? first : second).DoPopButtonKey(step.local);
  // The pop-up ran modally: once Control is let go, the next shortcut opens
  // the same button again before moving on.
  if (!KeyDown(ui::kKeyCodeControl) && !KeyDown(ui::kKeyCodeRightControl)) m_PaletteKeys.firstKey = true;
  return true;
}

void CEqFrameWnd::UpdateShortcutTips(std::uint16_t modifiers, bool mouseDown) {
  // clang-format off
  switch (StepShortcutTips(CEqPref::sTolviShortcutKeyON != 0, modifiers, mouseDown, m_PaletteKeys)) {
    case TipsChange::kDraw: DrawToolTips(true, false); break;
    case TipsChange::kRemove: DrawToolTips(false, false); break;
    case TipsChange::kNone: break;
  }
  // clang-format on
}

void CEqFrameWnd::DrawToolTips(bool show, bool flag) {
  if (!FindPaneByID(kFirstPaletteRowID)) ThrowFramework(kErrNilPointer);
  if (!CEqPref::sTolviShortcutKeyON) return;
  RequirePaletteRow(kFirstPaletteRowID).PopUpdateForToolTips(show, flag);
  RequirePaletteRow(kSecondPaletteRowID).PopUpdateForToolTips(show, flag);
}

}  // namespace vorne
