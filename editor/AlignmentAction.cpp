// Aligning the lines of multiboxes and the columns of matrices: around the
// caret, the nearest multibox or matrix; with a selection, every one inside
// it. The alignments as they stood are kept node by node, so that undo
// gives each back exactly.
#include "editor/BlockNodes.h"
#include "editor/TreeSteps.h"
#include "editor/PropertyActions.h"
#include "editor/RegisteredOperation.h"

#include <utility>

namespace {

void Keep(CEq* node, std::vector<AlignRecord>& out) {
  if (node->m_Type == EQ_MULTIBOX || node->m_Type == EQ_ROWBOX) {
    out.push_back({node, node->GetMultiboxInfo()->m_AlignH, node->GetMultiboxInfo()->m_AlignV});
  } else if (tree_steps::IsMatrix(node)) {
    out.push_back({node, node->GetMatrixInfo()->m_AlignH, node->GetMatrixInfo()->m_AlignV});
    for (CEq* column = node->m_Child; column; column = column->m_Next) Keep(column, out);
  }
}

// Every multibox and matrix of a subtree with its columns.
void KeepTree(CEq* node, std::vector<AlignRecord>& out) {
  if (node->m_Type != EQ_ROWBOX) Keep(node, out);
  for (CEq* child = node->m_Child; child; child = child->m_Next) KeepTree(child, out);
}

// The multibox or matrix the caret-based alignment changes.
CEq* CaretTarget(const CEqEdit& ed) {
  CEq* start = ed.m_CurNode ? ed.m_CurNode : ed.m_CurBox && ed.m_CurBox->m_Child ? ed.m_CurBox->m_Child : ed.m_CurBox;
  for (CEq* node = start; node; node = node->m_Parent)
    if (node->m_Type == EQ_MULTIBOX || tree_steps::IsMatrix(node)) return node;
  return nullptr;
}

}  // namespace

unsigned char CAction_Alignment::Do(unsigned int which, EQALIGN_H h, EQALIGN_V v) {
  CEqEdit& ed = *m_Editor;
  m_Selected = ed.m_BlockOn;
  if (ed.m_BlockOn) {
    m_StartBox = ed.m_BlockBox1;
    m_EndBox = ed.m_BlockBox2;
    m_StartNode = ed.m_BlockNode1;
    m_EndNode = ed.m_BlockNode2;
    m_Caret.Save(ed);
    if (!ed.ed_template_child_selected()) ed_for_each_block_node(ed, [&](CEq* node) { KeepTree(node, m_Saved); });
    if (!ed.ed_set_block_align(which, h, v)) return false;
  } else {
    CEq* target = CaretTarget(ed);
    if (!target) return false;
    Keep(target, m_Saved);
    m_Caret.Save(ed);
    if (!ed.ed_set_normal_align(which, h, v)) return false;
  }
  ed_finish_property_change(ed);
  m_State = kActionDone;
  return true;
}

unsigned char CAction_Alignment::Exchange(ActionState after) {
  CEqEdit& ed = *m_Editor;
  if (m_Saved.empty()) return false;
  for (AlignRecord& record : m_Saved) {
    CEq* node = record.node;
    if (tree_steps::IsMatrix(node)) {
      std::swap(node->GetMatrixInfo()->m_AlignH, record.h);
      std::swap(node->GetMatrixInfo()->m_AlignV, record.v);
    } else {
      std::swap(node->GetMultiboxInfo()->m_AlignH, record.h);
      std::swap(node->GetMultiboxInfo()->m_AlignV, record.v);
    }
  }
  m_Caret.Restore(ed);
  if (m_Selected) {
    ed.m_BlockBox1 = m_StartBox;
    ed.m_BlockBox2 = m_EndBox;
    ed.m_BlockNode1 = m_StartNode;
    ed.m_BlockNode2 = m_EndNode;
    ed.m_BlockOn = 1;
  }
  ed_finish_property_change(ed);
  m_State = after;
  return true;
}

unsigned char CAction_Alignment::UnDo() { return Exchange(kActionUndone); }

unsigned char CAction_Alignment::ReDo() { return Exchange(kActionDone); }

unsigned char CEqEdit::EAlignment(unsigned int which, EQALIGN_H h, EQALIGN_V v) {
  return RunRegistered<CAction_Alignment>(which, h, v);
}
