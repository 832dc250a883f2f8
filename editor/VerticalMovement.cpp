// Up and Down: to the line or slot above or below, landing by the reference
// x that a run of vertical moves keeps aiming at.
#include "editor/CEqEdit.h"
#include "editor/TreeSteps.h"
#include "platform/core/FrameworkException.h"

using namespace tree_steps;

namespace {

// Where a slot stands in its template for the above-and-below test.
std::int32_t VerticalValue(const CEq* node) { return node->m_Frame.top + node->eq_get_center(); }

// The caret after the first node whose right edge reaches x (compared as the
// unsigned values the coordinates are kept in), measured from the box's own left edge.
void SearchX(CEqEdit& ed, CEq* box, std::int32_t x) {
  ed.m_CurBox = box;
  ed.m_CurNode = nullptr;
  CEq* node = box->m_Child;
  if (!node) return;
  HRect frame, bounds;
  ed.eq_get_rect(box, frame, bounds);
  const std::int32_t left = frame.left;
  auto reached = [x](std::int32_t v) { return static_cast<std::uint32_t>(v) >= static_cast<std::uint32_t>(x); };
  std::int32_t edge = left + node->m_Frame.left;
  while (!reached(edge)) {
    ed.m_CurNode = node;
    if (!node->m_Next) return;
    edge = left + node->m_Frame.right;
    node = node->m_Next;
  }
}

// A cell as the caret box: a multi-line cell gives its first or last line.
CEq* CellLine(CEq* cell, bool last) {
  if (cell && cell->m_Type == EQ_MULTIBOX) return last ? LastChild(cell) : cell->m_Child;
  return cell;
}


}  // namespace

CEq* CEqEdit::ed_get_up_near_box(CEq* slot) {
  CEq* templ = slot ? slot->m_Parent : nullptr;
  if (!templ) return nullptr;
  const std::int32_t value = VerticalValue(slot);
  for (CEq* child = templ->m_Child; child; child = child->m_Next) {
    if (child->m_Type != EQ_BOX && child->m_Type != EQ_MULTIBOX) continue;
    if (VerticalValue(child) >= value) continue;
    return child->m_Type == EQ_BOX ? child : LastChild(child);
  }
  return nullptr;
}

CEq* CEqEdit::ed_get_down_near_box(CEq* slot) {
  CEq* templ = slot ? slot->m_Parent : nullptr;
  if (!templ) return nullptr;
  const std::int32_t value = VerticalValue(slot);
  for (CEq* child = templ->m_Child; child; child = child->m_Next) {
    if (child->m_Type != EQ_BOX && child->m_Type != EQ_MULTIBOX) continue;
    if (VerticalValue(child) <= value) continue;
    return child->m_Type == EQ_BOX ? child : child->m_Child;
  }
  return nullptr;
}

void CEqEdit::ed_up(std::int32_t x) {
  GuardCaretMode(*this);
  CEq* box = m_CurBox;
  CEq* parent = box ? box->m_Parent : nullptr;
  if (!parent) return;
  switch (parent->m_Type) {
    case EQ_TEMPLATE:
      if (CEq* near = ed_get_up_near_box(box))
        StartOf(*this, near);
      else
        ELeft();
      return;
    case EQ_MULTIBOX: {
      if (box->m_Prev) {
        SearchX(*this, box->m_Prev, x);
        return;
      }
      if (m_Extending) {
        ELeft();
        return;
      }
      CEq* holder = parent->m_Parent;
      if (!holder) return;
      if (holder->m_Type == EQ_TEMPLATE) {
        if (CEq* near = ed_get_up_near_box(parent))
          StartOf(*this, near);
        else
          Before(*this, holder);
      } else if (holder->m_Type == EQ_ROWBOX) {
        if (CEq* cell = CellLine(parent->m_Prev, true)) SearchX(*this, cell, x);
      } else {
        ELeft();
      }
      return;
    }
    case EQ_ROWBOX:
      if (box->m_Prev && !m_Extending) {
        CEq* cell = CellLine(box->m_Prev, true);
        SearchX(*this, cell ? cell : box, x);
        return;
      }
      Before(*this, parent->m_Parent);
      return;
    default:
      m_CurNode = nullptr;
      ed_left();
      return;
  }
}

void CEqEdit::ed_down(std::int32_t x) {
  GuardCaretMode(*this);
  CEq* box = m_CurBox;
  CEq* parent = box ? box->m_Parent : nullptr;
  if (!parent) return;
  switch (parent->m_Type) {
    case EQ_TEMPLATE:
      if (CEq* near = ed_get_down_near_box(box)) StartOf(*this, near);
      return;
    case EQ_MULTIBOX: {
      if (box->m_Next) {
        SearchX(*this, box->m_Next, x);
        return;
      }
      if (m_Extending) {
        ERight();
        return;
      }
      CEq* holder = parent->m_Parent;
      if (!holder) return;
      if (holder->m_Type == EQ_TEMPLATE) {
        if (CEq* near = ed_get_down_near_box(parent))
          StartOf(*this, near);
        else
          After(*this, holder);
      } else if (holder->m_Type == EQ_ROWBOX) {
        if (CEq* cell = CellLine(parent->m_Next, false))
          SearchX(*this, cell, x);
        else if (holder->m_Parent)
          After(*this, holder->m_Parent);
      }
      return;
    }
    case EQ_ROWBOX:
      if (box->m_Next && !m_Extending) {
        CEq* cell = CellLine(box->m_Next, false);
        SearchX(*this, cell ? cell : box, x);
        return;
      }
      After(*this, parent->m_Parent);
      return;
    default:
      ed_end();
      ed_right();
      return;
  }
}
