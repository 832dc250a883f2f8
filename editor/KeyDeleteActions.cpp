// Backspace and forward Delete: the node beside the caret, a run of them
// over repeated keys, the join of two lines, the last accent of a character,
// the unwrapping of an accent template, or the selection.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "editor/KeptNodes.h"
#include "model/ChildIndex.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/core/FrameworkException.h"

namespace {

bool IsAccentTemplate(const CEq* node) {
  return node->m_Type == EQ_TEMPLATE &&
         (node->m_SubType == EQTEMP_left_accent || node->m_SubType == EQTEMP_upper_accent ||
          node->m_SubType == EQTEMP_right_accent);
}

bool HasAccents(const CEq* node) { return node->m_Type == EQ_CHAR && node->GetAccentInfo()->m_AllAccents != nullptr; }

// A node in a new place is measured and drawn anew.
void Remeasure(CEq* first, CEq* last) {
  for (CEq* node = first; node; node = node->m_Next) {
    CEqn::eq_set_all_flag(node, EQF_CALCED | EQF_DRAWN, 0);
    if (node == last) break;
  }
}

}  // namespace

KeyDeletion::KeyDeletion(CEqEdit* editor, ACTION_TYPE type, bool forward)
    : CAction(editor, type, 1), m_Forward(forward) {}

KeyDeletion::~KeyDeletion() {
  delete m_Block;
  if (m_State == kActionDone) {
    switch (m_Case) {
      case kKeyNodes: ed_free_run(m_First, m_Last); break;
      case kKeyJoinLines:
        // Its nodes live in the upper line now.
        m_Removed->m_Child = nullptr;
        ed_free_detached(m_Removed);
        break;
      case kKeyJoinToBox:
        for (CEq* line = m_Removed->m_Child; line; line = line->m_Next) line->m_Child = nullptr;
        ed_free_detached(m_Removed);
        break;
      case kKeyAccent:
        m_Accent->m_NextAccent = nullptr;
        ed_free_detached(m_Accent);
        break;
      case kKeyUnwrapAccent:
        if (m_Node->m_Child) m_Node->m_Child->m_Child = nullptr;
        ed_free_detached(m_Node);
        break;
      default: break;
    }
  } else if (m_State == kActionUndone && m_Case == kKeyJoinToBox) {
    ed_free_detached(m_Box);
  }
}

namespace {

// The node Backspace (before the caret) or Delete (after it) would remove.
CEq* NodeBesideCaret(const CEqEdit& ed, bool forward) {
  if (!ed.m_CurBox) return nullptr;
  if (!forward) return ed.m_CurNode;
  return ed.m_CurNode ? ed.m_CurNode->m_Next : ed.m_CurBox->m_Child;
}

}  // namespace

bool KeyDeletion::ContinuesAtCaret() const {
  const CEqEdit& ed = *m_Editor;
  if (m_State != kActionDone || m_Case != kKeyNodes || ed.m_BlockOn) return false;
  // The run stays one chain only while the caret stands where it was cut.
  if (ed.m_CurBox != m_Box || ed.m_CurNode != m_Before) return false;
  CEq* node = NodeBesideCaret(ed, m_Forward);
  return node && node->m_Type != EQ_TEMPLATE && !HasAccents(node);
}

unsigned char KeyDeletion::Do() {
  CEqEdit& ed = *m_Editor;
  if (m_State == kActionDone) {
    vorne::ThrowIfNot(ContinuesAtCaret());
    RemoveNode(NodeBesideCaret(ed, m_Forward));
    Finish();
    return true;
  }
  if (ed.m_BlockOn) return DoSelection();
  if (!ed.m_CurBox) return false;
  CEq* node = NodeBesideCaret(ed, m_Forward);
  const bool done = node ? DoNode(node) : DoAtLineEdge();
  if (!done) return false;
  Finish();
  m_State = kActionDone;
  return true;
}

bool KeyDeletion::DoSelection() {
  m_Block = new CAction_BlockDelete(m_Editor);
  if (!m_Block->Do()) {
    delete m_Block;
    m_Block = nullptr;
    return false;
  }
  m_Case = kKeySelection;
  m_State = kActionDone;
  return true;
}

