#pragma once
// Rectangles of the hit tests, kept apart from the tree: a node's frame moved
// to where it stands, or stretched without limit to the right and downwards
// (wide enough that moving it by any origin cannot overflow).
#include "editor/CEqEdit.h"

#include <cstdint>

namespace hit_areas {

// An edge moved here extends a rectangle without limit.
inline constexpr std::int64_t kUnbounded = 0x7FFFFFFE;

struct Area {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  static Area Of(const HRect& r) { return Area{r.left, r.top, r.right, r.bottom}; }
};

inline Area Offset(Area a, std::int64_t dx, std::int64_t dy) {
  a.left += dx;
  a.right += dx;
  a.top += dy;
  a.bottom += dy;
  return a;
}

// Edges included.
inline bool Contains(const Area& a, HPoint pt) {
  return pt.x >= a.left && pt.x <= a.right && pt.y >= a.top && pt.y <= a.bottom;
}

bool IsRootLine(const CEq* box);
// Where a box answers: the root box's frame reaching right without limit, a
// root line's frame, any other box's bounds at its frame's place.
Area BoxTestArea(const CEq* box, const Area& frame);
// The caret position (objects 0) or template part (objects 1) under pt in a
// box standing at `frame`; false when pt lies outside the box.
bool HitInBox(const CEq* box, const Area& frame, HPoint pt, unsigned char objects, CEq*& node);
// The deepest box under pt inside n, where n's frame (relative to origin) is
// `frame`; `ownNudgeApplied` when the caller has moved a nudged n to where it is drawn.
bool HitFrame(CEq* n, const Area& frame, const Area& origin, HPoint pt, unsigned char objects, bool ownNudgeApplied,
              CEq*& box, CEq*& node);

}  // namespace hit_areas
