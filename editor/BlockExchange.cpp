// Swapping attributes between the tree and a kept copy (the undo and redo of
// attribute changes), and swapping one node for another in the tree.
#include "editor/CEqEdit.h"
#include "editor/GlyphInfoCopy.h"
#include "editor/TreeSteps.h"
#include "model/EqTree.h"
#include "platform/core/FrameworkException.h"

#include <utility>

namespace {

std::int32_t ExchangedIntegralSize(const CEq* node, std::int32_t size) {
  if (node->m_Type != EQ_INTEGRAL) return size;
  if (size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return size;
}

// Layout state that must not travel into the tree with kept attributes: the
// tree's node is measured and drawn anew.
constexpr std::uint32_t kStaleLayoutBits = EQF_CALCED | EQF_DRAWN;

void ExchangeMatrixValues(EQ_MATRIX_INFO& a, EQ_MATRIX_INFO& b) {
  std::swap(a.m_Rows, b.m_Rows);
  std::swap(a.m_Cols, b.m_Cols);
  std::swap(a.m_AlignV, b.m_AlignV);
  std::swap(a.m_AlignH, b.m_AlignH);
  std::swap(a.m_Options, b.m_Options);
  for (int i = 0; i < kMatrixLineCount; ++i) {
    std::swap(a.m_HLines[i].m_From, b.m_HLines[i].m_From);
    std::swap(a.m_HLines[i].m_To, b.m_HLines[i].m_To);
    std::swap(a.m_VLines[i].m_From, b.m_VLines[i].m_From);
    std::swap(a.m_VLines[i].m_To, b.m_VLines[i].m_To);
  }
}

}  // namespace

void CEqEdit::ed_exchange_info(CEq* a, CEq* b) {
  if (!a || !b) return;
  std::swap(a->m_Type, b->m_Type);
  std::swap(a->m_SubType, b->m_SubType);
  std::swap(a->m_Style, b->m_Style);
  const std::int32_t sizeOfA = ExchangedIntegralSize(a, a->m_Size);
  a->m_Size = ExchangedIntegralSize(b, b->m_Size);
  b->m_Size = sizeOfA;
  std::swap(a->m_Class, b->m_Class);
  std::swap(a->m_Color, b->m_Color);
  std::swap(a->m_BackColor, b->m_BackColor);
  std::swap(a->m_Code, b->m_Code);
  std::swap(a->m_RuleThickness, b->m_RuleThickness);
  std::swap(a->m_Radical, b->m_Radical);
  std::swap(a->m_Frame, b->m_Frame);
  std::swap(a->m_Frame2, b->m_Frame2);
  std::swap(a->m_Bounds, b->m_Bounds);
  std::swap(a->m_Nudge, b->m_Nudge);
  std::swap(a->m_Nudge2, b->m_Nudge2);
  std::swap(a->m_Baseline, b->m_Baseline);
  std::swap(a->m_Spare, b->m_Spare);
  SwapGlyphInfo(a->m_CharInfo, b->m_CharInfo);
  std::swap(a->m_Fixed, b->m_Fixed);
  const std::uint32_t flagsOfA = a->m_Flags;
  a->m_Flags = b->m_Flags & ~kStaleLayoutBits;
  b->m_Flags = flagsOfA;
  if (tree_steps::IsMatrix(a)) ExchangeMatrixValues(*a->GetMatrixInfo(), *b->GetMatrixInfo());
}

CEq* CEqEdit::ed_exchange_node(CEq* a, CEq* b) {
  if (!a || !b) return a;
  ed_exchange_info(a, b);
  if (a->m_Type == EQ_VPHANTOM || a->m_Type == EQ_HPHANTOM) {
    ed_exchange_node(a->m_Content, b->m_Content);
  } else if (a->m_Type == EQ_CHAR) {
    CEq* accentA = a->GetAccentInfo()->m_AllAccents;
    CEq* accentB = b->GetAccentInfo()->m_AllAccents;
    for (; accentA && accentB; accentA = accentA->m_NextAccent, accentB = accentB->m_NextAccent)
      ed_exchange_info(accentA, accentB);
  } else if (tree_steps::IsMatrix(a)) {
    EQ_MATRIX_INFO* ma = a->GetMatrixInfo();
    EQ_MATRIX_INFO* mb = b->GetMatrixInfo();
    for (int i = 0; i < kMatrixLineCount; ++i) {
      if (ma->m_HLines[i].m_Line && mb->m_HLines[i].m_Line)
        ed_exchange_info(ma->m_HLines[i].m_Line, mb->m_HLines[i].m_Line);
      if (ma->m_VLines[i].m_Line) {
        vorne::ThrowIfNot(mb->m_VLines[i].m_Line != nullptr);
        ed_exchange_info(ma->m_VLines[i].m_Line, mb->m_VLines[i].m_Line);
      }
    }
  }
  for (CEq *childA = a->m_Child, *childB = b->m_Child; childA && childB;
       childA = childA->m_Next, childB = childB->m_Next)
    ed_exchange_node(childA, childB);
  return a;
}

namespace {

// Exchanges two runs pairwise, forwards from their first nodes.
void ExchangeForward(CEqEdit& editor, CEq* tree, CEq* copy) {
  for (; tree && copy; tree = tree->m_Next, copy = copy->m_Next) editor.ed_exchange_node(tree, copy);
}

// Exchanges two runs pairwise, backwards from their last nodes.
void ExchangeBackward(CEqEdit& editor, CEq* tree, CEq* copy) {
  for (; tree && copy; tree = tree->m_Prev, copy = copy->m_Prev) editor.ed_exchange_node(tree, copy);
}

}  // namespace

bool CEqEdit::ed_block_exchange(ed_block_copy_t* rec) {
  if (!m_BlockOn || !rec) return false;
  switch (rec->kind) {
    case kCopyWholeMultibox:
    case kCopyWholeBox: {
      CEq* box = rec->box_first;
      vorne::ThrowIfNot(box && box->m_Child);
      vorne::ThrowIfNot(box->m_Type == (rec->kind == kCopyWholeMultibox ? EQ_MULTIBOX : EQ_BOX));
      ed_exchange_node(box, rec->copy_box_first);
      eq_check_all_math_style(box);
      eq_set_all_flag(box, kStaleLayoutBits, 0);
      set_recalc_flag(box->m_Child);
      set_recalc_flag(box);
      return true;
    }
    case kCopyLines: {
      CEq* upper = rec->box_first;
      vorne::ThrowIfNot(upper && upper->m_Parent && upper->m_Parent->m_Type == EQ_MULTIBOX);
      if (rec->copy_box_first) ExchangeForward(*this, rec->node_first, rec->copy_box_first->m_Child);
      CEq* copyLine = rec->copy_box_first ? rec->copy_box_first->m_Next : nullptr;
      for (CEq* line = upper->m_Next; line && line != rec->box_last && copyLine && copyLine != rec->copy_box_last;
           line = line->m_Next, copyLine = copyLine->m_Next)
        ed_exchange_node(line, copyLine);
      ExchangeBackward(*this, rec->node_last, rec->copy_node_last);
      CEq* multibox = upper->m_Parent;
      eq_check_all_math_style(multibox);
      eq_set_all_flag(multibox, kStaleLayoutBits, 0);
      set_recalc_flag(upper);
      return true;
    }
    case kCopyRange: {
      CEq* box = rec->box_first;
      CEq* tree = rec->node_first;
      CEq* copy = rec->copy_node_first;
      for (; tree && copy; tree = tree->m_Next, copy = copy->m_Next) {
        ed_exchange_node(tree, copy);
        if (tree == rec->node_last) break;
      }
      eq_set_all_flag(box, kStaleLayoutBits, 0);
      eq_check_all_math_style(box);
      set_recalc_flag(box);
      return true;
    }
    case kCopyTemplateChild:
      ed_exchange_node(rec->copy_node_first, rec->node_first);
      set_recalc_flag(rec->node_first);
      return true;
    default: vorne::ThrowFramework(vorne::kErrAssertion);
  }
}

bool CEqEdit::ed_swap_node(CEq* oldNode, CEq* newNode) {
  if (!oldNode || !newNode || oldNode->m_Type != newNode->m_Type) return false;
  // The nudged nodes of the tree that leaves leave the list, and those of the
  // one that comes in (copies, often) come into it.
  ed_adjust_register_nudge(oldNode, 0);
  ed_adjust_register_nudge(newNode, 1);
  CEq* parent = oldNode->m_Parent;
  newNode->m_Parent = parent;
  newNode->m_Prev = oldNode->m_Prev;
  newNode->m_Next = oldNode->m_Next;
  if (newNode->m_Prev) newNode->m_Prev->m_Next = newNode;
  if (newNode->m_Next) newNode->m_Next->m_Prev = newNode;
  if (!parent)
    m_Root = newNode;
  else if (parent->m_Child == oldNode || !oldNode->m_Prev)
    parent->m_Child = newNode;
  oldNode->m_Parent = oldNode->m_Prev = oldNode->m_Next = nullptr;
  if (parent) eq_reset_all_array(parent);
  return true;
}
