// Hit tests over the laid-out tree: which box and caret position, or which
// template part, lies under a point. The tests read the frames that layout
// left and compute every moved or extended rectangle on the side; the tree
// itself is never written.
#include "editor/CEqEdit.h"
#include "editor/HitAreas.h"
#include "editor/TreeSteps.h"

#include <cstdlib>

using namespace tree_steps;

namespace hit_areas {

bool IsRootLine(const CEq* box) {
  return box->m_Parent && box->m_Parent->m_Type == EQ_MULTIBOX && !box->m_Parent->m_Parent;
}

Area BoxTestArea(const CEq* box, const Area& frame) {
  if (!box->m_Parent) {
    Area area = frame;
    area.right = kUnbounded;
    return area;
  }
  if (IsRootLine(box)) return frame;
  // Any other box answers within its ink and spacing bounds.
  return Offset(Area::Of(box->m_Bounds), frame.left, frame.top);
}

namespace {

std::int64_t Width(const CEq* node) {
  return std::abs(static_cast<std::int64_t>(node->m_Frame.right) - node->m_Frame.left);
}

// Each node owns the strip from one third into its own width to one third
// into the next node's: the caret goes after the node whose strip holds x.
CEq* CaretNodeAt(const CEq* box, const Area& area, std::int64_t x) {
  CEq* first = box->m_Child;
  if (!first) return nullptr;
  const std::int64_t left = area.left;
  if (x <= left + Width(first) / 3) return nullptr;
  for (CEq* node = first; node; node = node->m_Next) {
    const std::int64_t from = left + node->m_Frame.left + Width(node) / 3;
    const std::int64_t to = node->m_Next ? left + node->m_Next->m_Frame.left + Width(node->m_Next) / 3 : area.right;
    if (from <= x && x <= to) return node;
  }
  return nullptr;
}

bool IsPartCandidate(const CEq* part) {
  return part && !part->m_Child && part->m_Type != EQ_BOX && part->m_Type != EQ_MULTIBOX && part->m_Type != EQ_ROWBOX;
}

// The template parts of one child of a box: a character's accents, a
// matrix's row and column rules, any other template's leaf children.
template <typename Visit>
bool ForEachPart(CEq* child, Visit&& visit) {
  if (child->m_Type == EQ_CHAR) {
    for (CEq* accent = child->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent)
      if (visit(accent)) return true;
    return false;
  }
  if (child->m_Type != EQ_TEMPLATE) return false;
  if (child->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* matrix = child->GetMatrixInfo();
    for (const EQ_MATRIX_LINE& line : matrix->m_HLines)
      if (line.m_Line && visit(line.m_Line)) return true;
    for (const EQ_MATRIX_LINE& line : matrix->m_VLines)
      if (line.m_Line && visit(line.m_Line)) return true;
    return false;
  }
  for (CEq* part = child->m_Child; part; part = part->m_Next)
    if (visit(part)) return true;
  return false;
}

CEq* PartAt(const CEq* box, const Area& area, HPoint pt) {
  CEq* found = nullptr;
  for (CEq* child = box->m_Child; child && !found; child = child->m_Next) {
    const std::int64_t dx = area.left + child->m_Frame.left;
    const std::int64_t dy = area.top + child->m_Frame.top;
    ForEachPart(child, [&](CEq* part) {
      if (!IsPartCandidate(part) || !Contains(Offset(Area::Of(part->m_Frame), dx, dy), pt)) return false;
      found = part;
      return true;
    });
  }
  return found;
}

}  // namespace

bool HitInBox(const CEq* box, const Area& frame, HPoint pt, unsigned char objects, CEq*& node) {
  node = nullptr;
  if (!IsBox(box)) return false;
  const Area area = BoxTestArea(box, frame);
  if (!Contains(area, pt)) return false;
  node = objects ? PartAt(box, area, pt) : CaretNodeAt(box, area, pt.x);
  return true;
}

bool HitFrame(CEq* n, const Area& frame, const Area& origin, HPoint pt, unsigned char objects, bool ownNudgeApplied,
              CEq*& box, CEq*& node) {
  if (!n) return false;
  if (!ownNudgeApplied && (n->m_Nudge.x != 0 || n->m_Nudge.y != 0)) return false;
  if (n->m_Type != EQ_BOX && !n->m_Child) return false;
  const Area placed = Offset(frame, origin.left, origin.top);
  if (n->m_Parent && !Contains(placed, pt)) return false;
  if (IsLineHolder(n)) {
    const bool root = !n->m_Parent;
    for (CEq* child = n->m_Child; child; child = child->m_Next) {
      // Lines reach down to the next line, so that no point falls between them.
      Area extended = Area::Of(child->m_Frame);
      if (child->m_Next) extended.bottom = child->m_Next->m_Frame.top;
      if (root) {
        extended.right = kUnbounded;
        if (!child->m_Next) extended.bottom = kUnbounded;
      }
      if (HitFrame(child, extended, placed, pt, objects, false, box, node)) return true;
    }
    return false;
  }
  // The deepest box wins: slots are tried before the box that holds the template.
  for (CEq* child = n->m_Child; child; child = child->m_Next)
    if (HitFrame(child, Area::Of(child->m_Frame), placed, pt, objects, false, box, node)) return true;
  if (n->m_Type != EQ_BOX) return false;
  Area test = placed;
  if (!n->m_Parent) test.right = test.bottom = kUnbounded;
  CEq* hit = nullptr;
  if (!HitInBox(n, test, pt, objects, hit)) return false;
  box = n;
  node = hit;
  return true;
}

}  // namespace hit_areas

