/*
 * Draws the small model pictures and the spot mark with plain canvas calls. A model is first
 * turned into a picture number, and the number then chooses bands, quarters or a dot. Model
 * pictures are filled one pixel inside the rectangle and framed in black last. The port's
 * foreground colour is put back after drawing, so a row's other drawing is not affected.
 */
#include "app/toolwindows/ColorModelPictures.h"

#include "app/toolwindows/ColorFields.h"

#include <vector>

namespace vorne::toolwindows {

namespace {

constexpr RGBColor kRed{65535, 0, 0}, kGreen{0, 65535, 0}, kBlue{0, 0, 65535};
constexpr RGBColor kCyan{0, 65535, 65535}, kMagenta{65535, 0, 65535}, kYellow{65535, 65535, 0};
// The gray picture steps from white to black through two grays a third apart.
constexpr RGBColor kLightGray{43690, 43690, 43690}, kDarkGray{21845, 21845, 21845};

Rect ModelInset(const Rect& r, int by) {
  return {static_cast<std::int16_t>(r.top + by), static_cast<std::int16_t>(r.left + by),
          static_cast<std::int16_t>(r.bottom - by), static_cast<std::int16_t>(r.right - by)};
}

// Vertical bands of the colours side by side, the last one taking what is left.
void Bands(Canvas& port, const Rect& r, const std::vector<RGBColor>& colours) {
  const int width = r.right - r.left, count = static_cast<int>(colours.size());
  for (int i = 0; i < count; ++i) {
    // Each edge is computed from the full width, so a band starts where the last one ended and
    // rounding leaves no gap: a width of 10 in three bands has its edges at 0, 3, 6 and 10.
    const Rect band{r.top, static_cast<std::int16_t>(r.left + width * i / count), r.bottom,
                    static_cast<std::int16_t>(r.left + width * (i + 1) / count)};
    port.RGBForeColor(colours[static_cast<std::size_t>(i)]);
    port.PaintRect(band);
  }
}

// Four quarters: top left, top right, bottom left, bottom right.
void Quarters(Canvas& port, const Rect& r, const RGBColor (&colours)[4]) {
  // Both halves use the same middle, so the quarters meet without gap or overlap; an odd width
  // gives the extra column to one side.
  const auto midH = static_cast<std::int16_t>((r.left + r.right) / 2);
  const auto midV = static_cast<std::int16_t>((r.top + r.bottom) / 2);
  const Rect parts[4] = {{r.top, r.left, midV, midH},
                         {r.top, midH, midV, r.right},
                         {midV, r.left, r.bottom, midH},
                         {midV, midH, r.bottom, r.right}};
  for (int i = 0; i < 4; ++i) {
    port.RGBForeColor(colours[i]);
    port.PaintRect(parts[i]);
  }
}

}  // namespace

short ModelPictureID(std::int16_t model) {
  switch (model) {
    case kColorModelRGB:
    case kColorModelHexRGB: return kRGBModelPictureID;
    case kColorModelCMYK: return kCMYKModelPictureID;
    case kColorModelGray: return kGrayModelPictureID;
    default: return 0;
  }
}

void DrawColorPicture(Canvas& port, short id, const Rect& r) {
  // An empty or reversed rectangle draws nothing and leaves the port alone.
  if (r.right <= r.left || r.bottom <= r.top) return;
  const RGBColor saved = port.ForeColor();
  // Leaves the outer pixel free for the frame drawn at the end.
  const Rect inside = ModelInset(r, 1);
  switch (id) {
    case kRGBModelPictureID: Bands(port, inside, {kRed, kGreen, kBlue}); break;
    case kCMYKModelPictureID: Quarters(port, inside, {kCyan, kMagenta, kYellow, kBlackColor}); break;
    case kGrayModelPictureID: Bands(port, inside, {kWhiteColor, kLightGray, kDarkGray, kBlackColor}); break;
    case kSpotColorPictureID:
      // A white dot with a black rim: readable on any swatch colour.
      port.RGBForeColor(kWhiteColor);
      port.PaintOval(r);
      port.RGBForeColor(kBlackColor);
      port.FrameOval(r);
      // The dot leaves here because the square frame below belongs to the model pictures only.
      port.RGBForeColor(saved);
      return;
    default: return;
  }
  port.RGBForeColor(kBlackColor);
  port.FrameRect(r);
  port.RGBForeColor(saved);
}

}  // namespace vorne::toolwindows
