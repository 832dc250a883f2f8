#include "editor/LineBreakAction.h"

#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "editor/KeptNodes.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/ui/Beep.h"

CAction_Return::~CAction_Return() {
  delete m_Replaced;
  if (m_State != kActionUndone) return;
  ed_free_run(m_FirstNew, m_LastNew);
  if (m_MadeMultibox == kLineWrappedInNewMultibox) {
    m_Multibox->m_Child = nullptr;  // its line lives in the tree again
    ed_free_detached(m_Multibox);
  }
}

bool CAction_Return::ContinuesAtCaret() const {
  const CEqEdit& ed = *m_Editor;
  return m_State == kActionDone && !ed.m_BlockOn && ed.m_CurBox == m_LastNew && ed.m_CurNode == nullptr;
}

void CAction_Return::MoveTail(CEq* from, CEq* caret, CEq* to) {
  CEq* moved = caret ? caret->m_Next : from->m_Child;
  if (caret)
    caret->m_Next = nullptr;
  else
    from->m_Child = nullptr;
  to->m_Child = moved;
  if (moved) {
    moved->m_Prev = nullptr;
    ed_set_chain_parent(moved, to);
  }
  if (caret) {
    m_Editor->eq_check_all_math_style(from);
    m_Editor->eq_check_all_math_style(to);
  }
}

void CAction_Return::Finish(CEq* caretBox, CEq* caretNode) {
  CEqEdit& ed = *m_Editor;
  for (CEq* node : {m_Multibox->m_Parent, m_Multibox, m_Line, m_LastNew})
    if (node) ed.eq_reset_array(node);
  CEqn::eq_set_all_flag(m_Multibox, EQF_CALCED | EQF_DRAWN, 0);
  ed.set_recalc_flag(m_Line);
  ed.m_BlockOn = 0;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_BlockNode1 = ed.m_BlockNode2 = nullptr;
  ed.m_CurBox = caretBox;
  ed.m_CurNode = caretNode;
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
}

unsigned char CAction_Return::Do() {
  CEqEdit& ed = *m_Editor;
  if (m_State == kActionNew && ed.m_BlockOn) {
    if (ed.ed_template_child_selected()) {
      vorne::SysBeep(1);
      return false;
    }
    if (!ed.ed_block_is_empty()) {
      bool refused = false;
      m_Replaced = ed.ed_replace_block(refused);
      if (refused) return false;
    } else {
      ed.ed_drop_empty_block();
    }
  }
  CEq* box = ed.m_CurBox;
  if (!box || box->m_Type != EQ_BOX) return false;
  CEq* line = eq_create_node(static_cast<EQBOX>(box->m_SubType));
  if (!line) return false;
  line->m_Size = box->m_Size;
  line->m_Color = ed.CEqn::m_CurColor;

  if (m_State == kActionNew) {
    m_Line = box;
    m_Caret = ed.m_CurNode;
    if (box->m_Parent && box->m_Parent->m_Type == EQ_MULTIBOX) {
      m_Multibox = box->m_Parent;
      m_MadeMultibox = kLineAlreadyInMultibox;
    } else {
      const bool wasRoot = ed.m_Root == box;
      m_Multibox = eq_make_multibox(box);
      if (!m_Multibox) {
        eq_dispose_all(line);
        return false;
      }
      if (wasRoot) ed.m_Root = m_Multibox;
      m_MadeMultibox = kLineWrappedInNewMultibox;
    }
    m_FirstNew = line;
  }
  eq_set_insert_next(box, line);
  MoveTail(box, ed.m_CurNode, line);
  m_LastNew = line;
  CEqn::eq_set_all_flag(box, EQF_CALCED | EQF_DRAWN, 0);
  Finish(line, nullptr);
  m_State = kActionDone;
  return true;
}

unsigned char CAction_Return::UnDo() {
  CEqEdit& ed = *m_Editor;
  if (CEq* tail = m_LastNew->m_Child) {
    if (m_Caret)
      m_Caret->m_Next = tail;
    else
      m_Line->m_Child = tail;
    tail->m_Prev = m_Caret;
    ed_set_chain_parent(tail, m_Line);
    m_LastNew->m_Child = nullptr;
  }
  CEq* after = m_LastNew->m_Next;
  m_Line->m_Next = after;
  if (after) after->m_Prev = m_Line;
  // Only a multibox this action made goes away again: one that was there
  // before stays, even with a single line, so the text is as it was.
  if (m_MadeMultibox == kLineWrappedInNewMultibox) ed_take_place(ed, m_Multibox, m_Line);
  if (m_Caret) ed.eq_check_all_math_style(m_Line);
  for (CEq* node : {m_Line->m_Parent, m_Line, m_Multibox})
    if (node) ed.eq_reset_array(node);
  CEqn::eq_set_all_flag(m_Line, EQF_CALCED | EQF_DRAWN, 0);
  ed.set_recalc_flag(m_Line);
  ed.m_BlockOn = 0;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_BlockNode1 = ed.m_BlockNode2 = nullptr;
  ed.m_CurBox = m_Line;
  ed.m_CurNode = m_Caret;
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  if (m_Replaced) m_Replaced->UnDo();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_Return::ReDo() {
  CEqEdit& ed = *m_Editor;
  if (m_Replaced) m_Replaced->ReDo();
  CEq* after = nullptr;
  if (m_MadeMultibox == kLineWrappedInNewMultibox) {
    ed_take_place(ed, m_Line, m_Multibox);
    m_Multibox->m_Child = m_Line;
    m_Line->m_Parent = m_Multibox;
    m_Line->m_Prev = nullptr;
  } else {
    after = m_Line->m_Next;
  }
  m_Line->m_Next = m_FirstNew;
  m_FirstNew->m_Prev = m_Line;
  m_LastNew->m_Next = after;
  if (after) after->m_Prev = m_LastNew;
  ed_set_chain_parent(m_FirstNew, m_Multibox);
  MoveTail(m_Line, m_Caret, m_LastNew);
  for (CEq* line = m_Line; line; line = line == m_LastNew ? nullptr : line->m_Next)
    CEqn::eq_set_all_flag(line, EQF_CALCED | EQF_DRAWN, 0);
  Finish(m_LastNew, nullptr);
  m_State = kActionDone;
  return true;
}
