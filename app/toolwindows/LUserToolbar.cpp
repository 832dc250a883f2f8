/*
 * Runs a floating window whose row of buttons slides sideways under the control of a scroll bar.
 * Layout takes two stages in a fixed order: resizeUserItemToolbar derives the pane's width and the
 * bar's range from the button count and window width, then adjustScrollbar turns the bar on or off
 * and moves the pane to the bar's value. Messages from the two panes and changes of the window's
 * frame lead to one or both stages. Key presses become button numbers or a deletion, and commands
 * other than closing are passed to the front regular window.
 */
#include "app/toolwindows/LUserToolbar.h"

#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/ScrollBarParts.h"

#include <algorithm>

namespace vorne::toolwindows {

namespace {

// The bar: a row of buttons over a scroll bar as tall as the desktop's.
constexpr short kScrollBarHeight = 15;
constexpr short kBarHeight = kUserPaneHeight + kScrollBarHeight;
constexpr short kBarWidth = 800;
// The window stays wide enough for two buttons.
constexpr short kLeastWidth = 2 * kUserButtonPitch + kUserPaneTail;
// The shown-flag of the user toolbar among the floating windows'.
constexpr int kShownFlag = 1;

bool UserToolbarHeld(std::uint16_t modifiers, std::uint16_t bit) { return (modifiers & bit) != 0; }

}  // namespace

// The key code is tried first, the typed character only when the code yields none. A typed '!' is
// at index 1 of the shifted digits, so it becomes '1' and button 1; a typed 'C' becomes 'c' and
// button 11 + 2 = 13.
int UserButtonNumberOfKey(std::uint16_t keyCode, char typed) {
  char c = ui::CharacterForKeyCode(keyCode);
  if (c == 0) {
    // With Shift the desktop reports the shifted character and no key of its
    // own for it: on the US layout the digits' row gives these.
    static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
    for (int digit = 0; digit < 10; ++digit)
      if (typed != 0 && typed == kShiftedDigits[digit]) c = static_cast<char>('0' + digit);
    if (typed >= 'A' && typed <= 'Z') c = static_cast<char>(typed - 'A' + 'a');
  }
  if (c >= '1' && c <= '9') return c - '0';
  if (c == '0') return 10;
  if (c >= 'a' && c <= 'z') return 11 + (c - 'a');
  return 0;
}

LUserToolbar::LUserToolbar(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

void LUserToolbar::FinishCreateSelf() {
  m_Buttons = dynamic_cast<CUserItemToolbarBase*>(FindPaneByID(kUserButtonPaneID));
  m_ScrollBar = dynamic_cast<ui::LScrollBar*>(FindPaneByID(kUserScrollBarID));
  // A pane of the wrong class makes dynamic_cast give null, so it throws just as a missing one
  // does.
  if (!m_Buttons || !m_ScrollBar) ThrowFramework(kErrNilPointer);
  m_Buttons->AddListener(this);
  m_ScrollBar->AddListener(this);
  m_Scrolling = false;
  m_Buttons->MakeButtonRects();
  resizeUserItemToolbar(true);
  adjustScrollbar(true);
}

int LUserToolbar::RevealedWidth() const { return Frame().right - Frame().left; }

// Only the right and bottom edges of the pane change here; its left edge keeps the present scroll
// offset until adjustScrollbar sets it.
void LUserToolbar::resizeUserItemToolbar(bool refresh) {
  const int n = static_cast<int>(m_Buttons->ButtonCount());
  const int w = RevealedWidth();
  Rect f = m_Buttons->Frame();
  f.right = static_cast<std::int16_t>(f.left + UserPaneWidth(n, w));
  f.bottom = static_cast<std::int16_t>(f.top + kUserPaneHeight);
  m_Buttons->SetFrame(f);
  m_ScrollBar->SetMinValue(0);
  m_ScrollBar->SetMaxValue(UserScrollMaximum(n, w));
  m_ScrollBar->SetPageSize(w);
  if (refresh) m_Buttons->Refresh();
}

// When the buttons fit, this sets the bar's maximum to 0 and nothing here raises it again, so
// after a change of width or button count resizeUserItemToolbar must run first.
void LUserToolbar::adjustScrollbar(bool refresh) {
  const int n = static_cast<int>(m_Buttons->ButtonCount());
  const int w = RevealedWidth();
  const int width = UserPaneWidth(n, w);
  std::int32_t scroll = 0;
  if (width <= w) {
    m_ScrollBar->SetValue(0);
    m_ScrollBar->SetMaxValue(0);
    m_ScrollBar->Disable();
    m_Scrolling = false;
  } else {
    // m_Scrolling remembers the state between calls, so Enable is called only on the change from
    // fitting to not fitting.
    if (!m_Scrolling) {
      m_Scrolling = true;
      m_ScrollBar->Enable();
    }
    // Clamping keeps the offset within the range when the maximum has just shrunk, as after the
    // removal of a button.
    scroll = std::clamp(m_ScrollBar->GetValue(), m_ScrollBar->GetMinValue(), m_ScrollBar->GetMaxValue());
  }
  m_Buttons->SetScroll(static_cast<int>(scroll));
  // The edges are top, left, bottom, right. A pane 1023 wide scrolled by 100 runs from -100 to
  // 923, so it moves without changing its width.
  m_Buttons->SetFrame(
      {0, static_cast<std::int16_t>(-scroll), kUserPaneHeight, static_cast<std::int16_t>(width - scroll)});
  if (refresh) m_Buttons->Refresh();
}

void LUserToolbar::ListenToMessage(ui::MessageT message, void* param) {
  switch (message) {
    case ui::kMessageScrollBarPart: {
      const std::int16_t part = param ? *static_cast<const std::int16_t*>(param) : 0;
      m_ScrollBar->SetValue(UserScrollValueForPart(part, m_ScrollBar->GetValue(), RevealedWidth()));
      adjustScrollbar(true);
      break;
    }
    case kMessageUserScroll: adjustScrollbar(true); break;
    case kMessageUserItemAdded:
      // The first pass sets the range for the new count. If the buttons still fit, the maximum is
      // 0 by now and the jump to the end leaves the bar at 0.
      resizeUserItemToolbar(false);
      adjustScrollbar(false);
      // A new button is shown: the bar scrolls to its end.
      m_ScrollBar->SetValue(m_ScrollBar->GetMaxValue());
      adjustScrollbar(true);
      break;
    case kMessageUserItemRemoved:
      resizeUserItemToolbar(false);
      adjustScrollbar(true);
      break;
    case kMessageUserToolbarDrawn: FrameResized(); break;
    default: break;
  }
}

bool LUserToolbar::ObeyCommand(ui::CommandT command, void* param) {
  if (command == ui::kCmdClose) {
    AttemptClose();
    return true;
  }
  // Without a front window the command is dropped. The front window's own answer is ignored and
  // the result is true either way.
  if (ui::LWindow* front = ui::UDesktop::FetchTopRegular()) front->ObeyCommand(command, param);
  return true;
}

void LUserToolbar::AttemptClose() {
  Hide();
  CEqPref::sFloatWinState[kShownFlag] = 0;
  ui::LApplication::SetUpdateCommandStatus(true);
}

bool LUserToolbar::HandleKeyPress(const ui::KeyPress& key) {
  const std::uint16_t m = key.modifiers;
  if (UserToolbarHeld(m, ui::kControlKey) && UserToolbarHeld(m, ui::kShiftKey)) {
    const int number = UserButtonNumberOfKey(key.keyCode, key.character);
    // A Control+Shift key that names no button is left unhandled and does not go to LWindow
    // either.
    if (number == 0) return false;
    if (number > m_Buttons->ButtonCount()) {
      SysBeep();
      return true;
    }
    // Key numbers count from 1 and Button_Do from 0. When it returns false, the key goes on to
    // LWindow.
    if (m_Buttons->Button_Do(number - 1)) return true;
    return LWindow::HandleKeyPress(key);
  }
  const bool deleteKey = key.keyCode == ui::kKeyCodeDelete || key.keyCode == ui::kKeyCodeForwardDelete;
  if (deleteKey && (m & (ui::kCmdKey | ui::kOptionKey | ui::kControlKey | ui::kShiftKey)) == 0) {
    const long focused = m_Buttons->FocusedButton();
    if (focused < 0) {
      SysBeep();
      return true;
    }
    m_Buttons->Button_Do_Delete(focused);
    return true;
  }
  return LWindow::HandleKeyPress(key);
}

// The height comes first, then the width; the least height is that of the button row and scroll
// bar together.
Point LUserToolbar::LeastContentSize() const { return {kBarHeight, kLeastWidth}; }

void LUserToolbar::FrameResized() {
  // Both pointers are null until FinishCreateSelf has found the panes, so a resize before that
  // does nothing.
  if (!m_Buttons || !m_ScrollBar) return;
  const int w = RevealedWidth();
  m_ScrollBar->SetFrame({kUserPaneHeight, 0, kBarHeight, static_cast<std::int16_t>(w)});
  resizeUserItemToolbar(true);
  adjustScrollbar(true);
  CEqPref::sUserToolbarLocation.m_Bounds = GlobalBounds();
}

ui::WindowDescription UserToolbarDescription() {
  ui::WindowDescription d;
  d.id = kUserToolbarID;
  d.kind = ui::WindowKind::Floating;
  d.root.classId = kClassUserToolbar;
  d.root.text = "User Toolbar";
  d.root.frame = {54, 15, static_cast<std::int16_t>(54 + kBarHeight), static_cast<std::int16_t>(15 + kBarWidth)};
  d.root.visible = false;
  ui::PaneDescription buttons;
  buttons.classId = kClassUserItemToolbar;
  buttons.id = kUserButtonPaneID;
  buttons.frame = {0, 0, kUserPaneHeight, kBarWidth};
  ui::PaneDescription bar;
  bar.classId = ui::kClassScrollBar;
  bar.id = kUserScrollBarID;
  bar.frame = {kUserPaneHeight, 0, kBarHeight, kBarWidth};
  bar.valueMessage = kMessageUserScroll;
  // The bar starts disabled to agree with m_Scrolling starting false; adjustScrollbar enables it
  // only when that flag turns true.
  bar.enabled = false;
  d.root.children = {buttons, bar};
  return d;
}

void RegisterUserToolbar() {
  ui::URegistrar::RegisterClass(kClassUserToolbar, ui::WindowCreatorFor<LUserToolbar>());
  ui::URegistrar::RegisterClass(kClassUserItemToolbar, ui::PaneCreatorFor<CUserItemToolbar>());
  ui::UReanimator::RegisterWindowDescription(UserToolbarDescription());
}

}  // namespace vorne::toolwindows
