/*
 * Turns the selection into an ordered series of visits and tells the caller which shape it had.
 * The two ends may have been set in either order, so Walk first sorts them by index and then goes
 * forward through the sibling lists. A position stands after its node, and a null position stands
 * at the start of the box.
 */
#include "editor/AttributeWalk.h"

#include "editor/CEqEdit.h"

namespace attribute_walk {
namespace {

void VisitChildren(CEq* box, const std::function<void(CEq*)>& visit) {
  for (CEq* child = box->m_Child; child; child = child->m_Next) visit(child);
}

// From the node after `position` (the box start when null) through `last`, or to the end.
void VisitRun(CEq* box, CEq* position, CEq* last, const std::function<void(CEq*)>& visit) {
  // The node at `position` lies before the selection and is skipped. With nodes a, b, c, d,
  // position a and last c, the visits are b and c.
  for (CEq* node = position ? position->m_Next : box->m_Child; node; node = node->m_Next) {
    visit(node);
    if (node == last) return;
  }
}

}  // namespace

Result Walk(const CEqEdit& ed, Mode mode, const std::function<void(CEq*)>& visit) {
  Result result;
  CEq* box1 = ed.m_BlockBox1;
  CEq* box2 = ed.m_BlockBox2;
  if (!ed.m_BlockOn || !box1 || !box2) return result;
  if (box1->m_Type == EQ_MULTIBOX) {
    result = {Shape::kWholeMultibox, box1};
    if (mode == Mode::kSetter) {
      visit(box1);
    } else {
      for (CEq* line = box1->m_Child; line; line = line->m_Next) VisitChildren(line, visit);
    }
    return result;
  }
  if (box1 == box2) {
    if (!ed.m_BlockNode1 && !ed.m_BlockNode2) {
      result = {Shape::kWholeBox, box1};
      if (mode == Mode::kSetter)
        visit(box1);
      else
        VisitChildren(box1, visit);
      return result;
    }
    result = {Shape::kRange, box1};
    // A null position is the box start, the earliest of all.
    const bool firstIsEarlier = !ed.m_BlockNode1 || (ed.m_BlockNode2 && ed.m_BlockNode1Index < ed.m_BlockNode2Index);
    // With indexes 5 and 2 the second position is the earlier one, and the run goes from the node
    // after it through the first.
    CEq* earlier = firstIsEarlier ? ed.m_BlockNode1 : ed.m_BlockNode2;
    CEq* later = firstIsEarlier ? ed.m_BlockNode2 : ed.m_BlockNode1;
    VisitRun(box1, earlier, later, visit);
    return result;
  }
  result = {Shape::kLines, box1->m_Parent};
  // Upper and lower are sorted by line index, and each position moves with its own box.
  const bool firstIsUpper = ed.m_BlockBox1Index < ed.m_BlockBox2Index;
  CEq* upper = firstIsUpper ? box1 : box2;
  CEq* lower = firstIsUpper ? box2 : box1;
  CEq* upperPosition = firstIsUpper ? ed.m_BlockNode1 : ed.m_BlockNode2;
  CEq* lowerPosition = firstIsUpper ? ed.m_BlockNode2 : ed.m_BlockNode1;
  VisitRun(upper, upperPosition, nullptr, visit);
  for (CEq* line = upper->m_Next; line && line != lower; line = line->m_Next) {
    if (mode == Mode::kSetter)
      visit(line);
    else
      VisitChildren(line, visit);
  }
  // A null lower position selects nothing of the lower line. Passing it on as `last` would visit
  // the whole line instead.
  if (lowerPosition) VisitRun(lower, nullptr, lowerPosition, visit);
  return result;
}

}  // namespace attribute_walk
