#include "editor/MovementActions.h"

#include "editor/CEqEdit.h"

unsigned char CAction_Movement::Do() {
  CEqEdit& ed = *m_Editor;
  if (ed.m_BlockOn && !ed.m_Extending) {
    if (m_Collapse == Collapse::kBegin)
      ed.ed_goto_block_begin();
    else
      ed.ed_goto_block_end();
    ed.m_BlockOn = 0;
  } else {
    Move();
  }
  ed.m_Status |= kStatusRestyle;
  return true;
}

void CAction_Top::Move() { m_Editor->ed_top(); }
void CAction_Bottom::Move() { m_Editor->ed_bottom(); }
void CAction_Home::Move() { m_Editor->ed_home(); }
void CAction_End::Move() { m_Editor->ed_end(); }
void CAction_Left::Move() {
  if (m_Editor->m_Status & kStatusSkipTemplates)
    m_Editor->ed_skip_left();
  else
    m_Editor->ed_left();
}
void CAction_Right::Move() {
  if (m_Editor->m_Status & kStatusSkipTemplates)
    m_Editor->ed_skip_right();
  else
    m_Editor->ed_right();
}
void CAction_Up::Move() { m_Editor->ed_up(m_Editor->m_RefCaretX); }
void CAction_Down::Move() { m_Editor->ed_down(m_Editor->m_RefCaretX); }
void CAction_Tab::Move() { m_Editor->ed_tab(); }
void CAction_BackTab::Move() { m_Editor->ed_back_tab(); }

unsigned char CAction_ViewRate::Do(short rate) {
  if (rate < kMinViewRate || rate > kMaxViewRate) return false;
  m_Editor->eq_set_view_rate(rate);
  return true;
}
