// Deep copies of nodes and of the selection.
#include "editor/BlockCopy.h"

#include "editor/CEqEdit.h"
#include "editor/GlyphInfoCopy.h"
#include "editor/KeptNodes.h"
#include "editor/SelectionWalk.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Beep.h"

#include <memory>

namespace {

// Integral signs keep their own size rows in copies and exchanges.
std::int32_t IntegralSize(const CEq* node, std::int32_t size) {
  // The type is that of the source node. An integral of size EQSIZE_SYMBOL gets EQSIZE_INTEGRAL;
  // other types and other sizes pass through unchanged.
  if (node->m_Type != EQ_INTEGRAL) return size;
  if (size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return size;
}

// Frees a chain of copies that belongs to no tree.
void DisposeChain(CEq* first) {
  while (first) {
    // The link is read before the node is freed, as it is gone afterwards.
    CEq* next = first->m_Next;
    eq_dispose_all(first);
    first = next;
  }
}

// Deep copies of the nodes from `first` through `last` (or to the end of the
// list when `last` is null), hung under `box`; false when a copy failed.
bool CopyRunInto(CEqEdit& editor, CEq* box, CEq* first, CEq* last, CEq*& firstCopy, CEq*& lastCopy) {
  firstCopy = lastCopy = nullptr;
  for (CEq* node = first; node; node = node->m_Next) {
    CEq* copy = editor.ed_copy_node(node);
    // The copies made so far already hang under `box`, so the caller frees them by disposing of
    // the box.
    if (!copy) return false;
    if (lastCopy) {
      lastCopy->m_Next = copy;
      copy->m_Prev = lastCopy;
    } else {
      firstCopy = copy;
      // Only the first copy is hung on the box itself; later ones are reached through the sibling
      // links.
      eq_set_leaf(box, copy);
    }
    copy->m_Parent = box;
    lastCopy = copy;
    if (node == last) break;
  }
  return true;
}

}  // namespace

// Copies the node's own fields and none of its links to parent, siblings or children. m_Content is
// copied as a bare pointer, so until the caller replaces it both nodes point at the same content.
void CEqEdit::ed_copy_info(CEq* from, CEq* to) {
  if (!from || !to) return;
  to->m_Type = from->m_Type;
  to->m_SubType = from->m_SubType;
  to->m_Style = from->m_Style;
  to->m_Size = IntegralSize(from, from->m_Size);
  to->m_Class = from->m_Class;
  to->m_Color = from->m_Color;
  to->m_BackColor = from->m_BackColor;
  to->m_Code = from->m_Code;
  to->m_RuleThickness = from->m_RuleThickness;
  to->m_Radical = from->m_Radical;
  to->m_Content = from->m_Content;
  to->m_Data = from->m_Data;
  to->m_Frame = from->m_Frame;
  to->m_Frame2 = from->m_Frame2;
  to->m_Bounds = from->m_Bounds;
  to->m_Nudge = from->m_Nudge;
  to->m_Nudge2 = from->m_Nudge2;
  to->m_Baseline = from->m_Baseline;
  to->m_Spare = from->m_Spare;
  CopyGlyphInfoExactly(from->m_CharInfo, to->m_CharInfo);
  to->m_Fixed = from->m_Fixed;
  to->m_Flags = from->m_Flags;
  switch (from->m_Type) {
    case EQ_CHAR: {
      // The accents are copied and attached by the deep copy.
      to->ForgetAccents();
      break;
    }
    case EQ_BOX:
      // Where the next row layout starts is a node of the original's row.
      to->GetBoxInfo()->m_FirstChanged = nullptr;
      break;
    case EQ_TEMPLATE:
      if (from->m_SubType == EQTEMP_matrix) {
        // The grid is the matrix's own record, not part of the kind's data.
        *to->GetMatrixInfo() = *from->GetMatrixInfo();
        for (EQ_MATRIX_LINE& line : to->GetMatrixInfo()->m_HLines) line.m_Line = nullptr;
        for (EQ_MATRIX_LINE& line : to->GetMatrixInfo()->m_VLines) line.m_Line = nullptr;
      }
      break;
    default: break;
  }
}

// Copies a node with everything below it by calling itself for content, accents and, through
// CopyRunInto, children. The result has no parent and no siblings and belongs to the caller; null
// means that some part could not be copied.
CEq* CEqEdit::ed_copy_node(CEq* node) {
  if (!node) return nullptr;
  CEq* raw = eq_create_node();
  if (!raw) return nullptr;
  // Until the release at the end, each early return disposes of the unfinished copy together with
  // what already hangs on it.
  std::unique_ptr<CEq, CEq* (*)(CEq*)> copy(raw, eq_dispose_all);
  ed_copy_info(node, copy.get());
  // Drops the pointer shared with the original. Only the phantom types get a content of their own
  // below.
  copy->m_Content = nullptr;

  if (node->m_Type == EQ_VPHANTOM || node->m_Type == EQ_HPHANTOM) {
    if (node->m_Content) {
      CEq* content = ed_copy_node(node->m_Content);
      if (!content) return nullptr;
      content->m_Parent = copy.get();
      copy->m_Content = content;
    }
  } else if (node->m_Type == EQ_CHAR) {
    for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent) {
      CEq* accentCopy = ed_copy_node(accent);
      if (!accentCopy) return nullptr;
      // An accent that cannot be attached is freed and announced with a beep, but the copy goes on
      // without it. Failing to copy an accent, in contrast, fails the whole node.
      if (!ed_attach_accent(copy.get(), accentCopy)) {
        eq_dispose_all(accentCopy);
        vorne::SysBeep(1);
      }
    }
  } else if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* from = node->GetMatrixInfo();
    EQ_MATRIX_INFO* to = copy->GetMatrixInfo();
    for (int i = 0; i < kMatrixLineCount; ++i) {
      // Index i serves the horizontal and the vertical rule in one pass, and a slot without a rule
      // stays null in the copy.
      for (auto [source, target] :
           {std::pair{&from->m_HLines[i], &to->m_HLines[i]}, std::pair{&from->m_VLines[i], &to->m_VLines[i]}}) {
        if (!source->m_Line) continue;
        CEq* rule = eq_create_node();
        if (!rule) return nullptr;
        ed_copy_info(source->m_Line, rule);
        rule->m_Parent = copy.get();
        target->m_Line = rule;
      }
    }
  }

  CEq* firstCopy = nullptr;
  CEq* lastCopy = nullptr;
  if (!CopyRunInto(*this, copy.get(), node->m_Child, nullptr, firstCopy, lastCopy)) return nullptr;
  return copy.release();
}

