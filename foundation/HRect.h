#pragma once
// The utility library's rectangle and point, with 32-bit coordinates.
#include "platform/core/GraphicsTypes.h"

#include <cstdint>

struct HRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  // The platform's 16-bit rectangle; each value is cut to its low 16 bits.
  void get_qd_rect(vorne::Rect& out) const;
};

struct HPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

inline bool operator==(const HRect& a, const HRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const HPoint& a, const HPoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const HPoint& a, const HPoint& b) { return !(a == b); }
