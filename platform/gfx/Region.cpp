#include "platform/gfx/Region.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vorne {

Region::Region(const IntRect& r) {
  if (!r.Empty()) rects_.push_back(r);
}

Region::Region(const Rect& r) : Region(IntRect{r.left, r.top, r.right, r.bottom}) {}

IntRect Region::Bounds() const {
  if (rects_.empty()) return {};
  IntRect b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const IntRect& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(int x, int y) const {
  for (const IntRect& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

namespace {

// The runs of a region crossing each band, for bands taken from top to bottom.
class BandRuns {
 public:
  explicit BandRuns(const std::vector<IntRect>& rects) : byTop_(rects) {
    std::sort(byTop_.begin(), byTop_.end(), [](const IntRect& p, const IntRect& q) { return p.top < q.top; });
  }
  // The rectangles that hold row y, sorted by their left edge; y must not decrease between calls.
  const std::vector<IntRect>& At(int y) {
    active_.erase(std::remove_if(active_.begin(), active_.end(), [y](const IntRect& r) { return r.bottom <= y; }),
                  active_.end());
    bool added = false;
    for (; next_ < byTop_.size() && byTop_[next_].top <= y; ++next_) {
      if (byTop_[next_].bottom > y) active_.push_back(byTop_[next_]);
      added = true;
    }
    if (added)
      std::sort(active_.begin(), active_.end(), [](const IntRect& p, const IntRect& q) { return p.left < q.left; });
    return active_;
  }

 private:
  std::vector<IntRect> byTop_;
  std::vector<IntRect> active_;
  std::size_t next_ = 0;
};

// Whether x lies in one of the runs; x must not decrease between calls.
class RunCursor {
 public:
  explicit RunCursor(const std::vector<IntRect>& runs) : runs_(runs) {}
  bool Covers(int x) {
    while (next_ < runs_.size() && runs_[next_].right <= x) ++next_;
    return next_ < runs_.size() && runs_[next_].left <= x;
  }

 private:
  const std::vector<IntRect>& runs_;
  std::size_t next_ = 0;
};

}  // namespace

// Cuts the plane into bands along every top and bottom edge of both regions;
// in each band, keeps the spans between the band's own run edges that the
// operation selects, and joins them back into runs and bands. Only the runs
// crossing a band are looked at, so a region traced from an outline (one
// rectangle per pixel row) combines in time near its size.
Region Region::Combine(const Region& a, const Region& b, Op op) {
  std::vector<int> ys;
  for (const Region* r : {&a, &b})
    for (const IntRect& q : r->rects_) {
      ys.push_back(q.top);
      ys.push_back(q.bottom);
    }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  Region out;
  std::vector<IntRect> previousBand;
  BandRuns runsA(a.rects_), runsB(b.rects_);
  std::vector<int> xs;
  for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
    const std::vector<IntRect>& inBandA = runsA.At(ys[j]);
    const std::vector<IntRect>& inBandB = runsB.At(ys[j]);
    xs.clear();
    for (const std::vector<IntRect>* runs : {&inBandA, &inBandB})
      for (const IntRect& q : *runs) {
        xs.push_back(q.left);
        xs.push_back(q.right);
      }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<IntRect> band;
    RunCursor coverA(inBandA), coverB(inBandB);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      bool inA = coverA.Covers(xs[i]);
      bool inB = coverB.Covers(xs[i]);
      bool keep = false;
      // clang-format off
      switch (op) {
        case Op::kUnion: keep = inA || inB; break;
        case Op::kIntersect: keep = inA && inB; break;
        case Op::kDifference: keep = inA && !inB; break;
        case Op::kXor: keep = inA != inB; break;
      }
      // clang-format on
      if (!keep) continue;
      if (!band.empty() && band.back().right == xs[i])
        band.back().right = xs[i + 1];
      else
        band.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
    }
    // A band with the same runs as the one above it extends that one downwards.
    bool same = !band.empty() && band.size() == previousBand.size() && previousBand.back().bottom == ys[j];
    for (std::size_t k = 0; same && k < band.size(); ++k)
      same = band[k].left == previousBand[k].left && band[k].right == previousBand[k].right;
    if (same) {
      std::size_t first = out.rects_.size() - band.size();
      for (std::size_t k = 0; k < band.size(); ++k) out.rects_[first + k].bottom = ys[j + 1];
      for (IntRect& r : previousBand) r.bottom = ys[j + 1];
    } else {
      out.rects_.insert(out.rects_.end(), band.begin(), band.end());
      previousBand = band;
    }
  }
  return out;
}

Region Region::Union(const Region& a, const Region& b) { return Combine(a, b, Op::kUnion); }
Region Region::Intersect(const Region& a, const Region& b) {
  // Clips are mostly single rectangles: their overlap needs no grid.
  if (a.rects_.size() == 1 && b.rects_.size() == 1) {
    const IntRect& p = a.rects_.front();
    const IntRect& q = b.rects_.front();
    return Region(IntRect{std::max(p.left, q.left), std::max(p.top, q.top), std::min(p.right, q.right),
                          std::min(p.bottom, q.bottom)});
  }
  if (a.rects_.empty() || b.rects_.empty()) return Region();
  return Combine(a, b, Op::kIntersect);
}
Region Region::Difference(const Region& a, const Region& b) { return Combine(a, b, Op::kDifference); }
Region Region::Xor(const Region& a, const Region& b) { return Combine(a, b, Op::kXor); }

Region Region::FromOutline(const std::vector<Point>& pts) {
  Region out;
  if (pts.size() < 3) return out;
  int top = pts[0].v, bottom = pts[0].v;
  for (const Point& p : pts) {
    top = std::min<int>(top, p.v);
    bottom = std::max<int>(bottom, p.v);
  }
  std::vector<IntRect> rows;
  for (int y = top; y < bottom; ++y) {
    std::vector<double> xs;
    const double cy = y + 0.5;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& c = pts[(i + 1) % pts.size()];
      double y0 = a.v, y1 = c.v;
      if (cy >= std::min(y0, y1) && cy < std::max(y0, y1)) xs.push_back(a.h + (cy - y0) * (c.h - a.h) / (y1 - y0));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      int l = static_cast<int>(std::lround(xs[i])), r = static_cast<int>(std::lround(xs[i + 1]));
      if (r > l) rows.push_back(IntRect{l, y, r, y + 1});
    }
  }
  // Rows are disjoint already: one band per pixel row.
  out.rects_ = std::move(rows);
  return out;
}

