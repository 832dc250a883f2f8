#pragma once
// Font and glyph measurement with FreeType, unhinted, in whole pixels at 72
// pixels per inch (one point is one pixel at 100 %). Style bits the font does
// not have itself are made up: bold thickens the strokes and widens the
// advance, italic slants the outline.
//
// Single-byte codes are looked up in the font's 8-bit Macintosh table, or as
// Mac OS Roman in its Unicode table; two-byte codes are Mac Japanese. A family
// number that is no font measures in the registry's substitute; a code the
// font lacks measures as its missing-glyph shape and says so.
#include "platform/fonts/FontRegistry.h"

#include <cstdint>
#include <vector>

namespace vorne {

inline constexpr std::int16_t kFaceBold = 0x01;
inline constexpr std::int16_t kFaceItalic = 0x02;
inline constexpr double kDefaultFontSize = 12.0;
// How a style the font has not is made up, alike on screen and in every
// picture: italic slants x by this share of y (16.16 fixed point, about 12
// degrees), bold thickens each side of every stroke by this share of the em
// (the advance grows by both sides).
inline constexpr std::int32_t kMadeUpItalicShear = 0x0366A;
inline constexpr double kMadeUpBoldStrengthEm = 1.0 / 32.0;

struct FontInfo {
  std::int16_t ascent = 0;
  std::int16_t descent = 0;  // positive below the baseline
  std::int16_t widMax = 0;
  std::int16_t leading = 0;
};

// A drawing scale as the old text measuring took it: numerator over denominator, across and down.
struct TextScale {
  std::int16_t numerH = 1, numerV = 1, denomH = 1, denomV = 1;
};

struct GlyphInfo {
  FontInfo font;
  std::int32_t advance = 0;           // whole pixels
  std::int32_t leftBearingFixed = 0;  // 16.16 fixed point pixels
  // Ink box, y upward from the baseline, widened to whole pixels.
  std::int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool found = false;  // false: the font has no glyph for the code
};

struct PathCommand {
  enum Kind { kMove, kLine, kQuad, kCubic, kClose } kind;
  double x[3] = {0, 0, 0};  // end point last; y upward, in pixels
  double y[3] = {0, 0, 0};
};
using GlyphOutline = std::vector<PathCommand>;

struct FontRequest {
  FontFamily family = kSystemFontFamily;
  std::int16_t face = 0;
  double size = 0;  // points; not positive: the default size
  TextScale scale;
};

FontInfo MeasureFont(const FontRequest& request);
GlyphInfo MeasureGlyph(const FontRequest& request, std::uint8_t code);
GlyphInfo MeasureTwoByteGlyph(const FontRequest& request, std::uint16_t code);
// The outline of a glyph at the request's size, for writers that draw it themselves.
GlyphOutline GlyphOutlineOf(const FontRequest& request, std::uint16_t code, bool twoByte);
// True for scalable (outline) fonts; the program's fonts all are.
bool IsOutlineFont(FontFamily family);

// The same, for the current port's text state.
FontRequest CurrentPortRequest();

}  // namespace vorne
