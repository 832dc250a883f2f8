#pragma once
// A PNG picture held decoded, drawn scaled into a rectangle of a canvas.
// Reading refuses what is not a readable PNG within the program-picture
// limits, so a bad file means no picture rather than a failure.
#include "platform/core/GraphicsTypes.h"

#include <memory>
#include <string>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace vorne {

class CairoCanvas;

class PngImage {
 public:
  ~PngImage();
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  // Null for data that is not a PNG, is damaged or is beyond the limits.
  static std::unique_ptr<PngImage> Decode(std::string_view bytes);
  static std::unique_ptr<PngImage> ReadFile(const std::string& path);

  int Width() const;
  int Height() const;
  // Draws the whole picture scaled to fill `frame` (canvas coordinates).
  void DrawScaled(CairoCanvas& canvas, const Rect& frame) const;

 private:
  explicit PngImage(cairo_surface_t* surface) : m_Surface(surface) {}
  cairo_surface_t* m_Surface;
};

}  // namespace vorne
