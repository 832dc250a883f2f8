#pragma once
// A cairo port whose pixels are `scale` times finer than the points it is
// drawn in: every op's geometry, pen, clip and text size are multiplied
// before they are drawn, so a pane drawn with the same calls comes out sharp
// on a screen of that pixel ratio. Width() and Height() stay the device
// pixels; the points are PointWidth() and PointHeight().
#include "platform/gfx/CairoCanvas.h"

namespace vorne {

class ScaledCairoCanvas : public CairoCanvas {
 public:
  // An image of `width` × `height` points at `scale` (1 to 8) device pixels a point.
  ScaledCairoCanvas(int width, int height, int scale);
  int Scale() const { return scale_; }
  int PointWidth() const { return Width() / scale_; }
  int PointHeight() const { return Height() / scale_; }

 protected:
  void Render(const DrawOp& op) override;
  // A copy from another port lands on the scaled destination rectangle.
  void RenderCopy(Canvas& src, const Rect& srcRect, const Rect& dstRect, short mode) override;

 private:
  int scale_;
};

// An op as a port `scale` times finer draws it.
DrawOp ScaledOp(const DrawOp& op, int scale);

}  // namespace vorne
