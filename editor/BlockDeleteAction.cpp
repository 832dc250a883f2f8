// Removing the selection: one box's run or content, lines of a multibox, or a
// whole multibox. The removed nodes are kept as they were cut out.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "editor/KeptNodes.h"
#include "model/EqCreate.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Beep.h"

#include <utility>

CAction_BlockDelete::CAction_BlockDelete(CEqEdit* editor) : CAction(editor, kActionBlockDelete, 1) {}

CAction_BlockDelete::~CAction_BlockDelete() {
  if (m_State == kActionDone) {
    switch (m_Case) {
      case kBlockRun: ed_free_run(m_FirstEq, m_LastEq); break;
      case kBlockBoxContent: ed_free_run(m_FirstEq, nullptr); break;
      case kBlockMultibox: ed_free_detached(m_Container); break;
      case kBlockLines:
      case kBlockLinesToBox: {
        // The end line's remaining nodes live in the first line now.
        if (m_LastEq)
          m_LastEq->m_Next = nullptr;
        else
          m_EndBox->m_Child = nullptr;
        CEq* line = m_FirstBox;
        while (line) {
          CEq* next = line == m_EndBox ? nullptr : line->m_Next;
          ed_free_detached(line);
          line = next;
        }
        ed_free_run(m_FirstEq, nullptr);
        if (m_Case == kBlockLinesToBox) {
          m_Container->m_Child = nullptr;
          ed_free_detached(m_Container);
        }
        break;
      }
      default: break;
    }
  } else if (m_State == kActionUndone && m_Case == kBlockMultibox) {
    ed_free_detached(m_Target);
  }
}

unsigned char CAction_BlockDelete::Do() {
  CEqEdit* ed = m_Editor;
  vorne::ThrowIfNot(ed != nullptr);
  if (!ed->m_BlockOn) return false;
  if (ed->ed_template_child_selected()) {
    vorne::SysBeep(1);
    return false;
  }
  if (!ed->m_BlockBox1 || !ed->m_BlockBox2) return false;
  if (!Prepare()) return false;
  Cut();
  Finish();
  m_State = kActionDone;
  return true;
}

bool CAction_BlockDelete::Prepare() {
  CEqEdit* ed = m_Editor;
  CEq* startBox = ed->m_BlockBox1;
  CEq* endBox = ed->m_BlockBox2;
  CEq* startNode = ed->m_BlockNode1;
  CEq* endNode = ed->m_BlockNode2;
  if (startBox == endBox) {
    if (ed->m_BlockNode2Index < ed->m_BlockNode1Index) std::swap(startNode, endNode);
  } else if (ed->m_BlockBox2Index < ed->m_BlockBox1Index) {
    std::swap(startBox, endBox);
    std::swap(startNode, endNode);
  }
  m_SavedStartBox = startBox;
  m_SavedEndBox = endBox;
  m_SavedStartEq = startNode;
  m_SavedEndEq = endNode;

  if (startBox->m_Type == EQ_MULTIBOX) {
    CEq* firstLine = startBox->m_Child;
    CEq* box = eq_create_node(static_cast<EQBOX>(firstLine ? firstLine->m_SubType : EQBOX_NORMAL));
    if (!box) return false;
    if (firstLine && firstLine->m_Type == EQ_BOX) {
      box->m_Data = firstLine->m_Data;
      box->GetBoxInfo()->m_FirstChanged = nullptr;
      box->m_Style = firstLine->m_Style;
      box->m_Size = firstLine->m_Size;
      box->m_Flags = (firstLine->m_Flags & ~(EQF_ADDED | EQF_CALCED | EQF_RECALC | EQF_DRAWN)) | EQF_NEW;
      box->m_Color = firstLine->m_Color;
    }
    m_Case = kBlockMultibox;
    m_Container = startBox;
    m_Target = box;
    return true;
  }
  if (startBox == endBox) {
    if (!startBox->m_Child) return false;
    m_Target = startBox;
    if (!startNode && !endNode) {
      m_Case = kBlockBoxContent;
      m_FirstEq = startBox->m_Child;
      return true;
    }
    if (startNode == endNode || !endNode) return false;
    m_Case = kBlockRun;
    m_Before = startNode;
    m_FirstEq = startNode ? startNode->m_Next : startBox->m_Child;
    m_LastEq = endNode;
    return m_FirstEq != nullptr;
  }
  return PrepareLines(startBox, startNode, endBox, endNode);
}

