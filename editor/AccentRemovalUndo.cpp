// Taking every accent off a character, for the accent-removal palette item:
// the accents stay whole while they are off, so undo puts the very same
// nodes back, and they are freed only when the removal can no longer be undone.
#include "editor/InsertionActions.h"
#include "editor/KeptNodes.h"

SavedAccents ed_detach_accents(CEq* character) {
  const EQ_ACCENT_INFO* links = character->GetAccentInfo();
  SavedAccents saved{links->m_LeftAccent,  links->m_RightAccent,   links->m_UpperAccent,
                     links->m_LowerAccent, links->m_ThroughAccent, links->m_AllAccents};
  character->ForgetAccents();
  return saved;
}

void ed_reattach_accents(CEq* character, const SavedAccents& accents) {
  EQ_ACCENT_INFO& links = character->GetAccentLinks();
  links.m_LeftAccent = accents.left;
  links.m_RightAccent = accents.right;
  links.m_UpperAccent = accents.upper;
  links.m_LowerAccent = accents.lower;
  links.m_ThroughAccent = accents.through;
  links.m_AllAccents = accents.all;
  character->DropEmptyAccentInfo();
}

void ed_free_accents(const SavedAccents& accents) {
  // Every accent is on the chain of all accents exactly once.
  for (CEq* accent = accents.all; accent;) {
    CEq* next = accent->m_NextAccent;
    accent->m_NextAccent = nullptr;
    ed_free_detached(accent);
    accent = next;
  }
}

unsigned char CAction_Template::SwapRemovedAccents(bool back) {
  CEqEdit& ed = *m_Editor;
  if (back)
    ed_reattach_accents(m_AccentBase, m_RemovedAccents);
  else
    m_RemovedAccents = ed_detach_accents(m_AccentBase);
  CEqn::eq_set_all_flag(m_AccentBase, EQF_CALCED | EQF_DRAWN, 0);
  ed.set_recalc_flag(m_AccentBase);
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = back ? kActionUndone : kActionDone;
  return true;
}
