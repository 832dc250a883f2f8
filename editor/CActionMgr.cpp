#include "editor/CActionMgr.h"

#include "editor/ActionSteps.h"
#include "editor/CAction.h"
#include "editor/EditorHooks.h"
#include "model/CEqn.h"

#include <algorithm>
#include <new>
#include <vector>

CActionMgr::CActionMgr() { SetLimits(kDefaultUndoLevels); }

CActionMgr::~CActionMgr() { Destroy(); }

CAction* CActionMgr::Slot(CActionArray& list, std::int32_t index) {
  CAction* action = nullptr;
  if (index < 0 || !list.Get(index, &action)) return nullptr;
  return action;
}

void CActionMgr::SetSlot(CActionArray& list, std::int32_t index, CAction* action) {
  if (index >= 0) list.Set(static_cast<std::uint32_t>(index), &action, 1);
}

void CActionMgr::ShowCounts() {
  if (m_Hooks) m_Hooks->SetUndoRedoValue(static_cast<unsigned>(m_UndoCount), static_cast<unsigned>(m_RedoCount));
}

void CActionMgr::MarkDirty() {
  if (m_Hooks) m_Hooks->SetDirty();
}

void CActionMgr::AfterHistoryMove(bool nudgeListInStep) {
  ShowCounts();
  MarkDirty();
  if (!nudgeListInStep && m_Eqn && m_Eqn->m_Root) m_Eqn->eq_register_all_nudge(m_Eqn->m_Root);
}

void CActionMgr::DeleteAll(CActionArray& list) {
  for (std::uint32_t i = 0; i < list.Count(); ++i) {
    delete Slot(list, static_cast<std::int32_t>(i));
    SetSlot(list, static_cast<std::int32_t>(i), nullptr);
  }
}

bool CActionMgr::Destroy() {
  for (CAction* action : m_StepActions) delete action;
  m_StepActions.clear();
  DeleteAll(m_UndoList);
  DeleteAll(m_RedoList);
  m_UndoList.Destroy();
  m_RedoList.Destroy();
  m_Limit = 0;
  m_UndoCount = 0;
  m_RedoCount = 0;
  m_MergeNext = 0;
  return true;
}

bool CActionMgr::SetLimits(int levels) {
  Destroy();
  // A zero or negative count still keeps one level: a manager without slots
  // would have nowhere to put the action it is handed.
  const auto slots = static_cast<std::uint32_t>(std::clamp(levels, 1, kMaxUndoLevels));
  if (!m_UndoList.Create(slots) || !m_RedoList.Create(slots)) return false;
  std::vector<CAction*> empty(slots, nullptr);
  if (!m_UndoList.Append(empty.data(), slots) || !m_RedoList.Append(empty.data(), slots)) {
    m_UndoList.Destroy();
    m_RedoList.Destroy();
    return false;
  }
  m_UndoCount = 0;
  m_RedoCount = 0;
  m_Limit = slots;
  return true;
}

bool CActionMgr::RegisterUndoAction(CAction* action) {
  if (!action) return false;
  // A continued typing run never reaches this point with a new action (the
  // operations clear the flag first); should one arrive anyway it is kept,
  // not dropped, so that it is neither lost nor leaked.
  m_MergeNext = 0;
  if (m_StepDepth > 0) {
    m_StepActions.push_back(action);
    MarkDirty();
    return true;
  }
  if (m_Limit == 0) {
    // No history could be allocated: the change stays in the equation, the
    // action that could take it back is released.
    delete action;
    ShowCounts();
    MarkDirty();
    return true;
  }
  if (static_cast<std::uint32_t>(m_UndoCount) + 1 <= m_Limit) {
    SetSlot(m_UndoList, m_UndoCount, action);
    ++m_UndoCount;
  } else {
    delete Slot(m_UndoList, 0);
    SetSlot(m_UndoList, 0, action);
    m_UndoList.RotateLeft();
  }
  ShowCounts();
  MarkDirty();
  return true;
}

bool CActionMgr::RegisterRedoAction(CAction* action) {
  if (!action || action->m_State != kActionUndone) return false;
  if (static_cast<std::uint32_t>(m_RedoCount) >= m_Limit) return false;
  SetSlot(m_RedoList, m_RedoCount, action);
  ++m_RedoCount;
  ShowCounts();
  MarkDirty();
  return true;
}

bool CActionMgr::Undo() {
  if (m_UndoCount <= 0) return false;
  m_MergeNext = 0;
  CAction* action = Slot(m_UndoList, m_UndoCount - 1);
  SetSlot(m_UndoList, m_UndoCount - 1, nullptr);
  --m_UndoCount;
  const bool inStep = action && action->KeepsNudgeListInStep();
  if (action) {
    action->UnDo();
    // The two counts together never exceed the limit, so the redo list has room.
    if (!RegisterRedoAction(action)) delete action;
  }
  AfterHistoryMove(inStep);
  return true;
}

bool CActionMgr::Redo() {
  if (m_RedoCount <= 0) return false;
  m_MergeNext = 0;
  CAction* action = Slot(m_RedoList, m_RedoCount - 1);
  SetSlot(m_RedoList, m_RedoCount - 1, nullptr);
  --m_RedoCount;
  const bool inStep = action && action->KeepsNudgeListInStep();
  if (action) {
    action->ReDo();
    RegisterUndoAction(action);
  }
  AfterHistoryMove(inStep);
  return true;
}

bool CActionMgr::ResetRedoBuffer() {
  DeleteAll(m_RedoList);
  m_RedoCount = 0;
  ShowCounts();
  MarkDirty();
  return true;
}

bool CActionMgr::Clear() {
  DeleteAll(m_UndoList);
  DeleteAll(m_RedoList);
  m_UndoCount = 0;
  m_RedoCount = 0;
  m_MergeNext = 0;
  ShowCounts();
  MarkDirty();
  return true;
}

void CActionMgr::BeginStep() { ++m_StepDepth; }

void CActionMgr::EndStep() {
  if (m_StepDepth == 0 || --m_StepDepth > 0) return;
  std::vector<CAction*> actions = std::move(m_StepActions);
  m_StepActions.clear();
  if (actions.empty()) return;
  if (actions.size() == 1) {
    RegisterUndoAction(actions.front());
    return;
  }
  if (auto* steps = new (std::nothrow) CAction_Steps(std::move(actions))) {
    RegisterUndoAction(steps);
    return;
  }
  // Without room for the step the changes stay but cannot be taken back.
  for (CAction* action : actions) delete action;
  Clear();
}

CAction* CActionMgr::GetLastUndoAction() { return m_UndoCount > 0 ? Slot(m_UndoList, m_UndoCount - 1) : nullptr; }

UndoMenuStatus ed_undo_menu_status(const CActionMgr& manager) {
  return UndoMenuStatus{manager.m_UndoCount != 0, manager.m_RedoCount != 0};
}