bool CAction_BlockDelete::PrepareLines(CEq* startBox, CEq* startNode, CEq* endBox, CEq* endNode) {
  if (!startBox->m_Parent || startBox->m_Parent != endBox->m_Parent || startBox->m_Parent->m_Type != EQ_MULTIBOX)
    return false;
  // A start after the last node of its line begins at the next line; an end
  // at the start of its line ends with the line before.
  if (startNode && !startNode->m_Next && startBox->m_Next) {
    startBox = startBox->m_Next;
    startNode = nullptr;
  }
  if (!endNode && endBox->m_Prev) {
    endBox = endBox->m_Prev;
    endNode = ed_chain_end(endBox->m_Child);
  }
  if (startBox == endBox) {
    if (!endNode || startNode == endNode) return false;
    m_Case = kBlockRun;
    m_Target = startBox;
    m_Before = startNode;
    m_FirstEq = startNode ? startNode->m_Next : startBox->m_Child;
    m_LastEq = endNode;
    return m_FirstEq != nullptr;
  }
  bool endFollows = false;
  for (CEq* line = startBox->m_Next; line; line = line->m_Next)
    if (line == endBox) endFollows = true;
  if (!endFollows) return false;

  m_Target = startBox;
  m_Before = startNode;
  m_FirstEq = startNode ? startNode->m_Next : startBox->m_Child;
  m_FirstBox = startBox->m_Next;
  m_EndBox = endBox;
  m_LastEq = endNode;
  const bool keepsSiblings = startBox->m_Prev || endBox->m_Next;
  m_Case = keepsSiblings ? kBlockLines : kBlockLinesToBox;
  if (!keepsSiblings) m_Container = startBox->m_Parent;
  return true;
}

void CAction_BlockDelete::Cut() {
  CEqEdit& ed = *m_Editor;
  // The removed run leaves the list of nudged nodes as it is cut; lines and
  // multiboxes move nodes between boxes, and the list is made anew.
  switch (m_Case) {
    case kBlockBoxContent:
    case kBlockRun: ed.ed_adjust_register_nudge_run(m_FirstEq, m_LastEq, 0); break;
    default: break;
  }
  switch (m_Case) {
    case kBlockBoxContent: m_Target->m_Child = nullptr; break;
    case kBlockRun: ed_cut_run(m_Target, m_Before, m_FirstEq, m_LastEq); break;
    case kBlockMultibox: ed_take_place(ed, m_Container, m_Target); break;
    case kBlockLines:
    case kBlockLinesToBox: {
      CEq* tail = m_LastEq ? m_LastEq->m_Next : m_EndBox->m_Child;
      CEq* after = m_EndBox->m_Next;
      if (m_Before)
        m_Before->m_Next = tail;
      else
        m_Target->m_Child = tail;
      if (tail) {
        tail->m_Prev = m_Before;
        ed_set_chain_parent(tail, m_Target);
        for (CEq* moved = tail; moved; moved = moved->m_Next) CEqn::eq_set_all_flag(moved, EQF_DRAWN, 0);
      }
      m_Target->m_Next = after;
      if (after) after->m_Prev = m_Target;
      if (m_Case == kBlockLinesToBox) ed_take_place(ed, m_Container, m_Target);
      break;
    }
    default: vorne::ThrowFramework(vorne::kErrAssertion);
  }
  if (m_Case != kBlockRun && m_Case != kBlockBoxContent) ed.eq_register_all_nudge(ed.m_Root);
}

