#include "editor/BlockNodes.h"

#include "editor/CEqEdit.h"
#include "editor/SelectionWalk.h"
#include "platform/core/FrameworkException.h"

void ed_for_each_block_node(const CEqEdit& editor, const std::function<void(CEq*)>& visit) {
  if (!editor.m_BlockOn) return;
  if (editor.ed_template_child_selected()) {
    visit(editor.m_CurNode);
    return;
  }
  CEq* box1 = editor.m_BlockBox1;
  CEq* box2 = editor.m_BlockBox2;
  if (!box1 || !box2) return;
  if (box1->m_Type == EQ_MULTIBOX) {
    visit(box1);
    return;
  }
  if (box1 == box2) {
    if (!box1->m_Child || (!editor.m_BlockNode1 && !editor.m_BlockNode2)) {
      visit(box1);
      return;
    }
    if (editor.m_BlockNode1 == editor.m_BlockNode2) vorne::ThrowFramework(vorne::kErrNilPointer);
    const BoxRange range = ed_ordered_range(editor);
    for (CEq* node = range.start ? range.start->m_Next : box1->m_Child; node; node = node->m_Next) {
      visit(node);
      if (node == range.last) break;
    }
    return;
  }
  const bool firstIsUpper = editor.m_BlockBox1Index < editor.m_BlockBox2Index;
  CEq* upper = firstIsUpper ? box1 : box2;
  CEq* lower = firstIsUpper ? box2 : box1;
  CEq* upperPos = firstIsUpper ? editor.m_BlockNode1 : editor.m_BlockNode2;
  CEq* lowerPos = firstIsUpper ? editor.m_BlockNode2 : editor.m_BlockNode1;
  for (CEq* node = upperPos ? upperPos->m_Next : upper->m_Child; node; node = node->m_Next) visit(node);
  for (CEq* line = upper->m_Next; line && line != lower; line = line->m_Next) visit(line);
  if (!lowerPos) return;
  for (CEq* node = lower->m_Child; node; node = node->m_Next) {
    visit(node);
    if (node == lowerPos) break;
  }
}