bool KeyDeletion::DoNode(CEq* node) {
  CEqEdit& ed = *m_Editor;
  if (HasAccents(node)) {
    m_Case = kKeyAccent;
    m_Node = node;
    m_Accent = eq_remove_accent(node);
    ed.ed_adjust_register_nudge(m_Accent, 0);
    return m_Accent != nullptr;
  }
  if (node->m_Type == EQ_TEMPLATE) {
    if (!m_Forward && IsAccentTemplate(node)) {
      m_Case = kKeyUnwrapAccent;
      m_Node = node;
      UnwrapAccentTemplate();
      return true;
    }
    // A template is selected first, so that the next key removes it whole.
    ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_CurBox;
    ed.m_BlockNode1 = node->m_Prev;
    ed.m_BlockNode2 = node;
    ed.m_CurNode = nullptr;
    ed.m_BlockOn = 1;
    ed.ed_refresh_after_change();
    ed.ed_show_caret();
    return false;
  }
  m_Case = kKeyNodes;
  m_Box = ed.m_CurBox;
  RemoveNode(node);
  return true;
}

void KeyDeletion::RemoveNode(CEq* node) {
  // Backspace takes the caret's node, Delete the one after it.
  const std::int32_t slot = m_Editor->m_CurNodeIndex + (m_Forward ? 1 : 0);
  CEq* const before = node->m_Prev;
  if (!m_First) {
    m_Before = node->m_Prev;
    m_First = m_Last = node;
    ed_cut_run(m_Box, m_Before, node, node);
  } else if (!m_Forward) {
    // The node before the run joins it at its front.
    CEq* newBefore = node->m_Prev;
    ed_cut_run(m_Box, newBefore, node, node);
    node->m_Next = m_First;
    m_First = node;
    m_Before = newBefore;
  } else {
    ed_cut_run(m_Box, m_Before, node, node);
    node->m_Prev = m_Last;
    m_Last = node;
  }
  child_index::Cut(m_Box, node, before, slot);
  m_Editor->ed_adjust_register_nudge(node, 0);
  m_Editor->m_CurNode = m_Before;
}

bool KeyDeletion::DoAtLineEdge() {
  CEqEdit& ed = *m_Editor;
  CEq* line = ed.m_CurBox;
  CEq* multibox = line->m_Parent;
  if (!multibox || multibox->m_Type != EQ_MULTIBOX) return false;
  CEq* upper = m_Forward ? line : line->m_Prev;
  CEq* lower = m_Forward ? line->m_Next : line;
  if (!upper || !lower || upper->m_Type != EQ_BOX || lower->m_Type != EQ_BOX) return false;
  m_Before = ed_chain_end(upper->m_Child);
  if (!upper->m_Prev && !lower->m_Next) {
    CEq* box = eq_create_node(EQBOX_NORMAL);
    if (!box) return false;
    box->m_Style = upper->m_Style;
    box->m_Size = upper->m_Size;
    box->m_Flags = (upper->m_Flags & ~(EQF_ADDED | EQF_CALCED | EQF_RECALC | EQF_DRAWN)) | EQF_NEW;
    box->m_Color = upper->m_Color;
    m_Case = kKeyJoinToBox;
    m_Box = box;
    m_Removed = multibox;
    JoinToBox();
  } else {
    m_Case = kKeyJoinLines;
    m_Box = upper;
    m_Removed = lower;
    JoinLines();
  }
  return true;
}

void KeyDeletion::JoinLines() {
  CEq* moved = m_Removed->m_Child;
  if (moved) {
    if (m_Before)
      m_Before->m_Next = moved;
    else
      m_Box->m_Child = moved;
    moved->m_Prev = m_Before;
    ed_set_chain_parent(moved, m_Box);
    Remeasure(moved, nullptr);
  }
  CEq* after = m_Removed->m_Next;
  m_Box->m_Next = after;
  if (after) after->m_Prev = m_Box;
  m_Editor->m_CurBox = m_Box;
  m_Editor->m_CurNode = m_Before;
}

