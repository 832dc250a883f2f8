#pragma once
// A plain RGB picture the generator composes cells, icons and badges in.
#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace vorne::palettepics {

struct Ink {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class PixelImage {
 public:
  PixelImage(int width, int height);  // white
  static PixelImage FromSurface(cairo_surface_t* surface);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void Set(int x, int y, std::uint32_t rgb);
  void FillRect(int left, int top, int right, int bottom, std::uint32_t rgb);
  // Copies `source`'s square at (sx, sy) of that size to (dx, dy), clipped to this picture.
  void Copy(const PixelImage& source, int sx, int sy, int width, int height, int dx, int dy);
  // The bounds of every pixel that is not white.
  Ink InkBounds() const;
  bool WritePng(const std::string& path) const;

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
// 34048 of 65535 per channel: the frames' mid grey.
inline constexpr std::uint32_t kMidGrey = 0x858585;
// 40192 of 65535: the light grey of the strip's grip.
inline constexpr std::uint32_t kLightGrey = 0x9D9D9D;

}  // namespace vorne::palettepics
