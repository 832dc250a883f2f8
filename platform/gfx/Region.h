#pragma once
// A region: any set of whole pixels, kept as disjoint rectangles in bands
// from top to bottom. Set operations, offsetting and insetting follow the old
// library's region calls.
#include "platform/gfx/PortTypes.h"

#include <vector>

namespace vorne {

struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};

inline bool operator==(const IntRect& a, const IntRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Region {
 public:
  Region() = default;
  explicit Region(const IntRect& r);
  explicit Region(const Rect& r);

  bool Empty() const { return rects_.empty(); }
  const std::vector<IntRect>& Rects() const { return rects_; }
  IntRect Bounds() const;
  bool Contains(int x, int y) const;

  // The pixels whose centres a closed outline encloses (even-odd), as a
  // recorded region of lines holds them.
  static Region FromOutline(const std::vector<Point>& outline);

  static Region Union(const Region& a, const Region& b);
  static Region Intersect(const Region& a, const Region& b);
  static Region Difference(const Region& a, const Region& b);
  static Region Xor(const Region& a, const Region& b);

  void Offset(int dx, int dy);
  // Shrinks by dx on the left and right and dy at top and bottom (grows for negative values).
  void Inset(int dx, int dy);

  friend bool operator==(const Region& a, const Region& b) { return a.rects_ == b.rects_; }

 private:
  enum class Op { kUnion, kIntersect, kDifference, kXor };
  static Region Combine(const Region& a, const Region& b, Op op);
  std::vector<IntRect> rects_;
};

using RgnHandle = Region*;

RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect& r);
void SetEmptyRgn(RgnHandle rgn);
void CopyRgn(RgnHandle from, RgnHandle to);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle result);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle result);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle result);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle result);
void OffsetRgn(RgnHandle rgn, short dh, short dv);
void InsetRgn(RgnHandle rgn, short dh, short dv);
bool EmptyRgn(RgnHandle rgn);
bool PtInRgn(Point pt, RgnHandle rgn);

}  // namespace vorne
