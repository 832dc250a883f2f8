// Frames of nodes in equation coordinates, and the finders used by caret movement.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/CEqPref.h"
#include "model/CEqn.h"

namespace {

// Takes both rectangles as they are, with no test for an empty one, so a zeroed HRect pulls the
// result to the origin: 10,10,20,20 joined with 0,0,0,0 becomes 0,0,20,20.
void unite(HRect& into, const HRect& other) {
  into.left = std::min(into.left, other.left);
  into.top = std::min(into.top, other.top);
  into.right = std::max(into.right, other.right);
  into.bottom = std::max(into.bottom, other.bottom);
}

void offset(HRect& rect, int32_t dx, int32_t dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

}  // namespace

// The divisor 3200 is 32 units per point times 100 percent, so a nudge of 32 at view rate 300
// gives 3. lround rounds halves away from zero, so opposite nudges stay mirror images: 16 and -16
// at rate 100 give 1 and -1.
int32_t CEqn::eq_scale_nudge(int32_t nudge) const {
  // Nudges are kept in 1/32 point at 100 %.
  return static_cast<int32_t>(std::lround(nudge * static_cast<double>(m_ViewRate) / 3200.0));
}

// m_Frame is relative to the parent, so adding the left and top of each ancestor brings it to
// equation coordinates. bounds stays relative to the node's own frame. A null node leaves both
// outputs untouched.
void CEqn::eq_get_rect(CEq* node, HRect& frame, HRect& bounds) {
  if (!node) return;
  bounds = node->m_Bounds;
  frame = node->m_Frame;
  for (CEq* up = node->m_Parent; up; up = up->m_Parent) offset(frame, up->m_Frame.left, up->m_Frame.top);
}

// Like eq_get_rect, but adds the node's nudge and that of each ancestor, since moving a parent
// carries its children along. Each nudge is rounded separately before it is added.
void CEqn::eq_get_frame_nudge(CEq* node, HRect& frame, HRect& bounds) {
  if (!node) return;
  bounds = node->m_Bounds;
  frame = node->m_Frame;
  offset(frame, eq_scale_nudge(node->m_Nudge.x), eq_scale_nudge(node->m_Nudge.y));
  for (CEq* up = node->m_Parent; up; up = up->m_Parent)
    offset(frame, up->m_Frame.left + eq_scale_nudge(up->m_Nudge.x), up->m_Frame.top + eq_scale_nudge(up->m_Nudge.y));
}

// Sums m_Frame2 instead of m_Frame up the parents and adds no nudge itself; bounds still comes
// from m_Bounds.
void CEqn::eq_get_frame2_nudge(CEq* node, HRect& frame, HRect& bounds) {
  if (!node) return;
  bounds = node->m_Bounds;
  frame = node->m_Frame2;
  for (CEq* up = node->m_Parent; up; up = up->m_Parent) offset(frame, up->m_Frame2.left, up->m_Frame2.top);
}

// Unlike the other frame methods, returns bounds in equation coordinates too. Only nodes in
// m_NudgeList are visited, so a nudge that was not registered cannot widen the result.
void CEqn::eq_get_all_frame(HRect& frame, HRect& bounds) {
  if (!m_Root) {
    frame = HRect{};
    bounds = HRect{};
    return;
  }
  frame = m_Root->m_Frame;
  bounds = m_Root->m_Bounds;
  offset(bounds, frame.left, frame.top);
  for (CEqNudgeNode* item = m_NudgeList.First(); item; item = m_NudgeList.Next(item)) {
    HRect nodeFrame;
    HRect nodeBounds;
    eq_get_frame_nudge(item->m_Eq, nodeFrame, nodeBounds);
    unite(frame, nodeFrame);
    // Must come after the frame is known and before the union, because bounds can only be joined
    // in shared coordinates.
    offset(nodeBounds, nodeFrame.left, nodeFrame.top);
    unite(bounds, nodeBounds);
  }
}

// Both nodes must be siblings, otherwise the outputs are left untouched. They may be given in
// either order, as the right edges of their frames without nudges decide where the walk starts.
void CEqn::eq_get_frame_range(CEq* a, CEq* b, HRect& frame, HRect& bounds) {
  if (!a || !b || a->m_Parent != b->m_Parent) return;
  eq_get_frame_nudge(a, frame, bounds);
  if (a == b) return;
  // Vertical bounds are held in equation coordinates during the walk and made relative to the
  // joined frame at the end. Tops of 100 and 90 with bounds tops of -5 and -2 give 95 and 88; the
  // smaller, 88, less the joined top 90 is -2.
  bounds.top += frame.top;
  bounds.bottom += frame.top;
  CEq* first = a->m_Frame.right < b->m_Frame.right ? a : b;
  CEq* last = first == a ? b : a;
  for (CEq* node = first; node; node = node->m_Next) {
    HRect nodeFrame;
    HRect nodeBounds;
    eq_get_frame_nudge(node, nodeFrame, nodeBounds);
    nodeBounds.top += nodeFrame.top;
    nodeBounds.bottom += nodeFrame.top;
    unite(frame, nodeFrame);
    // Horizontally the range spans the joined frame from 0 to its width; the nodes' own left and
    // right bounds are not used.
    bounds.left = 0;
    bounds.top = std::min(bounds.top, nodeBounds.top);
    bounds.bottom = std::max(bounds.bottom, nodeBounds.bottom);
    bounds.right = std::abs(frame.right - frame.left);
    if (node == last) break;
  }
  bounds.top -= frame.top;
  bounds.bottom -= frame.top;
}

// Relies on the script kinds lying next to each other in EQTEMP, so a kind inserted between these
// two counts as a script.
bool CEqn::is_script_template(CEq* node) {
  return node && node->m_Type == EQ_TEMPLATE && node->m_SubType >= EQTEMP_subscript_superscript &&
         node->m_SubType <= EQTEMP_lsuperscript;
}

CEq* CEqn::eq_find_template(CEq* node, EQTEMP kind) {
  for (; node; node = node->m_Parent)
    if (node->m_Type == EQ_TEMPLATE && node->m_SubType == kind) return node;
  return nullptr;
}

// The nearest template wins, whatever the order of kinds. depth counts every parent step, not just
// templates, with 0 for node itself, and is left unset when nothing matches.
CEq* CEqn::eq_find_template(CEq* node, const EQTEMP* kinds, unsigned count, unsigned* depth) {
  if (!kinds) return nullptr;
  for (unsigned steps = 0; node; node = node->m_Parent, ++steps) {
    if (node->m_Type != EQ_TEMPLATE) continue;
    for (unsigned i = 0; i < count; ++i) {
      if (node->m_SubType == kinds[i]) {
        if (depth) *depth = steps;
        return node;
      }
    }
  }
  return nullptr;
}

CEq* CEqn::eq_find_type(CEq* node, EQTYPE type) {
  for (CEq* up = node; up; up = up->m_Parent)
    if (up->m_Type == type) return node;
  return nullptr;
}

// Looks at direct children only and recognises the operator by its size class, not by its type.
CEq* CEqn::eq_find_SymbolOp(CEq* node) {
  if (!node) return nullptr;
  for (CEq* child = node->m_Child; child; child = child->m_Next) {
    switch (child->m_Size) {
      case EQSIZE_SYMBOL:
      case EQSIZE_SUBSYMBOL:
      case EQSIZE_INTEGRAL:
      case EQSIZE_SUBINTEGRAL: return child;
      default: break;
    }
  }
  return nullptr;
}

CEq* CEqn::eq_get_template(CEq* node) {
  for (; node; node = node->m_Parent)
    if (node->m_Type == EQ_TEMPLATE) return node;
  return nullptr;
}

CEq* CEqn::eq_get_begin_node(CEq* node) {
  if (!node) return nullptr;
  if (node->m_Parent) return node->m_Parent->m_Child;
  while (node->m_Prev) node = node->m_Prev;
  return node;
}

CEq* CEqn::eq_get_end_node(CEq* node) {
  if (!node) return nullptr;
  if (node->m_Parent) {
    const CEq* parent = node->m_Parent;
    // The cast comes before the subtraction, so a count of 0 gives -1. When no child comes back,
    // the sibling walk below finds the end.
    if (CEq* last = parent->GetIndexedChild(static_cast<long>(parent->GetIndexedChildCount()) - 1)) return last;
  }
  while (node->m_Next) node = node->m_Next;
  return node;
}

namespace {

// Templates whose first slot lies below the second: with the caret moving
// upper slot first, the second slot comes first.
bool swaps_slots(const CEq* box) {
  const CEq* parent = box->m_Parent;
  if (!UpperSlotEnteredFirst() || !parent || parent->m_Type != EQ_TEMPLATE) return false;
  switch (parent->m_SubType) {
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction:
    case EQTEMP_longarrow_under_over:
    case EQTEMP_buildrel:
    case EQTEMP_rdivision_quotient: return true;
    default: return false;
  }
}

bool is_box_kind(const CEq* node) {
  return node->m_Type == EQ_BOX || node->m_Type == EQ_MULTIBOX || node->m_Type == EQ_ROWBOX;
}

}  // namespace

// Goes sideways past other nodes and down into multiboxes and row boxes, but never climbs back up.
CEq* CEqn::eq_get_first_box(CEq* node) {
  while (node) {
    if (node->m_Type == EQ_BOX) {
      if (swaps_slots(node) && node->m_Next && node->m_Next->m_Type == EQ_BOX) return node->m_Next;
      return node;
    }
    if (node->m_Type == EQ_MULTIBOX || node->m_Type == EQ_ROWBOX)
      node = node->m_Child;
    else
      node = node->m_Next;
  }
  return nullptr;
}

// Takes the last box-like sibling at each level and descends until it is a plain box. With swapped
// slots the upper slot is entered first, so the end is the box before the last.
CEq* CEqn::eq_get_end_box(CEq* node) {
  while (node) {
    CEq* last = nullptr;
    for (CEq* sibling = node; sibling; sibling = sibling->m_Next)
      if (is_box_kind(sibling)) last = sibling;
    if (!last) return nullptr;
    if (last->m_Type == EQ_BOX) {
      if (swaps_slots(last) && last->m_Prev && last->m_Prev->m_Type == EQ_BOX) return last->m_Prev;
      return last;
    }
    node = last->m_Child;
  }
  return nullptr;
}

// Expects the first node of a sibling list and returns a baseline relative to that list's parent,
// never less than 0. A template at top 20 holding a matching box at top 5 with baseline 12 gives
// 17 inside and 37 outside.
int32_t CEqn::eq_get_bottom_baseline(CEq* node, int size) {
  int32_t lowest = 0;
  for (; node; node = node->m_Next) {
    if (node->m_Type == EQ_BOX && node->m_Size == size) lowest = std::max(lowest, node->m_Frame.top + node->m_Baseline);
    switch (node->m_Type) {
      case EQ_BOX:
      case EQ_MULTIBOX:
      case EQ_ROWBOX:
      case EQ_TEMPLATE:
      case EQ_LARGEOP:
        lowest = std::max(lowest, node->m_Frame.top + eq_get_bottom_baseline(node->m_Child, size));
        break;
      default: break;
    }
  }
  return lowest;
}
