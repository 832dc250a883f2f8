#pragma once
// The actions that change the delimiters of the template around the caret
// without touching its content: the left and right delimiters of a fence
// (also making it one-sided, two-sided, or removing it and keeping its
// content), and the delimiter, side and label slot of a horizontal bracket.
// Undo and redo are the same exchange of the recorded kinds with the current
// ones. The kind -1 stands for no delimiter on that side.
#include "editor/CAction.h"
#include "model/EqTypes.h"

#include <cstdint>

class CEq;

// No delimiter on that side.
constexpr EQVARIABLE kNoDelimiter = static_cast<EQVARIABLE>(-1);

// The editor's selection ends, caret box and caret node at Do.
class FenceChangeAction : public CAction {
 public:
  using CAction::CAction;
  CEq* m_SavedStartBox = nullptr;
  CEq* m_SavedEndBox = nullptr;
  CEq* m_SavedStartEq = nullptr;
  CEq* m_SavedEndEq = nullptr;
  CEq* m_SavedCurBox = nullptr;
  CEq* m_SavedCurEq = nullptr;

 protected:
  // The innermost template of one of `kinds` at or above the caret.
  CEq* FindAroundCaret(const EQTEMP* kinds, unsigned count) const;
  // Saves the caret and selection and turns the selection off; a selected
  // part of a template first gives way to a caret after that template.
  void SaveCaret();
  void RestoreCaret();
  // Marks everything for layout, lays out, and keeps the caret in the tree:
  // a caret in a box that left it goes to the fallback position.
  void Finish(CEq* fallbackBox, CEq* fallbackNode, ActionState after);
};

class CAction_Change_Fence_Type : public FenceChangeAction {
 public:
  explicit CAction_Change_Fence_Type(CEqEdit* editor) : FenceChangeAction(editor, kActionChangeFenceType, 1) {}
  ~CAction_Change_Fence_Type() override;
  unsigned char Do() override { return false; }
  unsigned char Do(EQVARIABLE left, EQVARIABLE right);
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  CEq* m_Fence = nullptr;
  CEq* m_Delim1 = nullptr;
  CEq* m_Delim2 = nullptr;
  EQTEMP m_OtherTemp = EQTEMP_left_right;
  EQVARIABLE m_OtherKind1 = kNoDelimiter;
  EQVARIABLE m_OtherKind2 = kNoDelimiter;
  CEq* m_Content = nullptr;  // a removed fence's content copy
  CEq* m_Prev = nullptr;
  CEq* m_Next = nullptr;

 private:
  void TakeFenceOut();
  void PutFenceBack();
  void ExchangeKinds();
  // The second delimiter is held out of the template (and owned). Kept as a
  // flag: when the action is freed, the tree it reads may be gone already.
  bool m_Delim2Held = false;
};

class CAction_Change_Horizontal_Fence : public FenceChangeAction {
 public:
  explicit CAction_Change_Horizontal_Fence(CEqEdit* editor)
      : FenceChangeAction(editor, kActionChangeHorizontalFence, 1) {}
  ~CAction_Change_Horizontal_Fence() override;
  unsigned char Do() override { return false; }
  unsigned char Do(EQVARIABLE over, EQVARIABLE under, bool label);
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  CEq* m_Template = nullptr;
  CEq* m_Delim = nullptr;
  CEq* m_Label = nullptr;
  EQTEMP m_OtherTemp = EQTEMP_over;
  EQVARIABLE m_OtherKind = kNoDelimiter;

 private:
  unsigned char Exchange(ActionState after);
  // The label box is held out of the template (and owned).
  bool m_LabelHeld = false;
};
