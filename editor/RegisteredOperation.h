#pragma once
// The protocol of an undoable user operation: make the action, run it, and
// hand it to the undo manager when it did something, or drop it.
#include "editor/CEqEdit.h"
#include "platform/core/FrameworkException.h"

#include <new>
#include <utility>

template <typename Action, typename... Args>
unsigned char CEqEdit::RunRegistered(Args&&... args) {
  Action* action = new (std::nothrow) Action(this);
  if (!action) {
    m_ActionMgr.Clear();
    return false;
  }
  ed_hide_caret();
  bool done = false;
  try {
    done = action->Do(std::forward<Args>(args)...);
  } catch (const vorne::FrameworkException&) {
    done = false;
  }
  ed_show_caret();
  if (!done) {
    m_ActionMgr.m_MergeNext = 0;
    delete action;
    return false;
  }
  m_ActionMgr.ResetRedoBuffer();
  m_ActionMgr.m_MergeNext = 0;
  m_ActionMgr.RegisterUndoAction(action);
  return true;
}
