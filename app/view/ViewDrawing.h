#pragma once
// Helpers shared by the view's drawing files: the guard that brackets every
// drawing operation, patterns and colours of the guides, and rectangle maths.
#include "app/view/CDrawingEnv.h"
#include "app/view/CEqView.h"
#include "foundation/HRect.h"
#include "platform/gfx/Canvas.h"

#include <cmath>
#include <cstdint>

namespace view {

// The pattern resources of the guides: 20000 solid, 20001 a 50 % grey.
inline constexpr vorne::Pattern kGuidePattern = vorne::kBlackPattern;      // resource 20000
inline constexpr vorne::Pattern kInnerGuidePattern = vorne::kGrayPattern;  // resource 20001
// The first pattern of the system list: solid.
inline constexpr vorne::Pattern kSystemPattern1 = vorne::kBlackPattern;

inline constexpr vorne::RGBColor kGuideBlue{0, 0, 65535};
inline constexpr vorne::RGBColor kGuideRed{65535, 0, 0};
inline constexpr vorne::RGBColor kGuideGreen{0x08FF, 0xCFFF, 0x08FF};
inline constexpr vorne::RGBColor Grey(std::uint16_t level) { return vorne::RGBColor{level, level, level}; }

// Brackets one drawing operation: prepares the node's colour and always
// finishes, on every way out of the operation.
class GuardedDrawing {
 public:
  GuardedDrawing(CEqView* view, unsigned colourId) : env_(view) { env_.prepare(colourId); }
  ~GuardedDrawing() { env_.finish(); }
  GuardedDrawing(const GuardedDrawing&) = delete;
  GuardedDrawing& operator=(const GuardedDrawing&) = delete;
  CDrawingEnv& Env() { return env_; }

 private:
  CDrawingEnv env_;
};

inline vorne::Canvas& Port() { return vorne::CurrentPort(); }

inline short S16(long v) { return static_cast<short>(static_cast<std::int16_t>(v)); }
inline short S16d(double v) { return S16(static_cast<long>(v)); }

// One straight line in the current pen, from the first point to the second.
inline void Stroke(long x1, long y1, long x2, long y2) {
  Port().MoveTo(S16(x1), S16(y1));
  Port().LineTo(S16(x2), S16(y2));
}

inline vorne::Rect QdRect(long l, long t, long r, long b) {
  vorne::Rect q;
  q.left = S16(l);
  q.top = S16(t);
  q.right = S16(r);
  q.bottom = S16(b);
  return q;
}
inline HRect MakeHRect(long l, long t, long r, long b) {
  return HRect{static_cast<std::int32_t>(l), static_cast<std::int32_t>(t), static_cast<std::int32_t>(r),
               static_cast<std::int32_t>(b)};
}

inline vorne::Rect QdRect(const HRect& r) { return QdRect(r.left, r.top, r.right, r.bottom); }

inline void Offset(HRect& r, std::int32_t dx, std::int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

inline std::int32_t AbsWidth(const HRect& r) { return std::abs(r.right - r.left); }
inline std::int32_t AbsHeight(const HRect& r) { return std::abs(r.bottom - r.top); }

// Half away from zero, as the old maths library rounds.
inline long Round(double v) { return std::lround(v); }
inline long RoundF(float v) { return std::lround(v); }

// The size-group offset of a node's size in the 48-entry font table.
inline int SizeGroupOffset(std::int32_t size) {
  if (size == 1) return 16;
  if (size == 2 || size == 10) return 32;
  return 0;
}

}  // namespace view
