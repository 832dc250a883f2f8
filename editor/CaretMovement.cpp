// Caret movement: one step left and right (into and out of templates), over
// whole templates, box and equation ends, up and down by position, and the
// collapse of a selection to its begin or end. Each move changes only the
// caret box and node; the command around it refreshes the rest.
#include "editor/CEqEdit.h"
#include "editor/TreeSteps.h"
#include "platform/core/FrameworkException.h"

using namespace tree_steps;

namespace {

enum class Side { Left, Right };

// A skip from the end of the caret box: to the neighbouring line of a
// multi-line slot, else past the whole template that holds the box.
void SkipOutOfBox(CEqEdit& ed, Side side) {
  const bool left = side == Side::Left;
  CEq* parent = ed.m_CurBox->m_Parent;
  if (!parent) return;
  if (parent->m_Type == EQ_MULTIBOX) {
    if (left ? ed.m_CurBox->m_Prev : ed.m_CurBox->m_Next) {
      if (left)
        ed.ed_left();
      else
        ed.ed_right();
      return;
    }
    if (!parent->m_Parent) return;
  }
  CEq* templ = ed.eq_get_template(ed.m_CurBox);
  if (!templ) return;
  if (left)
    Before(ed, templ);
  else
    After(ed, templ);
}

}  // namespace

void CEqEdit::ed_left() {
  if (!m_CurBox) return;
  if (CEq* node = m_CurNode) {
    if (!IsTemplate(node)) {
      m_CurNode = node->m_Prev;
      return;
    }
    vorne::ThrowIfNot(node->m_Child != nullptr);
    // A matrix is entered at its last column.
    CEq* entry = node->m_SubType == EQTEMP_matrix ? LastChild(node) : node->m_Child;
    if (CEq* box = eq_get_first_box(entry)) EndOf(*this, box);
    return;
  }
  CEq* box = m_CurBox;
  CEq* parent = box->m_Parent;
  if (!parent) return;
  switch (parent->m_Type) {
    case EQ_TEMPLATE:
      if (IsBox(parent->m_Parent)) Before(*this, parent);
      return;
    case EQ_MULTIBOX: {
      if (box->m_Prev) {
        if (IsBox(box->m_Prev)) EndOf(*this, box->m_Prev);
        return;
      }
      CEq* holder = parent->m_Parent;
      if (!holder) return;
      // A multi-line slot of a template in a row: the caret goes before the template.
      // A multi-line matrix cell has no row around it: it leaves the matrix.
      if (holder->m_Prev && IsBox(holder->m_Parent)) {
        m_CurNode = holder->m_Prev;
        m_CurBox = holder->m_Parent;
        return;
      }
      if (CEq* templ = eq_get_template(box)) Before(*this, templ);
      return;
    }
    case EQ_ROWBOX:
      if (parent->m_Prev && !m_Extending) {
        CEq* cell = CellAtRowOf(parent->m_Prev, box);
        if (!cell) return;
        if (cell->m_Type == EQ_MULTIBOX) cell = eq_get_end_box(cell->m_Child);
        if (IsBox(cell)) EndOf(*this, cell);
        return;
      }
      if (CEq* matrix = eq_get_template(box)) Before(*this, matrix);
      return;
    default: return;
  }
}

void CEqEdit::ed_right() {
  if (!m_CurBox) return;
  CEq* next = m_CurNode ? m_CurNode->m_Next : m_CurBox->m_Child;
  if (next && !IsTemplate(next)) {
    m_CurNode = next;
    return;
  }
  if (next) {
    CEq* first = eq_get_first_box(next->m_Child);
    if (IsBox(first)) StartOf(*this, first);
    return;
  }
  CEq* box = m_CurBox;
  CEq* parent = box->m_Parent;
  if (!parent) return;
  switch (parent->m_Type) {
    case EQ_TEMPLATE:
      if (IsBox(parent->m_Parent)) After(*this, parent);
      return;
    case EQ_MULTIBOX: {
      if (box->m_Next) {
        if (IsBox(box->m_Next)) StartOf(*this, box->m_Next);
        return;
      }
      if (!parent->m_Parent) return;
      CEq* templ = eq_get_template(parent);
      if (templ && IsBox(templ->m_Parent)) After(*this, templ);
      return;
    }
    case EQ_ROWBOX:
      if (parent->m_Next && !m_Extending) {
        CEq* cell = CellAtRowOf(parent->m_Next, box);
        if (!cell) return;
        if (cell->m_Type == EQ_MULTIBOX) cell = cell->m_Child;
        if (IsBox(cell)) StartOf(*this, cell);
        return;
      }
      if (CEq* matrix = eq_get_template(box)) After(*this, matrix);
      return;
    default: return;
  }
}

