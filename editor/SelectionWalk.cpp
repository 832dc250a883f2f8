#include "editor/SelectionWalk.h"

#include "editor/CEqEdit.h"

BoxRange ed_ordered_range(const CEqEdit& editor) {
  if (editor.m_BlockNode1Index <= editor.m_BlockNode2Index) return BoxRange{editor.m_BlockNode1, editor.m_BlockNode2};
  return BoxRange{editor.m_BlockNode2, editor.m_BlockNode1};
}

namespace {

void VisitSelectedRun(CEq* first, CEq* last, const std::function<void(CEq*)>& visit) {
  for (CEq* node = first; node; node = node->m_Next) {
    visit(node);
    if (node == last) return;
  }
}

void VisitSelectedChildren(CEq* box, const std::function<void(CEq*)>& visit) {
  for (CEq* child = box->m_Child; child; child = child->m_Next) {
    if (child->m_Type == EQ_BOX)
      VisitSelectedChildren(child, visit);
    else
      visit(child);
  }
}

}  // namespace

void ed_for_each_selected(const CEqEdit& editor, const std::function<void(CEq*)>& visit) {
  if (!editor.m_BlockOn) return;
  if (editor.ed_template_child_selected()) {
    visit(editor.m_CurNode);
    return;
  }
  CEq* box1 = editor.m_BlockBox1;
  CEq* box2 = editor.m_BlockBox2;
  if (!box1 || !box2) return;
  if (box1->m_Type == EQ_MULTIBOX || (box1 == box2 && !editor.m_BlockNode1 && !editor.m_BlockNode2)) {
    VisitSelectedChildren(box1, visit);
    return;
  }
  if (box1 == box2) {
    const BoxRange range = ed_ordered_range(editor);
    if (range.start == range.last) return;
    VisitSelectedRun(range.start ? range.start->m_Next : box1->m_Child, range.last, visit);
    return;
  }
  const bool firstIsUpper = editor.m_BlockBox1Index < editor.m_BlockBox2Index;
  CEq* upper = firstIsUpper ? box1 : box2;
  CEq* lower = firstIsUpper ? box2 : box1;
  CEq* upperPos = firstIsUpper ? editor.m_BlockNode1 : editor.m_BlockNode2;
  CEq* lowerPos = firstIsUpper ? editor.m_BlockNode2 : editor.m_BlockNode1;
  VisitSelectedRun(upperPos ? upperPos->m_Next : upper->m_Child, nullptr, visit);
  for (CEq* line = upper->m_Next; line && line != lower; line = line->m_Next) VisitSelectedChildren(line, visit);
  if (lowerPos) VisitSelectedRun(lower->m_Child, lowerPos, visit);
}
