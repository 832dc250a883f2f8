#include "editor/SelectionActions.h"

#include "editor/CEqEdit.h"

unsigned char CAction_Select_All::Do() {
  CEqEdit& ed = *m_Editor;
  if (!ed.m_Root) return false;
  ed.ed_hide_caret();
  ed.ed_select_all();
  // Everything is drawn again, now under the highlight.
  CEqn::eq_set_all_flag(ed.m_Root, EQF_DRAWN, 0);
  ed.eq_calc_all(ed.m_Root);
  ed.ed_refresh_after_change();
  ed.ed_show_caret();
  return true;
}

unsigned char CAction_Copy::Do() { return m_Editor->ed_copy(); }
