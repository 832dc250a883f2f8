#include "platform/gfx/ScaledCairoCanvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace vorne {

namespace {

// Finer than 8 pixels a point no screen goes.
constexpr int kMaxScale = 8;

int ClampedScale(int scale) { return std::clamp(scale, 1, kMaxScale); }

std::int16_t Times(int v, int s) { return static_cast<std::int16_t>(std::clamp(v * s, INT16_MIN, INT16_MAX)); }

Point Times(Point p, int s) { return {Times(p.v, s), Times(p.h, s)}; }

Rect Times(const Rect& r, int s) { return {Times(r.top, s), Times(r.left, s), Times(r.bottom, s), Times(r.right, s)}; }

Region Times(const Region& region, int s) {
  Region out;
  for (const IntRect& q : region.Rects())
    out = Region::Union(out, Region(IntRect{q.left * s, q.top * s, q.right * s, q.bottom * s}));
  return out;
}

}  // namespace

DrawOp ScaledOp(const DrawOp& op, int scale) {
  const int s = ClampedScale(scale);
  DrawOp out = op;
  if (s == 1) return out;
  out.from = Times(op.from, s);
  out.to = Times(op.to, s);
  out.rect = Times(op.rect, s);
  out.ovalWidth = op.ovalWidth * s;
  out.ovalHeight = op.ovalHeight * s;
  for (Point& p : out.points) p = Times(p, s);
  out.region = Times(op.region, s);
  out.pen.pnLoc = Times(op.pen.pnLoc, s);
  out.pen.pnSize = Times(op.pen.pnSize, s);
  out.scale.numerH = Times(op.scale.numerH, s);
  out.scale.numerV = Times(op.scale.numerV, s);
  if (op.clip) out.clip = Times(*op.clip, s);
  out.origin = Times(op.origin, s);
  return out;
}

ScaledCairoCanvas::ScaledCairoCanvas(int width, int height, int scale)
    : CairoCanvas(width * ClampedScale(scale), height * ClampedScale(scale)), scale_(ClampedScale(scale)) {}

void ScaledCairoCanvas::Render(const DrawOp& op) { CairoCanvas::Render(ScaledOp(op, scale_)); }

void ScaledCairoCanvas::RenderCopy(Canvas& src, const Rect& srcRect, const Rect& dstRect, short mode) {
  // The destination's origin is in points: the copy is placed as the scaled port would.
  const Point origin = Origin();
  const std::optional<Region> clip = Clip();
  SetOrigin(Times(origin.h, scale_), Times(origin.v, scale_));
  if (clip) RestoreClip(Times(*clip, scale_));
  CairoCanvas::RenderCopy(src, srcRect, Times(dstRect, scale_), mode);
  SetOrigin(origin.h, origin.v);
  RestoreClip(clip);
}

}  // namespace vorne
