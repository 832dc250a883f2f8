#pragma once
// 'AJFH', windows 1107 (vertical fences) and 1121 (over and under fences):
// the height level of a fence, the step one level adds (a spacing entry of
// the equation) and the change of length that makes, in a unit of the user's
// choice. The dialog only maps values to controls and keeps the texts of the
// change in step; the loop that applies them is RunFenceHeightDialog.
#include "app/widgets/HUnitEditText.h"
#include "foundation/HUnit.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

namespace vorne::dialogs {

// A unit field that tells its dialog of every change the user types (its
// value message, with the field as parameter), so that what depends on it
// follows while the user types.
class LiveUnitEditText : public widgets::HUnitEditText {
 public:
  using HUnitEditText::HUnitEditText;
  void UserChangedText() override { BroadcastMessage(GetValueMessage(), this); }
};

class CEqAdjustFenceHeight : public ui::LWindow, public ui::LListener {
 public:
  using LWindow::LWindow;
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;

  // The size percentages of the step refer to (the equation's full size).
  void SetReferenceSize(float points) { m_ReferenceSize = points; }
  // The level, the step (none: the dialog's own) and the fence's height in
  // points (which the dialog does not show).
  void Set_Values(short level, const HUnit* step, float height);
  void ShowAdjustedValue();
  short Get_Value() const;
  // The step the user left: the field's number in the step unit, or the
  // last step shown when the field holds none; within the step limits.
  void Get_Value(HUnit* step);

  // Levels the pop-up offers, up and down.
  static constexpr short kLevelLimit = 10;
  // The longest step, in points: a longer one makes delimiters no page holds.
  static constexpr float kMaxStepPoints = 72;

 private:
  void ReadStepField();
  void WriteStepField();
  char StepUnit() const;

  ui::LPane* m_Level = nullptr;
  widgets::HUnitEditText* m_StepField = nullptr;
  ui::LPane* m_StepUnit = nullptr;
  ui::LPane* m_HalfChange = nullptr;
  ui::LPane* m_DisplayUnit = nullptr;
  ui::LPane* m_ChangeStep = nullptr;
  ui::LPane* m_Change = nullptr;
  HUnit m_Step;
  float m_ReferenceSize = 12;
  bool m_Filling = false;
};

// The level pop-up's items, level 10 first and -10 last.
std::vector<std::string> FenceLevelItems();

}  // namespace vorne::dialogs
