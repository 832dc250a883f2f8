/*
 * Moves operands that stand beside an operator in a sibling list into the operator's own slots.
 * yy_binding_mid serves the infix operators from left to right, then hands the list to
 * yy_binding_largeop, where an operator takes what follows it, and which ends with
 * yy_eliminate_box. Alignment marks are never crossed when an operand is gathered. The flags that
 * ask for operands are cleared on the way, so a node is not bound again.
 */
#include "export/tex/TexTreeBuild.h"
#include "export/tex/TexNodes.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

constexpr uint32_t kTakesLeft = EQF_TEX2;
constexpr uint32_t kTakesRight = EQF_TEX3;

bool IsMark(const CEq* node) { return node && node->m_Type == EQ_ALIGN; }

// Takes the siblings first..last out of their list and returns them as a list of their own.
CEq* Unlink(CEq* first, CEq* last) {
  // Both neighbours are read before a link changes. The parent is touched only when the stretch
  // began its child list, and the moved nodes keep their m_Parent.
  CEq* before = first->m_Prev;
  CEq* after = last->m_Next;
  if (before) before->m_Next = after;
  if (after) after->m_Prev = before;
  if (first->m_Parent && first->m_Parent->m_Child == first) first->m_Parent->m_Child = after;
  first->m_Prev = nullptr;
  last->m_Next = nullptr;
  return first;
}

// Hangs an operand under a slot; an operand without a slot is freed, never left loose.
void HangUnder(CEq* slot, CEq* operand) {
  if (slot) {
    eq_set_leaf(slot, operand);
    return;
  }
  for (CEq* n = operand; n;) {
    CEq* next = n->m_Next;
    eq_dispose_all(n);
    n = next;
  }
}

// The slots an infix operator's left and right operands go into.
void OperandSlots(CEq* op, CEq*& left, CEq*& right) {
  switch (op->m_SubType) {
    case EQTEMP_left_right:
    case EQTEMP_equation:
      // These two keep their operand slots one level down, under the first child.
      left = Child(op->m_Child, 1);
      right = Child(op->m_Child, 2);
      return;
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction:
      left = Child(op, 2);  // the numerator
      right = Child(op, 1);
      return;
    default:
      left = Child(op, 1);
      right = Child(op, 2);
      return;
  }
}

CEq* yy_binding_largeop(CEq* list);

CEq* yy_binding_mid(CEq* list) {
  CEq* node = FirstOf(list);
  // The head of the list may move into a slot, so anchor follows a node that is still in the list
  // and from which FirstOf can find the new head.
  CEq* anchor = node;
  while (node) {
    if (node->m_Type == EQ_BOX) {
      eq_set_leaf(node, yy_binding_mid(node->m_Child));
    } else if (node->m_Flags & (kTakesLeft | kTakesRight)) {
      CEq* leftSlot = nullptr;
      CEq* rightSlot = nullptr;
      OperandSlots(node, leftSlot, rightSlot);
      CEq* prev = node->m_Prev;
      if ((node->m_Flags & kTakesLeft) && prev && !IsMark(prev)) {
        CEq* operand = nullptr;
        if (prev->m_Type == EQ_BOX) {
          operand = eq_delete(prev);
        } else {
          // Operators to the left are already bound, so the operand reaches back to a mark or the
          // start. In "a op b op c" the second operator thus takes the finished first one as its
          // left side.
          CEq* start = prev;
          while (start->m_Prev && !IsMark(start->m_Prev)) start = start->m_Prev;
          operand = Unlink(start, prev);
        }
        HangUnder(leftSlot, operand);
      }
      CEq* next = node->m_Next;
      if ((node->m_Flags & kTakesRight) && next && !IsMark(next)) {
        CEq* operand = nullptr;
        if (next->m_Type == EQ_BOX) {
          operand = yy_binding_mid(eq_delete(next));
        } else {
          // Stops before an operator that wants a left operand, which will then take this one
          // together with its operands.
          CEq* end = next;
          while (end->m_Next && !IsMark(end->m_Next) && !(end->m_Next->m_Flags & kTakesLeft)) end = end->m_Next;
          operand = Unlink(next, end);
        }
        HangUnder(rightSlot, yy_binding_largeop(operand));
      }
    }
    node->m_Flags &= ~(kTakesLeft | kTakesRight);
    anchor = node;
    node = node->m_Next;
  }
  return yy_binding_largeop(anchor);
}

CEq* yy_binding_largeop(CEq* list) {
  CEq* node = FirstOf(list);
  CEq* anchor = node;
  while (node) {
    CEq* next = node->m_Next;
    if ((node->m_Flags & kTakesFollowing) && next && !IsMark(next)) {
      CEq* operand = nullptr;
      if (next->m_Type == EQ_BOX) {
        operand = eq_delete(next);
      } else {
        CEq* end = next;
        while (end->m_Next && !IsMark(end->m_Next)) end = end->m_Next;
        operand = Unlink(next, end);
      }
      // The operand is bound before it is hung, so a second such operator inside the stretch has
      // taken its own part by then.
      HangUnder(Child(node, 1), yy_binding_largeop(operand));
    }
    node->m_Flags &= ~kTakesFollowing;
    anchor = node;
    node = node->m_Next;
  }
  return yy_eliminate_box(anchor);
}

}  // namespace

CEq* yy_binding(CEq* node) { return yy_binding_mid(node); }

}  // namespace vorne::tex