void CAction_BlockDelete::Restore() {
  CEqEdit& ed = *m_Editor;
  switch (m_Case) {
    case kBlockBoxContent:
      m_Target->m_Child = m_FirstEq;
      ed_mark_restored(ed, m_FirstEq, nullptr);
      ed.ed_adjust_register_nudge_run(m_FirstEq, nullptr, 1);
      break;
    case kBlockRun:
      ed_link_run(m_Target, m_Before, m_FirstEq, m_LastEq);
      ed_mark_restored(ed, m_FirstEq, m_LastEq);
      ed.ed_adjust_register_nudge_run(m_FirstEq, m_LastEq, 1);
      break;
    case kBlockMultibox:
      ed_take_place(ed, m_Target, m_Container);
      CEqn::eq_set_all_flag(m_Container, EQF_CALCED | EQF_DRAWN, 0);
      ed.set_recalc_flag(m_Container);
      ed.eq_register_all_nudge(ed.m_Root);
      break;
    case kBlockLines:
    case kBlockLinesToBox: {
      if (m_Case == kBlockLinesToBox) {
        ed_take_place(ed, m_Target, m_Container);
        m_Target->m_Parent = m_Container;
        m_Target->m_Prev = nullptr;
      }
      CEq* tail = m_Before ? m_Before->m_Next : m_Target->m_Child;
      CEq* after = m_Case == kBlockLinesToBox ? nullptr : m_Target->m_Next;
      if (m_Before)
        m_Before->m_Next = m_FirstEq;
      else
        m_Target->m_Child = m_FirstEq;
      if (m_LastEq)
        m_LastEq->m_Next = tail;
      else
        m_EndBox->m_Child = tail;
      if (tail) {
        tail->m_Prev = m_LastEq;
        ed_set_chain_parent(tail, m_EndBox);
      }
      m_Target->m_Next = m_FirstBox;
      m_FirstBox->m_Prev = m_Target;
      m_EndBox->m_Next = after;
      if (after) after->m_Prev = m_EndBox;
      CEqn::eq_set_all_flag(m_Target->m_Parent, EQF_CALCED | EQF_DRAWN, 0);
      ed.set_recalc_flag(m_Target->m_Parent);
      ed.eq_register_all_nudge(ed.m_Root);
      break;
    }
    default: vorne::ThrowFramework(vorne::kErrAssertion);
  }
}

namespace {

void ResetArrays(CEqn& eqn, std::initializer_list<CEq*> nodes) {
  for (CEq* node : nodes)
    if (node) eqn.eq_reset_array(node);
}

}  // namespace

void CAction_BlockDelete::Finish() {
  CEqEdit& ed = *m_Editor;
  ed.m_BlockOn = 0;
  ed.m_Extending = 0;
  ed.m_BlockBox1 = ed.m_BlockBox2 = nullptr;
  ed.m_BlockNode1 = ed.m_BlockNode2 = nullptr;
  ed.m_AnchorBox = ed.m_AnchorNode = nullptr;
  ed.m_CurBox = m_Target;
  ed.m_CurNode = m_Before;
  ResetArrays(ed, {m_Target, m_Target->m_Parent});
  ed_mark_changed_at(ed, m_Target, m_Before);
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
}

unsigned char CAction_BlockDelete::UnDo() {
  CEqEdit& ed = *m_Editor;
  Restore();
  ResetArrays(ed, {m_Target, m_EndBox, m_Container, m_SavedStartBox, m_SavedStartBox->m_Parent, m_SavedEndBox});
  ed.m_BlockBox1 = m_SavedStartBox;
  ed.m_BlockBox2 = m_SavedEndBox;
  ed.m_BlockNode1 = m_SavedStartEq;
  ed.m_BlockNode2 = m_SavedEndEq;
  ed.m_CurBox = m_SavedStartBox;
  ed.m_CurNode = nullptr;
  ed.m_BlockOn = 1;
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_BlockDelete::ReDo() {
  Cut();
  Finish();
  m_State = kActionDone;
  return true;
}
