// Multi-line boxes: lines stacked under each other.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"

using namespace vorne::layout;

// Stacks the lines from y = 0 without gaps, each keeping its height: heights 10 and 14 give tops 0
// and 10. The box takes the first line's baseline; a null or empty box returns 0.
int CEqn::eq_fix_multibox(CEq* box) {
  if (box == nullptr || box->m_Child == nullptr) return 0;
  std::int32_t y = 0;
  for (CEq* c = box->m_Child; c != nullptr; c = c->m_Next) {
    const std::int32_t h = c->m_Frame.bottom - c->m_Frame.top;
    c->m_Frame.top = y;
    c->m_Frame.bottom = SatAdd(y, h);
    y = c->m_Frame.bottom;
  }
  fix_frame(box);
  box->m_Baseline = SatAdd(box->m_Child->m_Baseline, box->m_Child->m_Frame.top);
  return fix_rect(box);
}
