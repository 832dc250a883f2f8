/*
 * Copies pixels between a cairo image surface and the packed three-byte pixels of a RasterImage,
 * in either direction. Both functions work directly on the surface's memory, so they flush cairo's
 * pending drawing first, and the one that writes reports the change to cairo afterwards. Rows are
 * found by the surface's stride, which may include padding.
 */
#include "export/raster/RasterImage.h"

#include "platform/gfx/CairoCanvas.h"

#include <cairo.h>

#include <algorithm>

namespace raster {

RasterImage RasterOf(const vorne::CairoCanvas& canvas) {
  RasterImage image;
  cairo_surface_t* surface = canvas.Surface();
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  if (!data || width <= 0 || height <= 0) return image;
  // Set before the resize, because RowBytes() is computed from width.
  image.width = width;
  image.height = height;
  image.rgb.resize(image.RowBytes() * static_cast<std::size_t>(height));
  std::uint8_t* out = image.rgb.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // Shifts pick channels by value: 0x00FF8000 gives 255, 128, 0, and the top byte is dropped.
      const std::uint32_t pixel = row[x];  // x8r8g8b8 in the machine's order
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
    }
  }
  return image;
}

bool PaintRaster(const RasterImage& image, vorne::CairoCanvas& canvas) {
  cairo_surface_t* surface = canvas.Surface();
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Taking the smaller size keeps both buffers in bounds: a 300-wide image on a 200-wide canvas
  // paints 200 pixels a row.
  const int width = std::min(image.width, cairo_image_surface_get_width(surface));
  const int height = std::min(image.height, cairo_image_surface_get_height(surface));
  if (!data) return false;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* in = image.Row(y);
    for (int x = 0; x < width; ++x, in += 3)
      row[x] = 0xFF000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
  }
  cairo_surface_mark_dirty(surface);
  return true;
}

}  // namespace raster