void Region::Offset(int dx, int dy) {
  for (IntRect& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

void Region::Inset(int dx, int dy) {
  if (rects_.empty() || (dx == 0 && dy == 0)) return;
  if (dx <= 0 && dy <= 0) {
    // Growing: the union of every rectangle grown.
    Region grown;
    for (const IntRect& r : rects_)
      grown = Union(grown, Region(IntRect{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}));
    *this = grown;
    return;
  }
  // Shrinking keeps the pixels whose whole neighbourhood lies inside: the
  // region minus its complement grown by the same amounts.
  int gx = std::max(dx, 0), gy = std::max(dy, 0);
  IntRect b = Bounds();
  Region frame(IntRect{b.left - gx - 1, b.top - gy - 1, b.right + gx + 1, b.bottom + gy + 1});
  Region outside = Difference(frame, *this);
  Region grownOutside;
  for (const IntRect& r : outside.rects_)
    grownOutside = Union(grownOutside, Region(IntRect{r.left - gx, r.top - gy, r.right + gx, r.bottom + gy}));
  *this = Difference(*this, grownOutside);
  if (dx < 0 || dy < 0) Inset(std::min(dx, 0), std::min(dy, 0));
}

RgnHandle NewRgn() { return new Region(); }
void DisposeRgn(RgnHandle rgn) { delete rgn; }
void RectRgn(RgnHandle rgn, const Rect& r) {
  if (rgn) *rgn = Region(r);
}
void SetEmptyRgn(RgnHandle rgn) {
  if (rgn) *rgn = Region();
}
void CopyRgn(RgnHandle from, RgnHandle to) {
  if (from && to) *to = *from;
}
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle result) {
  if (a && b && result) *result = Region::Union(*a, *b);
}
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle result) {
  if (a && b && result) *result = Region::Intersect(*a, *b);
}
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle result) {
  if (a && b && result) *result = Region::Difference(*a, *b);
}
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle result) {
  if (a && b && result) *result = Region::Xor(*a, *b);
}
void OffsetRgn(RgnHandle rgn, short dh, short dv) {
  if (rgn) rgn->Offset(dh, dv);
}
void InsetRgn(RgnHandle rgn, short dh, short dv) {
  if (rgn) rgn->Inset(dh, dv);
}
bool EmptyRgn(RgnHandle rgn) { return !rgn || rgn->Empty(); }
bool PtInRgn(Point pt, RgnHandle rgn) { return rgn && rgn->Contains(pt.h, pt.v); }

}  // namespace vorne
