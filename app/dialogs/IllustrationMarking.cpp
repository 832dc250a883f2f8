#include "app/dialogs/IllustrationMarking.h"

#include <algorithm>
#include <cstdint>

namespace vorne::dialogs {

namespace {

constexpr std::uint8_t kWhite = 255;
// A pixel this dark or darker counts as ink of the shown equation, which
// hides the tint beneath it (anti-aliased edges stay light).
constexpr int kInkLevel = 200;

raster::RasterImage WhiteImage(int width, int height) {
  raster::RasterImage image;
  image.width = width;
  image.height = height;
  image.rgb.assign(static_cast<std::size_t>(width) * height * 3, kWhite);
  return image;
}

// The darkness of a pixel, 0 (white) to 255 (black).
int InkAt(const raster::RasterImage& image, int x, int y) {
  if (x >= image.width || y >= image.height) return 0;
  const std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
  return kWhite - (p[0] + p[1] + p[2]) / 3;
}

std::uint8_t Blend(std::uint8_t tint, int ink) {
  return static_cast<std::uint8_t>(kWhite - (kWhite - tint) * ink / 255);
}

}  // namespace

raster::RasterImage MarkChange(const raster::RasterImage& shown, const raster::RasterImage& changed) {
  raster::RasterImage out = WhiteImage(std::max(shown.width, changed.width), std::max(shown.height, changed.height));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* o = out.rgb.data() + static_cast<std::size_t>(y) * out.RowBytes() + static_cast<std::size_t>(x) * 3;
      const int shownInk = InkAt(shown, x, y);
      if (x < shown.width && y < shown.height && shownInk > 0) {
        const std::uint8_t* s = shown.Row(y) + static_cast<std::size_t>(x) * 3;
        std::copy(s, s + 3, o);
      }
      const int moved = InkAt(changed, x, y);
      if (shownInk < kInkLevel && moved > shownInk) {
        o[0] = std::min(o[0], Blend(kMarkRed, moved));
        o[1] = std::min(o[1], Blend(kMarkGreen, moved));
        o[2] = std::min(o[2], Blend(kMarkBlue, moved));
      }
    }
  }
  return out;
}

namespace {

// Columns of the first letter an example starts with: about a tenth of
// an em at the illustrations' rate, so only that letter is measured.
constexpr int kLeadColumns = 6;

struct LeadInk {
  int left = -1;  // the first column with ink, -1: none
  int top = 0;    // the highest ink in the first few columns from there
};

LeadInk LeadOf(const raster::RasterImage& image) {
  LeadInk lead;
  for (int x = 0; x < image.width && lead.left < 0; ++x)
    for (int y = 0; y < image.height; ++y)
      if (InkAt(image, x, y) >= kInkLevel / 2) {
        lead.left = x;
        break;
      }
  if (lead.left < 0) return lead;
  lead.top = image.height;
  for (int x = lead.left; x < std::min(image.width, lead.left + kLeadColumns); ++x)
    for (int y = 0; y < image.height; ++y)
      if (InkAt(image, x, y) >= kInkLevel / 2) lead.top = std::min(lead.top, y);
  return lead;
}

// `image` moved by (dx, dy) on white, as large as `width` by `height`.
raster::RasterImage Moved(const raster::RasterImage& image, int dx, int dy, int width, int height) {
  raster::RasterImage out = WhiteImage(width, height);
  for (int y = 0; y < image.height; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height) continue;
    for (int x = 0; x < image.width; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= width) continue;
      const std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
      std::copy(p, p + 3,
                out.rgb.data() + static_cast<std::size_t>(ty) * out.RowBytes() + static_cast<std::size_t>(tx) * 3);
    }
  }
  return out;
}

}  // namespace

raster::RasterImage MarkChangeAligned(const raster::RasterImage& shown, const raster::RasterImage& changed) {
  const LeadInk a = LeadOf(shown), b = LeadOf(changed);
  if (a.left < 0 || b.left < 0) return MarkChange(shown, changed);
  const int dx = a.left - b.left, dy = a.top - b.top;
  // The shown picture keeps its place; the changed one may reach past it on any side.
  const int left = std::max(0, -dx), top = std::max(0, -dy);
  const int width = std::max(shown.width + left, changed.width + dx + left);
  const int height = std::max(shown.height + top, changed.height + dy + top);
  return MarkChange(Moved(shown, left, top, width, height), Moved(changed, dx + left, dy + top, width, height));
}

raster::RasterImage CentredSquare(const raster::RasterImage& image) {
  const int side = std::max(image.width, image.height);
  raster::RasterImage out = WhiteImage(side, side);
  const int left = (side - image.width) / 2, top = (side - image.height) / 2;
  for (int y = 0; y < image.height; ++y)
    std::copy(image.Row(y), image.Row(y) + image.RowBytes(),
              out.rgb.data() + static_cast<std::size_t>(top + y) * out.RowBytes() + static_cast<std::size_t>(left) * 3);
  return out;
}

}  // namespace vorne::dialogs
