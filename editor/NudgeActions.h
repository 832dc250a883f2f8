#pragma once
// The nudge actions: the selection moved by one step left, right, up or down,
// or set to a given offset. Each keeps the offsets every moved node had
// before and after, so that undo gives back exactly what was there, whatever
// mix of steps and set values came before and whether a node met the limit.
#include "editor/CAction.h"
#include "foundation/HRect.h"

#include <cstdint>
#include <vector>

class CEq;

class NudgeAction : public CAction {
 public:
  using CAction::CAction;
  unsigned char Do() override;
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  // The selection, caret and anchor at the time of Do.
  CEq* m_SelStartBox = nullptr;
  CEq* m_SelEndBox = nullptr;
  CEq* m_SelStartEq = nullptr;
  CEq* m_SelEndEq = nullptr;
  CEq* m_CurBox = nullptr;
  CEq* m_CurEq = nullptr;
  CEq* m_AnchorBox = nullptr;
  CEq* m_AnchorEq = nullptr;
  // The offset change asked for, in nudge units.
  std::int16_t m_DistanceX = 0;
  std::int16_t m_DistanceY = 0;

  struct Moved {
    CEq* node;
    HPoint before;
    HPoint after;
  };
  std::vector<Moved> m_Moved;

 protected:
  // The editor's change of the selection's offsets.
  virtual void Move() = 0;
  // Records the selection, runs Move and keeps what changed; false when
  // there is no selection or nothing moved.
  unsigned char Run();

 private:
  unsigned char PutBack(bool after, ActionState state);
};

class CAction_Nudge_Left : public NudgeAction {
 public:
  explicit CAction_Nudge_Left(CEqEdit* editor) : NudgeAction(editor, kActionNudgeLeft, 1) {}

 protected:
  void Move() override;
};

class CAction_Nudge_Right : public NudgeAction {
 public:
  explicit CAction_Nudge_Right(CEqEdit* editor) : NudgeAction(editor, kActionNudgeRight, 1) {}

 protected:
  void Move() override;
};

class CAction_Nudge_Up : public NudgeAction {
 public:
  explicit CAction_Nudge_Up(CEqEdit* editor) : NudgeAction(editor, kActionNudgeUp, 1) {}

 protected:
  void Move() override;
};

class CAction_Nudge_Down : public NudgeAction {
 public:
  explicit CAction_Nudge_Down(CEqEdit* editor) : NudgeAction(editor, kActionNudgeDown, 1) {}

 protected:
  void Move() override;
};

class CAction_Nudge_Set : public NudgeAction {
 public:
  explicit CAction_Nudge_Set(CEqEdit* editor) : NudgeAction(editor, kActionNudgeSet, 1) {}
  using NudgeAction::Do;
  unsigned char Do(long x, long y);

 protected:
  void Move() override;

 private:
  long m_X = 0;
  long m_Y = 0;
};
