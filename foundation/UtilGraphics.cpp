/*
 * Reads the frames of pictures and icons as sizes at the origin, and fits window rectangles to the
 * area the screens cover. Differences are worked out in int and then cut back to the 16-bit
 * coordinates of a rectangle. Window placement takes the screen bound first, then resizes, then
 * shifts.
 */
#include "foundation/UtilGraphics.h"

#include "foundation/HMemory.h"
#include "platform/core/ByteOrder.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Screens.h"

#include <algorithm>

namespace {

constexpr long kPictureHeaderBytes = 10;
constexpr int kMinimumWindowSide = 50;
constexpr int kScreenMargin = 50;

std::int16_t Cut(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

bool get_picture_rect(vorne::PicHandle picture, vorne::Rect* out) {
  if (!out) return false;
  char** block = reinterpret_cast<char**>(picture);
  if (!picture || get_handle_size(block) < kPictureHeaderBytes) {
    *out = vorne::Rect{};
    return false;
  }
  // The frame follows the first two bytes as four signed big-endian 16-bit numbers, which is why
  // ten bytes are required. A frame of 10, 20, 110, 220 becomes 0, 0, 100, 200.
  const char* frame = *block + 2;
  int top = std::int16_t(vorne::ReadBE16(frame)), left = std::int16_t(vorne::ReadBE16(frame + 2));
  int bottom = std::int16_t(vorne::ReadBE16(frame + 4)), right = std::int16_t(vorne::ReadBE16(frame + 6));
  *out = vorne::Rect{0, 0, Cut(bottom - top), Cut(right - left)};
  return true;
}

bool get_icon_rect(vorne::CIconHandle icon, vorne::Rect* out) {
  if (!icon || !out) return false;
  const vorne::Rect& b = (*icon)->iconPMap.bounds;
  *out = vorne::Rect{0, 0, Cut(b.bottom - b.top), Cut(b.right - b.left)};
  return true;
}

void GetScreenBound(vorne::Rect& out) {
  out = vorne::Rect{};
  for (const vorne::Rect& s : vorne::ScreenRects()) {
    out.top = std::min(out.top, s.top);
    out.left = std::min(out.left, s.left);
    out.bottom = std::max(out.bottom, s.bottom);
    out.right = std::max(out.right, s.right);
  }
}

void MoveRectInsideScreenBound(vorne::Rect& r, short left, short top) {
  vorne::Rect s;
  GetScreenBound(s);
  // An inverted rectangle gets a side of 50 and a beep, so the steps below work with sides that
  // are not negative.
  if (r.right < r.left) {
    r.right = Cut(r.left + kMinimumWindowSide);
    vorne::SysBeep();
  }
  if (r.bottom < r.top) {
    r.bottom = Cut(r.top + kMinimumWindowSide);
    vorne::SysBeep();
  }
  // Shrinking comes before moving: on a bound 1000 wide, a window 1200 wide becomes 950.
  if (r.right - r.left > s.right - s.left) r.right = Cut(r.left + (s.right - s.left) - kScreenMargin);
  if (r.bottom - r.top > s.bottom - s.top) r.bottom = Cut(r.top + (s.bottom - s.top) - kScreenMargin);
  if (r.right > s.right) {
    int d = r.right - s.right;
    r.left = Cut(r.left - d);
    r.right = Cut(r.right - d);
  }
  if (r.bottom > s.bottom) {
    int d = r.bottom - s.bottom;
    r.top = Cut(r.top - d);
    r.bottom = Cut(r.bottom - d);
  }
  // The left and top shifts come last, so they win over the right and bottom ones when both cannot
  // hold.
  if (r.left < s.left + left) {
    int d = s.left + left - r.left;
    r.left = Cut(r.left + d);
    r.right = Cut(r.right + d);
  }
  if (r.top < s.top + top) {
    int d = s.top + top - r.top;
    r.top = Cut(r.top + d);
    r.bottom = Cut(r.bottom + d);
  }
}
