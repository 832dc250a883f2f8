#pragma once
// A scope whose registered operations make one undo step together (none when
// none of them changed anything).
#include "editor/CEqEdit.h"

class OneUndoStep {
 public:
  explicit OneUndoStep(CEqEdit& edit) : m_Manager(edit.m_ActionMgr) { m_Manager.BeginStep(); }
  ~OneUndoStep() { m_Manager.EndStep(); }
  OneUndoStep(const OneUndoStep&) = delete;
  OneUndoStep& operator=(const OneUndoStep&) = delete;

 private:
  CActionMgr& m_Manager;
};
