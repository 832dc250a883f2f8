// The movement and view-rate commands of the editor: each runs once, outside
// the undo history, and ends a run of typing when it succeeds.
#include "editor/CEqEdit.h"
#include "editor/MovementActions.h"
#include "platform/core/FrameworkException.h"

unsigned char CEqEdit::RunMovement(CAction& action) {
  ed_hide_caret();
  bool done = false;
  try {
    done = action.Do();
  } catch (const vorne::FrameworkException&) {
    done = false;  // a guard refused the move: the caret stays
  }
  if (done) m_ActionMgr.m_MergeNext = 0;
  // The reference x is left to the caller: the key handler refreshes it for
  // every key but Up, Down and the Command movements, so that vertical moves
  // keep aiming at one column.
  ed_refresh_after_change(true);
  ed_show_caret();
  return done;
}

#define VORNE_MOVEMENT_OPERATION(Operation, Action) \
  unsigned char CEqEdit::Operation() {              \
    Action action(this);                            \
    return RunMovement(action);                     \
  }

VORNE_MOVEMENT_OPERATION(ETop, CAction_Top)
VORNE_MOVEMENT_OPERATION(EBottom, CAction_Bottom)
VORNE_MOVEMENT_OPERATION(EHome, CAction_Home)
VORNE_MOVEMENT_OPERATION(EEnd, CAction_End)
VORNE_MOVEMENT_OPERATION(ELeft, CAction_Left)
VORNE_MOVEMENT_OPERATION(ERight, CAction_Right)
VORNE_MOVEMENT_OPERATION(EUp, CAction_Up)
VORNE_MOVEMENT_OPERATION(EDown, CAction_Down)
VORNE_MOVEMENT_OPERATION(ETab, CAction_Tab)
VORNE_MOVEMENT_OPERATION(EBackTab, CAction_BackTab)

#undef VORNE_MOVEMENT_OPERATION

unsigned char CEqEdit::EView(short rate) {
  CAction_ViewRate action(this);
  ed_hide_caret();
  const unsigned char done = action.Do(rate);
  if (done) {
    m_ActionMgr.m_MergeNext = 0;
    ed_refresh_after_change();
  }
  ed_show_caret();
  return done;
}
