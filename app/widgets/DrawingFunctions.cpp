/*
 * Fits a stored picture into a rectangle and shows modifier keys as text where icons are asked
 * for. draw_picture_center decodes the bytes, lets PictureRectInTarget choose the destination,
 * paints the pixels into a canvas of their own and copies that, scaled, into the port. The
 * fixed-point helpers carry the scale factor between whole-pixel rectangles. Measuring and drawing
 * an icon share ModifierIconText, so the widths agree while the port's font stays the same.
 */
#include "app/widgets/DrawingFunctions.h"

#include "export/raster/PictReader.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/ui/KeyCodes.h"

#include <string>

namespace vorne::widgets {

namespace {

constexpr std::int32_t kFixedOne = 1 << 16;

// A 16-bit coordinate fits: -32768 becomes exactly the lowest 32-bit value.
std::int32_t Long2Fix(long v) { return static_cast<std::int32_t>(v * kFixedOne); }
// Rounded to the nearest whole number, halves away from zero.
long Fix2Long(std::int32_t f) { return f >= 0 ? (long{f} + kFixedOne / 2) >> 16 : -((-long{f} + kFixedOne / 2) >> 16); }
// Cuts toward zero and needs a denom other than 0, which PictureRectInTarget checks first; 100
// over 200 gives 32768, a half.
std::int32_t FixRatio(long numer, long denom) { return static_cast<std::int32_t>((numer * kFixedOne) / denom); }
// The product has 32 fraction bits and needs 64-bit room: 1.5 times 0.5 is 98304 * 32768 =
// 3221225472, which shifts back to 49152, or 0.75.
std::int32_t FixMul(std::int32_t a, std::int32_t b) {
  const std::int64_t product = std::int64_t{a} * b;
  return static_cast<std::int32_t>(product >= 0 ? (product + kFixedOne / 2) >> 16
                                                : -((-product + kFixedOne / 2) >> 16));
}

long RectHeight(const Rect& r) { return long{r.bottom} - r.top; }
long RectWidth(const Rect& r) { return long{r.right} - r.left; }

// dst scaled by k about the origin, then centred in target again.
Rect ScaledAndCentred(const Rect& dst, std::int32_t k, const Rect& target) {
  // Scaling about the origin moves the rectangle as well as shrinking it, hence the second
  // centring.
  fixedrect f = rect2frect(dst);
  f = {FixMul(f.left, k), FixMul(f.top, k), FixMul(f.right, k), FixMul(f.bottom, k)};
  return center_rect(target, frect2rect(f));
}

// How each modifier shows, as the menus name it on Linux.
ui::LinuxModifier LinuxKeyOf(short icon) {
  switch (icon) {
    case kIconCommand: return ui::LinuxModifier::Ctrl;
    case kIconOption: return ui::LinuxModifier::Alt;
    case kIconControl: return ui::ControlKeyStandIn();
    default: return ui::LinuxModifier::Shift;
  }
}

}  // namespace

// An icon is the key's name joined to what follows as the menus write it.
std::string ModifierIconText(short icon) {
  if (icon < 0 || icon >= kModifierIconCount) return {};
  return std::string(ui::LinuxModifierName(LinuxKeyOf(icon))) + "+";
}

Rect center_rect(const Rect& outer, const Rect& inner) {
  const long top = outer.top + RectHeight(outer) / 2 - RectHeight(inner) / 2;
  const long left = outer.left + RectWidth(outer) / 2 - RectWidth(inner) / 2;
  return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
          static_cast<std::int16_t>(top + RectHeight(inner)), static_cast<std::int16_t>(left + RectWidth(inner))};
}

fixedrect rect2frect(const Rect& r) {
  return {Long2Fix(r.left), Long2Fix(r.top), Long2Fix(r.right), Long2Fix(r.bottom)};
}

Rect frect2rect(const fixedrect& r) {
  // Rect lists top before left, fixedrect left before top, so the order changes here.
  return {static_cast<std::int16_t>(Fix2Long(r.top)), static_cast<std::int16_t>(Fix2Long(r.left)),
          static_cast<std::int16_t>(Fix2Long(r.bottom)), static_cast<std::int16_t>(Fix2Long(r.right))};
}

Rect PictureRectInTarget(const Rect& pictureFrame, const Rect& target, char align) {
  const Rect atOrigin{0, 0, static_cast<std::int16_t>(RectHeight(pictureFrame)),
                      static_cast<std::int16_t>(RectWidth(pictureFrame))};
  // For a picture 400 wide and 200 high and a target 100 by 100 at the origin, centring gives top
  // -50, so the height step halves it to 200 by 100; left is then -50, and the width step halves
  // it to 100 by 50 at top 25, left 0.
  Rect dst = center_rect(target, atOrigin);
  if (dst.top < target.top && RectHeight(dst) > 0)
    dst = ScaledAndCentred(dst, FixRatio(RectHeight(target), RectHeight(dst)), target);
  if (dst.left < target.left && RectWidth(dst) > 0)
    dst = ScaledAndCentred(dst, FixRatio(RectWidth(target), RectWidth(dst)), target);
  // Taken before either edge moves; aligning shifts the rectangle and keeps its width.
  const long width = RectWidth(dst);
  if (align == kAlignLeft) {
    dst.left = target.left;
    dst.right = static_cast<std::int16_t>(target.left + width);
  } else if (align == kAlignRight) {
    dst.right = target.right;
    dst.left = static_cast<std::int16_t>(target.right - width);
  }
  return dst;
}

bool draw_picture_center(Canvas& port, std::string_view picture, const Rect& target, char align, bool frame) {
  if (RectWidth(target) <= 0 || RectHeight(target) <= 0) return false;
  const raster::PictReadResult read = raster::ReadPictPicture(picture);
  if (!read.ok) return false;
  const Rect dst = PictureRectInTarget(read.picture.frame, target, align);
  // Rounding the edges can leave a thin picture no height or width.
  if (RectWidth(dst) <= 0 || RectHeight(dst) <= 0) return false;
  CairoCanvas pixels(read.picture.pixels.width, read.picture.pixels.height);
  if (!pixels.Valid() || !raster::PaintRaster(read.picture.pixels, pixels)) return false;
  port.PenSize(1, 1);
  if (frame)
    port.FrameRect({static_cast<std::int16_t>(dst.top - 1), static_cast<std::int16_t>(dst.left - 1),
                    static_cast<std::int16_t>(dst.bottom + 1), static_cast<std::int16_t>(dst.right + 1)});
  // The whole pixel canvas is the source, so its size may differ from the picture's frame and
  // CopyBits does the scaling.
  const Rect source{0, 0, static_cast<std::int16_t>(pixels.Height()), static_cast<std::int16_t>(pixels.Width())};
  Canvas::CopyBits(pixels, port, source, dst, srcCopy);
  return true;
}

short ModifierIconWidth(const Canvas& port, short icon) {
  if (icon < 0 || icon >= kModifierIconCount) return 0;
  const std::string text = ModifierIconText(icon);
  return port.TextWidth(text.data(), 0, static_cast<short>(text.size()));
}

short draw_sicn(Canvas& port, short icon, short h, short v) {
  if (icon < 0 || icon >= kModifierIconCount) return 0;
  const std::string text = ModifierIconText(icon);
  port.MoveTo(h, v);
  port.DrawText(text.data(), 0, static_cast<short>(text.size()));
  return ModifierIconWidth(port, icon);
}

}  // namespace vorne::widgets
