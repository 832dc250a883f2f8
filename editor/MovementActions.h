#pragma once
// The movement commands, run once and never kept for undo: a selection that
// is not being extended collapses to its begin or end; otherwise the caret
// moves. Every one reports success whether or not the caret could move.
#include "editor/CAction.h"

class CAction_Movement : public CAction {
 public:
  // Which end a shown selection collapses to.
  enum class Collapse { kBegin, kEnd };
  CAction_Movement(CEqEdit* editor, ACTION_TYPE type, Collapse collapse)
      : CAction(editor, type, 0), m_Collapse(collapse) {}
  unsigned char Do() override;
  unsigned char UnDo() override { return false; }
  unsigned char ReDo() override { return false; }

 protected:
  virtual void Move() = 0;

 private:
  Collapse m_Collapse;
};

#define VORNE_MOVEMENT_ACTION(Name, Kind, End)                                        \
  class Name : public CAction_Movement {                                              \
   public:                                                                            \
    explicit Name(CEqEdit* editor) : CAction_Movement(editor, Kind, Collapse::End) {} \
                                                                                      \
   protected:                                                                         \
    void Move() override;                                                             \
  };

VORNE_MOVEMENT_ACTION(CAction_Top, kActionTop, kBegin)
VORNE_MOVEMENT_ACTION(CAction_Bottom, kActionBottom, kEnd)
VORNE_MOVEMENT_ACTION(CAction_Home, kActionHome, kBegin)
VORNE_MOVEMENT_ACTION(CAction_End, kActionEnd, kEnd)
VORNE_MOVEMENT_ACTION(CAction_Left, kActionLeft, kBegin)
VORNE_MOVEMENT_ACTION(CAction_Right, kActionRight, kEnd)
VORNE_MOVEMENT_ACTION(CAction_Up, kActionUp, kBegin)
VORNE_MOVEMENT_ACTION(CAction_Down, kActionDown, kEnd)
VORNE_MOVEMENT_ACTION(CAction_Tab, kActionTab, kEnd)
VORNE_MOVEMENT_ACTION(CAction_BackTab, kActionBackTab, kBegin)

#undef VORNE_MOVEMENT_ACTION

// The view rate in percent, 100 to 3200.
class CAction_ViewRate : public CAction {
 public:
  explicit CAction_ViewRate(CEqEdit* editor) : CAction(editor, kActionViewRate, 0) {}
  unsigned char Do() override { return false; }
  unsigned char Do(short rate);
  unsigned char UnDo() override { return false; }
  unsigned char ReDo() override { return false; }
};

// View rates a view can take.
inline constexpr short kMinViewRate = 100;
inline constexpr short kMaxViewRate = 3200;
