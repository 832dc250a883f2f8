/*
 * Bundles a list of actions into one undo step: undoes them last to first, redoes them first to
 * last, and deletes them with itself.
 */
#include "editor/ActionSteps.h"

// The base is initialised before m_Actions, so front() is read before the list is moved from.
CAction_Steps::CAction_Steps(std::vector<CAction*> actions)
    : CAction(actions.front()->m_Editor, actions.front()->m_Type, 1), m_Actions(std::move(actions)) {
  m_State = kActionDone;
}

CAction_Steps::~CAction_Steps() {
  for (CAction* action : m_Actions) delete action;
}

// Later actions may rest on what earlier ones changed: taken back last first.
unsigned char CAction_Steps::UnDo() {
  for (auto it = m_Actions.rbegin(); it != m_Actions.rend(); ++it) (*it)->UnDo();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_Steps::ReDo() {
  for (CAction* action : m_Actions) action->ReDo();
  m_State = kActionDone;
  return true;
}

bool CAction_Steps::KeepsNudgeListInStep() const {
  for (const CAction* action : m_Actions)
    if (!action->KeepsNudgeListInStep()) return false;
  return true;
}
