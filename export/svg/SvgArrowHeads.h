#pragma once
// The equation's arrowhead tables as the arrow outlines read them: points in
// table units, y downward, and the scale that turns them into internal units
// at a node's size.
#include "model/CEqn.h"

#include <algorithm>

namespace svg {

// One arrowhead table at the node's scale. Every outline reads points 0 to
// 4, so a stored table with another point count or no design size is
// replaced by the factory table.
struct ArrowHead {
  const GLYPH_POINT* p = nullptr;
  double width = 0, height = 0, r = 0;
  double x(int i) const { return p[i].x; }
  double y(int i) const { return p[i].y; }
};

inline bool UsableArrowTable(const GLYPH& g) { return g.m_Points && g.m_Count == kArrowPointCount && g.m_Units > 0; }

inline ArrowHead HeadOf(CEqn& e, CEq* node, const GLYPH& stored, const GLYPH& factory,
                        const GLYPH_POINT* factoryPoints) {
  ArrowHead h;
  const bool own = UsableArrowTable(stored);
  const GLYPH& g = own ? stored : factory;
  h.p = own ? stored.m_Points : factoryPoints;
  h.width = g.m_Length;
  h.height = g.m_Height;
  const std::int32_t size = std::clamp<std::int32_t>(node->m_Size, 0, kSizeCount - 1);
  const float full = e.eq_get_size_full();
  const float points = e.eq_get_value(e.eq_get_size_unit(size), full);
  const float denominator = static_cast<float>(g.m_Units > 0 ? g.m_Units : 1) * full;
  h.r = denominator > 0 ? e.eq_get_view_size(points) / denominator : 0.0;
  return h;
}

inline ArrowHead RightHead(CEqn& e, CEq* n) {
  return HeadOf(e, n, e.m_RightArrowGlyph, CEqn::m_FactoryRightArrowGlyph, CEqn::m_FactoryRightArrowGlyphTbl);
}
inline ArrowHead LeftHead(CEqn& e, CEq* n) {
  return HeadOf(e, n, e.m_LeftArrowGlyph, CEqn::m_FactoryLeftArrowGlyph, CEqn::m_FactoryLeftArrowGlyphTbl);
}

}  // namespace svg
