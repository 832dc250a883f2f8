#pragma once
// The pixels every bitmap export encodes: an image of the picture drawn on
// white, 8-bit red, green and blue per pixel, rows from the top.
#include <cstdint>
#include <vector>

namespace vorne {
class CairoCanvas;
}

namespace raster {

struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * 3 bytes a row

  bool Empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* Row(int y) const { return rgb.data() + static_cast<std::size_t>(y) * RowBytes(); }
  std::size_t RowBytes() const { return static_cast<std::size_t>(width) * 3; }
};

// The canvas's pixels; an empty image for a canvas without pixels.
RasterImage RasterOf(const vorne::CairoCanvas& canvas);

// Paints the image into the canvas's top-left corner (pixel for pixel, as
// far as both reach); false when the canvas has no pixels.
bool PaintRaster(const RasterImage& image, vorne::CairoCanvas& canvas);

}  // namespace raster