// Fills the record with the selected originals and their copies. The kind is set before copying
// starts, so after a failure it tells whether the record may hold nodes to free; kCopyNone means
// nothing was tried.
bool CEqEdit::ed_block_copy(ed_block_copy_t* rec) {
  if (!rec) return false;
  *rec = ed_block_copy_t{};
  if (!m_BlockOn) return false;

  // Asked first, since this selection is given by the current node and not by the block boxes.
  if (ed_template_child_selected()) {
    rec->kind = kCopyTemplateChild;
    rec->node_first = rec->node_last = m_CurNode;
    rec->copy_node_first = rec->copy_node_last = ed_copy_node(m_CurNode);
    return rec->copy_node_first != nullptr;
  }
  if (!m_BlockBox1 || !m_BlockBox2) return false;
  if (m_BlockBox1->m_Type == EQ_MULTIBOX) {
    rec->kind = kCopyWholeMultibox;
    rec->box_first = rec->box_last = m_BlockBox1;
    rec->copy_box_first = rec->copy_box_last = ed_copy_node(m_BlockBox1);
    return rec->copy_box_first != nullptr;
  }
  if (m_BlockBox1 == m_BlockBox2) {
    CEq* box = m_BlockBox1;
    // An empty box has nothing to keep, and the kind is still unset at this point.
    if (!box->m_Child) return false;
    rec->box_first = rec->box_last = box;
    if (!m_BlockNode1 && !m_BlockNode2) {
      rec->kind = kCopyWholeBox;
      rec->copy_box_first = rec->copy_box_last = ed_copy_node(box);
      return rec->copy_box_first != nullptr;
    }
    rec->kind = kCopyRange;
    const BoxRange range = ed_ordered_range(*this);
    // A null last node would make CopyRunInto go on to the end of the box.
    vorne::ThrowIfNot(range.last != nullptr);
    rec->node_first = range.start ? range.start->m_Next : box->m_Child;
    rec->node_last = range.last;
    CEq* copyBox = eq_create_node(EQBOX_NORMAL);
    if (!copyBox) return false;
    // The box is recorded before the run is copied, so that a run that fails half way can still be
    // freed through the record.
    rec->copy_box_first = rec->copy_box_last = copyBox;
    return CopyRunInto(*this, copyBox, rec->node_first, rec->node_last, rec->copy_node_first, rec->copy_node_last);
  }

  // Sorted by line index like the walk of the setters, so that the loop below, which only follows
  // m_Next, gets from the upper line to the lower one.
  const bool firstIsUpper = m_BlockBox1Index < m_BlockBox2Index;
  CEq* upper = firstIsUpper ? m_BlockBox1 : m_BlockBox2;
  CEq* lower = firstIsUpper ? m_BlockBox2 : m_BlockBox1;
  CEq* upperPos = firstIsUpper ? m_BlockNode1 : m_BlockNode2;
  CEq* lowerPos = firstIsUpper ? m_BlockNode2 : m_BlockNode1;
  rec->kind = kCopyLines;
  rec->box_first = upper;
  rec->box_last = lower;
  // Null when the position is the last node of the upper line; the upper box of the copy then
  // stays empty.
  rec->node_first = upperPos ? upperPos->m_Next : upper->m_Child;
  rec->node_last = lowerPos;
  rec->copy_box_first = eq_create_node(EQBOX_NORMAL);
  if (!rec->copy_box_first) return false;
  rec->copy_box_last = eq_create_node(EQBOX_NORMAL);
  if (!rec->copy_box_last) {
    // The two boxes are not linked yet, so the first is freed here, and its pointer is cleared to
    // keep the caller's disposal from reaching it again.
    eq_dispose_all(rec->copy_box_first);
    rec->copy_box_first = nullptr;
    return false;
  }
  // One chain: the upper tail, copies of the lines between, the lower head.
  CEq* chainEnd = rec->copy_box_first;
  bool copied = true;
  for (CEq* line = upper->m_Next; line && line != lower; line = line->m_Next) {
    CEq* lineCopy = ed_copy_node(line);
    if (!lineCopy) {
      copied = false;
      break;
    }
    chainEnd->m_Next = lineCopy;
    lineCopy->m_Prev = chainEnd;
    chainEnd = lineCopy;
  }
  // Closed even when a line failed to copy, because the disposal starts at the first box and must
  // reach the last one along the chain.
  chainEnd->m_Next = rec->copy_box_last;
  rec->copy_box_last->m_Prev = chainEnd;
  if (!copied) return false;
  CEq* ignoredLast = nullptr;
  if (rec->node_first &&
      !CopyRunInto(*this, rec->copy_box_first, rec->node_first, nullptr, rec->copy_node_first, ignoredLast))
    return false;
  CEq* ignoredFirst = nullptr;
  // Without a lower position nothing of the lower line is selected. Its box stays empty and
  // copy_node_last stays null.
  if (lowerPos && !CopyRunInto(*this, rec->copy_box_last, lower->m_Child, lowerPos, ignoredFirst, rec->copy_node_last))
    return false;
  return true;
}

// Frees the copies only; the originals named in the record stay in the tree. A record with no
// kind, or without the copy its kind calls for, raises an error.
void CEqEdit::ed_dispose_block_copy(ed_block_copy_t* rec) {
  if (!rec) return;
  switch (rec->kind) {
    case kCopyLines:
      vorne::ThrowIfNot(rec->copy_box_first != nullptr);
      // The copied nodes hang under the boxes of this chain, so copy_node_first and copy_node_last
      // need no freeing of their own.
      DisposeChain(rec->copy_box_first);
      break;
    case kCopyWholeMultibox:
    case kCopyWholeBox:
    case kCopyRange:
      vorne::ThrowIfNot(rec->copy_box_first != nullptr);
      eq_dispose_all(rec->copy_box_first);
      break;
    case kCopyTemplateChild:
      vorne::ThrowIfNot(rec->copy_node_first != nullptr);
      eq_dispose_all(rec->copy_node_first);
      break;
    default: vorne::ThrowFramework(vorne::kErrAssertion);
  }
  // The kind is left as it was, so a second disposal of the same record fails the checks above
  // instead of freeing the nodes twice.
  rec->copy_box_first = rec->copy_box_last = nullptr;
  rec->copy_node_first = rec->copy_node_last = nullptr;
}
