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

enum class Direction { Up, Down };

// Up or Down from a line of a multi-line slot: to the neighbouring line, or
// out of the slot to the slot or cell beside it in that direction.
void StepAcrossLines(CEqEdit& ed, CEq* line, std::int32_t x, Direction direction) {
  const bool up = direction == Direction::Up;
  CEq* slot = line->m_Parent;
  if (CEq* neighbour = up ? line->m_Prev : line->m_Next) {
    SearchX(ed, neighbour, x);
    return;
  }
  if (ed.m_Extending) {
    if (up)
      ed.ELeft();
    else
      ed.ERight();
    return;
  }
  CEq* holder = slot->m_Parent;
  if (!holder) return;
  if (holder->m_Type == EQ_TEMPLATE) {
    if (CEq* near = up ? ed.ed_get_up_near_box(slot) : ed.ed_get_down_near_box(slot))
      StartOf(ed, near);
    else if (up)
      Before(ed, holder);
    else
      After(ed, holder);
  } else if (holder->m_Type == EQ_ROWBOX) {
    // Up lands on the last line of the cell above, Down on the first line below.
    if (CEq* cell = CellLine(up ? slot->m_Prev : slot->m_Next, up))
      SearchX(ed, cell, x);
    else if (!up && holder->m_Parent)
      After(ed, holder->m_Parent);
  } else if (up) {
    ed.ELeft();
  }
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
    case EQ_MULTIBOX: StepAcrossLines(*this, box, x, Direction::Up); return;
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
    case EQ_MULTIBOX: StepAcrossLines(*this, box, x, Direction::Down); return;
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
