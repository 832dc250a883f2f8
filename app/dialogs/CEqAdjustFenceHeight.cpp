/*
 * Maps a fence's height level and the length of one step to the dialog's controls and back, and
 * shows the change they make. m_Step holds the step; before it is used, the field's text is read
 * into it, bounded and converted to the chosen unit. FinishCreateSelf must run first, since it
 * finds the panes the other methods work on. Set_Values then fills the controls, and later changes
 * come in through ListenToMessage.
 */
#include "app/dialogs/CEqAdjustFenceHeight.h"

#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/widgets/UnitFieldText.h"
#include "foundation/UtilStrings.h"

#include <algorithm>

namespace vorne::dialogs {

namespace {

// Item n of the level pop-up is level kLevelOfFirstItem + 1 - n.
constexpr int kLevelOfFirstItem = CEqAdjustFenceHeight::kLevelLimit;
// With a limit of 10 this is 11: item 1 is level 10, item 11 is level 0 and item 21 is level -10.
// Subtracting from it works in both directions.
constexpr int kItemOffset = kLevelOfFirstItem + 1;
constexpr unsigned kDecimals = 4;
// A half of the change stands above the content, a half below.
constexpr float kHalf = 0.5f;
// float2str writes at most a sign, ten digits, a point and the decimals.
constexpr std::size_t kNumberBytes = 32;

std::string NumberText(float value, bool plus) {
  char text[kNumberBytes] = {};
  float2str(value, kDecimals, text, plus);
  return text;
}

}  // namespace

// The order must match kItemOffset, which turns item numbers into levels. Zero and the negative
// levels get no plus sign.
std::vector<std::string> FenceLevelItems() {
  std::vector<std::string> items;
  for (int level = kLevelOfFirstItem; level >= -CEqAdjustFenceHeight::kLevelLimit; --level)
    items.push_back(level > 0 ? "+" + std::to_string(level) : std::to_string(level));
  return items;
}

void CEqAdjustFenceHeight::FinishCreateSelf() {
  m_Level = &RequirePane(*this, kLevelPopup, ui::kClassPopupButton);
  m_StepField = &RequirePaneOf<widgets::HUnitEditText>(*this, kStepField);
  m_StepUnit = &RequirePane(*this, kStepUnitPopup, ui::kClassPopupButton);
  m_HalfChange = &RequirePane(*this, kHalfChangeText, ui::kClassCaption);
  m_DisplayUnit = &RequirePane(*this, kDisplayUnitPopup, ui::kClassPopupButton);
  m_ChangeStep = &RequirePane(*this, kChangeStepBox, ui::kClassCheckBox);
  m_Change = &RequirePane(*this, kChangeText, ui::kClassCaption);
  m_StepField->SetPopMenu(m_StepUnit);
  m_StepField->SetMaxValueInPoints(kMaxStepPoints);
  for (ui::LPane* pane : {m_Level, static_cast<ui::LPane*>(m_StepField), m_StepUnit, m_DisplayUnit, m_ChangeStep})
    pane->AddListener(this);
  m_ChangeStep->SetValue(0);
  m_StepField->Disable();
  m_StepUnit->Disable();
  LWindow::FinishCreateSelf();
}

char CEqAdjustFenceHeight::StepUnit() const { return static_cast<char>(m_StepUnit->GetValue()); }

void CEqAdjustFenceHeight::Set_Values(short level, const HUnit* step, float) {
  // While this is set, ListenToMessage ignores what the panes send, so half-filled controls are
  // not read back into m_Step.
  m_Filling = true;
  m_Level->SetValue(kItemOffset - level);
  if (step) {
    m_Step = *step;
    m_StepUnit->SetValue(m_Step.m_Unit);
    m_DisplayUnit->SetValue(m_Step.m_Unit);
    WriteStepField();
  }
  m_Filling = false;
}

void CEqAdjustFenceHeight::ReadStepField() {
  const std::optional<float> read = widgets::UnitFieldValue(m_StepField->GetText());
  if (!read) return;
  m_Step.m_Value = *read;
  // Within 0 and the longest step, whatever reached the field.
  const float points = m_Step.to_point(m_ReferenceSize);
  // The negated comparison also catches a NaN, which then becomes the maximum. The limit is built
  // in points and converted, because only the number is replaced and the step keeps its unit.
  if (points < 0 || !(points <= kMaxStepPoints)) {
    HUnit limit(kUnitPoint, points < 0 ? 0 : kMaxStepPoints);
    limit.convert_unit(m_Step.m_Unit, m_ReferenceSize);
    m_Step.m_Value = limit.m_Value;
  }
}

void CEqAdjustFenceHeight::WriteStepField() { m_StepField->SetText(NumberText(m_Step.m_Value, false)); }

void CEqAdjustFenceHeight::ShowAdjustedValue() {
  ReadStepField();
  m_Step.convert_unit(StepUnit(), m_ReferenceSize);
  HUnit shown = m_Step;
  shown.convert_unit(static_cast<char>(m_DisplayUnit->GetValue()), m_ReferenceSize);
  const float level = Get_Value();
  // At level 3 with a step of 2 in the display unit, each half is 3 and the whole change below is
  // +6.
  m_HalfChange->SetDescriptor(NumberText(level * shown.m_Value * kHalf, false));
  m_Change->SetDescriptor(NumberText(level * shown.m_Value, true) + " " + UnitName(shown.m_Unit));
}

// Reverses the item set in Set_Values: item 8 is level 3.
short CEqAdjustFenceHeight::Get_Value() const { return static_cast<short>(kItemOffset - m_Level->GetValue()); }

void CEqAdjustFenceHeight::Get_Value(HUnit* step) {
  if (!step) return;
  ReadStepField();
  m_Step.convert_unit(StepUnit(), m_ReferenceSize);
  *step = m_Step;
}

void CEqAdjustFenceHeight::ListenToMessage(ui::MessageT message, void*) {
  if (m_Filling) return;
  switch (message) {
    case kLevelPopup:
    case kDisplayUnitPopup:
    case kStepField: ShowAdjustedValue(); return;
    case kStepUnitPopup:
      // The length stays; only the way it is written changes.
      ReadStepField();
      // Comes after the read, because the text is taken in the unit m_Step still has. The other
      // way round, the old number would pass for a length in the new unit.
      m_Step.convert_unit(StepUnit(), m_ReferenceSize);
      WriteStepField();
      return;
    case kChangeStepBox:
      // The box only opens or locks the step controls; the step counts in the captions either way.
      if (m_ChangeStep->GetValue() != 0) {
        m_StepField->Enable();
        m_StepUnit->Enable();
      } else {
        m_StepField->Disable();
        m_StepUnit->Disable();
      }
      ShowAdjustedValue();
      return;
    default: return;
  }
}

}  // namespace vorne::dialogs
