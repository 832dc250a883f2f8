/*
 * Paints the left arrowhead one pixel to each glyph unit, and can hand the painting back as a
 * decoded picture. The drawing routine works on the canvas it is given and layers its strokes, so
 * whatever comes later lies on top. The picture maker runs it on a Cairo canvas of its own,
 * encodes that as PNG and decodes the bytes.
 */
#include "app/dialogs/ArrowPicture.h"

#include "model/CEqn.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/PortTypes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vorne::dialogs {

namespace {

// Channels are 16 bits wide: an 8-bit level times 257 fills the range, so 255 would give 65535 and
// 96 gives 24672.
constexpr RGBColor kOutline{96 * 257, 96 * 257, 96 * 257};
constexpr RGBColor kAxis{0, 0, 65535};
constexpr RGBColor kBox{170 * 257, 170 * 257, 170 * 257};
constexpr RGBColor kHandle{65535, 0, 0};
// The handles are 3 pixels square, at the points the buttons move.
constexpr short kHandleSize = 3;
constexpr int kHandlePoints[] = {0, 1, 4};

short ClampedShort(long v) { return static_cast<short>(std::clamp<long>(v, -32000, 32000)); }

}  // namespace

void DrawArrowPicture(Canvas& canvas, const GLYPH& glyph, const GLYPH_POINT* p) {
  if (!p) return;
  // Inside the frame inset by 1.
  const short left = 1, top = 1, right = kArrowPictureWidth - 1;
  // The count is held to the array, but points 0, 1, 2 and 4 are read whatever it says, so `p`
  // must hold at least five.
  const int count = std::clamp<int>(glyph.m_Count, 1, kArrowPointCount);
  canvas.RGBForeColor(kOutline);
  PolyHandle outline = canvas.OpenPoly();
  canvas.MoveTo(ClampedShort(left + p[0].x), ClampedShort(top + p[0].y));
  for (int i = 1; i < count; ++i)
    canvas.LineTo(ClampedShort(left + p[i].x - (i == 2 ? 1 : 0)), ClampedShort(top + p[i].y));
  canvas.LineTo(ClampedShort(left + p[0].x), ClampedShort(top + p[0].y));
  canvas.ClosePoly();
  canvas.PaintPoly(outline);
  KillPoly(outline);
  // The shaft, as thick as the head's neck, from two thirds along the head.
  const int thickness = std::max(1, p[0].y - p[count - 1].y);
  // With p[0].x at 30 and p[2].x at 0 the shaft starts at 1 + 30 / 3 * 2 = 21.
  const short shaftLeft = ClampedShort(std::lround(left + (p[0].x - p[2].x) / 3.0 * 2));
  canvas.PenSize(1, ClampedShort(thickness));
  canvas.MoveTo(shaftLeft, ClampedShort(top + p[2].y - thickness / 2));
  canvas.LineTo(right, ClampedShort(top + p[2].y - thickness / 2));
  canvas.PenSize(1, 1);
  canvas.RGBForeColor(kAxis);
  canvas.MoveTo(left + 1, ClampedShort(top + p[2].y));
  canvas.LineTo(right, ClampedShort(top + p[2].y));
  canvas.RGBForeColor(kBox);
  canvas.FrameRect({ClampedShort(top - 1), ClampedShort(left - 1), ClampedShort(top + glyph.m_Height + 1),
                    ClampedShort(left + glyph.m_Length + 1)});
  canvas.RGBForeColor(kHandle);
  for (int i : kHandlePoints)
    canvas.FrameRect({ClampedShort(top + p[i].y - 1), ClampedShort(left + p[i].x - 1),
                      ClampedShort(top + p[i].y - 1 + kHandleSize), ClampedShort(left + p[i].x - 1 + kHandleSize)});
  // Pen size and colour are put back for whoever draws next on this canvas.
  canvas.RGBForeColor(kBlackColor);
}

std::unique_ptr<PngImage> MakeArrowPicture(const GLYPH& glyph, const GLYPH_POINT* points) {
  if (!points) return nullptr;
  CairoCanvas canvas(kArrowPictureWidth, kArrowPictureHeight);
  DrawArrowPicture(canvas, glyph, points);
  std::string bytes;
  if (!canvas.EncodePng(bytes)) return nullptr;
  return PngImage::Decode(bytes);
}

}  // namespace vorne::dialogs
