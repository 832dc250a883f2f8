// Horizontal stretchy shapes: arrows grown to a length.
#include "model/CEqn.h"
#include "model/layout/LayoutMath.h"

using namespace vorne::layout;

void CEqn::eq_size_variable_rightarrow(CEq* n, int32_t minLength) {
  if (n == nullptr) return;
  const std::int32_t h = std::max(1, TruncToInt(eq_get_view_size(NodePointSize(n)) * 0.25f));
  n->m_Frame = HRect{0, 0, std::max(minLength, 0), h};
  n->m_Bounds = n->m_Frame;
}

void CEqn::eq_size_variable_leftarrow(CEq* n, int32_t minLength) { eq_size_variable_rightarrow(n, minLength); }
