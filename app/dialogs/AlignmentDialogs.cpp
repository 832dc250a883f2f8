/*
 * Maps settings to radio buttons, pop-ups and a length field in four dialogs, and reads the
 * controls back into setting values. Each dialog finds its panes in FinishCreateSelf, so Set_Value
 * and Get_Value need that to have run. Set_Value clears the buttons before it turns at most one
 * on, and Get_Value looks for a button that is on or falls back to a fixed value. The script
 * dialog also listens to its unit pop-up and rewrites the shift, with m_ShownUnit recording which
 * unit the text is in.
 */
#include "app/dialogs/AlignmentDialogs.h"

#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ElementDialogIds.h"

#include <algorithm>
#include <cmath>

namespace vorne::dialogs {

namespace {

constexpr ui::PaneIDT kAscentAndDescentButton = 1000;
constexpr ui::PaneIDT kAscentButton = 1001;
constexpr ui::PaneIDT kDescentButton = 1002;
constexpr ui::PaneIDT kNeitherButton = 1003;
// The factory alignments of the two kinds of fence.
constexpr std::int32_t kBarFenceFactoryAlignment = 0;
constexpr std::int32_t kFenceFactoryAlignment = 3;

template <std::size_t N>
void FindChoices(ui::LWindow& dialog, std::array<ui::LPane*, N>& buttons) {
  for (std::size_t i = 0; i < N; ++i)
    buttons[i] = &RequirePane(dialog, kFirstChoice + static_cast<ui::PaneIDT>(i), ui::kClassRadioButton);
}

template <std::size_t N>
void TurnAllOff(const std::array<ui::LPane*, N>& buttons) {
  for (ui::LPane* button : buttons)
    if (button) button->SetValue(0);
}

// Each mark is enabled before its value is set, because an earlier call may have left it disabled.
// The off mark ends disabled, so the user can't switch the kind of fence.
void MarkPair(ui::LPane& on, ui::LPane& off) {
  off.Enable();
  off.SetValue(0);
  off.Disable();
  on.Enable();
  on.SetValue(1);
}

}  // namespace

void CEqDlgBoxHeight::FinishCreateSelf() {
  FindChoices(*this, m_Buttons);
  LWindow::FinishCreateSelf();
}

void CEqDlgBoxHeight::Set_Value(char mode) {
  TurnAllOff(m_Buttons);
  // The modes don't follow the button order: mode 3 is button 1000, index 0, and mode 0 is button
  // 1003, index 3. An unknown mode also lands on the last.
  const ui::PaneIDT on = mode == 3   ? kAscentAndDescentButton
                         : mode == 1 ? kAscentButton
                         : mode == 2 ? kDescentButton
                                     : kNeitherButton;
  m_Buttons[on - kFirstChoice]->SetValue(1);
}

char CEqDlgBoxHeight::Get_Value() const {
  if (IsPaneOn(m_Buttons[kAscentAndDescentButton - kFirstChoice])) return 3;
  if (IsPaneOn(m_Buttons[kAscentButton - kFirstChoice])) return 1;
  if (IsPaneOn(m_Buttons[kDescentButton - kFirstChoice])) return 2;
  return 0;
}

void CEqDlgFence::FinishCreateSelf() {
  FindChoices(*this, m_Buttons);
  m_Ordinary = &RequirePane(*this, kOrdinaryFenceMark, ui::kClassRadioButton);
  m_Bar = &RequirePane(*this, kBarFenceMark, ui::kClassRadioButton);
  m_Bar->Disable();
  LWindow::FinishCreateSelf();
}

void CEqDlgFence::Set_Value(std::int32_t alignment, bool barFence) {
  TurnAllOff(m_Buttons);
  // An alignment out of range leaves every button off, and Get_Value then gives the factory value:
  // 7 on an ordinary fence reads back as 3.
  if (alignment >= 0 && alignment < kFenceAlignmentCount) m_Buttons[static_cast<std::size_t>(alignment)]->SetValue(1);
  m_BarFence = barFence;
  if (barFence)
    MarkPair(*m_Bar, *m_Ordinary);
  else
    MarkPair(*m_Ordinary, *m_Bar);
}

std::int32_t CEqDlgFence::Get_Value() const {
  for (std::size_t i = 0; i < m_Buttons.size(); ++i)
    if (IsPaneOn(m_Buttons[i])) return static_cast<std::int32_t>(i);
  return m_BarFence ? kBarFenceFactoryAlignment : kFenceFactoryAlignment;
}

void CEqDlgSqrt::FinishCreateSelf() {
  m_Buttons[0] = &RequirePane(*this, kFirstChoice, ui::kClassRadioButton);
  m_Buttons[1] = &RequirePane(*this, kFirstChoice + 1, ui::kClassRadioButton);
  ui::LPane* third = FindPaneByID(kFirstChoice + 2);
  // Looked up without RequirePane, since the large-operator window has no third button. The slot
  // then stays null, which TurnAllOff skips and Set_Value answers with the first button.
  m_Buttons[2] = third && third->GetClassID() == ui::kClassRadioButton ? third : nullptr;
  LWindow::FinishCreateSelf();
}

void CEqDlgSqrt::Set_Value(std::int32_t alignment) {
  TurnAllOff(m_Buttons);
  ui::LPane* on = alignment == 1 ? m_Buttons[1] : alignment == 2 && m_Buttons[2] ? m_Buttons[2] : m_Buttons[0];
  on->SetValue(1);
}

std::int32_t CEqDlgSqrt::Get_Value() const {
  if (IsPaneOn(m_Buttons[1])) return 1;
  if (IsPaneOn(m_Buttons[2])) return 2;
  return 0;
}

void CEqScriptBoxAlign::FinishCreateSelf() {
  m_Level = &RequirePane(*this, kScriptLevelPopup, ui::kClassPopupButton);
  FindChoices(*this, m_Buttons);
  m_Shift = &RequirePaneOf<widgets::HUnitEditText>(*this, kScriptShiftField);
  m_ShiftUnit = &RequirePane(*this, kScriptShiftUnit, ui::kClassPopupButton);
  m_Shift->SetPopMenu(m_ShiftUnit);
  m_Shift->mNegativeAllowed = true;
  m_Shift->mDecimalAllowed = false;
  m_Shift->SetMinValue(-kShiftLimit);
  m_Shift->SetMaxValue(kShiftLimit);
  // Set before the listener is added, so this change doesn't reach ListenToMessage.
  m_ShiftUnit->SetValue(kUnitPercent);
  m_ShownUnit = kUnitPercent;
  m_ShiftUnit->AddListener(this);
  // The level is information, not a choice: the menu shows every level and
  // only the current one can be chosen.
  for (int item = 1; item <= kLevelItems; ++item) m_Level->DisableItem(item);
  LWindow::FinishCreateSelf();
}

char CEqScriptBoxAlign::ShiftUnit() const { return static_cast<char>(m_ShiftUnit->GetValue()); }

void CEqScriptBoxAlign::ListenToMessage(ui::MessageT message, void*) {
  if (message != kScriptShiftUnit || ShiftUnit() == m_ShownUnit) return;
  // The length stays; only the way it is written changes. Percent is a
  // whole number as the template keeps it; other units take decimals.
  HUnit shift(m_ShownUnit, m_Shift->GetValueFromText());
  // The text is still in m_ShownUnit here, so that member changes only after the conversion. With
  // a 12 point reference, 50 percent becomes 6 points.
  shift.convert_unit(ShiftUnit(), m_ReferenceSize);
  m_ShownUnit = ShiftUnit();
  m_Shift->mDecimalAllowed = m_ShownUnit != kUnitPercent;
  m_Shift->SetTextFromValue(shift.m_Value, m_Shift->mDecimalAllowed ? 2 : 0);
}

void CEqScriptBoxAlign::Set_Value(short level, char alignment, short shift) {
  for (int item = 1; item <= kLevelItems; ++item) m_Level->DisableItem(item);
  // Levels count from 0 and menu items from 1, so level 2 is item 3.
  m_Level->EnableItem(level + 1);
  m_Level->SetValue(level + 1);
  // The shift is shown as stored, in percent.
  m_ShownUnit = kUnitPercent;
  m_Shift->mDecimalAllowed = false;
  // m_ShownUnit is already percent, so a message from this change returns early and the old text
  // isn't converted.
  m_ShiftUnit->SetValue(kUnitPercent);
  m_Shift->SetTextFromValue(shift, 0);
  TurnAllOff(m_Buttons);
  const int on = alignment >= 1 && alignment < kScriptAlignmentCount ? alignment : 0;
  m_Buttons[static_cast<std::size_t>(on)]->SetValue(1);
}

char CEqScriptBoxAlign::Get_Value() const {
  for (std::size_t i = 1; i < m_Buttons.size(); ++i)
    if (IsPaneOn(m_Buttons[i])) return static_cast<char>(i);
  return 0;
}

short CEqScriptBoxAlign::Get_ShiftValue() const {
  HUnit shift(m_ShownUnit, m_Shift->GetValueFromText());
  shift.convert_unit(kUnitPercent, m_ReferenceSize);
  // Rounded and clamped while still a float, so the cast fits a short: 18 points at a 12 point
  // reference is 150 percent and comes back as 100.
  const float value = std::round(shift.m_Value);
  return static_cast<short>(std::clamp(value, float{-kShiftLimit}, float{kShiftLimit}));
}

}  // namespace vorne::dialogs
