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
int Ink(const raster::RasterImage& image, int x, int y) {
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
      const int shownInk = Ink(shown, x, y);
      if (x < shown.width && y < shown.height && shownInk > 0) {
        const std::uint8_t* s = shown.Row(y) + static_cast<std::size_t>(x) * 3;
        std::copy(s, s + 3, o);
      }
      const int moved = Ink(changed, x, y);
      if (shownInk < kInkLevel && moved > shownInk) {
        o[0] = std::min(o[0], Blend(kMarkRed, moved));
        o[1] = std::min(o[1], Blend(kMarkGreen, moved));
        o[2] = std::min(o[2], Blend(kMarkBlue, moved));
      }
    }
  }
  return out;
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