using namespace hit_areas;

bool CEqEdit::ed_get_node_in_box(CEq*& node, CEq* box, HPoint pt, unsigned char objects) {
  node = nullptr;
  if (!IsBox(box)) return false;
  return HitInBox(box, Area::Of(box->m_Frame), pt, objects, node);
}

bool CEqEdit::ed_get_node_in_frame(CEq*& box, CEq*& node, CEq* n, HRect origin, HPoint pt, unsigned char objects) {
  box = node = nullptr;
  if (!n) return false;
  return HitFrame(n, Area::Of(n->m_Frame), Area::Of(origin), pt, objects, false, box, node);
}

bool CEqEdit::ed_get_ascend_node(CEq*& box, CEq*& node, CEq* start, HPoint pt) {
  box = node = nullptr;
  for (CEq* candidate = start; candidate; candidate = candidate->m_Parent) {
    if (!IsBox(candidate)) continue;
    CEq* parent = candidate->m_Parent;
    CEq* hit = nullptr;
    if (parent && parent->m_Type == EQ_MULTIBOX) {
      HRect frame, bounds;
      eq_get_frame_nudge(parent, frame, bounds);
      const bool root = !parent->m_Parent;
      for (CEq* line = parent->m_Child; line; line = line->m_Next) {
        Area extended = Area::Of(line->m_Frame);
        if (line->m_Next) extended.bottom = line->m_Next->m_Frame.top;
        if (root) {
          extended.right = kUnbounded;
          if (!line->m_Next) extended.bottom = kUnbounded;
        }
        if (HitInBox(line, Offset(extended, frame.left, frame.top), pt, 0, hit)) {
          box = line;
          node = hit;
          return true;
        }
      }
      continue;
    }
    Area test;
    if (parent) {
      HRect frame, bounds;
      eq_get_frame_nudge(candidate, frame, bounds);
      test = Area::Of(frame);
    } else {
      test = Area::Of(candidate->m_Frame);
      test.right = test.bottom = kUnbounded;
    }
    if (HitInBox(candidate, test, pt, 0, hit)) {
      box = candidate;
      node = hit;
      return true;
    }
  }
  return false;
}
