#include "app/dialogs/ArrowHeadSteps.h"

#include <algorithm>

namespace vorne::dialogs {

namespace {

// The preview is 140 pixels wide and at most 122 high; a head's points stay inside it.
constexpr int kMaxHeight = 121;
constexpr int kMaxX = 139;
// The shaft's thickness is 1/n of the size, n from 1 to 50.
constexpr int kMinDenominator = 2;
constexpr int kMaxDenominator = 49;

void LeftWidth(ArrowHeads& h) { h.left.m_Length = std::max(h.p[0].x, h.p[1].x); }

// The right head starts at 0 across: its smallest of q0 and q1 is moved to 0.
void NormaliseRight(ArrowHeads& h) {
  const int m = std::min(h.q[0].x, h.q[1].x);
  if (m != 0)
    for (GLYPH_POINT& point : h.q) point.x -= m;
  h.right.m_Length = h.q[2].x;
}

}  // namespace

bool StepArrowHeads(ui::MessageT button, ArrowHeads& h) {
  GLYPH_POINT* p = h.p;
  GLYPH_POINT* q = h.q;
  switch (button) {
    case 4550:
      if (h.left.m_Height > kMaxHeight) return false;
      h.left.m_Height += 2, p[0].y += 1, p[1].y += 2, p[2].y += 1, p[4].y += 1;
      h.right.m_Height += 2, q[0].y += 1, q[2].y += 1, q[3].y += 2, q[4].y += 1;
      return true;
    case 4551:
      // The half height is taken as unsigned, so a negative height is refused too.
      if (static_cast<unsigned>(h.left.m_Height) / 2 <= static_cast<unsigned>(p[0].y - p[2].y)) return false;
      h.left.m_Height -= 2, p[0].y -= 1, p[1].y -= 2, p[2].y -= 1, p[4].y -= 1;
      h.right.m_Height -= 2, q[0].y -= 1, q[2].y -= 1, q[3].y -= 2, q[4].y -= 1;
      return true;
    case 4552:
      if (p[1].x <= 0) return false;
      p[1].x -= 1, p[3].x -= 1, q[1].x += 1, q[3].x += 1;
      break;
    case 4553:
      if (p[1].x > kMaxX) return false;
      p[1].x += 1, p[3].x += 1, q[1].x -= 1, q[3].x -= 1;
      break;
    case 4554:
      if (p[0].x < 2) return false;
      p[0].x -= 1, p[4].x -= 1, q[0].x += 1, q[4].x += 1;
      break;
    case 4555:
      if (p[0].x > kMaxX) return false;
      p[0].x += 1, p[4].x += 1, q[0].x -= 1, q[4].x -= 1;
      break;
    case 4556:
      if (p[0].y >= p[1].y) return false;
      p[0].y += 1, p[4].y -= 1, q[0].y -= 1, q[4].y += 1;
      return true;
    case 4557:
      if (p[0].y <= p[4].y + 2) return false;
      p[0].y -= 1, p[4].y += 1, q[0].y += 1, q[4].y -= 1;
      return true;
    case 4558:
      if (h.left.m_Units < kMinDenominator) return false;
      h.right.m_Units = --h.left.m_Units;
      return true;
    case 4559:
      if (h.left.m_Units > kMaxDenominator) return false;
      h.right.m_Units = ++h.left.m_Units;
      return true;
    default: return false;
  }
  LeftWidth(h);
  NormaliseRight(h);
  return true;
}

}  // namespace vorne::dialogs