void KeyDeletion::JoinToBox() {
  CEq* first = m_Removed->m_Child;
  CEq* second = first->m_Next;
  m_Box->m_Child = first->m_Child;
  ed_set_chain_parent(m_Box->m_Child, m_Box);
  if (CEq* tail = second->m_Child) {
    if (m_Before)
      m_Before->m_Next = tail;
    else
      m_Box->m_Child = tail;
    tail->m_Prev = m_Before;
    ed_set_chain_parent(tail, m_Box);
  }
  Remeasure(m_Box->m_Child, nullptr);
  ed_take_place(*m_Editor, m_Removed, m_Box);
  CEqn::eq_set_all_flag(m_Box, EQF_CALCED | EQF_DRAWN, 0);
  m_Editor->m_CurBox = m_Box;
  m_Editor->m_CurNode = m_Before;
}

void KeyDeletion::UnwrapAccentTemplate() {
  CEq* templ = m_Node;
  CEq* box = templ->m_Parent;
  CEq* slot = templ->m_Child;
  CEq* before = templ->m_Prev;
  m_First = slot ? slot->m_Child : nullptr;
  m_Last = ed_chain_end(m_First);
  ed_cut_run(box, before, templ, templ);
  if (m_First) {
    ed_link_run(box, before, m_First, m_Last);
    Remeasure(m_First, m_Last);
  }
  m_Editor->m_CurBox = box;
  m_Editor->m_CurNode = m_Last ? m_Last : before;
}

void KeyDeletion::Finish() {
  CEqEdit& ed = *m_Editor;
  // A removed node left the caret box's index as it was cut.
  if (m_Case != kKeyNodes) ed.eq_reset_array(ed.m_CurBox);
  if (ed.m_CurBox->m_Parent) ed.eq_reset_array(ed.m_CurBox->m_Parent);
  if (m_Case == kKeyAccent) {
    CEqn::eq_set_all_flag(m_Node, EQF_CALCED | EQF_DRAWN, 0);
    ed.set_recalc_flag(m_Node);
  } else {
    ed_mark_changed_at(ed, ed.m_CurBox, ed.m_CurNode);
  }
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  // A removed node or accent left the list of nudged nodes as it was cut;
  // the rarer joins and unwraps move nodes between boxes, and the list is
  // made anew from the tree.
  if (m_Case != kKeyNodes && m_Case != kKeyAccent) ed.eq_register_all_nudge(ed.m_Root);
}

// Removed nodes and accents, and a selection's removal, leave the list of
// nudged nodes and come back into it one by one; the joins and unwraps make
// it anew.
bool KeyDeletion::KeepsNudgeListInStep() const {
  return m_Case == kKeySelection || m_Case == kKeyNodes || m_Case == kKeyAccent;
}