void CEqEdit::ed_skip_left() {
  GuardCaretMode(*this);
  if (!m_Root) vorne::ThrowFramework(vorne::kErrAssertion);
  if (!m_CurBox) return;
  if (m_CurNode) {
    m_CurNode = m_CurNode->m_Prev;
    return;
  }
  SkipOutOfBox(*this, Side::Left);
}

void CEqEdit::ed_skip_right() {
  if (!m_CurBox) return;
  if (CEq* next = m_CurNode ? m_CurNode->m_Next : m_CurBox->m_Child) {
    m_CurNode = next;
    return;
  }
  SkipOutOfBox(*this, Side::Right);
}

void CEqEdit::ed_home() {
  if (m_CurBox) m_CurNode = nullptr;
}

void CEqEdit::ed_end() {
  if (!m_CurBox) vorne::ThrowFramework(vorne::kErrAssertion);
  m_CurNode = LastChild(m_CurBox);
}

void CEqEdit::ed_top() {
  GuardCaretMode(*this);
  if (m_Root && m_Root->m_Type == EQ_MULTIBOX) {
    if (m_Root->m_Child) m_CurBox = m_Root->m_Child;
  } else if (IsBox(m_Root)) {
    m_CurBox = m_Root;
  }
  m_CurNode = nullptr;
}

void CEqEdit::ed_bottom() {
  GuardCaretMode(*this);
  if (!m_Root) return;
  if (m_Root->m_Type == EQ_MULTIBOX) {
    if (CEq* last = LastChild(m_Root)) EndOf(*this, last);
  } else if (IsBox(m_Root)) {
    EndOf(*this, m_Root);
  }
}

void CEqEdit::ed_goto_block_begin() {
  if (m_BlockOn != 1 || !m_Root) vorne::ThrowFramework(vorne::kErrAssertion);
  if (!m_CurBox) return;
  if (ed_template_child_selected()) {
    CEq* holder = m_CurNode->m_Parent;
    m_CurNode = holder->m_Prev;
    if (holder->m_Parent) m_CurBox = holder->m_Parent;
    return;
  }
  if (m_BlockBox2 && m_BlockBox2->m_Type == EQ_MULTIBOX) {
    if (m_BlockBox2->m_Child) m_CurBox = m_BlockBox2->m_Child;
    m_CurNode = nullptr;
    return;
  }
  if (!m_BlockBox1 || !m_BlockBox2) return;
  if (m_BlockBox1 != m_BlockBox2) {
    const bool firstIsUpper = m_BlockBox1->m_Frame.top < m_BlockBox2->m_Frame.top;
    m_CurBox = firstIsUpper ? m_BlockBox1 : m_BlockBox2;
    m_CurNode = firstIsUpper ? m_BlockNode1 : m_BlockNode2;
    return;
  }
  m_CurBox = m_BlockBox1;
  if (!m_BlockNode1 || !m_BlockNode2)
    m_CurNode = nullptr;
  else if (m_BlockNode1 == m_BlockNode2)
    m_CurNode = m_BlockNode1->m_Prev;
  else
    m_CurNode = m_BlockNode1Index <= m_BlockNode2Index ? m_BlockNode1 : m_BlockNode2;
}

void CEqEdit::ed_goto_block_end() {
  if (m_BlockOn != 1) vorne::ThrowFramework(vorne::kErrAssertion);
  if (!m_CurBox) return;
  if (ed_template_child_selected()) {
    CEq* holder = m_CurNode->m_Parent;
    m_CurNode = holder;
    if (holder->m_Parent) m_CurBox = holder->m_Parent;
    return;
  }
  if (!m_BlockBox1 || !m_BlockBox2) return;
  if (m_BlockBox2->m_Type == EQ_MULTIBOX) {
    if (CEq* last = LastChild(m_BlockBox2)) EndOf(*this, last);
    return;
  }
  if (m_BlockBox1 != m_BlockBox2) {
    const bool firstIsUpper = m_BlockBox1->m_Frame.top < m_BlockBox2->m_Frame.top;
    m_CurBox = firstIsUpper ? m_BlockBox2 : m_BlockBox1;
    m_CurNode = firstIsUpper ? m_BlockNode2 : m_BlockNode1;
    return;
  }
  m_CurBox = m_BlockBox1;
  if (!m_BlockNode1 && !m_BlockNode2)
    m_CurNode = LastChild(m_BlockBox1);
  else if (!m_BlockNode1 || !m_BlockNode2)
    m_CurNode = m_BlockNode1 ? m_BlockNode1 : m_BlockNode2;
  else if (m_BlockNode1 == m_BlockNode2)
    m_CurNode = m_BlockNode1;
  else
    m_CurNode = m_BlockNode1Index > m_BlockNode2Index ? m_BlockNode1 : m_BlockNode2;
}
