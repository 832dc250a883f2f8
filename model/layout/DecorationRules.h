#pragma once
// Steps shared by the layout rules that move boxes against each other (the
// templates that put a shape or an arrow over or under a content box, the
// fences, the scripts).
#include <cstdint>

#include "model/CEq.h"
#include "model/layout/LayoutMath.h"

namespace vorne::layout {

inline void MoveX(CEq* n, std::int32_t dx) {
  n->m_Frame.left = SatAdd(n->m_Frame.left, dx);
  n->m_Frame.right = SatAdd(n->m_Frame.right, dx);
}
inline void MoveY(CEq* n, std::int32_t dy) {
  n->m_Frame.top = SatAdd(n->m_Frame.top, dy);
  n->m_Frame.bottom = SatAdd(n->m_Frame.bottom, dy);
}
inline std::int32_t FW(const CEq* n) { return AbsDiff(n->m_Frame.right, n->m_Frame.left); }
inline std::int32_t FHt(const CEq* n) { return AbsDiff(n->m_Frame.bottom, n->m_Frame.top); }

// A content that is nothing but one horizontal bracket or under or over
// template: a shape over or under it takes exactly its width, so that the
// two shapes line up.
inline bool IsSingleDecoration(const CEq* content) {
  const CEq* inner = content->m_Child;
  return inner != nullptr && inner->m_Type == EQ_TEMPLATE && inner->m_Next == nullptr &&
         (inner->m_SubType == EQTEMP_upper_horizontal || inner->m_SubType == EQTEMP_lower_horizontal ||
          inner->m_SubType == EQTEMP_under || inner->m_SubType == EQTEMP_over);
}

}  // namespace vorne::layout