unsigned char KeyDeletion::UnDo() {
  CEqEdit& ed = *m_Editor;
  if (m_Case == kKeySelection) {
    if (!m_Block || !m_Block->UnDo()) return false;
    m_State = kActionUndone;
    return true;
  }
  ed.m_BlockOn = 0;
  switch (m_Case) {
    case kKeyNodes:
      ed_link_run(m_Box, m_Before, m_First, m_Last);
      ed_mark_restored(ed, m_First, m_Last);
      ed.ed_adjust_register_nudge_run(m_First, m_Last, 1);
      ed.m_BlockBox1 = ed.m_BlockBox2 = m_Box;
      ed.m_BlockNode1 = m_Before;
      ed.m_BlockNode2 = m_Last;
      ed.m_CurBox = m_Box;
      ed.m_CurNode = nullptr;
      ed.m_BlockOn = 1;
      break;
    case kKeyJoinLines: {
      CEq* after = m_Box->m_Next;
      m_Box->m_Next = m_Removed;
      m_Removed->m_Prev = m_Box;
      m_Removed->m_Next = after;
      if (after) after->m_Prev = m_Removed;
      CEq* moved = m_Before ? m_Before->m_Next : m_Box->m_Child;
      if (m_Before)
        m_Before->m_Next = nullptr;
      else
        m_Box->m_Child = nullptr;
      m_Removed->m_Child = moved;
      if (moved) {
        moved->m_Prev = nullptr;
        ed_set_chain_parent(moved, m_Removed);
      }
      CEqn::eq_set_all_flag(m_Removed, EQF_CALCED | EQF_DRAWN, 0);
      ed.set_recalc_flag(m_Removed);
      ed_mark_changed_at(ed, m_Box, m_Before);
      ed.m_CurBox = m_Box;
      ed.m_CurNode = m_Before;
      break;
    }
    case kKeyJoinToBox: {
      ed_take_place(ed, m_Box, m_Removed);
      CEq* first = m_Removed->m_Child;
      CEq* second = first->m_Next;
      CEq* moved = m_Before ? m_Before->m_Next : m_Box->m_Child;
      first->m_Child = m_Before ? m_Box->m_Child : nullptr;
      if (m_Before) m_Before->m_Next = nullptr;
      ed_set_chain_parent(first->m_Child, first);
      second->m_Child = moved;
      if (moved) {
        moved->m_Prev = nullptr;
        ed_set_chain_parent(moved, second);
      }
      m_Box->m_Child = nullptr;
      CEqn::eq_set_all_flag(m_Removed, EQF_CALCED | EQF_DRAWN, 0);
      ed.set_recalc_flag(m_Removed);
      ed.eq_reset_array(first);
      ed.eq_reset_array(second);
      ed.eq_reset_array(m_Removed);
      ed.m_CurBox = first;
      ed.m_CurNode = m_Before;
      break;
    }
    case kKeyAccent:
      ed_attach_accent(m_Node, m_Accent);
      ed.ed_adjust_register_nudge(m_Accent, 1);
      CEqn::eq_set_all_flag(m_Node, EQF_CALCED | EQF_DRAWN, 0);
      ed.set_recalc_flag(m_Node);
      ed.m_CurBox = m_Node->m_Parent;
      ed.m_CurNode = m_Forward ? m_Node->m_Prev : m_Node;
      break;
    case kKeyUnwrapAccent: {
      CEq* box = m_Node->m_Parent;
      CEq* before = m_Node->m_Prev;
      if (m_First) {
        ed_cut_run(box, before, m_First, m_Last);
        ed_link_run(box, before, m_Node, m_Node);
        CEq* slot = m_Node->m_Child;
        slot->m_Child = m_First;
        m_First->m_Prev = nullptr;
        m_Last->m_Next = nullptr;
        ed_set_chain_parent(m_First, slot);
      } else {
        ed_link_run(box, before, m_Node, m_Node);
      }
      ed_mark_restored(ed, m_Node, m_Node);
      ed.m_CurBox = box;
      ed.m_CurNode = m_Node;
      break;
    }
    default: vorne::ThrowFramework(vorne::kErrAssertion);
  }
  ed.eq_reset_array(ed.m_CurBox);
  if (ed.m_CurBox->m_Parent) ed.eq_reset_array(ed.m_CurBox->m_Parent);
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = kActionUndone;
  return true;
}

unsigned char KeyDeletion::ReDo() {
  CEqEdit& ed = *m_Editor;
  if (m_Case == kKeySelection) {
    if (!m_Block || !m_Block->ReDo()) return false;
    m_State = kActionDone;
    return true;
  }
  ed.m_BlockOn = 0;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_BlockNode1 = ed.m_BlockNode2 = nullptr;
  switch (m_Case) {
    case kKeyNodes:
      ed.ed_adjust_register_nudge_run(m_First, m_Last, 0);
      ed_cut_run(m_Box, m_Before, m_First, m_Last);
      ed.eq_reset_array(m_Box);
      ed.m_CurBox = m_Box;
      ed.m_CurNode = m_Before;
      break;
    case kKeyJoinLines: JoinLines(); break;
    case kKeyJoinToBox: JoinToBox(); break;
    case kKeyAccent:
      eq_remove_accent(m_Node);
      ed.ed_adjust_register_nudge(m_Accent, 0);
      ed.m_CurBox = m_Node->m_Parent;
      ed.m_CurNode = m_Forward ? m_Node->m_Prev : m_Node;
      break;
    case kKeyUnwrapAccent: UnwrapAccentTemplate(); break;
    default: vorne::ThrowFramework(vorne::kErrAssertion);
  }
  Finish();
  m_State = kActionDone;
  return true;
}
