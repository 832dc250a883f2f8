#pragma once
// What a row's children reach: their largest baseline, their lowest frame
// bottom and the union of their rectangles as the row's ink bounds take them;
// and the minimum extent of full-size and script boxes.
#include "model/CEqn.h"
#include "model/layout/LayoutMath.h"

#include <algorithm>

namespace vorne::layout {

// The child's frame across and its ink down, in the parent's coordinates;
// an empty box counts with its frame.
inline HRect InkInParent(const CEq* child) {
  if (child->m_Type == EQ_BOX && child->m_Child == nullptr) return child->m_Frame;
  return HRect{child->m_Frame.left, SatAdd(child->m_Bounds.top, child->m_Frame.top), child->m_Frame.right,
               SatAdd(child->m_Bounds.bottom, child->m_Frame.top)};
}

inline void Unite(HRect& into, const HRect& r) {
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

struct RowExtent {
  std::int32_t maxBaseline = 0;
  std::int32_t maxBottom = 0;  // never above the row's top
  HRect ink;
  bool empty = true;

  void Add(const CEq* child) {
    const HRect r = InkInParent(child);
    if (empty) {
      ink = r;
      maxBaseline = child->m_Baseline;
      empty = false;
    } else {
      Unite(ink, r);
      maxBaseline = std::max(maxBaseline, child->m_Baseline);
    }
    maxBottom = std::max(maxBottom, child->m_Frame.bottom);
  }
};

// Raises a box's ink to the minimum ascent and descent of its size, once its
// bounds and baseline are set.
void ApplyMinimumBoxExtent(CEqn& e, CEq* box);

}  // namespace vorne::layout
