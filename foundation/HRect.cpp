/*
 * Narrows a 32-bit rectangle to 16 bits, so 70000 becomes 4464.
 */
#include "foundation/HRect.h"

void HRect::get_qd_rect(vorne::Rect& out) const {
  out.top = static_cast<std::int16_t>(top);
  out.left = static_cast<std::int16_t>(left);
  out.bottom = static_cast<std::int16_t>(bottom);
  out.right = static_cast<std::int16_t>(right);
}
