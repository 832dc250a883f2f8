/*
 * Holds a picture as rows of 0xRRGGBB values, white at first, and moves it between cairo surfaces
 * and PNG files. Set drops pixels outside the picture, and FillRect and Copy write through it, so
 * callers may pass shapes that overhang the edges; At checks nothing and needs coordinates inside.
 */
#include "tools/palettepics/PixelImage.h"

#include <cairo.h>

#include <algorithm>

namespace vorne::palettepics {

PixelImage::PixelImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, kWhite) {}

PixelImage PixelImage::FromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  PixelImage out(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows are found by the stride, which cairo may make wider than the pixels need. The surface
    // must have 32-bit pixels; the mask drops their top byte.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < width; ++x) out.Set(x, y, row[x] & 0xFFFFFF);
  }
  return out;
}

void PixelImage::Set(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = rgb;
}

void PixelImage::FillRect(int left, int top, int right, int bottom, std::uint32_t rgb) {
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) Set(x, y, rgb);
}

void PixelImage::Copy(const PixelImage& source, int sx, int sy, int width, int height, int dx, int dy) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int fx = sx + x, fy = sy + y;
      // Parts of the square outside the source are skipped, so the target keeps its pixels there
      // instead of turning white.
      if (fx < 0 || fy < 0 || fx >= source.width_ || fy >= source.height_) continue;
      Set(dx + x, dy + y, source.At(fx, fy));
    }
}

Ink PixelImage::InkBounds() const {
  // Starts inside out so that the first inked pixel sets all four sides: a lone one at (3, 4)
  // gives 3, 4, 5 - 1 = 4 and 5. With no ink the bounds stay reversed and the plain zero Ink is
  // returned.
  Ink ink{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (At(x, y) != kWhite) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  if (ink.Empty()) return Ink{};
  return ink;
}

bool PixelImage::WritePng(const std::string& path) const {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  // Cairo wants a flush before its pixels are written directly and mark_dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) row[x] = 0xFF000000u | At(x, y);
  }
  cairo_surface_mark_dirty(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace vorne::palettepics
