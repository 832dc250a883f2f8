// Undo and redo of an accent attached to a character: the accent node leaves
// the character's accent lists and comes back to them; the caret stays.
#include "editor/InsertionActions.h"
#include "editor/KeptNodes.h"
#include "model/EqTree.h"

CAction_Template::~CAction_Template() {
  // An undone accent is out of the tree and belongs to the action.
  if (m_Kind == kInsertAccent && m_State == kActionUndone && m_Accent) {
    m_Accent->m_NextAccent = nullptr;
    ed_free_detached(m_Accent);
  }
  // Removed accents are off the tree while the removal stands.
  if (m_Kind == kInsertAccentRemoval && m_State == kActionDone) ed_free_accents(m_RemovedAccents);
}

unsigned char CAction_Template::UnDoAccent() {
  // The accent was the last one attached; anything attached later has been undone first.
  CEq* lastAttached = m_AccentBase->GetAccentInfo()->m_AllAccents;
  while (lastAttached && lastAttached->m_NextAccent) lastAttached = lastAttached->m_NextAccent;
  if (lastAttached != m_Accent) return false;
  eq_remove_accent(m_AccentBase);
  CEqEdit& ed = *m_Editor;
  CEqn::eq_set_all_flag(m_AccentBase, EQF_CALCED | EQF_DRAWN, 0);
  ed.set_recalc_flag(m_AccentBase);
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_Template::ReDoAccent() {
  if (!ed_attach_accent(m_AccentBase, m_Accent)) return false;
  CEqEdit& ed = *m_Editor;
  CEqn::eq_set_all_flag(m_AccentBase, EQF_CALCED | EQF_DRAWN, 0);
  ed.set_recalc_flag(m_AccentBase);
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = kActionDone;
  return true;
}
