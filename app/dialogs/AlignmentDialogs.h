#pragma once
// The dialogs that change one setting of the element at the caret: the
// box-height mode of a line, the alignment of a fence, of a root-like or
// large-operator template, and the alignment and baseline shift of a script
// template. They only map values to their controls and back; what their
// buttons mean is the dialog loop's (ElementDialogLoops.h).
#include "app/widgets/HUnitEditText.h"
#include "foundation/HUnit.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <array>
#include <cstdint>

namespace vorne::dialogs {

// 'BXHT', window 1105: modes 3 (minimum ascent and descent), 1 (ascent),
// 2 (descent) and 0 (neither) on buttons 1000 to 1003.
class CEqDlgBoxHeight : public ui::LWindow {
 public:
  using LWindow::LWindow;
  void FinishCreateSelf() override;
  void Set_Value(char mode);
  char Get_Value() const;

 private:
  std::array<ui::LPane*, 4> m_Buttons{};
};

// 'EDFN', window 1103: fence alignments 0 to 5 on buttons 1000 to 1005, and
// which kind of fence it is (1011 ordinary, 1012 a bar fence).
class CEqDlgFence : public ui::LWindow {
 public:
  using LWindow::LWindow;
  void FinishCreateSelf() override;
  void Set_Value(std::int32_t alignment, bool barFence);
  // A dialog with no choice on gives the factory alignment of its kind of fence.
  std::int32_t Get_Value() const;
  bool IsBarFence() const { return m_BarFence; }

 private:
  std::array<ui::LPane*, 6> m_Buttons{};
  ui::LPane* m_Ordinary = nullptr;
  ui::LPane* m_Bar = nullptr;
  bool m_BarFence = false;
};

// 'EDRT', windows 1104 (three root alignments) and 1108 (two large-operator
// alignments, no button 1002).
class CEqDlgSqrt : public ui::LWindow {
 public:
  using LWindow::LWindow;
  void FinishCreateSelf() override;
  void Set_Value(std::int32_t alignment);
  std::int32_t Get_Value() const;

 private:
  std::array<ui::LPane*, 3> m_Buttons{};  // the third may be missing
};

// 'SBXA', window 1106: the script level shown (not chosen) in pop-up 1100,
// alignments 0 to 5 on buttons 1000 to 1005, the baseline shift in field 1010.
class CEqScriptBoxAlign : public ui::LWindow, public ui::LListener {
 public:
  using LWindow::LWindow;
  void FinishCreateSelf() override;
  // The unit pop-up rewrites the shift in its unit.
  void ListenToMessage(ui::MessageT message, void* param) override;
  // The size a percent shift refers to (the script's size), in points.
  void SetReferenceSize(float points) { m_ReferenceSize = points; }
  void Set_Value(short level, char alignment, short shift);
  char Get_Value() const;
  // The shift in percent of the reference size, whatever unit it is shown in.
  short Get_ShiftValue() const;

  // The shift is a whole percentage within these limits.
  static constexpr short kShiftLimit = 100;
  // The level pop-up's items: the main line and the two script levels.
  static constexpr int kLevelItems = 3;

 private:
  char ShiftUnit() const;
  ui::LPane* m_Level = nullptr;
  std::array<ui::LPane*, 6> m_Buttons{};
  widgets::HUnitEditText* m_Shift = nullptr;
  ui::LPane* m_ShiftUnit = nullptr;
  char m_ShownUnit = kUnitPercent;
  float m_ReferenceSize = 12;
};

}  // namespace vorne::dialogs
