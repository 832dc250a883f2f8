#pragma once
// A port over a cairo image surface. Every op becomes a coverage mask (shapes
// and text antialiased, straight edges on whole pixels exact) that is then
// combined with the pixels under it by the op's pattern and transfer mode, so
// exclusive-or and patterned pens work as on the old screen.
#include "platform/gfx/Canvas.h"

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace vorne {

class CairoCanvas : public Canvas {
 public:
  // A new image of that size filled with white; false from Valid() when it could not be made.
  CairoCanvas(int width, int height);
  ~CairoCanvas() override;

  bool Valid() const { return surface_ != nullptr; }
  RGBColor GetPixel(int x, int y) const;  // device pixel; white outside
  // Writes the image as PNG; false on failure.
  bool WritePng(const std::string& path) const;
  // The image as the bytes of a PNG file; false on failure.
  bool EncodePng(std::string& bytes) const;
  cairo_surface_t* Surface() const { return surface_; }

 protected:
  void Render(const DrawOp& op) override;
  void RenderCopy(Canvas& src, const Rect& srcRect, const Rect& dstRect, short mode) override;

 private:
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace vorne
