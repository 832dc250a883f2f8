// What the two delimiter-change actions share: finding the template around
// the caret, keeping the caret and selection, and the common end.
#include "editor/CEqEdit.h"
#include "editor/FenceChangeActions.h"

namespace {

bool Attached(const CEqEdit& ed, CEq* node) {
  while (node && node->m_Parent) node = node->m_Parent;
  return node && node == ed.m_Root;
}

}  // namespace

CEq* FenceChangeAction::FindAroundCaret(const EQTEMP* kinds, unsigned count) const {
  const CEqEdit& ed = *m_Editor;
  return CEqn::eq_find_template(ed.m_CurNode ? ed.m_CurNode : ed.m_CurBox, kinds, count, nullptr);
}

void FenceChangeAction::SaveCaret() {
  CEqEdit& ed = *m_Editor;
  if (ed.m_BlockOn && ed.ed_template_child_selected()) {
    CEq* templ = ed.m_CurNode->m_Parent;
    ed.m_CurBox = templ->m_Parent;
    ed.m_CurNode = templ;
  }
  m_SavedStartBox = ed.m_BlockBox1;
  m_SavedEndBox = ed.m_BlockBox2;
  m_SavedStartEq = ed.m_BlockNode1;
  m_SavedEndEq = ed.m_BlockNode2;
  m_SavedCurBox = ed.m_CurBox;
  m_SavedCurEq = ed.m_CurNode;
  ed.m_BlockOn = 0;
}

void FenceChangeAction::RestoreCaret() {
  CEqEdit& ed = *m_Editor;
  ed.m_BlockBox1 = m_SavedStartBox;
  ed.m_BlockBox2 = m_SavedEndBox;
  ed.m_BlockNode1 = m_SavedStartEq;
  ed.m_BlockNode2 = m_SavedEndEq;
  if (m_SavedCurBox) ed.m_CurBox = m_SavedCurBox;
  ed.m_CurNode = m_SavedCurEq;
  ed.m_BlockOn = 0;
}

void FenceChangeAction::Finish(CEq* fallbackBox, CEq* fallbackNode, ActionState after) {
  CEqEdit& ed = *m_Editor;
  if (!Attached(ed, ed.m_CurBox) || (ed.m_CurNode && ed.m_CurNode->m_Parent != ed.m_CurBox)) {
    ed.m_CurBox = fallbackBox;
    ed.m_CurNode = fallbackNode;
  }
  CEqn::eq_change_all_flags(ed.m_Root, EQF_RECALC, EQF_CALCED | EQF_DRAWN);
  ed.ed_set_current_index();
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = after;
}
