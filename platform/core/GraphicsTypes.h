#pragma once
// The old 2-D library's small records: 16-bit rectangles and points.
#include <cstdint>

namespace vorne {

struct Rect {
  std::int16_t top = 0;
  std::int16_t left = 0;
  std::int16_t bottom = 0;
  std::int16_t right = 0;
};

struct Point {
  std::int16_t v = 0;
  std::int16_t h = 0;
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

}  // namespace vorne

namespace vorne {

// A picture block begins with its size and its frame, both big-endian.
struct Picture {
  std::int16_t picSize;
  Rect picFrame;
};
using PicHandle = Picture**;

}  // namespace vorne
